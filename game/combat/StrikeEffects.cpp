/*
 * Picks the sprite, scale, timing and position of the effect that goes with a strike skill.
 * strikeEffect fills in the effect while a separate optional placement is worked out from a
 * per-facing table, from a distance ahead, or left centred; if that placement ends up empty, no
 * effect is returned. The leap and smash start times come from the same motion constants as their
 * hit boxes, so picture and hit stay together.
 */
#include "game/combat/StrikeEffects.h"

#include "game/combat/StrikeBoxes.h"

namespace game {

namespace {

using N = SkillName;

// Left / right / down / up.
constexpr FacingPlacements kThrust{{{-25, 4, 90}, {25, 4, 275}, {-7, 30}, {7, -20, 0, false, true}}};
constexpr FacingPlacements kCross{{{-20, 0, 90, true}, {20, 0, -90}, {0, 20}, {0, -30, 0, true}}};
constexpr FacingPlacements kEvis{{{0, 0, 90}, {5, -25, -90}, {0, 5}, {0, -5, 0, false, true}}};
// Measured from the landing point, 50 px ahead of the start: facing left, -50 + 35 puts the sprite
// 15 px left of where the leap began.
constexpr FacingPlacements kLeap{{{35, 0}, {-35, 0}, {0, -35}, {0, -35}}};
constexpr FacingPlacements kSmash{{{-35, 0}, {35, 0}, {0, 20}, {0, -45}}};
constexpr FacingPlacements kLightning{{{-165, 14, 0, true}, {163, 21}, {-20, 175, 90}, {25, -135, -90}}};

// `d` ahead with one turn for each facing.
Placement aheadTurned(Facing f, const FacingValues& d, const FacingValues& turn) {
    return Placement::ahead(f, d.of(f), turn.of(f));
}
constexpr FacingValues kSidewaysTurn{90, 90, 0, 0};

std::optional<Placement> placed(const FacingPlacements& p, Facing f) {
    if (const Placement* at = placementFor(p, f)) return *at;
    return std::nullopt;
}

}  // namespace

std::optional<StrikeEffect> strikeEffect(SkillName skill, Facing f) {
    StrikeEffect fx;
    // Starts as a zero offset, so Frost Nova and Blast Wave, which leave it alone, show centred on
    // the hero whatever the facing.
    std::optional<Placement> at = Placement{};
    const bool walking = f != Facing::None;
    switch (skill) {
        case N::Thrust:
            fx = {"skill_thrust", {}, 1, 0, 300};
            // Assigning the braces resets the fields not listed there, so flags have to be set
            // after it.
            fx.followsHero = fx.worldFront = true;
            at = placed(kThrust, f);
            break;
        case N::HolyStrike:
            fx = {"skill_holy", {}, 1, 0, 500};
            if (walking) at = aheadTurned(f, {30, 30, 30, 30}, kSidewaysTurn);
            else at.reset();
            break;
        case N::BansheesWail: {
            fx = {"skill_wail", {}, 1, 0, 800};
            fx.perBox = true;
            at.reset();
            if (walking) {
                at = aheadTurned(f, {55, 55, 60, 55}, {-90, 90, 0, 0});
                at->flipped = f == Facing::Down;
            }
            break;
        }
        case N::CrossSlash:
            fx = {"skill_cross", {}, 1, 0, 700};
            at = placed(kCross, f);
            break;
        case N::Whirlwind:
            fx = {"skill_ww", {7, 15}, 1, 0, 400};
            fx.perBox = true;
            // The placement is written back over fx.at at the end, so without this copy the {7,
            // 15} offset would be lost to zero.
            at = fx.at;
            break;
        case N::FrostNova: fx = {"skill_nova", {}, 0.75, 0, 400}; break;
        case N::Eviscerate:
            fx = {"skill_evis", {}, 1, 0, 500};
            at = placed(kEvis, f);
            break;
        case N::BlastWave: fx = {"skill_wave", {}, 0.75, 0, 400}; break;
        case N::CorpseExplosion:
            fx = {"skill_corp", {}, 0.75, 0, 400};
            if (walking) at = Placement::ahead(f, 90);
            else at.reset();
            break;
        case N::Slow:
            fx = {"skill_slow", {}, 0.75, 0, 700};
            if (walking) at = aheadTurned(f, {90, 90, 90, 90}, {-90, 90, 180, 0});
            else at.reset();
            break;
        case N::HeroicLeap:
            fx = {"skill_leap", {}, 1, LeapMotion::kLandAtMs, 500};
            fx.plays = fx.fromLanding = true;
            // With no facing the leap lands on its own start, so the effect is centred there
            // instead of being dropped.
            at = walking ? placed(kLeap, f) : Placement{};
            break;
        case N::BrennochSmash:
            fx = {"skill_smash", {}, 1, SmashMotion::kImpactMs, 400};
            fx.plays = fx.kept = true;
            at = placed(kSmash, f);
            break;
        case N::LightningStrike:
            fx = {"skill_lightning", {}, 1, 0, 250};
            at = placed(kLightning, f);
            break;
        default: return std::nullopt;
    }
    if (!at) return std::nullopt;
    fx.at = *at;
    return fx;
}

}  // namespace game
