#pragma once
// The monsters of one floor: it makes them (the floor's spawner, the trap
// spawner of a summoning boss), wakes them when the hero comes near, steers the
// awake ones every frame, answers their contacts, shows what their hits do and runs
// their deaths, casts their spells and carries their shots. The rules themselves
// live in the rule files (MonsterDamage, MonsterContacts, OnHitChain, MonsterSpells,
// DebuffTicks); this is where their answers become bodies, impulses, sprites,
// tints, numbers and sounds.
//
//   MonsterRoster& mobs = floor.monsters();     // one per floor
//   mobs.startEnemySpawn();                     // level construction, on a random floor
//   mobs.startMonsterAI();                      // the scene start-up, after RuntimeControl
//   MonsterPtr m = mobs.spawnDormant(*Compendium.findMonster("Slime"), x, y);
//   mobs.AggroList();                           // the awake ones, in the order they woke
//
// A monster is a MonsterState, the owner of its sprite's body, so every contact
// handler reaches it through the contact. Delayed reactions hold it weakly: one
// that fell or left in between is skipped.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Scope.h"
#include "engine/display/Color.h"
#include "engine/display/Group.h"
#include "engine/physics/CollisionEvent.h"
#include "engine/time/Transitions.h"
#include "game/combat/CombatContext.h"
#include "game/combat/CombatSounds.h"
#include "game/combat/HitObjects.h"
#include "game/combat/MonsterDamage.h"
#include "game/combat/MonsterSpells.h"
#include "game/combat/MonsterState.h"
#include "game/combat/OnHitChain.h"
#include "game/combat/PlayerDamage.h"
#include "game/combat/PlayFrame.h"

namespace engine {
class Sprite;
class Body;
class Text;
}  // namespace engine

namespace game {

class Floor;

using EnemyShotPtr = std::shared_ptr<EnemyShot>;

class MonsterRoster {
public:
    // Spawning stops adding monsters while more than this many are awake.
    static constexpr std::size_t kAwakeCap = 50;
    // No random spawn within this many px of the hero's x or of his y.
    static constexpr float kSpawnBand = 60;
    // The bounty's monster keeps further away on both axes.
    static constexpr float kBountyBand = 160;
    static constexpr float kDormantRadius = 200;
    // The rules' impulses in the physics engine's units (newton-seconds at 60 px to
    // the metre): a quarter, so a strong knock-back throws a slime about 30 px.
    static constexpr float kImpulseScale = 0.25f;

    explicit MonsterRoster(Floor& floor);
    ~MonsterRoster();
    MonsterRoster(const MonsterRoster&) = delete;
    MonsterRoster& operator=(const MonsterRoster&) = delete;

    // ---- spawning and waking (EnemySpawn.cpp, MonsterRoster.cpp) ----
    void startEnemySpawn();
    // Step 32 of the flag board: the trap spawner, once per request.
    void startTrapEnemySpawn();
    // One frame of each spawner (public for tests; the frame steps call them).
    void EnemySpawn();
    void TrapEnemySpawn();
    bool enemySpawnRunning() const;
    bool trapSpawnRunning() const;

    // A monster of this kind, dormant on (x, y): a still sprite with a wide sensor.
    // Nothing (logged) when its record has no sprite set.
    MonsterPtr spawnDormant(const MonsterRecord& record, float x, float y, bool splash = true);
    // A trap spawn: its shadow on the cell now, its fall after a while.
    void dropTrapMonster(const MonsterRecord& record, float x, float y);
    // The dormant monster's contact: the hero (not stealthed) wakes it 1 ms later.
    void AggroDetection(const MonsterPtr& m, const engine::CollisionEvent& e);
    // The wake itself: the chase body now, in the awake list 50 ms later.
    void wake(const MonsterPtr& m);

    // ---- the monster loop (MonsterAI.cpp) ----
    void startMonsterAI();
    void stopMonsterAI();
    bool monsterAIRunning() const;
    void MonsterAI();

    // ---- contacts (MonsterCollision.cpp) ----
    void MonsterCollision(const MonsterPtr& m, const engine::CollisionEvent& e);
    // Step 29: a level script's boss takes the monsters' contact rules.
    void adoptBoss(const engine::DisplayObjectPtr& boss);

    // ---- damage and death (MonsterDeathSequence.cpp) ----
    // MonsterDamageResolve on the monster and everything the player sees of it.
    std::optional<MonsterDamageOutcome> damage(const MonsterPtr& m, std::optional<double> mult = std::nullopt,
                                               bool mute = false, std::optional<double> fixed = std::nullopt,
                                               bool big = false);
    void showDamage(const MonsterPtr& m, const MonsterDamageOutcome& out);

    // ---- enemy shots (EnemyShots.cpp) ----
    // A shot of the caster's, its body a dynamic sensor so the kinematic block box meets it.
    EnemyShotPtr makeShot(const MonsterState& caster, const engine::DisplayObjectPtr& look, bool countsFrames);
    // Steps 27 and 28: the shots a level script hands over (with their mover or without).
    void adoptShots(std::vector<engine::DisplayObjectPtr>& shots, bool withMover);
    void ProjectileCollision(const EnemyShotPtr& shot, const engine::CollisionEvent& e);
    // The hero's own handler met a shot: pushed 1 ms later, hurt 100 ms later.
    void shotTouchesHero(const EnemyShotPtr& shot);
    void removeShot(const EnemyShotPtr& shot);
    std::size_t liveShots() const;

    // ---- spells and status ticks (MonsterSpellCasts.cpp, MonsterDebuffCheck.cpp) ----
    void castSpell(const MonsterPtr& m);
    // fromBoard: a level script's boss handed over through DebuffCheck (its alpha is its script's).
    void debuffCheck(const MonsterPtr& m, bool fromBoard);
    // Step 35.
    void debuffCheckFromBoard(const engine::DisplayObjectPtr& boss);

    // What the fall of the bounty's monster completes (the scene's dungeon prompts).
    std::function<void()> QuestComplete;

    // The awake monsters, in the order they woke; and every monster made here.
    std::vector<MonsterPtr>& AggroList();
    const std::vector<MonsterPtr>& awake() const;
    const std::vector<MonsterPtr>& spawned() const { return spawned_; }
    // How many death sequences have run on this floor.
    int fallen() const { return fallen_; }
    // The monster behind a display object's body, if any.
    static MonsterPtr ownerOf(const engine::DisplayObjectPtr& obj);

    // A fresh context of the combat rules for one call.
    CombatContext context();
    PlayFrame playFrame() const;
    Facing heroFacing() const;
    // The hero's position; nothing once he has no sprite.
    std::optional<Point> heroAt() const;

    // The rules' impulse on a body, in the engine's units.
    static void push(const std::shared_ptr<engine::Body>& body, double ix, double iy);
    // The same on a monster, given once this frame's steering is done. The 1 ms
    // reactions run before the monster loop, whose chasers stop before each push
    // of force: a push given at once would be taken back before the physics ever
    // moved the monster. Given at once while the loop does not run.
    void knock(const MonsterPtr& m, double ix, double iy);

private:
    // A delayed call of the timer registry that does nothing once the roster is gone;
    // `exclude` outlives a scene's cancel-all.
    template <class F>
    void later(double ms, F&& fn, bool exclude = false) {
        laterCall(ms, std::function<void()>(std::forward<F>(fn)), exclude);
    }
    void laterCall(double ms, std::function<void()> fn, bool exclude);
    void addTransition(const engine::DisplayObjectPtr& target, engine::TransitionParams p);

    // MonsterRoster.cpp
    // A spawned monster's sprite in WorldFront, with its sprite listener (MonsterAnimation.h).
    std::shared_ptr<engine::Sprite> monsterSprite(const SpriteSet& set, float x, float y);
    void listen(const MonsterPtr& m);
    // A floor cell drawn uniformly from every object of WorldTiles; nothing when the layer is empty.
    engine::DisplayObjectPtr randomTileObject();
    bool freeSpawnCell(const engine::DisplayObject& cell) const;
    void unlist(const MonsterState* m);
    void forget(const MonsterState* m);
    void placeMarker(const MonsterPtr& m, const std::string& image, float scale);
    void announceEmpowerment(Empowerment kind);
    void violetLine(const std::string& text);

    // MonsterAI.cpp
    void steer(const MonsterPtr& m, Point hero);
    void playFacing(engine::Sprite& s, const char* seq);
    void escape(const MonsterPtr& m);
    // The last 500 ms of a monster: it fades out, then leaves the display and the lists.
    void fadeAway(const MonsterPtr& m, std::function<void()> first = {});
    void clearMobs();

    // MonsterCollision.cpp
    void heroTouched(const std::weak_ptr<MonsterState>& m);
    void hitBoxTouched(const std::weak_ptr<MonsterState>& m, const std::shared_ptr<HitObject>& box, Point at);
    // The hero's block ends when a monster touches him: its box goes.
    void breakBlock();
    void presentOnHit(const MonsterPtr& m, const std::shared_ptr<HitObject>& box, const OnHitOutcome& hit,
                      Point at);
    void overrideSpeed(const std::weak_ptr<MonsterState>& m, const SpeedOverride& o);
    void shieldBlocked(const std::weak_ptr<MonsterState>& m, const engine::DisplayObjectPtr& box);
    void shieldSlammed(const std::weak_ptr<MonsterState>& m);
    void popUp(const MonsterPtr& m);
    void crush(const MonsterPtr& m);
    void squash(const MonsterPtr& m);
    void judgement(const MonsterPtr& m, const HitObject& burst);
    void effectLabel(Point at, const char* text);

    // HeroDamageShow.cpp: what the hero sees and hears of a hit he takes.
    void heroHurt(const PlayerDamageOutcome& out);
    // The screen shakes for this long.
    void quake(double ms);

    // A hit box of the monsters' own making (a corpse explosion, a Judgement burst,
    // a status tick): a dynamic sensor in WorldFront, held until its object goes.
    // Made by the scene's one maker of hit boxes; gone after lifeMs when given.
    std::shared_ptr<HitObject> makeBox(const HitObject& fields, float w, float h, float x, float y, bool visible,
                                       std::optional<double> lifeMs = std::nullopt);

    // MonsterDeathSequence.cpp
    void runDeath(const MonsterPtr& m, const MonsterDeath& death);
    void corpseExplosion(Point at, double dmg, double delayMs);
    void questComplete();
    void damageNumber(const MonsterState& m, const MonsterDamageOutcome& out);

    // EnemyShots.cpp
    void ProjectileFire(const EnemyShotPtr& shot);
    // The shot's contacts answered by ProjectileCollision, and its mover when it has one.
    void follow(const EnemyShotPtr& shot, engine::Body& body, bool withMover);
    void startMover(const EnemyShotPtr& shot);

    // MonsterSpellCasts.cpp
    void runSpell(const MonsterPtr& m, MonsterSpellName spell, Point heroAtCast);
    void squashWindUp(const MonsterPtr& m, std::function<void()> then);
    void teleport(const MonsterPtr& m);
    void iceShot(const MonsterPtr& m);
    void acidRain(const MonsterPtr& m, Point heroAtCast);
    void boneThrow(const MonsterPtr& m);
    void permafrost(const MonsterPtr& m);
    void playSequenceFor(const MonsterPtr& m, const char* seq, double ms);

public:
    // Shared by the parts above: effects and sounds.
    std::shared_ptr<engine::Sprite> effect(const engine::GroupPtr& layer, std::string_view set, float x, float y,
                                           double removeAfterMs, float scale = 1, bool exclude = false);
    // A text in the game's font that rises `risePx` over `ms` while fading, then goes.
    std::shared_ptr<engine::Text> risingText(const engine::GroupPtr& layer, const std::string& text, float size,
                                             float x, float y, float risePx, double ms,
                                             engine::Color color = {1, 1, 1, 1});
    // The broken-defence effect above a monster: skill_rage's "Debuff", then "Debuff2".
    void rageEffect(float x, float y);
    void play(const SoundCue& cue) const;
    void play(const engine::SoundPtr& sound) const;
    void tintMonster(const MonsterState& m, const engine::Color& c) const;
    // A monster whose body comes and goes (teleports, Pop Up) keeps it here.
    std::shared_ptr<engine::Body> bodyOf(const MonsterState& m) const;

private:
    Floor& floor_;
    std::vector<MonsterPtr> spawned_;
    // A shot in flight with what the scene keeps on it.
    struct ShotEntry {
        EnemyShotPtr shot;
        engine::Subscription contact, mover;
    };
    ShotEntry* entryOf(const EnemyShot* shot);
    std::vector<std::unique_ptr<ShotEntry>> shots_;
    engine::Subscription spawnStep_, trapStep_, aiStep_, knockStep_;
    struct Knock {
        std::weak_ptr<MonsterState> monster;
        double ix, iy;
    };
    std::vector<Knock> knocks_;  // waiting for the end of this frame's steering
    int fallen_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Last: its callbacks go before what they use.
    engine::Scope scope_;
};

}  // namespace game
