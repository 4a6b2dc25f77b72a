/*
 * Decides what a monster casts and supplies the numbers behind each spell, without touching
 * sprites or bodies. MonsterSpell picks a spell and either returns it or frees the caster; the
 * scene side then reads the timing row, asks for aim, landing or teleport points, and plays the
 * result. ProjectileFire advances a frame-counted shot and reports what to show. Random draws come
 * from the generator passed in.
 */
#include "game/combat/MonsterSpells.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "game/combat/RandomPoints.h"

namespace game {

namespace {

using M = MonsterSpellName;
using S = SystemSound;

constexpr double kCastReachPx = 150;

//  spell              wind-up              free   cast   sound
constexpr MonsterSpellSpec kSpells[] = {
    {M::AcidRain,      SpellWindUp::Squash, 350,  350,  SoundCue::system(&S::Jiggle)},
    {M::IceSpike,      SpellWindUp::Squash, 350,  350,  SoundCue::system(&S::Jiggle)},
    {M::BoneThrow,     SpellWindUp::Bone,   300,  BoneSpec::kThrowAtMs, SoundCue::system(&S::Throw2)},
    {M::FrostTeleport, SpellWindUp::Attack, TeleportSpec::kAtMs, TeleportSpec::kAtMs, {}},
    {M::Teleport,      SpellWindUp::Attack, TeleportSpec::kAtMs, TeleportSpec::kAtMs, {}},
    {M::Permafrost,    SpellWindUp::Attack, PermafrostSpec::kGoneAtMs, PermafrostSpec::kSpriteAtMs,
     SoundCue::system(&S::Icelance)},
};

// The table is indexed by the enum's value, so a row out of place would give a spell another one's
// timing. This stops the build instead.
constexpr bool inEnumOrder() {
    for (std::size_t i = 0; i < std::size(kSpells); ++i)
        if (static_cast<std::size_t>(kSpells[i].name) != i) return false;
    return std::size(kSpells) == std::size(kMonsterSpellTexts);
}
static_assert(inEnumOrder(), "one spell row per spell, in the enum's order");

}  // namespace

const MonsterSpellSpec& monsterSpellSpec(MonsterSpellName name) { return kSpells[static_cast<std::size_t>(name)]; }

// Reach is tested on each axis, so the area is a square: a hero 150 px away on both x and y is in
// reach, one 151 px away on x alone is not.
bool spellMayCast(const PlayFrame& frame, Point caster, Point hero) {
    if (!frame.action() || frame.returning || frame.sceneChanging) return false;
    return std::abs(caster.x - hero.x) <= kCastReachPx && std::abs(caster.y - hero.y) <= kCastReachPx;
}

void freeCaster(MonsterState& caster) {
    caster.Data.CT = 0;
    caster.isCasting = false;
}

// Whenever no spell is returned the caster has been freed, so the caller has to free it only after
// a real cast.
SpellCast MonsterSpell(MonsterState& caster, Point casterAt, Point heroAt, const PlayFrame& frame,
                       engine::Random& rng) {
    SpellCast out{std::nullopt, heroAt};
    const auto& spells = caster.Data.Spells;
    if (!spells || spells->empty()) {
        freeCaster(caster);
        return out;
    }
    const auto n = static_cast<long long>(spells->size());
    // The draw is one-based: with three spells it gives 1 to 3, hence index 0 to 2. It comes
    // before the silence and reach checks, so a refused cast also uses up a random number.
    const SpellRecord& picked = (*spells)[static_cast<std::size_t>(rng.random(1, n) - 1)];
    if (caster.Debuff == MonsterDebuff::Silence || !spellMayCast(frame, casterAt, heroAt)) {
        freeCaster(caster);
        return out;
    }
    out.spell = parseText<MonsterSpellName>(picked.Name);
    if (!out.spell) {
        engine::Log::line("unknown spell \"" + picked.Name + "\" of " + caster.Data.Name + ": nothing is cast");
        freeCaster(caster);
    }
    return out;
}

// The shot takes its own copy of the caster's data. The frame counter stays empty unless the shot
// counts frames.
EnemyShot makeEnemyShot(const MonsterState& caster, bool countsFrames) {
    EnemyShot shot;
    shot.Data = caster.Data;
    if (countsFrames) shot.alive = 0;
    return shot;
}

// The direction is normalized first, so the speed does not depend on the distance.
Point aimShot(Point from, Point to, double speed) {
    return Hcalc.scale(Hcalc.normalize(Hcalc.sub(from, to)), speed);
}

Point acidLandingPoint(Point heroAtCast, engine::Random& rng) {
    return drawPointWithin(heroAtCast, AcidRainSpec::kScatterPx, rng);
}

Point chooseTeleportCell(std::span<const FloorCell> cells, Point hero, Point caster,
                         const std::function<bool(const FloorCell&)>& taken, engine::Random& rng) {
    if (cells.empty()) return caster;
    const auto n = static_cast<long long>(cells.size());
    const double reach = TeleportSpec::kReachPx;
    // Draws a limited number of cells, repeats allowed, and takes the first that passes. If none
    // does, the caster's own position is returned, even when a suitable cell exists.
    for (int i = 0; i < TeleportSpec::kPicks; ++i) {
        const FloorCell& c = cells[static_cast<std::size_t>(rng.random(1, n) - 1)];
        if (!c.spawn) continue;
        if (std::abs(c.at.x - hero.x) >= reach || std::abs(c.at.y - hero.y) >= reach) continue;
        if (taken && taken(c)) continue;
        return c.at;
    }
    return caster;
}

// One frame of a frame-counted shot. Removal is tested before the pause, so a shot that is blocked
// or has run out goes even while action is stopped; otherwise a stopped frame does not age it.
IceShotFrame ProjectileFire(EnemyShot& shot, const PlayFrame& frame, double heroHp) {
    IceShotFrame out;
    int alive = shot.alive.value_or(0);
    if (shot.blocked || alive >= IceShotSpec::kLifeFrames || heroHp <= 0 || frame.sceneChanging) {
        out.remove = true;
        return out;
    }
    if (!frame.action()) return out;
    // Tested before the count rises, so it holds on the first active frame only. The skill-layer
    // burst below uses the raised count, which is 1 on that frame.
    out.burstInShotLayer = alive == 0;
    shot.alive = ++alive;
    out.burstInSkillLayer = alive % IceShotSpec::kBurstEvery == 0;
    if (out.burstInShotLayer || out.burstInSkillLayer) out.sound = SoundCue::system(&S::Splode1);
    return out;
}

}  // namespace game
