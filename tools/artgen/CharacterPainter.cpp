#include <algorithm>
#include <cmath>
#include <string>

#include "tools/artgen/FrameJob.h"
#include "tools/artgen/HeroPainter.h"
#include "tools/artgen/Noise.h"

namespace artgen {

Facing facingOf(const std::string& group);
Pose poseOf(int pose);

namespace {

ArmorLook characterLook(const std::string& sheet) {
    ArmorLook l;
    if (sheet == "raredav") l = {ArmorStyle::Jacket, Hue::Forest, Hue::Gold, Hue::Gold, kWideBrim | kEmblem};
    else if (sheet == "skin_tiny") l = {ArmorStyle::Shirt, Hue::Orange, Hue::Navy, Hue::Yellow, kWideBrim};
    else if (sheet == "emi") l = {ArmorStyle::Robe, Hue::White, Hue::Teal, Hue::Gold, kHood | kEmblem};
    else l = armorLook("skin_dud");
    l.seed = seedOf(sheet);
    return l;
}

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

void enchanter(Canvas& c, Box b, int step) {
    float x0 = b.x + 1.f, y0 = b.y + 1.f, w = b.w - 2.f, h = b.h - 2.f, cx = x0 + w * 0.55f;
    float bob = step == 2 ? 1.f : (step == 3 ? -2.f : 0.f);
    // Robe
    Mask robe(c.width(), c.height());
    robe.polygon({{cx - w * 0.16f, y0 + h * 0.36f + bob}, {cx + w * 0.16f, y0 + h * 0.36f + bob}, {cx + w * 0.34f, y0 + h - 1}, {cx - w * 0.34f, y0 + h - 1}});
    c.paint(robe, ramp(Hue::Navy), {2, true, true, 0.06f, 7});
    for (int y = static_cast<int>(y0 + h * 0.45f); y < y0 + h - 2; y += 5) c.set(static_cast<int>(cx) + (y % 3), y, ramp(Hue::Yellow)[4]);
    Mask hem(c.width(), c.height());
    hem.rect(static_cast<int>(cx - w * 0.34f), static_cast<int>(y0 + h - 4), static_cast<int>(w * 0.68f), 3);
    hem.intersect(robe);
    c.paint(hem, ramp(Hue::Gold), {2, true, false});
    // Head, beard and hat
    Mask head(c.width(), c.height());
    head.ellipse(cx, y0 + h * 0.3f + bob, w * 0.1f, h * 0.07f);
    c.paint(head, ramp(Hue::Skin), {2, true, true});
    Mask beard(c.width(), c.height());
    beard.polygon({{cx - w * 0.1f, y0 + h * 0.31f + bob}, {cx + w * 0.1f, y0 + h * 0.31f + bob}, {cx, y0 + h * 0.55f + bob}});
    c.paint(beard, ramp(Hue::White), {3, true, true});
    c.fillRect(static_cast<int>(cx - w * 0.05f), static_cast<int>(y0 + h * 0.28f + bob), 2, 2, kInk);
    c.fillRect(static_cast<int>(cx + w * 0.04f), static_cast<int>(y0 + h * 0.28f + bob), 2, 2, kInk);
    Mask hat(c.width(), c.height());
    hat.polygon({{cx - w * 0.22f, y0 + h * 0.25f + bob}, {cx + w * 0.22f, y0 + h * 0.25f + bob}, {cx + w * 0.05f, y0 + h * 0.05f + bob}, {cx - w * 0.2f, y0 + bob}});
    hat.ellipse(cx, y0 + h * 0.245f + bob, w * 0.26f, h * 0.03f);
    c.paint(hat, ramp(Hue::Violet), {2, true, true});
    // Staff with an orb that brightens through the loop
    Mask staff(c.width(), c.height());
    float sx = x0 + w * 0.16f;
    staff.line(sx, y0 + h - 1, sx + 2, y0 + h * 0.2f, 2.5f);
    c.paint(staff, ramp(Hue::DarkWood), {2, true, false});
    Mask arm(c.width(), c.height());
    arm.line(cx - w * 0.14f, y0 + h * 0.42f + bob, sx + 2, y0 + h * 0.45f, 4.f);
    c.paint(arm, ramp(Hue::Navy), {2, true, false});
    Mask orb(c.width(), c.height());
    float r = 4.f + (step == 3 ? 1.5f : 0);
    orb.ellipse(sx + 2, y0 + h * 0.2f - r, r, r);
    c.paint(orb, ramp(Hue::Crystal), {3, true, true});
    c.set(static_cast<int>(sx), static_cast<int>(y0 + h * 0.2f - r * 1.4f), ramp(Hue::White)[4]);
    c.outline();
    for (int k = 0; k < 4; ++k) {
        int px = static_cast<int>(sx + 2 + std::cos(k * 1.6f + step) * 8), py = static_cast<int>(y0 + h * 0.2f - r + std::sin(k * 1.6f + step) * 8);
        c.set(px, py, ramp(Hue::Violet)[4]);
    }
}

}  // namespace

void paintCharacterFrame(Canvas& c, const FrameJob& job) {
    const std::string& g = job.role->group;
    if (job.sheet == "enchanter") { enchanter(c, job.box, job.role->step); return; }
    HeroPose hp;
    hp.box = job.box;
    hp.fitBox = job.sheet != "skin_dud";
    ArmorLook look = characterLook(job.sheet);
    if (g.rfind("walk", 0) == 0) {
        hp.facing = facingOf(g);
        hp.pose = poseOf(job.role->pose);
        paintHero(c, look, hp);
        return;
    }
    // The fishing outfit's poses at the water.
    int step = job.role->step;
    if (g == "jump") {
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
        const float angles[3] = {-2.6f, -1.7f, -0.5f};
        rod(c, hand, angles[std::clamp(step - 1, 0, 2)], step == 3, 0);
    } else if (g == "pull") {
        rod(c, hand, step == 1 ? -0.5f : -1.1f, true, 0);
    } else if (g == "wind") {
        rod(c, hand, -1.9f, false, 0);
        // hair and cloth blown back
        c.set(40, 32 + step, ramp(Hue::HairBrown)[3]); c.set(39, 33 + step, ramp(Hue::HairBrown)[2]);
    } else {
        rod(c, hand, -0.5f - 0.15f * static_cast<float>(step - 1), true, windy);
    }
}

}  // namespace artgen
