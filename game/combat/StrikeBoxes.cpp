/*
 * Turns one press of a strike skill into a timed plan of hit boxes, sounds, weapon swings and
 * quake pulses. planStrike gathers the sounds, finds the skill's row in a constant table, and has
 * makeBox expand that row once per box, with damage and size taken from the pressed button.
 * Nothing is kept between calls; timers, movement and contacts belong to whoever reads the plan.
 * Sound, swing and quake times are partly written out apart from the table's firstMs and everyMs,
 * so a change to one must be carried to the others.
 */
#include "game/combat/StrikeBoxes.h"

#include <array>
#include <cmath>

namespace game {

namespace {

using N = SkillName;
using P = StrikePlace;
using T = BoxTurn;
using B = BoxOnHit;

constexpr FacingValues all(double v) { return {v, v, v, v}; }
constexpr FacingValues kNear{20, 20, 25, 20};  // the usual swing distance
constexpr FacingValues kFrame2 = all(2);

//  skill               place      ahead            turn       n  first every life  kept  follow kinem onHit               mute   noBack freeze guard  hero frame
constexpr StrikeSpec kStrikes[] = {
    {N::Thrust,          P::Ahead,   {20, 20, 25, 15}, T::Across,  1, 0,   0,   300, true,  true,  false, B::None,            false, false, false, 300, {2, 4, 2, 2}},
    {N::HolyStrike,      P::Ahead,   kNear,            T::Across,  1, 0,   0,   300, true,  false, false, B::Heal,            false, false, false, 300, kFrame2},
    {N::BansheesWail,    P::Ahead,   all(90),          T::Along,   3, 400, 400, 250, true,  false, false, B::None,            false, false, false, 0,   kFrame2},
    {N::CrossSlash,      P::Ahead,   kNear,            T::Across,  2, 100, 100, 300, false, false, false, B::None,            false, false, false, 0,   kFrame2},
    {N::Whirlwind,       P::OnHero,  {},               T::Upright, 4, 0,   400, 400, false, true,  false, B::None,            false, false, false, 400, {}},
    {N::FrostNova,       P::OnHero,  {},               T::Upright, 1, 0,   0,   100, false, false, false, B::FrostNova,       false, false, true,  0,   {}},
    {N::Eviscerate,      P::Ahead,   kNear,            T::Across,  1, 0,   0,   300, true,  false, false, B::None,            true,  false, false, 0,   kFrame2},
    {N::CorpseExplosion, P::Ahead,   all(100),         T::Across,  1, 0,   0,   200, false, false, false, B::CorpseExplosion, false, false, false, 0,   kFrame2},
    {N::Slow,            P::Ahead,   all(90),          T::Along,   1, 0,   0,   250, true,  false, false, B::Slow,            false, false, false, 0,   kFrame2},
    {N::HeroicLeap,      P::OnStart, {},               T::Upright, 1, LeapMotion::kLandAtMs, 0, 300, true, false, true, B::None, false, false, false,
     LeapMotion::kLandAtMs + LeapMotion::kBackMs, {}},
    {N::BrennochSmash,   P::Ahead,   all(30),          T::Upright, 1, SmashMotion::kImpactMs, 0, 250, true, false, false, B::PopUp, false, false, false,
     SmashMotion::kImpactMs, kFrame2},
    {N::LightningStrike, P::Fixed,   {},               T::Upright, 1, 0,   0,   250, false, false, false, B::None,            false, true,  false, 0,   {2, 4, 2, 4}},
};

// Lightning Strike's boxes, whatever the skill record says: centre and size.
struct FixedBox {
    double dx, dy, width, height;
};
// Picked through byFacing, so the order left, right, down, up must stay. Offsets are from the hero
// with y growing downward, and no turn is applied: the left box spans x -160 to -10 and y -5 to
// 25.
constexpr std::array<FixedBox, 4> kLightningBoxes{{
    {-85, 10, 150, 30},  // left
    {85, 15, 150, 30},   // right
    {-20, 90, 30, 140},  // down
    {20, -50, 30, 150},  // up
}};

// Along gives down and up opposite signs, yet both cover the same area, since extentX and extentY
// look only at the absolute angle.
double turnOf(BoxTurn turn, Facing f) {
    switch (turn) {
        case BoxTurn::Across: return sideways(f) ? 90 : 0;
        case BoxTurn::Along: return f == Facing::Down ? 90 : (f == Facing::Up ? -90 : 0);
        case BoxTurn::Upright: break;
    }
    return 0;
}

constexpr auto sys = SoundCue::system;

// A skill without a case gets an empty list. Blast Wave needs its case here although it has no row
// in kStrikes.
std::vector<TimedSound> soundsOf(SkillName s) {
    using S = SystemSound;
    switch (s) {
        case N::Thrust: return {{sys(&S::Thrust), 0}};
        case N::HolyStrike: return {{SoundCue::table("Zap"), 0}};
        case N::BansheesWail: return {{sys(&S::Banshee1), 400}, {sys(&S::Banshee1), 800}, {sys(&S::Banshee2), 1200}};
        case N::CrossSlash: return {{sys(&S::Hit), 100}, {sys(&S::Crit1), 200}};
        case N::Whirlwind:
            return {{sys(&S::SpellSpeed), 0}, {sys(&S::SpellSpeed), 400}, {sys(&S::SpellSpeed), 800},
                    {sys(&S::SpellSpeed), 1200}};
        case N::FrostNova: return {{sys(&S::FrostCast), 0}};
        // The lunge out takes 50 ms before the cut sounds.
        case N::Eviscerate: return {{sys(&S::Evis), 50}};
        case N::BlastWave: return {{sys(&S::Splode1), 0}};
        case N::CorpseExplosion: return {{sys(&S::Splode2), 0}};
        case N::Slow: return {{sys(&S::SpellSpeed), 0}};
        case N::HeroicLeap:
            return {{sys(&S::Jump), 0}, {sys(&S::Splode3), LeapMotion::kLandAtMs}, {sys(&S::Fire), LeapMotion::kLandAtMs}};
        case N::BrennochSmash:
            return {{sys(&S::Spin), 0}, {sys(&S::Smash), SmashMotion::kImpactMs}, {sys(&S::Hammer), SmashMotion::kImpactMs}};
        case N::LightningStrike: return {{sys(&S::LFlash), 0}, {sys(&S::Splode), 0}};
        default: return {};
    }
}

// For Ahead and Fixed the facing must not be None, which planStrike checks before calling; index
// runs from 0 to count - 1.
StrikeBox makeBox(const StrikeSpec& spec, const SkillButtonState& button, Facing facing, int index) {
    StrikeBox b;
    b.box.Type = HitObjectType::Skill;
    b.box.SkillDmg = button.SkillDmg;
    b.box.OnHit = spec.onHit;
    b.box.Mute = spec.mute;
    b.box.NoBack = spec.noBack;
    b.box.Freeze = spec.freeze;
    // The button's size is the default. The Fixed case below overwrites it, so these assignments
    // must stay ahead of the switch.
    b.width = button.Width;
    b.height = button.Height;
    // Whirlwind's index 3 gives 0 + 3 * 400 = 1200; with a life of 400, one box ends as the next
    // starts.
    b.atMs = spec.firstMs + index * spec.everyMs;
    b.lifeMs = spec.lifeMs;
    b.kept = spec.kept;
    b.followsHero = spec.followsHero;
    b.kinematic = spec.kinematic;
    b.heroFrame = static_cast<int>(spec.heroFrame.of(facing));
    const double turn = turnOf(spec.turn, facing);
    switch (spec.place) {
        case P::Ahead: b.at = Placement::ahead(facing, spec.ahead.of(facing), turn); break;
        case P::OnHero:
        // Both give a zero offset; only the point it is measured from differs, and whoever makes
        // the box chooses that.
        case P::OnStart: b.at = {0, 0, turn}; break;
        case P::Fixed: {
            const FixedBox* f = byFacing(kLightningBoxes, facing);
            b.at = {f->dx, f->dy, 0};
            b.width = f->width;
            b.height = f->height;
            break;
        }
    }
    // The first cut of Cross Slash strikes without pushing; the second pushes.
    if (spec.skill == N::CrossSlash && index == 0) b.box.NoBack = true;
    return b;
}

bool placedByFacing(StrikePlace p) { return p == P::Ahead || p == P::Fixed; }

}  // namespace

std::span<const StrikeSpec> strikeSpecs() { return kStrikes; }

// A linear search that answers null for Blast Wave and for skills that are no strike. The pointer
// refers to constant static data and stays valid.
const StrikeSpec* strikeSpec(SkillName skill) {
    for (const StrikeSpec& s : kStrikes)
        if (s.skill == skill) return &s;
    return nullptr;
}

// A quarter turn swaps the sides: a 100 x 40 box at -90 is 40 wide and 100 high. The exact
// comparison works because turnOf yields only 0, 90 and -90.
double StrikeBox::extentX() const { return std::fmod(std::abs(at.rotation), 180.0) == 90 ? height : width; }
double StrikeBox::extentY() const { return std::fmod(std::abs(at.rotation), 180.0) == 90 ? width : height; }

std::optional<StrikePlan> planStrike(SkillName skill, const SkillButtonState& button, Facing facing) {
    StrikePlan plan;
    plan.sounds = soundsOf(skill);
    // Handled before the lookup because Blast Wave has no row and would otherwise come back as
    // nothing. Its guardClearMs stays 0.
    if (skill == N::BlastWave) {
        plan.ring = BlastWaveRing{};
        return plan;
    }
    const StrikeSpec* spec = strikeSpec(skill);
    if (!spec) return std::nullopt;
    plan.guardClearMs = spec->guardClearMs;
    // Only the boxes depend on a facing: Thrust without one keeps its sound and its guard time of
    // 300, while Whirlwind still makes its four boxes.
    if (facing != Facing::None || !placedByFacing(spec->place))
        for (int i = 0; i < spec->count; ++i) plan.boxes.push_back(makeBox(*spec, button, facing, i));
    // Filled in even when no box was made. The times match the boxes' atMs: Cross Slash's 100 +
    // 100 * index gives 100 and 200.
    switch (skill) {
        case N::HolyStrike: plan.swingsMs = {0}; break;
        case N::CrossSlash: plan.swingsMs = {100, 200}; break;
        case N::BansheesWail: plan.quakesMs = {400, 800, 1200}; break;
        case N::Whirlwind:
            plan.quakesMs = {0, 400, 800, 1200};
            plan.touchEaterPerBox = true;
            break;
        default: break;
    }
    return plan;
}

}  // namespace game
