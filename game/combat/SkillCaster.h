#pragma once
// The skill buttons' presses in the game scene, and everything a skill then
// makes: its hit boxes, shots, effects, walls, summons, heals and buffs. The rules
// (what a press records, where a box goes, how long it stands) are the rule
// cores' (SkillAcceptance, StrikeBoxes, StrikeEffects, SkillShots,
// SupportSkills); this is the part that builds them into the scene's layers,
// physics and timers.
//
//   SkillStage stage{eng, physics, layers, hero, state, buttons};
//   stage.swing = [this] { Swing(); };
//   stage.addFrameStep = [this](auto fn) { return addFrameStep(FrameStep::Spawners, fn); };
//   SkillCaster skills(std::move(stage));
//   skills.bindButton(0, skillImage);   // its touches now press skill button 1
//   skills.press(0);                    // the same press, from code
//
// Every delayed step is a call of the timer registry; steps the game keeps across
// a scene's cancel-all are registered excluded, and do nothing once the caster
// (the scene) is gone. Followers (boxes and effects that move with the hero) are
// frame steps of the scene that stop when the scene is left or the hero is down.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Scope.h"
#include "engine/display/Shapes.h"
#include "engine/physics/BodyOwner.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/sprite/Sprite.h"
#include "engine/time/Transitions.h"
#include "engine/widgets/ProgressView.h"
#include "game/combat/CombatSounds.h"
#include "game/combat/FacingPlacement.h"
#include "game/combat/HitBoxes.h"
#include "game/combat/HitObjects.h"
#include "game/combat/SkillAcceptance.h"
#include "game/combat/SkillShots.h"
#include "game/combat/SkillSummons.h"
#include "game/combat/StrikeBoxes.h"
#include "game/combat/StrikeEffects.h"
#include "game/combat/SupportSkills.h"
#include "game/floor/GameplayState.h"
#include "game/floor/SceneLayers.h"

namespace engine {
class Engine;
class Image;
struct FrameEvent;
}  // namespace engine

namespace game {

struct SpriteSet;

using SkillButtons = std::array<std::optional<SkillButtonState>, 4>;

// What a skill needs of the scene it runs in.
struct SkillStage {
    engine::Engine& eng;
    engine::PhysicsWorld& physics;
    const SceneLayers& layers;
    HeroRig& hero;
    const GameplayState& state;   // ChangeScene, DeathHandled
    SkillButtons& buttons;        // the HUD's skill buttons, 1 to 4
    // The weapon's swing (it also starts the weapon's reload). The skill goes on
    // whether or not it plays.
    std::function<void()> swing;
    // The Fireball's cast bar and casting sprite, for the button being cast (the
    // hero's cast fields are already set when it is called).
    std::function<void(const SkillButtonState&)> startCast;
    // A per-frame step of the scene, held by the subscription.
    std::function<engine::Subscription(std::function<void(const engine::FrameEvent&)>)> addFrameStep;
};

class SkillCaster {
public:
    explicit SkillCaster(SkillStage stage);
    ~SkillCaster();
    SkillCaster(const SkillCaster&) = delete;
    SkillCaster& operator=(const SkillCaster&) = delete;

    // Touches on the image press skill button i (0..3): the press acts on
    // "began" and every phase is taken, so nothing under the button hears it.
    void bindButton(int i, const engine::DisplayObjectPtr& image);
    // A press of skill button i (0..3); nothing for a button that does not exist.
    void press(int i);

    // The touch-eater of a running Whirlwind (the HUD's right part takes no
    // touches), when one stands.
    const std::shared_ptr<engine::Rect>& SkillProtectScreen() const { return touchEater_; }
    // The flag board's CheckScreen: the level scripts clear the screen.
    void removeTouchEater();

    // Every hit box, shot and ring of a skill that stands now, with its object.
    std::vector<std::shared_ptr<HitObject>> liveBoxes() const;
    // The skills as the executable's --dump shows them: the cooldown records,
    // the buttons, the guard, and every box that stands (place, size, turn, fields).
    nlohmann::json snapshot() const;

private:
    engine::Sprite* heroSprite() const;
    const engine::Body* heroBody() const;
    Facing facing() const;
    Point heroAt() const;
    bool sceneGoing() const;
    // A kept step touches the hero only while he exists and the scene is not being left.
    bool heroAvailable() const;
    void setHeroFrame(int frame);
    void showWornPieces(bool weapon, bool shield);
    void hideWornPieces(bool weapon, bool shield);

    void play(const SoundCue& cue) const;
    void quakePulse();
    // A call of the timer registry `ms` from now; `kept` survives the scene's
    // cancel-all. Nothing runs once the caster is gone.
    void after(double ms, bool kept, std::function<void()> fn, int iterations = 1);
    void tween(const engine::DisplayObjectPtr& target, engine::TransitionParams p);
    // A tween of the position alone; nothing for an object that is gone.
    void moveTo(const engine::DisplayObjectPtr& target, Point to, double ms, std::function<void()> done);
    engine::Subscription everyFrame(std::function<void()> fn);
    // An effect sheet's sprite at (x, y) with the placement's turn and flips,
    // playing "Ready" once (or its default sequence when `plays`), removed after
    // lifeMs. Nothing when the sheet is not in the catalogue.
    std::shared_ptr<engine::Sprite> effect(std::string_view sheet, const engine::GroupPtr& layer, Point at,
                                           const Placement& p, double scale, double lifeMs, bool kept,
                                           bool plays);
    // Keeps a body owner alive as long as its object stands.
    void hold(std::shared_ptr<engine::BodyOwner> owner, const engine::DisplayObjectPtr& object);

    // A hit box of the fields given: an invisible, hit-testable rectangle in
    // WorldFront with a dynamic (or kinematic) sensor body, turned by `rotation`.
    std::shared_ptr<HitObject> box(const HitObject& fields, Point centre, double width, double height,
                                   double rotation, bool kinematic = false);
    std::shared_ptr<HitObject> planBox(const StrikeBox& b, Point origin);
    void removeLater(const engine::DisplayObjectPtr& o, double ms, bool kept);
    // A per-frame step that runs while `step` answers true.
    std::shared_ptr<engine::Subscription> follow(std::function<bool()> step);
    void swing();

    void runSkill(SkillName skill, const SkillButtonState& button);
    // The strikes (SkillStrikes.cpp).
    void strike(SkillName skill, const SkillButtonState& button);
    void thrust(const StrikePlan& plan, Facing f);
    void afterimage(Facing f);
    void whirlwind(const StrikePlan& plan);
    void makeTouchEater();
    void eviscerate(const StrikePlan& plan, Facing f);
    void blastWave(const SkillButtonState& button);
    void heroicLeap(const StrikePlan& plan, Facing f);
    void brennochSmash(const StrikePlan& plan, Facing f);
    // The shots and the slime rain (SkillProjectiles.cpp).
    void shot(SkillName skill, const SkillButtonState& button);
    // The thrown weapon on its way: bounced, then down again and catchable.
    struct ThrowFlight {
        ThrownWeapon weapon;
        bool landed = false;
    };
    void bounce(const std::weak_ptr<engine::DisplayObject>& weapon, const std::shared_ptr<ThrowFlight>& flight);
    void dovuzsOffense();
    void slimeBall(Point usedAt);
    void slimeBallLands(const std::shared_ptr<engine::Image>& ball, const std::shared_ptr<engine::Image>& shadow,
                        Point landing);
    // The support skills (SkillSupport.cpp).
    void heal(SkillName skill);
    void buff(SkillName skill);
    void protectImages();
    void fireball(const SkillButtonState& button);
    void iceBarrier();
    void summonSkeleton();

    SkillStage stage_;
    std::array<engine::Subscription, 4> buttonTouches_;
    std::shared_ptr<engine::Rect> touchEater_;
    struct Held {
        std::shared_ptr<engine::BodyOwner> owner;
        std::weak_ptr<engine::DisplayObject> object;
    };
    std::vector<Held> held_;
    std::vector<std::shared_ptr<engine::Subscription>> followers_;
    engine::Scope scope_;
    HitBoxes boxes_;
    // Cleared when the caster goes: delayed calls it started check it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
