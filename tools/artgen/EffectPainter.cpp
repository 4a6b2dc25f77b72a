#include <cmath>
#include <string>

#include "tools/artgen/EffectShapes.h"
#include "tools/artgen/FrameJob.h"
#include "tools/artgen/Noise.h"

namespace artgen {
namespace {

// A tuft of grass: blades swaying one way and back, then cut to a stub, and one blade
// flying off (the frame no run shows).
void grassTuft(Canvas& c, Box b, int step) {
    float base = b.y + b.h - 1.f;
    const int blades = 9;
    for (int i = 0; i < blades; ++i) {
        float x = b.x + 3 + i * (b.w - 6.f) / (blades - 1);
        float hgt = (b.h - 2) * (0.5f + 0.35f * std::sin(i * 1.9f));
        float sway = step == 2 ? 2.f : (step == 3 ? -2.f : 0.f);
        if (step >= 4) hgt *= 0.3f;
        Mask m(c.width(), c.height());
        m.polygon({{x - 2, base}, {x + sway + (i % 2 ? 1.5f : -1.5f), base - hgt}, {x + 2, base}});
        c.paint(m, ramp(i % 3 ? Hue::Grass : Hue::Leaf), {2 + (i % 2), true, false});
    }
}

void grassClipping(Canvas& c, Box b) {
    Mask m(c.width(), c.height());
    m.polygon({{b.x + 2.f, b.y + b.h - 3.f}, {b.x + b.w - 3.f, b.y + 2.f}, {b.x + b.w - 2.f, b.y + 5.f}, {b.x + 5.f, b.y + b.h - 2.f}});
    c.paint(m, ramp(Hue::Leaf), {3, true, false});
}

}  // namespace

void paintEffectFrame(Canvas& c, const FrameJob& job) {
    if (fx::paintSkillEffect(c, job) || fx::paintWorldEffect(c, job)) return;
    if (job.sheet == "grass") {
        // Every tuft stands on row 27, so the cut stub (rows 12 to 27) stays where the
        // whole tuft stood.
        Box ground{0, 0, c.width(), 28};
        if (job.role->group == "clipping") grassClipping(c, job.box);
        else grassTuft(c, ground, job.role->group == "cut" ? 4 : job.role->step);
        c.outline();
        return;
    }
    // A sheet no painter knows: a plain mark, so that a missing picture is seen at once.
    Mask m(c.width(), c.height());
    m.rect(job.box.x + 1, job.box.y + 1, job.box.w - 2, job.box.h - 2);
    c.paint(m, ramp(Hue::Pink));
}

}  // namespace artgen
