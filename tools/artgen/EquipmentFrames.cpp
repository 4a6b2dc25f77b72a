#include <algorithm>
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
    // The shield keeps its size; a larger picture of the loop is its glow.
    Box base = job.firstBox;
    if (job.box.w != base.w || job.box.h != base.h) {
        Box b = job.box;
        Canvas halo(cell.width(), cell.height());
        Mask m(cell.width(), cell.height());
        m.ellipse(b.x + b.w / 2.f, b.y + b.h / 2.f, b.w / 2.f - 0.5f, b.h / 2.f - 0.5f);
        Rgba glow = withAlpha(ramp(l.emblem)[4], 70 + 30 * (job.role->step % 2));
        cell.fill(m, glow);
        base.x = std::clamp(base.x, b.x, b.x + b.w - base.w);
        base.y = std::clamp(base.y, b.y, b.y + b.h - base.h);
    }
    paintShield(cell, base, l, job.role->step - 1);
}

}  // namespace artgen
