#pragma once
// A monster in play: its own copy of its record, the state the fight keeps on it,
// and the scene's handles to its look. The rules change only the record copy and
// the fields here; the scene owns the sprite and the body and acts on the answers
// the rules give.
//
//   auto m = std::make_shared<game::MonsterState>(
//       game::MonsterState::spawned(*Compendium.findMonster("Slime")));
//   m->sprite = makeSprite(worldFront, *m->Data.Sprites);  // the scene's part
//   m->wake();                                              // the hero came near
//   ...
//   if (m->beginDying()) { /* the death sequence: once, whatever hits come later */ }
#include <memory>
#include <optional>

#include "engine/physics/BodyOwner.h"
#include "game/combat/CombatTexts.h"
#include "game/core/MonsterRecord.h"

namespace engine {
class Sprite;
class DisplayObject;
}  // namespace engine

namespace game {

// Dormant: a still sprite with a wide sensor, waiting for the hero. Falling: a trap
// spawn in the air. Awake: chasing, in the awake list. Dying: the death sequence
// has begun (no body, fading); later hits are ignored. Gone: out of the list and
// off the screen.
enum class MonsterStage { Dormant, Falling, Awake, Dying, Gone };

struct MonsterState : engine::BodyOwner {
    MonsterRecord Data;                 // the monster's own copy; every stat change lands here
    MonsterAi AI = MonsterAi::None;     // Data.AI, read once; setAi keeps both in step
    MonsterStage stage = MonsterStage::Dormant;

    bool isBoss = false;                // a level script's boss: hurt here, never killed here
    bool isDead = false;                // nothing sets it for a spawned monster
    bool isCasting = false;             // casting, thrown up or crushed: not steered
    bool isQuestObjective = false;      // the bounty's monster
    Empowerment Empowered = Empowerment::None;
    double AT = 0;                      // the cast counter's value at which it casts
    int Count = 0;                      // a luck beast's casts; it escapes at 20

    // The one status it carries; ticked by the status ticks.
    MonsterDebuff Debuff = MonsterDebuff::None;
    std::optional<double> DebuffDmg;    // none: the ticks are plain hits (a swing's curse)
    int cTick = 0, Ticks = 0, Interval = 0;

    OnDeathEffect OnDeath = OnDeathEffect::None;
    double OnDeathDmg = 0;
    bool pushed = false;                // knocked back hard: hurts the monsters it runs into
    bool madeSensor = false;            // a flier's body has been made a sensor
    std::weak_ptr<MonsterState> Summoner;  // trap spawns: the boss that called them

    // The scene's side, never read by the rules: the sprite with the body, and the
    // marker shown above it (the bounty skull, an empowerment icon).
    std::shared_ptr<engine::Sprite> sprite;
    std::shared_ptr<engine::DisplayObject> buffed;

    // A fresh monster of a database kind, dormant. A missing AI (the bosses) reads
    // as None; an unknown one is logged and reads as None.
    static MonsterState spawned(const MonsterRecord& record);

    void setAi(MonsterAi ai);
    // A new status replaces the running one and starts its ticks from 0.
    void setDebuff(MonsterDebuff d, int ticks, std::optional<double> dmg);

    bool dying() const { return stage == MonsterStage::Dying || stage == MonsterStage::Gone; }
    // Hit points above 0 and not yet dying: what "still lives" means to a delayed
    // reaction (a push, the Pop Up landing, the end of a freeze).
    bool lives() const { return Data.Hp > 0 && !dying(); }

    void wake() { if (stage == MonsterStage::Dormant || stage == MonsterStage::Falling) stage = MonsterStage::Awake; }
    // Marks the start of the death sequence. True only the first time, so two
    // hits resolved in one step run one death: one loot drop, one bounty, one
    // empowerment and its save.
    bool beginDying();
    // The fade has ended: the scene removes it from the awake list and the display.
    void markGone() { stage = MonsterStage::Gone; }
};

using MonsterPtr = std::shared_ptr<MonsterState>;

}  // namespace game
