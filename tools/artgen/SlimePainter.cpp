#include "tools/artgen/MonsterKit.h"

namespace artgen::monster {
namespace {

// The squash of a breathing slime: wider and lower as it settles, and where it goes.
struct Blob {
    float cx, bw, bh, top;
    float eyeX;  // eyes look the way it moves
};

Blob blob(const Fig& f, bool inflate) {
    Blob b;
    b.bw = f.w + 2 * f.swell();
    b.bh = f.h + (inflate ? f.lift() : -1.5f * f.breath);
    b.cx = f.cx();
    b.top = f.bottom() - b.bh;
    b.eyeX = b.cx + (f.right ? b.bw * 0.2f : 0);
    return b;
}

// A slime on the move leaves a smear behind it on the ground.
void trail(Fig& f, Mask& m, const Blob& b) {
    if (!f.right) return;
    m.ellipse(b.cx - b.bw * 0.36f, f.bottom() - 1.5f, b.bw * 0.22f, 1.6f);
    m.ellipse(f.x0 + 1.5f, f.bottom() - 1, 1.2f, 1.2f);
}

void shine(Fig& f, const Blob& b, Hue h, float at) {
    Mask hl = f.mask();
    hl.ellipse(b.cx - b.bw * 0.24f, b.top + b.bh * at, std::max(1.f, b.bw * 0.08f), std::max(0.8f, b.bh * 0.07f));
    f.c.fill(hl, withAlpha(ramp(h)[4], 235));
    f.c.set(ix(b.cx - b.bw * 0.1f), ix(b.top + b.bh * (at - 0.05f)), withAlpha(ramp(Hue::White)[4], 220));
}

// The little green one: a teardrop with a curled tip and a grin.
void greenSlime(Fig& f) {
    Blob b = blob(f, false);
    Mask m = f.mask();
    m.ellipse(b.cx, f.bottom() - b.bh * 0.4f, b.bw / 2, b.bh * 0.42f);
    float tipX = b.cx + (f.right ? 2.f : 0) + f.sway;
    m.polygon({{b.cx - b.bw * 0.26f, b.top + b.bh * 0.5f}, {tipX - 1, b.top + 1}, {tipX + 1.5f, b.top}, {b.cx + b.bw * 0.24f, b.top + b.bh * 0.5f}});
    trail(f, m, b);
    m.rect(0, ix(f.bottom()), f.c.width(), 400, false);
    f.c.paint(m, ramp(Hue::Slime), {2, true, true});
    shine(f, b, Hue::Slime, 0.4f);
    float ey = f.bottom() - b.bh * 0.45f;
    eyes(f.c, b.eyeX, ey, std::max(5.f, b.bw * 0.32f), kInk, true, 2);
    // A grin under the eyes.
    int mx = ix(b.eyeX), my = ix(ey) + 3;
    f.c.set(mx - 2, my, ramp(Hue::Forest)[0]); f.c.set(mx + 2, my, ramp(Hue::Forest)[0]);
    f.c.fillRect(mx - 1, my + 1, 3, 1, ramp(Hue::Forest)[0]);
}

// The cold one: a lumpy pale-blue mound under a cap of snow, sleepy with the chill.
void coldSlime(Fig& f) {
    Blob b = blob(f, false);
    Mask m = f.mask();
    float base = f.bottom() - b.bh * 0.36f;
    m.ellipse(b.cx, base, b.bw / 2, b.bh * 0.38f);
    for (int k = -1; k <= 1; ++k)
        m.ellipse(b.cx + k * b.bw * 0.27f, b.top + b.bh * (k == 0 ? 0.32f : 0.45f), b.bw * 0.2f, b.bh * (k == 0 ? 0.32f : 0.26f));
    trail(f, m, b);
    m.rect(0, ix(f.bottom()), f.c.width(), 400, false);
    f.c.paint(m, ramp(Hue::Sky), {2, true, true});
    // The snow cap: everything above a wavy line.
    Mask cap = f.mask();
    for (int x = ix(b.cx - b.bw / 2); x <= ix(b.cx + b.bw / 2); ++x) {
        int edge = ix(b.top + b.bh * 0.4f + std::sin(x * 1.7f) * 1.2f);
        for (int y = ix(b.top) - 2; y < edge; ++y) if (m.get(x, y)) cap.set(x, y);
    }
    f.c.paint(cap, ramp(Hue::White), {3, true, false});
    float ey = f.bottom() - b.bh * 0.42f;
    // Half-shut eyes and a shiver of blue on the cheeks.
    for (int k = -1; k <= 1; k += 2) {
        int ex = ix(b.eyeX + k * b.bw * 0.17f);
        f.c.fillRect(ex - 1, ix(ey), 3, 1, ramp(Hue::Navy)[0]);
        f.c.set(ex + k * 2, ix(ey) + 2, ramp(Hue::Blue)[3]);
    }
    f.c.set(ix(b.eyeX), ix(ey) + 3, ramp(Hue::Navy)[1]);
    // A snowflake drifting above it.
    int sx = ix(b.cx + b.bw * 0.38f + f.sway), sy = ix(b.top) - 1 + (f.breath > 0.5f ? 1 : 0);
    f.c.set(sx, sy, ramp(Hue::White)[4]);
}

// The frost slime: cut like ice, facets catching the light, a crown of icicles.
void frostSlime(Fig& f) {
    Blob b = blob(f, false);
    float L = b.cx - b.bw / 2, R = b.cx + b.bw / 2, top = b.top + b.bh * 0.28f, B = f.bottom();
    Mask m = f.mask();
    m.polygon({{L + 1, B}, {L, B - b.bh * 0.38f}, {L + b.bw * 0.2f, top}, {b.cx, top - b.bh * 0.08f},
               {R - b.bw * 0.2f, top}, {R, B - b.bh * 0.38f}, {R - 1, B}});
    trail(f, m, b);
    f.c.paint(m, ramp(Hue::Ice), {2, true, false});
    // Facets: a bright left face, a shadowed right face, a light crest.
    Mask lf = f.mask();
    lf.polygon({{L + 1, B - 1}, {L + 1, B - b.bh * 0.38f}, {L + b.bw * 0.2f, top + 1}, {b.cx - b.bw * 0.05f, B - b.bh * 0.3f}, {b.cx - b.bw * 0.15f, B - 1}});
    lf.intersect(m);
    f.c.fill(lf, withAlpha(ramp(Hue::Ice)[4], 150));
    Mask rf = f.mask();
    rf.polygon({{R - 1, B - 1}, {R - 1, B - b.bh * 0.38f}, {R - b.bw * 0.2f, top + 1}, {b.cx + b.bw * 0.1f, B - b.bh * 0.3f}, {b.cx + b.bw * 0.2f, B - 1}});
    rf.intersect(m);
    f.c.fill(rf, withAlpha(ramp(Hue::Blue)[1], 110));
    // Icicle crown, the middle one tallest.
    for (int k = -1; k <= 1; ++k) {
        float x = b.cx + k * b.bw * 0.24f, y = top - (k == 0 ? b.bh * 0.1f : 0) + 1, tall = b.bh * (k == 0 ? 0.34f : 0.22f);
        Mask s = f.mask();
        s.polygon({{x - 2, y + 1}, {x + (k + (f.right ? 1 : 0)) * 0.8f, y - tall}, {x + 2, y + 1}});
        f.c.paint(s, ramp(Hue::White), {3, true, false});
    }
    float ey = B - b.bh * 0.45f;
    eyes(f.c, b.eyeX, ey, std::max(6.f, b.bw * 0.3f), ramp(Hue::Navy)[0], false, 2);
    for (int k = -1; k <= 1; k += 2) {
        int ex = ix(b.eyeX + k * std::max(6.f, b.bw * 0.3f) / 2 - 0.5f);
        f.c.set(ex, ix(ey), ramp(Hue::Sky)[4]);
        f.c.set(ex - k, ix(ey) - 2, ramp(Hue::Navy)[0]); f.c.set(ex, ix(ey) - 1, ramp(Hue::Navy)[0]);  // a frown
    }
    f.c.fillRect(ix(b.eyeX) - 1, ix(ey) + 4, 3, 1, ramp(Hue::Navy)[1]);
}

// The big one: a murky dark mound with bubbles and a swallowed bone inside, and teeth.
void bigSlime(Fig& f) {
    Blob b = blob(f, true);
    Mask m = f.mask();
    m.ellipse(b.cx, f.bottom() - b.bh * 0.42f, b.bw / 2, b.bh * 0.44f);
    m.ellipse(b.cx + (f.right ? 2.f : -1.f), f.bottom() - b.bh * 0.62f, b.bw * 0.36f, b.bh * 0.38f);
    // drips hanging from the sides
    m.ellipse(b.cx - b.bw * 0.44f, f.bottom() - b.bh * 0.2f, 2, 3 + f.breath);
    m.ellipse(b.cx + b.bw * 0.42f, f.bottom() - b.bh * 0.25f, 1.6f, 2.5f);
    trail(f, m, b);
    m.rect(0, ix(f.bottom()), f.c.width(), 400, false);
    f.c.paint(m, ramp(Hue::Forest), {2, true, true, 0.05f, 41});
    // What it has eaten, seen through it.
    Mask bone = f.mask();
    float bx = b.cx - b.bw * 0.18f, by = f.bottom() - b.bh * 0.22f;
    bone.line(bx - 4, by + 1, bx + 3, by - 1, 1.5f).ellipse(bx - 4, by + 1, 1.3f, 1.3f).ellipse(bx + 3, by - 1, 1.3f, 1.3f);
    f.c.fill(bone, withAlpha(ramp(Hue::Bone)[2], 150));
    for (int k = 0; k < 4; ++k) {
        float x = b.cx + b.bw * (0.05f + 0.08f * k) + (k % 2) * 2, y = f.bottom() - b.bh * (0.2f + 0.1f * ((k * 3 + f.step) % 4));
        Mask bub = f.mask();
        bub.ellipse(x, y, k == 1 ? 1.8f : 1.1f, k == 1 ? 1.8f : 1.1f);
        f.c.fill(bub, withAlpha(ramp(Hue::Poison)[3], 170));
    }
    shine(f, b, Hue::Poison, 0.25f);
    float ey = f.bottom() - b.bh * 0.62f;
    eyes(f.c, b.eyeX, ey, b.bw * 0.3f, ramp(Hue::Yellow)[4], false, 2);
    for (int k = -1; k <= 1; k += 2) {  // angry brows
        int ex = ix(b.eyeX + k * b.bw * 0.15f);
        f.c.fillRect(ex - 2, ix(ey) - 2 - (k < 0 ? 0 : 0), 4, 1, ramp(Hue::Forest)[0]);
        f.c.set(ex - k * 2, ix(ey) - 1, ramp(Hue::Forest)[0]);
    }
    // A wide mouth with a row of teeth.
    int mx = ix(b.eyeX), my = ix(ey) + 5;
    int half = ix(b.bw * 0.18f);
    f.c.fillRect(mx - half, my, 2 * half + 1, 3, ramp(Hue::Rubber)[0]);
    for (int x = mx - half + 1; x < mx + half; x += 2) f.c.set(x, my, ramp(Hue::Bone)[4]);
    f.c.set(mx + half - 2, my + 3, withAlpha(ramp(Hue::Poison)[4], 220));
}

}  // namespace

void slime(Fig& f, const std::string& kind) {
    if (kind.find("frost") != std::string::npos) frostSlime(f);
    else if (kind.find("cold") != std::string::npos) coldSlime(f);
    else if (kind.find("big") != std::string::npos) bigSlime(f);
    else greenSlime(f);
}

}  // namespace artgen::monster
