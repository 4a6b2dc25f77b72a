#pragma once
// What the HUD's Attack, Block and Dash buttons do, and what they put into the
// world: the interaction scanner that talks to the camp, the swing with its melee
// box or shot, the block and the Shield Slam, the dash; the swing the weapon
// skills borrow, the cast bar and the fireball it launches. The boxes deal
// nothing themselves: the monsters' contact rules read them.
//
//   game::HeroActions actions({eng, physics, rig, board, layers, boxes, scope(), PlayerData, ChangeScene});
//   actions.onScanned = [](const game::CampObjectPtr& o) { game::Event.Scanned(o); };
//   scope() += attackButton->addTouchListener([&](engine::TouchEvent& e) { return actions.Attack(e); });
//   actions.Swing();                   // a weapon skill's swing (no sound of the weapon, no box)
//   actions.StartCast(button);         // the Fireball press: the bar and the casting sprite
//   actions.TickCast();                // each ticking frame
//   actions.ScriptedSwingUp();         // the board's Atk "up"
//
// Every delayed step runs on the scene's scope, and a step that finds the hero it
// started on rebuilt meanwhile leaves the new one alone.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Scope.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ProgressView.h"
#include "game/floor/CampObject.h"
#include "game/combat/HitBoxes.h"
#include "game/combat/Scanner.h"
#include "game/combat/SkillAcceptance.h"
#include "game/core/PlayerRecord.h"
#include "game/floor/GameBoard.h"
#include "game/floor/GameplayState.h"

namespace game {

// What the actions act on; the scene hands over its own.
struct HeroActionsScene {
    engine::Engine& eng;
    engine::PhysicsWorld& physics;
    HeroRig& rig;
    GameBoardPtr board;  // uiGroup: mode, QuakeOn; the camp's services open on it
    engine::GroupPtr World, WorldTiles, WorldFront, WorldSkill;
    HitBoxes& boxes;
    engine::Scope& scope;  // the scene's
    PlayerDataRecord& player;
    const bool& changeScene;  // the scene is being left
};

class HeroActions {
public:
    // Starts the movers of the shots and the fireball on the scene's scope.
    explicit HeroActions(HeroActionsScene scene);

    // The buttons' touch listeners; each takes the touch.
    bool Attack(engine::TouchEvent& e);
    bool Block(engine::TouchEvent& e);
    bool Dash(engine::TouchEvent& e);

    // The melee box or the ranged shot for the hero's facing and weapon.
    void CreateAttack();
    // The swing without the weapon's sound and without a box (the bare-handed
    // swing still punches); nothing while a swing or the reload runs.
    void Swing();
    // The story scene's upward swing: whatever the hero is doing, reload or not.
    void ScriptedSwingUp();

    // A cast starts: `button` is cast once the bar is full. The cast's fields on
    // the hero (Casting, CT, CastSpeed) are the skill's to set (startFireball).
    void StartCast(const SkillButtonState& button);
    // The cast bar's step of a ticking frame: the casting sprite flickers; moving,
    // swinging or blocking drops the cast; a full bar launches it.
    void TickCast();
    // The bar is full: the cast ends and a Fireball flies.
    void SpellCasted(const SkillButtonState& button);

    // A monster's touch broke the block: the box goes and the hero stands.
    void BreakBlock();
    // A screen came over the buttons: every finger they hold is let go, as its
    // "ended" (which may never come) would, and a plain block ends.
    void LetGo();

    // The camp's side of the scanner: the touched object's service opens.
    std::function<void(const CampObjectPtr&)> onScanned;

    // The hero's walk steps sound on his frames 2 and 4 (not while he gets up or rubs his eyes).
    static void HeroAnimationControl(const engine::SpriteEvent& e);
    // A weapon or shield that played its "Attack" once goes back to "Ready".
    static void AnimationControl(const engine::SpriteEvent& e);

    const HitBoxPtr& BlockPhysics() const { return blockPhysics_; }
    const std::shared_ptr<engine::Sprite>& CastAnim() const { return castAnim_; }
    const std::shared_ptr<engine::ProgressView>& CastBar() const { return castBar_; }
    // The button being cast; nothing stands for "NONE".
    const std::optional<SkillButtonState>& SpellCast() const { return spellCast_; }

private:
    using Step = std::function<void()>;
    // `fn` after `ms`, on the scene's scope, only while the hero is the one it started on.
    void afterForHero(double ms, Step fn);
    void after(double ms, Step fn);
    void tween(const engine::DisplayObjectPtr& o, engine::TransitionParams p);
    engine::Sprite* heroSprite() const;
    Facing facing() const;
    bool armed() const;  // a weapon is worn
    void play(const engine::SoundPtr& sound) const;
    void showFrame(int frame) const;
    void focus(engine::TouchEvent& e, bool on);

    // Attack.
    void makeScanner(Facing f);
    void ScannerCollision(const std::shared_ptr<InteractionScanner>& scanner, const engine::CollisionEvent& e);
    void recordScan(const std::shared_ptr<InteractionScanner>& scanner, const CampObjectPtr& prop);
    void decideScan(const std::shared_ptr<InteractionScanner>& scanner);
    // The swing; `withWeaponSound` and `withBox` are off for Swing().
    struct SwingKind {
        bool weaponSound = true, box = true;
        // The story scene's swing: whatever the hero is doing, reload or not, the
        // reload left as it is, and the weapon put under everything.
        bool scripted = false;
    };
    void swing(Facing f, const SwingKind& kind);

    // A shot or the fireball in flight, moved once a frame.
    struct Mover {
        HitBoxPtr box;
        bool fireball = false;
        double pSpeed = 0, decay = 0, alpha = 1;  // a shot
        Facing dir = Facing::None;
        bool spin = false;
        int Dir = 0;  // the fireball
    };
    void moveAll();
    // False once the mover is done (its box is removed then).
    bool RangedControl(Mover& m, bool action);
    bool pushFireball(Mover& m);
    void explode(const HitBoxPtr& fireball);

    // Block.
    void plainBlock(engine::TouchEvent& e);
    void shieldSlam(engine::TouchEvent& e);
    void standBlock(const HitBoxPtr& box);
    void endBlock(engine::TouchEvent* e);

    void setBlocking(bool on);
    void removeCastLook();
    void launchFireball(const SkillButtonState& button, Facing f);

    HeroActionsScene s_;
    std::shared_ptr<InteractionScanner> scanner_;  // the one waiting for its decision
    HitBoxPtr blockPhysics_;
    // The touches the buttons hold the focus of, by id: LetGo's to release.
    std::map<int, std::weak_ptr<engine::DisplayObject>> held_;
    std::shared_ptr<engine::Sprite> castAnim_;
    std::shared_ptr<engine::ProgressView> castBar_;
    std::optional<SkillButtonState> spellCast_;
    std::vector<Mover> movers_;
};

}  // namespace game
