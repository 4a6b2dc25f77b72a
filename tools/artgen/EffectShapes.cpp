/*
 * A frame's geometry is worked out once, and larger effects are then composed from the brightness
 * shapes and canvas tools of the effect kit. Some helpers only add light to a field that the
 * caller still has to clip and render; others finish the job on the canvas themselves. Whatever is
 * random is drawn from a seed the caller passes.
 */
#include "tools/artgen/EffectShapes.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/Noise.h"

namespace artgen::fx {

Shot shotOf(Canvas& c, const FrameJob& job) {
    Box b = job.box;
    return Shot{c, b, b.x + b.w / 2.f, b.y + b.h / 2.f, b.w / 2.f - 1, b.h / 2.f - 1, job.t(), job.role->step,
                job.groupSize, seedOf(job.sheet)};
}

void tongue(Field& f, float x, float base, float w, float h, float sway, float peak) {
    // Overlapping blobs along the tongue's axis; each one's share is scaled to the
    // overlap so that the brightness along the axis is the target: hottest at the root,
    // cooling toward the tip.
    const int n = std::max(4, static_cast<int>(h / 1.5f));
    float spacing = h * 0.9f / n;
    for (int k = 0; k <= n; ++k) {
        float u = static_cast<float>(k) / n;
        float r = std::max(std::min(2.f, w / 4), w / 2 * std::pow(1 - u, 0.5f));
        float target = peak * (1 - 0.7f * u);
        // 1.07 is about 16/15, the area under a blob's falloff across the diameter of a unit
        // radius. For width 12, height 30 and peak 1 the blobs lie 1.35 apart, so the root's share
        // is 1.35 / (1.07 * 6) = 0.21.
        float share = target * spacing / (1.07f * r);
        f.blob(x + sway * u * u, base - h * 0.9f * u, r, r * 1.15f, share);
    }
}

void sweep(Field& f, float cx, float cy, float r, float ry, float from, float to, float s, float trail, float width, float peak) {
    float head = from + (to - from) * std::clamp(s, 0.f, 1.f);
    float tail = head - (to - from) * trail;
    // The trail grows out of the start instead of reaching behind it: from 0 to 2 with trail 0.5,
    // s = 0.25 puts the head at 0.5 and the tail at 0, not -0.5.
    if ((to > from && tail < from) || (to < from && tail > from)) tail = from;
    if (std::fabs(head - tail) < 0.05f) return;
    // The crescent is thickest near the head.
    bool up = to > from;
    // The bias is measured from the smaller angle, so a sweep toward smaller angles needs it
    // mirrored.
    f.crescent(cx, cy, r, ry, std::min(head, tail), std::max(head, tail), width, peak, up ? 0.78f : 0.22f);
}

void explosion(Shot& s, float k, std::uint32_t seed) {
    Field f = s.field();
    float t = s.t;
    float r = std::min(s.rx, s.ry);
    Box clip = inset(s.box, 1);
    if (t < 0.25f) {
        f.blob(s.cx, s.cy, r * k, r * k, 1.3f);
        f.rays(s.cx, s.cy, 8, r * 0.3f, r * k, 2.f, 0.5f, 0.4f);
        f.clip(clip);
        render(s.c, f, palette(Tone::Fire), Edge::Both);
        return;
    }
    // Each frame restarts the dice from the given seed, so with the same seed the lumps keep their
    // angles from one frame of a phase to the next, and in the smoke phase u alone moves them.
    Dice d(seed);
    if (t <= 0.6f) {
        // Rolling fire: lumps round a hot middle.
        for (int i = 0; i < 9; ++i) {
            float a = i * 2 * kPi / 9 + d.unit() * 0.5f, dist = r * (0.35f + 0.2f * d.unit()) * k;
            float lr = r * (0.38f + 0.12f * d.unit()) * k;
            f.blob(s.cx + std::cos(a) * dist, s.cy + std::sin(a) * dist * 0.9f, lr, lr, 0.95f);
        }
        f.blob(s.cx, s.cy, r * 0.55f * k, r * 0.55f * k, 0.8f);
        f.grain(r * 0.25f + 2, 0.3f, seed + 3);
        f.clip(clip);
        render(s.c, f, palette(Tone::Fire), Edge::Both);
        return;
    }
    // The fire burns out inside a ring of smoke that drifts apart, embers flying.
    float u = (t - 0.6f) / 0.4f;
    // Smoke has its own field because a render uses one palette and edge; it goes down first so
    // that the fire covers it.
    Field smoke = s.field();
    for (int i = 0; i < 10; ++i) {
        float a = i * 2 * kPi / 10 + d.unit() * 0.4f, dist = r * (0.5f + 0.2f * u + 0.1f * d.unit()) * k;
        float lr = r * (0.3f + 0.1f * d.unit()) * k;
        smoke.blob(s.cx + std::cos(a) * dist, s.cy + std::sin(a) * dist * 0.9f - u * 3, lr, lr, 0.62f - 0.25f * u);
    }
    smoke.grain(r * 0.2f + 2, 0.35f, seed + 9);
    smoke.clip(clip);
    render(s.c, smoke, palette(Tone::Ember), Edge::Halo);
    f.blob(s.cx, s.cy, r * (0.4f - 0.2f * u) * k, r * (0.4f - 0.2f * u) * k, 0.9f - 0.4f * u);
    f.grain(4, 0.3f, seed + 5);
    f.clip(clip);
    render(s.c, f, palette(Tone::Fire), Edge::Both);
    twinkles(s.c, palette(Tone::Fire), s.cx, s.cy, r * k, r * k, 10, seed + s.step, clip);
}

void cracks(Canvas& c, float cx, float cy, float rx, float ry, int n, float reach, std::uint32_t seed, Box clip) {
    Dice d(seed);
    Rgba dark = hex(0x2a1c14), lit = hex(0x8a7058);
    for (int i = 0; i < n; ++i) {
        float a = i * 2 * kPi / n + (d.unit() - 0.5f) * 0.6f;
        float x = cx, y = cy;
        int segs = 3 + static_cast<int>(d.unit() * 2);
        for (int k = 0; k < segs; ++k) {
            float len = reach / segs * (0.8f + 0.4f * d.unit());
            // Turns add up along the crack, up to 0.35 radians either way per segment, so it
            // wanders instead of running straight.
            a += (d.unit() - 0.5f) * 0.7f;
            float nx = x + std::cos(a) * len * rx, ny = y + std::sin(a) * len * ry;
            Mask m(c.width(), c.height());
            m.line(x, y, nx, ny, k == 0 ? 2.f : 1.f);
            for (int yy = clip.y; yy < clip.y + clip.h; ++yy)
                for (int xx = clip.x; xx < clip.x + clip.w; ++xx)
                    if (m.get(xx, yy)) {
                        c.blend(xx, yy, dark);
                        if (!m.get(xx, yy - 1)) c.blend(xx, yy - 1, withAlpha(lit, 120));
                    }
            x = nx; y = ny;
        }
    }
}

void inked(Canvas& c, const Canvas& layer, Rgba ink, float tint) {
    // Outlining a copy leaves the caller's layer untouched and inks only its shapes, not the light
    // already on the canvas.
    Canvas l = layer;
    l.outline(ink, tint);
    c.blit(l, 0, 0);
}

}  // namespace artgen::fx
