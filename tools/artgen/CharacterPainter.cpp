/*
 * Paints one character frame, choosing the painter by sheet name. Sheets other than skin_dud go
 * straight to paintFolk; skin_dud is drawn by paintHero, and its groups outside the walks add a
 * fishing rod. The rod is painted after the hero so that it lies over the body, with its angle and
 * line picked from the group name and step.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/artgen/CampFolk.h"
#include "tools/artgen/FrameJob.h"
#include "tools/artgen/HeroPainter.h"
#include "tools/artgen/Noise.h"

namespace artgen {

Facing facingOf(const std::string& group);
Pose poseOf(int pose);

namespace {


// Angles are in radians with y growing downward, so negative ones point up: -0.5 leans right and
// up, -2.6 left and up. windy bends only the line, moving its end from 8 to 14 pixels right of the
// tip.
void rod(Canvas& c, Pixel hand, float angle, bool lineOut, float windy) {
    float len = 24;
    float tx = hand.x + std::cos(angle) * len, ty = hand.y + std::sin(angle) * len;
    Mask m(c.width(), c.height());
    m.line(hand.x + 0.5f, hand.y + 0.5f, tx, ty, 1.3f);
    c.paint(m, ramp(Hue::Wood), {3, false, false});
    if (lineOut) {
        // The line falls away from the tip toward the water.
        for (int k = 0; k < 14; ++k) {
            float u = k / 13.f;
            int x = static_cast<int>(tx + u * 8 + windy * u * u * 6), y = static_cast<int>(ty + u * u * 18);
            c.set(x, y, withAlpha(ramp(Hue::White)[4], 200));
        }
    }
}

}  // namespace

void paintCharacterFrame(Canvas& c, const FrameJob& job) {
    const std::string& g = job.role->group;
    if (job.sheet != "skin_dud") {
        FolkFacing facing = FolkFacing::Down;
        if (g == "walk right") facing = FolkFacing::Right;
        else if (g == "walk left") facing = FolkFacing::Left;
        else if (g == "walk up") facing = FolkFacing::Up;
        // A role with pose 0 is drawn with pose 1.
        paintFolk(c, job.sheet, job.box, facing, job.role->pose ? job.role->pose : 1, job.role->step);
        return;
    }
    // The hero in the fishing outfit: a sand-coloured vest, a straw hat.
    HeroPose hp;
    hp.box = job.box;
    ArmorLook look = armorLook("skin_dud");
    look.seed = seedOf(job.sheet);
    if (g.rfind("walk", 0) == 0) {
        hp.facing = facingOf(g);
        hp.pose = poseOf(job.role->pose);
        paintHero(c, look, hp);
        return;
    }
    // The fishing outfit's poses at the water.
    int step = job.role->step;
    if (g == "jump") {
        // The higher the box sits, the greater the lift: box.y = 28 gives 0 and box.y = 8 gives 20
        // * 3 / 4 = 15.
        hp.lift = std::max(0, (28 - job.box.y) * 3 / 4);
        if (step >= 3 && step <= 5) { hp.act = HeroAct::Cast; hp.power = 0; }
        paintHero(c, look, hp);
        if (step == 1 || step == 7) rod(c, weaponHand(Facing::Down, Pose::Stand), -2.2f, false, 0);
        return;
    }
    hp.facing = Facing::Right;
    paintHero(c, look, hp);
    Pixel hand = weaponHand(Facing::Right, Pose::Stand);
    hand.y -= 6;
    float windy = g == "wind" || g == "fish wind" ? 1.f : 0.f;
    if (g == "cast") {
        // The rod swings from behind, through nearly upright, to forward over steps 1 to 3, and
        // the line appears only at step 3. Steps outside that range take the nearest angle.
        const float angles[3] = {-2.6f, -1.7f, -0.5f};
        rod(c, hand, angles[std::clamp(step - 1, 0, 2)], step == 3, 0);
    } else if (g == "pull") {
        rod(c, hand, step == 1 ? -0.5f : -1.1f, true, 0);
    } else if (g == "wind") {
        rod(c, hand, -1.9f, false, 0);
        // hair and cloth blown back
        c.set(40, 32 + step, ramp(Hue::HairBrown)[3]); c.set(39, 33 + step, ramp(Hue::HairBrown)[2]);
    } else {
        // Each further step raises the rod by 0.15 radians, so step 1 uses -0.5 and step 3 uses
        // -0.8.
        rod(c, hand, -0.5f - 0.15f * static_cast<float>(step - 1), true, windy);
    }
}

}  // namespace artgen
