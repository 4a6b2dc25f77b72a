#pragma once
// The casters' spells: whether a cast happens, what each spell makes and when,
// where a teleport lands, and the frame-by-frame life of an ice shot. The scene
// runs the wind-ups and timers; the rules decide and hand back the numbers.
//
//   game::SpellCast cast = game::MonsterSpell(*m, {m->x, m->y}, {hero.x, hero.y}, frame, rng);
//   if (!cast.spell) return;                        // freed at once, walks on
//   const game::MonsterSpellSpec& spec = game::monsterSpellSpec(*cast.spell);
//   later(spec.freeAtMs, [=] { game::freeCaster(*m); });
//
// A spell hurts by its caster's Str + Int, through a shot that carries a copy of
// the caster's record (makeEnemyShot); a spell record's own Damage plays no part.
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/Random.h"
#include "game/combat/CombatSounds.h"
#include "game/combat/CombatTexts.h"
#include "game/combat/HitObjects.h"
#include "game/combat/MonsterState.h"
#include "game/combat/PlayFrame.h"
#include "game/core/Hcalc.h"

namespace game {

enum class MonsterSpellName { AcidRain, IceSpike, BoneThrow, FrostTeleport, Teleport, Permafrost };
inline constexpr EnumText<MonsterSpellName> kMonsterSpellTexts[] = {
    {MonsterSpellName::AcidRain, "Acid Rain"},
    {MonsterSpellName::IceSpike, "Ice Spike"},
    {MonsterSpellName::BoneThrow, "Bone Throw"},
    {MonsterSpellName::FrostTeleport, "Frost Teleport"},
    {MonsterSpellName::Teleport, "Teleport"},
    {MonsterSpellName::Permafrost, "Permafrost"},
};
constexpr std::span<const EnumText<MonsterSpellName>> enumTexts(MonsterSpellName) { return kMonsterSpellTexts; }

// How the caster winds up.
enum class SpellWindUp {
    Squash,  // SquashWindUp
    Bone,    // plays "Bone", then "Ready" again 700 ms later if it lives
    Attack,  // plays "Attack" for 500 ms, then "Ready" (a set without "Attack" keeps its sequence)
};

// The squash: y scale 0.5 and 8 px down over 200 ms, 1.25 and 12 px up over 100 ms,
// 1 and 5 px down over 50 ms.
struct SquashWindUp {
    struct Step {
        double ms, yScale, dy;
    };
    static constexpr Step kSteps[] = {{200, 0.5, 8}, {100, 1.25, -12}, {50, 1, 5}};
    static constexpr double kMs = 350;
};

struct MonsterSpellSpec {
    MonsterSpellName name;
    SpellWindUp windUp;
    double freeAtMs;      // the caster may act again (a teleport frees it at its start and on arrival)
    double castAtMs;      // the spell's work begins (0: at the end of the call)
    SoundCue sound;       // at castAtMs (Jiggle at the end of the squash)
};
const MonsterSpellSpec& monsterSpellSpec(MonsterSpellName name);

// An ice shot: an invisible 15 x 15 square at the caster, sent toward the hero
// at 100 px a second, living 200 frames of play.
struct IceShotSpec {
    static constexpr double kSize = 15, kSpeed = 100;
    static constexpr int kLifeFrames = 200, kBurstEvery = 10;
    static constexpr std::string_view kBurst = "fx_icespike";
    static constexpr double kBurstMs = 700;
};
// The bone: thrown 300 ms after the call if the caster lives, toward the hero at
// 250 px a second, spinning 500 degrees a second, gone after 1500 ms.
struct BoneSpec {
    static constexpr std::string_view kImage = "GFX/Fx/bone.png";
    static constexpr double kThrowAtMs = 300, kReadyAgainMs = 700;
    static constexpr double kSpeed = 250, kSpinDegreesPerSecond = 500, kLifeMs = 1500;
};
// The acid drop: from the caster's squash it rises 600 px turning -400 degrees over
// 750 ms, falls 1000 ms onto a point within 30 px of where the hero stood when the
// spell began (a shadow marks it), and lands as a shot that lives 400 ms.
struct AcidRainSpec {
    static constexpr std::string_view kDrop = "GFX/Fx/slimeball.png", kShadow = "GFX/Fx/shadow.png";
    static constexpr std::string_view kSplash = "fx_gsplode";
    static constexpr double kRiseMs = 750, kRisePx = 600, kTurnDegrees = -400, kFallMs = 1000;
    static constexpr double kScatterPx = 30, kShotLifeMs = 400, kShadowAlpha = 0.5;
    static constexpr double kLandAtMs = SquashWindUp::kMs + kRiseMs + kFallMs;  // 2100
};
// Permafrost: at 500 ms the fx_permafrost sprite on the hero's spot of that moment
// (Icelance), at 1200 ms an invisible 15 x 15 shot there (Splode2) living 300 ms;
// shot and sprite gone at 1500 ms.
struct PermafrostSpec {
    static constexpr std::string_view kSprite = "fx_permafrost";
    static constexpr double kSpriteAtMs = 500, kShotAtMs = 1200, kShotLifeMs = 300, kGoneAtMs = 1500;
    static constexpr double kSize = 15;
};
// A teleport: the caster is freed at once, its body goes off and it fades out over
// 500 ms; 1000 ms later it stands on its destination (TeleportIn) and fades in
// over 1000 ms; then it is freed again with its body on.
struct TeleportSpec {
    static constexpr double kAtMs = 500, kFadeOutMs = 500, kHiddenMs = 1000, kFadeInMs = 1000;
    static constexpr double kReachPx = 125;
    static constexpr int kPicks = 150;
};

struct SpellCast {
    std::optional<MonsterSpellName> spell;  // none: nothing is cast and the caster was freed
    Point heroAt;                           // the hero's place when the spell began
};

// Whether a caster at `caster` may cast at a hero at `hero`: play runs, nobody is
// being sent home, the scene is not being left, and it stands within 150 px of the
// hero on both axes (inclusive).
bool spellMayCast(const PlayFrame& frame, Point caster, Point hero);

// The cast of a caster whose cast counter has run out (the caller stopped it and
// set isCasting): one spell drawn from Data.Spells (one draw), then the checks.
// With no spells, Silence, a frame on which spells may not be cast, out of reach or
// a spell name no rule knows (logged), nothing is cast and the caster is freed now.
SpellCast MonsterSpell(MonsterState& caster, Point casterAt, Point heroAt, const PlayFrame& frame,
                       engine::Random& rng);

// The end of a cast: the counter starts again and the caster walks on.
void freeCaster(MonsterState& caster);

// A shot that carries a copy of the caster's record; an ice shot also counts the
// frames it has lived.
EnemyShot makeEnemyShot(const MonsterState& caster, bool countsFrames);

// The velocity (px a second) of a shot from `from` sent at `to`; standing still
// when they are the same point.
Point aimShot(Point from, Point to, double speed);

// Where the acid lands: within 30 px of the hero's place at the cast (two draws).
Point acidLandingPoint(Point heroAtCast, engine::Random& rng);

// A child of WorldTiles as a teleport sees it.
struct FloorCell {
    Point at;
    bool spawn = false;  // a floor cell something may stand on
};
// The teleport's destination: up to 150 draws among all the cells; the first that
// is a spawn cell, lies strictly within 125 px of the hero on both axes and is not
// taken wins; otherwise the caster stays where it stands.
Point chooseTeleportCell(std::span<const FloorCell> cells, Point hero, Point caster,
                         const std::function<bool(const FloorCell&)>& taken, engine::Random& rng);

// ---- ProjectileFire: one frame of an ice shot ------------------------------

struct IceShotFrame {
    bool remove = false;          // blocked, 200 frames lived, the hero down or the scene being left
    bool burstInShotLayer = false;  // its first frame of play: a burst at the shot in its own layer
    bool burstInSkillLayer = false; // every 10th frame: a burst at the shot in WorldSkill
    SoundCue sound;               // Splode1 with each burst
};
// Only frames of play count; a paused frame leaves the shot as it is.
IceShotFrame ProjectileFire(EnemyShot& shot, const PlayFrame& frame, double heroHp);

}  // namespace game
