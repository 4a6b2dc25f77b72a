#include <algorithm>
#include <cstdlib>
#include <string>

#include "tools/artgen/EquipmentPainter.h"
#include "tools/artgen/FrameJob.h"
#include "tools/artgen/HeroPainter.h"

namespace artgen {

Facing facingOf(const std::string& group) {
    if (group == "walk right") return Facing::Right;
    if (group == "walk left") return Facing::Left;
    if (group == "walk up") return Facing::Up;
    return Facing::Down;
}

Pose poseOf(int pose) { return pose == 2 ? Pose::StrideA : (pose == 4 ? Pose::StrideB : Pose::Stand); }

void paintArmorFrame(Canvas& cell, const FrameJob& job) {
    const game::FrameRole& r = *job.role;
    HeroPose hp;
    hp.box = job.box;
    const std::string& g = r.group;
    if (g.rfind("walk", 0) == 0) {
        hp.facing = facingOf(g);
        hp.pose = poseOf(r.pose);
    } else if (g == "get up") {
        const HeroAct acts[7] = {HeroAct::Lying, HeroAct::Sitting, HeroAct::Kneeling, HeroAct::Walk,
                                 HeroAct::Walk, HeroAct::Rubbing, HeroAct::Rubbing};
        hp.act = acts[std::min(6, std::max(0, r.step - 1))];
        if (r.step == 7) hp.pose = Pose::Stand, hp.act = HeroAct::Rubbing;
    } else if (g == "look up" || g == "look back") {
        hp.act = r.step >= 3 ? HeroAct::LookUpHigh : (r.step == 2 || g == "look back" ? HeroAct::LookUp : HeroAct::Walk);
    } else if (g == "cast") {
        hp.act = HeroAct::Cast;
        // The orb grows with the picture: the tallest frames hold it highest.
        hp.power = std::clamp((28.f - static_cast<float>(job.box.y)) / 24.f, 0.f, 1.f);
    }
    paintHero(cell, armorLook(job.sheet), hp);
    if (job.sheet == "armor_boss1" && g == "walk down" && r.step == 3) {
        // Its third step has a picture of its own: the slime armour throbs.
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x) {
                Rgba p = cell.at(x, y);
                if (p.a && p.g > p.r + 40 && (x + y) % 3 == 0) cell.set(x, y, mix(p, ramp(Hue::Slime)[4], 0.5f));
            }
    }
    if (g == "get up" && r.step == 7) {
        // Second rub: the other hand at the eye.
        cell.set(51, 39, ramp(Hue::Skin)[3]);
    }
}

void paintWeaponFrame(Canvas& cell, const FrameJob& job) {
    const game::FrameRole& r = *job.role;
    bool swing = r.group == "swing";
    paintWeapon(cell, job.box, weaponLook(job.sheet), r.step - 1, swing ? r.step : 0);
}

void paintShieldFrame(Canvas& cell, const FrameJob& job) {
    ShieldLook l = shieldLook(job.sheet);
    // The shield keeps its size and place; a larger picture of the loop is its glow.
    Box base = job.firstBox;
    Box b = job.box;
    bool glowing = b.w != base.w || b.h != base.h;
    if (glowing) {
        base.x = std::clamp(base.x, b.x, b.x + b.w - base.w);
        base.y = std::clamp(base.y, b.y, b.y + b.h - base.h);
    }
    paintShield(cell, base, l, job.role->step - 1);
    if (!glowing) return;
    // An aura hugging the outline, brighter on odd steps of the loop.
    Canvas shape = cell;
    Rgba glow = ramp(l.emblem)[4];
    int strength = 110 + 50 * (job.role->step % 2);
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) {
            if (shape.at(x, y).a) continue;
            int best = 99;
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx)
                    if (shape.at(x + dx, y + dy).a) best = std::min(best, std::max(std::abs(dx), std::abs(dy)));
            if (best <= 3) cell.set(x, y, withAlpha(glow, strength / best));
        }
}

}  // namespace artgen
