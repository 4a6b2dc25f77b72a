#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "tools/artgen/EffectShapes.h"
#include "tools/artgen/Noise.h"

// The skills' effects, each drawn as what its skill does. Sheets drawn "facing down"
// show the effect for a hero facing down (the game turns them for the other facings);
// "facing up" ones likewise for up. Ground bursts of the big cells are ellipses, the
// floor seen at a slant.
namespace artgen::fx {
namespace {

float ease(float v) { v = std::clamp(v, 0.f, 1.f); return v * v * (3 - 2 * v); }
float fadeAfter(float t, float from) { return t <= from ? 1.f : std::max(0.f, 1 - (t - from) / (1 - from)); }

void finish(Shot& s, Field& f, Tone tone, Edge edge, float cut = 0.08f) {
    f.clip(inset(s.box, 1));
    render(s.c, f, palette(tone), edge, cut);
}

// "Thrust": a lance of split air ahead of the blade, point first (drawn facing down).
void thrust(Shot& s) {
    Field f = s.field();
    float top = s.top(), tip = s.bottom() - 1, len = tip - top;
    float k = s.step == 1 ? 0.7f : 1.f, fade = s.step == 3 ? 0.7f : 1.f;
    float back = tip - len * k;
    // Air parted by the point: wide and faint behind, a bright needle in front.
    f.stroke(s.cx, back, s.cx, tip, s.rx * 2 - 1, 3.f, 0.3f * fade, 0.7f * fade);
    f.stroke(s.cx, back + len * 0.2f, s.cx, tip, 2.5f, 1.2f, 0.5f * fade, 1.3f * fade);
    f.blob(s.cx, tip - 4, 3, 5, 0.8f * fade);
    // Speed lines at the sides, trailing further back as the lunge goes on.
    for (int side = -1; side <= 1; side += 2)
        f.stroke(s.cx + side * (s.rx - 1.5f), back + len * (0.05f + 0.08f * s.step), s.cx + side * (s.rx - 3), tip - len * 0.3f,
                 1.2f, 0.8f, 0.55f * fade, 0.35f * fade);
    finish(s, f, Tone::Holy, Edge::Halo);
}

// "Heal": a soft green column at the hero with crosses of light rising through it.
void cross(Field& f, float x, float y, float arm, float peak) {
    f.stroke(x - arm, y, x + arm, y, 2.2f, 2.2f, peak, peak);
    f.stroke(x, y - arm * 1.3f, x, y + arm, 2.2f, 2.2f, peak, peak);
}

void heal(Shot& s, bool greater) {
    Field f = s.field();
    float fade = 0.45f + 0.55f * fadeAfter(s.t, 0.5f);
    f.blob(s.cx, s.cy + s.ry * 0.15f, s.rx * 0.9f, s.ry * 0.95f, 0.42f * fade);
    f.ring(s.cx, s.bottom() - 4, s.rx * (0.6f + 0.35f * s.t), 3.5f, 2.2f, 0.75f * fade);
    if (greater) {
        // A beam of light comes down on the hero first.
        float beam = 1 - s.t;
        f.stroke(s.cx, s.top(), s.cx, s.bottom() - 4, s.rx * 0.7f * beam + 3, s.rx * 0.7f * beam + 3, 0.55f * beam, 0.9f * beam);
    }
    Dice d(s.seed);
    int n = greater ? 6 : 4;
    for (int i = 0; i < n; ++i) {
        float phase = d.unit(), x = s.cx + (d.unit() - 0.5f) * s.rx * 1.3f;
        float u = std::fmod(phase + s.t * 0.6f, 1.f);
        float y = s.bottom() - 6 - u * (s.bottom() - s.top() - 10);
        float arm = (greater ? 3.f : 2.5f) * (1 - u * 0.4f);
        cross(f, x, y, arm, 1.1f * (1 - u * 0.5f) * fade + 0.2f);
    }
    finish(s, f, Tone::Heal, Edge::Halo);
    if (greater) twinkles(s.c, palette(Tone::Holy), s.cx, s.cy, s.rx, s.ry, 6, s.seed + s.step, inset(s.box, 1));
}

// "Holy Strike": a horizontal blade of light with a flare at its heart.
void holy(Shot& s) {
    Field f = s.field();
    float fade = s.step == 4 ? 0.7f : 1.f;
    f.blob(s.cx, s.cy, s.rx, s.ry * 0.95f, 0.45f * fade);
    f.stroke(s.cx, s.cy, s.left() + 2, s.cy, s.ry * 0.7f, 0.5f, 1.25f * fade, 0.5f);
    f.stroke(s.cx, s.cy, s.right() - 2, s.cy, s.ry * 0.7f, 0.5f, 1.25f * fade, 0.5f);
    if (s.step >= 2) f.flare(s.cx, s.cy, s.ry * (s.step == 3 ? 1.1f : 0.8f), 2.f, 0.9f * fade);
    f.grain(5, 0.15f, s.seed + s.step);
    finish(s, f, Tone::Holy, Edge::Halo);
    if (s.step >= 3) twinkles(s.c, palette(Tone::Holy), s.cx, s.cy, s.rx, s.ry * 0.8f, 5 + s.step, s.seed + s.step, inset(s.box, 1));
}

// "Divine Judgement": a white star, a sphere of gold light crossed by beams, then a
// ring of light running over the ground and thinning out.
void judgement(Shot& s) {
    Field f = s.field();
    int k = s.step;
    if (k <= 5) {
        float r = std::min(s.rx, s.ry);
        f.blob(s.cx, s.cy, r, r, 0.9f);
        f.flare(s.cx, s.cy, r * 1.1f, k <= 2 ? 2.f : 3.f, 1.1f);
        if (k >= 3) f.ring(s.cx, s.cy, r * 0.8f, r * 0.8f, 2.5f, 0.7f);
        finish(s, f, Tone::Holy, Edge::Halo);
        return;
    }
    float u = (k - 6) / 5.f;  // 0 .. 1 over the ground ring
    float fade = 1 - u * 0.75f;
    f.ring(s.cx, s.cy, s.rx * 0.92f, s.ry * 0.9f, 6 - u * 3, 1.0f * fade);
    f.ring(s.cx, s.cy, s.rx * 0.7f, s.ry * 0.68f, 2.5f, 0.45f * fade);
    f.blob(s.cx, s.cy, s.rx * 0.35f * (1 - u), s.ry * 0.32f * (1 - u), 1.1f * (1 - u));
    // The cross of beams fades last into the middle.
    for (int side = -1; side <= 1; side += 2) {
        f.stroke(s.cx, s.cy, s.cx + side * s.rx * 0.8f, s.cy, 5 * (1 - u) + 1, 1, 0.8f * (1 - u), 0.15f);
        f.stroke(s.cx, s.cy, s.cx, s.cy + side * s.ry * 0.85f, 4 * (1 - u) + 1, 1, 0.8f * (1 - u), 0.15f);
    }
    f.grain(9, 0.3f, s.seed + k);
    finish(s, f, Tone::Holy, Edge::Halo);
    twinkles(s.c, palette(Tone::Holy), s.cx, s.cy - s.ry * 0.2f, s.rx * 0.9f, s.ry * 0.8f, 18, s.seed + k, inset(s.box, 1));
}

// "Battle Shout": rings of the cry and short shout strokes round the hero; then the
// ring of the aura climbs the body and hangs, faint, while the buff sets in.
void battleShout(Shot& s) {
    Field rings = s.field(), cry = s.field();
    int k = s.step;
    if (k <= 3) {
        float g = 0.5f + 0.16f * k;
        rings.ring(s.cx, s.cy, s.rx * g, s.ry * g, 3.5f, 0.95f);
        if (k >= 2) rings.ring(s.cx, s.cy, s.rx * g * 0.6f, s.ry * g * 0.6f, 2.5f, 0.6f);
        rings.blob(s.cx, s.cy, s.rx * 0.45f, s.ry * 0.45f, k == 1 ? 1.2f : 0.3f);
        // The shout strokes: short wedges pointing out, thick at their outer end.
        for (int i = 0; i < 8; ++i) {
            float a = 0.2f + i * kPi / 4 + k * 0.12f, ca = std::cos(a), sa = std::sin(a) * s.ry / s.rx;
            float r0 = s.rx * (g + 0.06f), r1 = s.rx * 0.98f;
            cry.stroke(s.cx + ca * r0, s.cy + sa * r0, s.cx + ca * r1, s.cy + sa * r1, 1.f, 3.2f, 0.8f, 1.1f);
        }
    } else if (k <= 5) {
        // The aura's ring rises up the body, light streaming up off it.
        rings.ring(s.cx, s.cy + s.ry * 0.3f, s.rx * 0.92f, s.ry * 0.5f, 3.f, 0.9f);
        for (int i = 0; i < 7; ++i) {
            float x = s.left() + 4 + i * (s.rx * 2 - 8) / 6;
            float h = s.ry * (i % 2 ? 0.75f : 1.1f);
            rings.stroke(x, s.cy + s.ry * 0.35f, x, s.cy + s.ry * 0.35f - h, 4.f, 0.5f, 0.75f, 0.15f);
        }
    } else {
        rings.ring(s.cx, s.cy, s.rx * 0.92f, s.ry * 0.88f, 2.5f, 0.6f);
        for (int i = 0; i < 12; ++i) {
            float a = i * kPi / 6, ca = std::cos(a), sa = std::sin(a) * s.ry / s.rx;
            cry.stroke(s.cx + ca * s.rx * 0.72f, s.cy + sa * s.rx * 0.72f, s.cx + ca * s.rx * 0.86f, s.cy + sa * s.rx * 0.86f, 0.8f, 2.f,
                       0.45f, 0.7f);
        }
    }
    rings.clip(inset(s.box, 1));
    render(s.c, rings, palette(Tone::Holy), Edge::Halo);
    finish(s, cry, Tone::Fire, Edge::Halo);
    if (k >= 8) twinkles(s.c, palette(Tone::Holy), s.cx, s.cy, s.rx, s.ry, 8, s.seed, inset(s.box, 1));
}

// "Berserker's Rage": a red shock that breaks guards, flames of anger round the
// hero, then the embers rising off him.
void rage(Shot& s) {
    int k = s.step;
    Field f = s.field();
    float r = std::min(s.rx, s.ry);
    Canvas shards(s.c.width(), s.c.height());
    if (k <= 4) {
        float u = (k - 1) / 3.f;
        f.blob(s.cx, s.cy, r * (0.5f - 0.2f * u), r * (0.5f - 0.2f * u), 1.2f - u * 0.6f);
        f.ring(s.cx, s.cy, r * (0.45f + 0.5f * u), r * (0.45f + 0.5f * u), 3.f, 0.9f);
        Dice d(s.seed);
        for (int i = 0; i < 6; ++i) {
            float a = i * kPi / 3 + d.unit() * 0.4f, d0 = r * (0.3f + 0.55f * u), d1 = d0 + r * 0.22f;
            shard(shards, s.cx + std::cos(a) * d0, s.cy + std::sin(a) * d0, s.cx + std::cos(a) * d1, s.cy + std::sin(a) * d1,
                  2.2f, Hue::Blood, 2);
        }
    } else if (k <= 8) {
        // Flames of anger licking up round the hero, open where he stands.
        float u = (k - 5) / 4.f;
        const float xs[6] = {-0.62f, -0.34f, -0.08f, 0.16f, 0.4f, 0.66f};
        const float hs[6] = {0.95f, 1.25f, 0.9f, 1.15f, 1.3f, 0.9f};
        for (int i = 0; i < 6; ++i) {
            float beat = std::sin((u + i * 0.37f) * 2 * kPi);
            float h = r * hs[i] * (0.85f + 0.15f * beat);
            tongue(f, s.cx + xs[i] * r, s.cy + r * 0.85f, r * 0.55f, h, (xs[i] < 0 ? -1.f : 1.f) * (1.5f + beat), 1.05f);
        }
        f.blob(s.cx, s.cy + r * 0.25f, r * 0.32f, r * 0.5f, -0.35f);
        f.grain(3, 0.3f, s.seed + k);
    } else {
        float u = (k - 9) / 4.f;
        f.ring(s.cx, s.cy, r * (0.75f + 0.2f * u), r * (0.75f + 0.2f * u), 2.5f * (1 - u) + 1, 0.8f * (1 - u) + 0.25f);
        Dice d(s.seed + 5);
        for (int i = 0; i < 9; ++i) {
            float x = s.cx + (d.unit() - 0.5f) * r * 1.6f, y = s.cy + r * (0.6f - 1.4f * std::fmod(d.unit() + u * 0.5f, 1.f));
            f.blob(x, y, 2.2f, 2.6f, 1.1f * (1 - u * 0.6f));
        }
        Dice e(s.seed + 9);
        for (int i = 0; i < 4; ++i) {
            float a = e.unit() * 2 * kPi, d0 = r * (0.5f + 0.3f * u);
            float x = s.cx + std::cos(a) * d0, y = s.cy + std::sin(a) * d0 + u * 6;
            shard(shards, x, y, x + 2, y + 4, 1.8f, Hue::Blood, 2);
        }
    }
    finish(s, f, Tone::Blood, Edge::Both);
    keepInside(shards, inset(s.box, 1));
    inked(s.c, shards, hex(0x2a0810), 0.2f);
}

// "Banshees Wail": the cry's waves (drawn running up) with a pale face in them.
void wail(Shot& s) {
    Field f = s.field();
    float fade = fadeAfter(s.t, 0.5f);
    float cy = s.bottom() + s.ry * 0.4f;
    for (int i = 0; i < 3; ++i) {
        float g = 0.55f + 0.22f * i + 0.08f * s.t;
        float ry = (s.bottom() - s.top() + s.ry * 0.4f) * g;
        f.crescent(s.cx, cy, s.rx * g, ry, -kPi * 0.95f, -kPi * 0.05f, 3.5f + i * 1.2f, (0.55f + 0.3f * i) * fade + 0.15f);
    }
    if (s.step >= 2 && s.step <= 4) {
        // The banshee's face looks out of the middle wave.
        float fx = s.cx, fy = s.cy + s.ry * 0.2f, fr = s.ry * 0.62f;
        f.blob(fx, fy, fr * 0.8f, fr, 0.5f * fade);
        f.blob(fx - fr * 0.32f, fy - fr * 0.15f, fr * 0.18f, fr * 0.22f, -0.6f);
        f.blob(fx + fr * 0.32f, fy - fr * 0.15f, fr * 0.18f, fr * 0.22f, -0.6f);
        f.blob(fx, fy + fr * 0.45f, fr * 0.2f, fr * 0.3f, -0.6f);
    }
    f.grain(5, 0.3f, s.seed + s.step);
    finish(s, f, Tone::Ghost, Edge::Halo, 0.1f);
}

// "Cross Slash": one blade sweeps top-left to bottom-right, the second crosses it,
// the crossing flares and both trails break up (drawn facing down).
void crossSlash(Shot& s) {
    Field f = s.field();
    float R = std::min(s.rx, s.ry), t = s.t;
    float off = 1.2f * R, rad = R * std::sqrt(2 + 2 * 1.44f) * 0.96f;
    float a0 = 3.051f, a1 = 1.662f;  // from the top-left to the bottom-right corner
    float sA = ease((t + 0.12f) / 0.4f), fadeA = t < 0.5f ? 1.f : std::max(0.f, 1.1f - (t - 0.5f) * 2.2f);
    if (fadeA > 0) sweep(f, s.cx + off, s.cy - off, rad, rad, a0, a1, sA, 0.75f, R * 0.38f, 1.2f * fadeA);
    if (t > 0.15f) {
        float sB = ease((t - 0.12f) / 0.36f), fadeB = t < 0.68f ? 1.f : std::max(0.f, 1.1f - (t - 0.68f) * 3.f);
        float b0 = kPi - a0, b1 = kPi - a1;  // the mirror: top-right to bottom-left
        if (fadeB > 0) sweep(f, s.cx - off, s.cy - off, rad, rad, b0, b1, sB, 0.75f, R * 0.38f, 1.2f * fadeB);
    }
    if (t > 0.5f && t < 0.95f) f.flare(s.cx, s.cy, R * 0.7f, 3.f, 1.2f * (1 - std::fabs(t - 0.68f) * 2.5f));
    finish(s, f, Tone::Steel, Edge::Both);
    if (t > 0.6f) twinkles(s.c, palette(Tone::Steel), s.cx, s.cy, R, R, 8, s.seed + s.step, inset(s.box, 1));
}

// "Eviscerate": three quick dagger cuts, each a beat after the last, leaving red.
void eviscerate(Shot& s) {
    Field f = s.field(), blood = s.field();
    float R = std::min(s.rx, s.ry), t = s.t;
    struct Cut { float ox, oy, from, to, at; };
    const Cut cuts[3] = {{1.1f, -1.1f, 3.05f, 1.66f, -0.12f}, {-1.1f, -1.1f, 0.09f, 1.48f, 0.15f}, {0.f, -1.6f, 2.2f, 0.94f, 0.4f}};
    for (const Cut& c : cuts) {
        if (t < c.at) continue;
        float u = (t - c.at) / 0.3f, fade = u < 1 ? 1.f : std::max(0.f, 1.6f - u * 0.6f);
        float rad = R * std::sqrt(c.ox * c.ox + c.oy * c.oy + 2) * 0.95f;
        sweep(f, s.cx + c.ox * R, s.cy + c.oy * R, rad, rad, c.from, c.to, ease(u), 0.6f, R * 0.3f, 1.15f * fade);
        if (u > 0.6f) sweep(blood, s.cx + c.ox * R, s.cy + c.oy * R + 2, rad, rad, c.from, c.to, 1.f, 0.9f, R * 0.22f, 0.55f * fade);
    }
    blood.clip(inset(s.box, 1));
    render(s.c, blood, palette(Tone::Blood), Edge::Rim, 0.14f);
    finish(s, f, Tone::Steel, Edge::Both);
    if (t > 0.5f) {
        Dice d(s.seed + 3);
        for (int i = 0; i < 7; ++i) {
            float x = s.cx + (d.unit() - 0.5f) * R * 1.6f, y = s.cy + (d.unit() - 0.3f) * R * 1.4f + t * 4;
            Mask m(s.c.width(), s.c.height());
            m.ellipse(x, y, 1.2f, 1.6f);
            m.intersect(Mask(s.c.width(), s.c.height()).rect(s.box.x + 1, s.box.y + 1, s.box.w - 2, s.box.h - 2));
            s.c.fill(m, palette(Tone::Blood).c[3]);
        }
    }
}

// "Whirlwind": blade trails round the hero, turning a quarter each frame.
void whirlwind(Shot& s) {
    Field f = s.field();
    float rot = s.t * kPi * 1.5f;
    for (int k = 0; k < 3; ++k) {
        float g = 0.95f - k * 0.2f;
        float a0 = rot + k * 2 * kPi / 3, a1 = a0 + kPi * 0.75f;
        f.crescent(s.cx, s.cy, s.rx * g, s.ry * g, a0, a1, 15.f - 3 * k, 1.35f - k * 0.15f, 0.8f);
        f.crescent(s.cx, s.cy, s.rx * (g - 0.1f), s.ry * (g - 0.1f), a0 - 0.3f, a1 - 0.6f, 3.f, 0.6f, 0.8f);
    }
    finish(s, f, Tone::Steel, Edge::Both);
}

// "Frost Nova": a flash, then a ring of ice bursting out of the ground round the hero.
void frostNova(Shot& s) {
    Field mist = s.field();
    float u = s.t;
    if (u < 0.1f) mist.blob(s.cx, s.cy, s.rx * 0.4f, s.ry * 0.4f, 1.3f);  // the flash
    mist.ring(s.cx, s.cy, s.rx * 0.82f, s.ry * 0.82f, 8 - u * 3, 0.7f * (1 - u * 0.5f));
    mist.grain(6, 0.35f, s.seed + s.step);
    mist.clip(inset(s.box, 1));
    render(s.c, mist, palette(Tone::Ice), Edge::Halo);
    Canvas ice(s.c.width(), s.c.height());
    Dice d(s.seed);
    int n = 16;
    for (int i = 0; i < n; ++i) {
        float a = i * 2 * kPi / n + (d.unit() - 0.5f) * 0.2f;
        float r0 = 0.58f + 0.08f * d.unit(), r1 = r0 + 0.28f + 0.1f * d.unit();
        float ca = std::cos(a), sa = std::sin(a);
        float bx = s.cx + ca * s.rx * r0, by = s.cy + sa * s.ry * r0, tx = s.cx + ca * s.rx * r1, ty = s.cy + sa * s.ry * r1 - 3;
        shard(ice, bx, by, tx, ty, std::max(2.f, s.rx * 0.05f) * (1 - u * 0.3f), Hue::Ice, 3);
    }
    keepInside(ice, inset(s.box, 1));
    if (u > 0.9f) ice.fade(0.75f);
    inked(s.c, ice, hex(0x142c58), 0.3f);
    twinkles(s.c, palette(Tone::Ice), s.cx, s.cy, s.rx, s.ry, 14, s.seed + s.step, inset(s.box, 1));
}

// "Ice Spear": a long crystal point first (drawn pointing down) trailing frost.
void iceLance(Shot& s) {
    Field trail = s.field();
    float top = s.top(), tip = s.bottom();
    Dice d(s.seed + s.step * 7);
    for (int i = 0; i < 6; ++i) {
        float y = top + 2 + d.unit() * (tip - top) * 0.35f, x = s.cx + (d.unit() - 0.5f) * s.rx * 1.2f;
        trail.blob(x, y, 2.5f, 3.5f, 0.6f);
    }
    trail.stroke(s.cx, top, s.cx, tip - (tip - top) * 0.4f, s.rx * 1.3f, 3.f, 0.25f, 0.6f);
    trail.clip(inset(s.box, 0));
    render(s.c, trail, palette(Tone::Ice), Edge::Halo);
    Canvas ice(s.c.width(), s.c.height());
    float h = tip - top;
    Mask body(s.c.width(), s.c.height());
    body.polygon({{s.cx - 3.5f, top + h * 0.28f}, {s.cx, top + h * 0.16f}, {s.cx + 3.5f, top + h * 0.28f},
                  {s.cx + 3.f, top + h * 0.8f}, {s.cx, tip - 1}, {s.cx - 3.f, top + h * 0.8f}});
    Mask lit = body, shade = body;
    lit.rect(static_cast<int>(s.cx), 0, 400, 800, false);
    shade.rect(0, 0, static_cast<int>(s.cx) + 1, 800, false);
    ice.fill(lit, ramp(Hue::Ice)[4]);
    ice.fill(shade, ramp(Hue::Ice)[2]);
    Mask ridge(s.c.width(), s.c.height());
    ridge.line(s.cx - 1, top + h * 0.3f, s.cx - 1, top + h * 0.78f, 1.f);
    ice.fill(ridge, hex(0xffffff));
    inked(s.c, ice, hex(0x142c58), 0.3f);
    twinkles(s.c, palette(Tone::Ice), s.cx, top + h * 0.25f, s.rx, h * 0.2f, 3, s.seed + s.step, inset(s.box, 1));
}

// The circle the hero casts "Fireball" in: two rings and runes turning round them.
void castRing(Shot& s) {
    Field f = s.field();
    float rot = (s.step - 1) * kPi / 12;  // a sixth of a turn over the loop: the runes come round
    f.ring(s.cx, s.cy, s.rx * 0.95f, s.ry * 0.92f, 2.2f, 0.85f);
    f.ring(s.cx, s.cy, s.rx * 0.66f, s.ry * 0.64f, 1.6f, 0.7f);
    for (int k = 0; k < 6; ++k) {
        float a = rot + k * kPi / 3, ca = std::cos(a), sa = std::sin(a);
        float x = s.cx + ca * s.rx * 0.8f, y = s.cy + sa * s.ry * 0.78f;
        f.stroke(x - sa * 2, y - 1.5f, x + sa * 2, y + 1.5f, 1.5f, 1.5f, 1.f, 1.f);
        f.blob(x, y, 1.5f, 1.5f, 0.6f);
    }
    // A star joins the inner ring.
    for (int k = 0; k < 6; k += 2) {
        float a = -rot + k * kPi / 3, b = a + 2 * kPi / 3;
        f.stroke(s.cx + std::cos(a) * s.rx * 0.64f, s.cy + std::sin(a) * s.ry * 0.62f, s.cx + std::cos(b) * s.rx * 0.64f,
                 s.cy + std::sin(b) * s.ry * 0.62f, 1.2f, 1.2f, 0.55f, 0.55f);
    }
    f.blob(s.cx, s.cy, s.rx * 0.4f, s.ry * 0.4f, 0.35f);
    // Flame motes rise off the rim.
    for (int k = 0; k < 4; ++k) {
        float a = k * kPi / 2 + 0.6f + rot;
        float x = s.cx + std::cos(a) * s.rx * 0.95f, y = s.cy + std::sin(a) * s.ry * 0.92f - 2 - (s.step % 2) * 2;
        f.blob(x, y, 1.8f, 2.4f, 0.9f);
    }
    finish(s, f, Tone::Fire, Edge::Halo);
}

// "Fireball": the ball in flight (drawn flying down, its tail streaming up), then the burst.
void fireball(Shot& s, const std::string& group) {
    if (group == "explosion") {
        explosion(s, 1.f, s.seed + 11);
        return;
    }
    Field f = s.field();
    float hy = s.bottom() - s.rx * 0.95f;
    f.blob(s.cx, hy, s.rx * 0.9f, s.rx * 0.9f, 1.3f);
    for (int i = -1; i <= 1; ++i) {
        float sway = std::sin(s.step * 2.1f + i * 1.7f) * 2.5f;
        f.stroke(s.cx + i * s.rx * 0.45f, hy, s.cx + i * s.rx * 0.25f + sway, s.top() + 1 + std::abs(i) * 4, s.rx * 0.9f, 1.f,
                 0.9f, 0.2f);
    }
    f.grain(3, 0.3f, s.seed + s.step * 13);
    finish(s, f, Tone::Fire, Edge::Both);
}

// "Blast Wave": a ring of fire rolling out, flames licking forward off its front.
void blastWave(Shot& s) {
    Field f = s.field();
    float u = s.t, fade = 1 - u * 0.6f;
    float r = std::min(s.rx, s.ry);
    f.ring(s.cx, s.cy, r * 0.84f, r * 0.84f, r * (0.22f - 0.1f * u), 1.1f * fade);
    f.rays(s.cx, s.cy, 20, r * 0.78f, r * 0.99f, r * 0.09f, 0.75f * fade, u * 0.5f);
    f.grain(r * 0.08f + 2, 0.45f, s.seed + s.step);
    // The run shows frames 1-7; the last two (never shown) have burnt down to embers.
    finish(s, f, s.step <= 7 ? Tone::Fire : Tone::Ember, Edge::Both);
    if (u < 0.8f) twinkles(s.c, palette(Tone::Fire), s.cx, s.cy, r, r, 14, s.seed + s.step, inset(s.box, 1));
}

// "Corpse Explosion": a dark pull inward, then a burst of rot and bone.
void corpse(Shot& s) {
    Field f = s.field();
    float r = std::min(s.rx, s.ry);
    Canvas bones(s.c.width(), s.c.height());
    int k = s.step;
    if (k == 1) {
        f.blob(s.cx, s.cy, r * 0.8f, r * 0.8f, 0.9f);
        f.rays(s.cx, s.cy, 8, r * 0.4f, r * 0.95f, 2.f, 0.6f, 0.4f);
        finish(s, f, Tone::Shadow, Edge::Both);
        return;
    }
    float u = (k - 2) / 2.f;
    Dice d(s.seed);
    for (int i = 0; i < 8; ++i) {
        float a = i * 2 * kPi / 8 + d.unit() * 0.5f, dist = r * (0.35f + 0.15f * d.unit()) * (0.8f + 0.3f * u);
        float lr = r * (0.4f + 0.1f * d.unit());
        f.blob(s.cx + std::cos(a) * dist, s.cy + std::sin(a) * dist, lr, lr, 0.5f - u * 0.08f);
    }
    f.blob(s.cx, s.cy, r * 0.5f, r * 0.5f, 0.45f - u * 0.2f);
    if (k == 2) f.scale(0.72f);
    if (k == 3) {
        // A skull in the rot: eyes and a jaw of shadow.
        f.blob(s.cx - r * 0.24f, s.cy - r * 0.08f, r * 0.15f, r * 0.18f, -1.2f);
        f.blob(s.cx + r * 0.24f, s.cy - r * 0.08f, r * 0.15f, r * 0.18f, -1.2f);
        f.blob(s.cx, s.cy + r * 0.12f, r * 0.06f, r * 0.08f, -0.8f);
        f.blob(s.cx, s.cy + r * 0.32f, r * 0.24f, r * 0.08f, -1.f);
    }
    f.grain(r * 0.2f + 2, 0.35f, s.seed + k);
    finish(s, f, Tone::Poison, Edge::Both);
    for (int i = 0; i < 6; ++i) {
        float a = i * kPi / 3 + 0.3f + d.unit() * 0.3f, dist = r * (0.5f + 0.35f * u);
        float x = s.cx + std::cos(a) * dist, y = s.cy + std::sin(a) * dist;
        Mask m(s.c.width(), s.c.height());
        m.line(x - 3 * std::cos(a + 1), y - 3 * std::sin(a + 1), x + 3 * std::cos(a + 1), y + 3 * std::sin(a + 1), 1.6f);
        m.ellipse(x - 3 * std::cos(a + 1), y - 3 * std::sin(a + 1), 1.4f, 1.4f);
        m.ellipse(x + 3 * std::cos(a + 1), y + 3 * std::sin(a + 1), 1.4f, 1.4f);
        bones.paint(m, ramp(Hue::Bone), {3, true, false});
    }
    keepInside(bones, inset(s.box, 1));
    inked(s.c, bones, hex(0x2a2010), 0.2f);
}

// "Slow": a violet clock face unwinding (drawn facing up, cast ahead of the hero).
void slowField(Shot& s) {
    Field f = s.field();
    float r = std::min(s.rx, s.ry), u = s.t, fade = fadeAfter(u, 0.6f);
    float rot = u * kPi * 0.8f;
    f.ring(s.cx, s.cy, r * 0.92f, r * 0.92f, 2.4f, 0.85f * fade + 0.1f);
    for (int k = 0; k < 12; ++k) {
        float a = rot + k * kPi / 6, ca = std::cos(a), sa = std::sin(a);
        float l = k % 3 == 0 ? 0.72f : 0.8f;
        f.stroke(s.cx + ca * r * l, s.cy + sa * r * l, s.cx + ca * r * 0.88f, s.cy + sa * r * 0.88f, 1.6f, 1.2f, 0.8f * fade, 0.6f * fade);
    }
    for (int k = 0; k < 3; ++k) f.crescent(s.cx, s.cy, r * (0.3f + 0.15f * k), r * (0.3f + 0.15f * k), -rot * 1.5f + k * 2.1f,
                                            -rot * 1.5f + k * 2.1f + 2.2f, 2.2f, 0.8f * fade + 0.15f, 0.8f);
    // The hands: one long, one short, turning back.
    float ha = -kPi / 2 - rot * 2;
    f.stroke(s.cx, s.cy, s.cx + std::cos(ha) * r * 0.6f, s.cy + std::sin(ha) * r * 0.6f, 2.f, 1.f, 0.9f * fade, 0.7f * fade);
    f.stroke(s.cx, s.cy, s.cx + std::cos(ha * 0.3f) * r * 0.4f, s.cy + std::sin(ha * 0.3f) * r * 0.4f, 2.f, 1.2f, 0.9f * fade, 0.7f * fade);
    f.blob(s.cx, s.cy, r * 0.25f, r * 0.25f, 0.5f * fade + 0.1f);
    finish(s, f, Tone::Arcane, Edge::Halo);
    if (u > 0.3f) twinkles(s.c, palette(Tone::Arcane), s.cx, s.cy, r, r, 6, s.seed + s.step, inset(s.box, 1));
}

// "Feedback": a six-sided barrier flashes at the hero, then its echo ripples away.
void feedback(Shot& s) {
    Field f = s.field();
    float r = std::min(s.rx, s.ry), u = s.t;
    if (s.step <= 2) {
        float g = s.step == 1 ? 0.75f : 0.95f;
        for (int k = 0; k < 6; ++k) {
            float a = k * kPi / 3 + kPi / 6, b = a + kPi / 3;
            f.stroke(s.cx + std::cos(a) * r * g, s.cy + std::sin(a) * r * g, s.cx + std::cos(b) * r * g, s.cy + std::sin(b) * r * g,
                     3.f, 3.f, 1.1f, 1.1f);
        }
        f.blob(s.cx, s.cy, r * 0.7f * g, r * 0.7f * g, s.step == 1 ? 1.1f : 0.55f);
    } else {
        float v = (u - 0.5f) * 2;
        f.ring(s.cx, s.cy, r * (0.6f + 0.35f * v), r * (0.6f + 0.35f * v), 3.f - v, 1.0f - v * 0.4f);
        f.ring(s.cx, s.cy, r * (0.35f + 0.3f * v), r * (0.35f + 0.3f * v), 2.f, 0.7f - v * 0.3f);
        f.rays(s.cx, s.cy, 6, r * (0.5f + 0.3f * v), r * 0.98f, 1.8f, 0.7f, kPi / 6);
    }
    finish(s, f, Tone::Magenta, Edge::Both);
    twinkles(s.c, palette(Tone::Magenta), s.cx, s.cy, r, r, 4 + s.step, s.seed + s.step, inset(s.box, 1));
}

// "Heroic Leap" and "Brennoch Smash": the ground takes the blow: a flash, cracks, a
// ring of dust and stones thrown clear; the smash digs a crater.
void impact(Shot& s, bool smash) {
    float u = s.t;
    if (smash) {
        Mask crater(s.c.width(), s.c.height());
        crater.ellipse(s.cx, s.cy + s.ry * 0.1f, s.rx * 0.42f, s.ry * 0.4f);
        s.c.paint(crater, ramp(Hue::DarkStone), {1, true, false, 0.2f, s.seed});
        Mask rim(s.c.width(), s.c.height());
        rim.ellipse(s.cx, s.cy + s.ry * 0.1f, s.rx * 0.5f, s.ry * 0.48f).subtract(crater);
        s.c.paint(rim, ramp(Hue::Stone), {2, true, false, 0.2f, s.seed + 1});
    }
    cracks(s.c, s.cx, s.cy + s.ry * 0.1f, s.rx, s.ry, smash ? 7 : 5, (0.45f + 0.45f * std::min(1.f, u * 2)) * (smash ? 0.95f : 0.8f),
           s.seed, inset(s.box, 1));
    // Dust thrown up in puffs all round the point of impact, thinning as it spreads.
    Field dust = s.field();
    Dice pd(s.seed + 17);
    int puffs = 11;
    float spread = 0.5f + 0.38f * u;
    for (int i = 0; i < puffs; ++i) {
        float a = i * 2 * kPi / puffs + (pd.unit() - 0.5f) * 0.4f;
        float pr = std::min(s.rx, s.ry) * (0.42f - 0.12f * u) * (0.8f + 0.4f * pd.unit());
        dust.blob(s.cx + std::cos(a) * s.rx * spread, s.cy + s.ry * 0.1f + std::sin(a) * s.ry * spread, pr * 1.3f, pr,
                  0.75f - 0.3f * u);
    }
    dust.grain(s.ry * 0.3f + 2, 0.35f, s.seed + s.step);
    dust.clip(inset(s.box, 1));
    render(s.c, dust, palette(Tone::Dust), u < 0.6f ? Edge::Both : Edge::Halo, 0.12f);
    if (u < 0.4f) {
        Field flash = s.field();
        flash.blob(s.cx, s.cy, s.rx * 0.35f, s.ry * 0.35f, 1.3f);
        flash.clip(inset(s.box, 1));
        render(s.c, flash, palette(Tone::Holy), Edge::Halo);
    }
    Canvas rocks(s.c.width(), s.c.height());
    Dice d(s.seed + 3);
    int n = smash ? 7 : 5;
    for (int i = 0; i < n; ++i) {
        float a = -kPi * (0.1f + 0.8f * d.unit()), dist = 0.35f + 0.55f * u;
        float x = s.cx + std::cos(a) * s.rx * dist * (0.6f + 0.4f * d.unit()), y = s.cy + std::sin(a) * s.ry * dist * 1.2f;
        pebble(rocks, x, y, (smash ? 2.6f : 2.f) * (1 - u * 0.3f), Hue::Stone, s.seed + i);
    }
    keepInside(rocks, inset(s.box, 1));
    inked(s.c, rocks, hex(0x2a2018), 0.2f);
}

// "Lightning Strike": the bolt, a new path each frame, brightest on the third.
void bolt(Field& f, Dice& d, float x0, float y0, float x1, float y1, float jag, float width, float peak, int depth) {
    // Midpoint displacement: each half bends away from the straight line by a share
    // of its length, so the bolt has both a big swing and small crooks.
    if (depth == 0) {
        f.stroke(x0, y0, x1, y1, width, width, peak, peak);
        f.stroke(x0, y0, x1, y1, width * 4, width * 4, 0.13f, 0.13f);
        return;
    }
    float mx = (x0 + x1) / 2 + (d.unit() - 0.5f) * jag * 0.3f, my = (y0 + y1) / 2 + (d.unit() - 0.5f) * jag;
    bolt(f, d, x0, y0, mx, my, jag * 0.55f, width, peak, depth - 1);
    bolt(f, d, mx, my, x1, y1, jag * 0.55f, width, peak, depth - 1);
}

void lightning(Shot& s) {
    Field f = s.field();
    Dice d(s.seed + s.step * 31);
    float bright = s.step == 3 ? 1.35f : (s.step == 4 ? 0.75f : 1.1f);
    float w = s.step == 4 ? 2.f : 2.8f;
    float x0 = s.left() + 2, x1 = s.right() - 3;
    float yEnd = s.cy + (d.unit() - 0.5f) * s.ry * 0.6f;
    bolt(f, d, x0, s.cy, x1, yEnd, s.ry * 1.3f, w, bright, 5);
    // Forks off the main channel.
    int forks = s.step == 4 ? 1 : 3;
    for (int i = 0; i < forks; ++i) {
        float u = 0.25f + 0.6f * d.unit();
        float fx = x0 + (x1 - x0) * u, fy = s.cy + (yEnd - s.cy) * u + (d.unit() - 0.5f) * s.ry * 0.5f;
        float ex = fx + 14 + d.unit() * 18, ey = fy + (d.chance(0.5f) ? 1 : -1) * (6 + d.unit() * s.ry * 0.5f);
        bolt(f, d, fx, fy, std::min(ex, x1), ey, s.ry * 0.5f, w * 0.55f, bright * 0.8f, 3);
    }
    if (s.step == 3) f.blob(x0 + 6, s.cy, 9, s.ry * 0.8f, 0.8f);
    finish(s, f, Tone::Storm, Edge::Halo);
}

}  // namespace

bool paintSkillEffect(Canvas& c, const FrameJob& job) {
    const std::string& n = job.sheet;
    const std::string& g = job.role->group;
    Shot s = shotOf(c, job);
    using Painter = std::function<void(Shot&)>;
    static const std::map<std::string, Painter> painters = {
        {"skill_thrust", thrust},
        {"skill_heal", [](Shot& x) { heal(x, false); }},
        {"skill_greaterheal", [](Shot& x) { heal(x, true); }},
        {"skill_holy", holy},
        {"skill_divinejudgement", judgement},
        {"skill_bs", battleShout},
        {"skill_rage", rage},
        {"skill_wail", wail},
        {"skill_cross", crossSlash},
        {"skill_evis", eviscerate},
        {"skill_ww", whirlwind},
        {"skill_nova", frostNova},
        {"skill_icelance", iceLance},
        {"skill_fc", castRing},
        {"skill_wave", blastWave},
        {"skill_corp", corpse},
        {"skill_slow", slowField},
        {"skill_feedback", feedback},
        {"skill_leap", [](Shot& x) { impact(x, false); }},
        {"skill_smash", [](Shot& x) { impact(x, true); }},
        {"skill_blast2", [](Shot& x) { explosion(x, 1.f, x.seed); }},
        {"skill_lightning", lightning},
    };
    if (n == "skill_fball") { fireball(s, g); return true; }
    auto it = painters.find(n);
    if (it == painters.end()) return false;
    it->second(s);
    return true;
}

}  // namespace artgen::fx
