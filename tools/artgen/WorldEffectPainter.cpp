/*
 * Paints one frame of an effect sheet. paintWorldEffect turns the canvas and the job into a Shot,
 * then picks a painter by sheet name. Soft light is gathered in a Field and coloured through
 * finish, while solid things such as ice, glass and wood get a Canvas of their own, cropped by
 * keepInside and laid over the frame by inked. The order of these calls is the layering, back to
 * front. Dice seeded from the shot's seed alone keep pieces in place from frame to frame; adding
 * the step scatters them anew.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/artgen/EffectShapes.h"
#include "tools/artgen/Noise.h"

// The effects of combat and of the world: sparks, bursts, splashes, the faerie and her
// bottle, frost from monster spells, and the campfire.
namespace artgen::fx {
namespace {

// Crops the field to one pixel inside the frame box and only then colours it onto the shot's
// canvas, so a shape that overruns its box is cut while it is still a field. A caller may finish
// several fields in turn, each over the last.
void finish(Shot& s, Field& f, Tone tone, Edge edge, float cut = 0.08f) {
    f.clip(inset(s.box, 1));
    render(s.c, f, palette(tone), edge, cut);
}

// The hit spark: light, so that the red tint of a crushing blow reads on it.
void hitSpark(Shot& s) {
    Field f = s.field();
    float r = std::min(s.rx, s.ry);
    // The light moves outward step by step: a solid core first, then a flare with short diagonal
    // rays and a ring at 0.55 of the radius, and from the third step on only rays and a ring at
    // 0.8, with the middle left empty.
    if (s.step == 1) {
        f.blob(s.cx, s.cy, r * 0.7f, r * 0.7f, 1.2f);
        f.flare(s.cx, s.cy, r, 2.f, 1.f);
    } else if (s.step == 2) {
        f.flare(s.cx, s.cy, r, 3.f, 1.3f);
        f.rays(s.cx, s.cy, 4, r * 0.2f, r * 0.7f, 2.2f, 0.9f, kPi / 4);
        f.ring(s.cx, s.cy, r * 0.55f, r * 0.55f, 2.f, 0.6f);
    } else {
        f.rays(s.cx, s.cy, 8, r * 0.55f, r, 1.6f, 0.75f, 0.2f);
        f.ring(s.cx, s.cy, r * 0.8f, r * 0.8f, 1.5f, 0.4f);
    }
    finish(s, f, Tone::Holy, Edge::Both);
}

// A burst of slime or acid: the drop splats, throws a crown of droplets, spreads
// into a puddle and sinks away.
void splat(Shot& s, Tone tone, bool flat) {
    Field f = s.field();
    float u = s.t;
    float squash = flat ? 0.55f : 0.9f;
    // Seeded without the step, so each droplet keeps its direction through the burst and only its
    // distance and size change.
    Dice d(s.seed);
    // The puddle widens and weakens as u grows. The 2 pixels added after the squash keep a flat
    // splat from shrinking to a line in a low box.
    f.blob(s.cx, s.cy + s.ry * 0.2f, s.rx * (0.45f + 0.4f * u), s.ry * (0.4f + 0.35f * u) * squash + 2, 1.f - u * 0.45f);
    for (int i = 0; i < 7; ++i) {
        // With y pointing down, a negative angle throws the droplet upward, from 0.05 to 0.95 of
        // the half circle. Past u = 0.6 the odd droplets gain half a turn and lie below the
        // centre: -90 degrees becomes 90.
        float a = -kPi * (0.05f + 0.9f * d.unit()) + (i % 2 ? kPi : 0) * (u > 0.6f ? 1.f : 0.f);
        // The droplets fly out early and then stop: 0.45 of the radius at u = 0, 0.8 at u = 0.5,
        // and 0.95 from about u = 0.71 on.
        float dist = 0.45f + 0.5f * std::min(1.f, u * 1.4f);
        float x = s.cx + std::cos(a) * s.rx * dist, y = s.cy + std::sin(a) * s.ry * dist * (flat ? 0.8f : 1.f);
        float dr = std::max(1.5f, std::min(s.rx, s.ry) * 0.13f * (1.2f - u * 0.5f));
        f.blob(x, y, dr, dr, 1.1f - u * 0.4f);
    }
    f.grain(4, 0.2f, s.seed + s.step);
    finish(s, f, tone, Edge::Both);
    if (u < 0.6f) twinkles(s.c, palette(tone), s.cx, s.cy, s.rx * 0.6f, s.ry * 0.5f, 3, s.seed + s.step, inset(s.box, 1));
}

// A puff of dust where a monster drops in, light grey so that a blue tint makes it water.
void puff(Shot& s) {
    Field f = s.field();
    float u = s.t;
    Dice d(s.seed);
    for (int i = 0; i < 6; ++i) {
        // Six overlapping lobes a sixth of a turn apart, each turned by up to 0.4 radians so the
        // ring looks uneven.
        float a = i * kPi / 3 + d.unit() * 0.4f;
        float x = s.cx + std::cos(a) * s.rx * (0.3f + 0.35f * u), y = s.cy + std::sin(a) * s.ry * (0.25f + 0.3f * u);
        f.blob(x, y, s.rx * 0.45f, s.ry * 0.55f, 0.75f - u * 0.35f);
    }
    // Droplets thrown up in the splash.
    for (int i = 0; i < 4; ++i) {
        // Four columns at -0.675, -0.225, 0.225 and 0.675 of the half width. The odd ones sit 2
        // pixels lower, so the droplets don't rise in a straight row.
        float x = s.cx + (i - 1.5f) * s.rx * 0.45f, y = s.cy - s.ry * (0.3f + 0.5f * u) + (i % 2) * 2;
        f.blob(x, y, 1.8f, 2.2f, 0.9f * (1 - u));
    }
    f.grain(4, 0.3f, s.seed + s.step);
    finish(s, f, Tone::Steel, Edge::Halo, 0.1f);
}

// A small burst of frost crystals (the trail of an ice shot).
void frostBurst(Shot& s) {
    float u = s.t;
    Field mist = s.field();
    mist.blob(s.cx, s.cy, s.rx * (0.5f + 0.45f * u), s.ry * (0.5f + 0.45f * u), 0.7f - u * 0.45f);
    mist.grain(4, 0.4f, s.seed + s.step);
    finish(s, mist, Tone::Ice, Edge::Halo);
    Canvas ice(s.c.width(), s.c.height());
    // The integer division holds one set of angles for a few frames at a time: steps 1 and 2 share
    // a seed, then 3 to 5, then 6 to 8. The mist's grain changes with every step.
    Dice d(s.seed + s.step / 3);
    int n = 6;
    // Crystals grow from 0.35 to 0.95 of the radius and reach full length at two thirds of the
    // burst. From u = 0.9 the loop below draws none, leaving mist and twinkles.
    float reach = 0.35f + 0.6f * std::min(1.f, u * 1.5f);
    for (int i = 0; i < n && u < 0.9f; ++i) {
        float a = i * 2 * kPi / n + d.unit() * 0.6f, ca = std::cos(a), sa = std::sin(a);
        shard(ice, s.cx + ca * s.rx * 0.15f, s.cy + sa * s.ry * 0.15f, s.cx + ca * s.rx * reach, s.cy + sa * s.ry * reach,
              1.8f, Hue::Ice, 3);
    }
    // Crop before inking, so that inked works from crystals already held inside the frame.
    keepInside(ice, inset(s.box, 1));
    inked(s.c, ice, hex(0x142c58), 0.3f);
    twinkles(s.c, palette(Tone::Ice), s.cx, s.cy, s.rx, s.ry, 4, s.seed + s.step, inset(s.box, 1));
}

// "Permafrost": a frost sigil spreads on the ground, spikes of ice burst up out of it,
// hold, and shatter.
void permafrost(Shot& s) {
    int k = s.step;
    Field f = s.field();
    float gy = s.cy + s.ry * 0.45f;  // the ground under the hero
    float gr = s.rx * 0.95f, gry = std::max(3.f, s.ry * 0.45f);
    // The ring holds at 0.85 up to step 7, then fades by a quarter a step: 0.6 at step 8, 0.35 at
    // step 9.
    f.ring(s.cx, gy, gr, gry, 2.5f, k <= 7 ? 0.85f : 0.85f - (k - 7) * 0.25f);
    f.blob(s.cx, gy, gr, gry, 0.25f);
    // The six spokes of the sigil join the ring from the second step, one step before the first
    // ice.
    for (int i = 0; i < 6 && k >= 2; ++i) {
        float a = i * kPi / 3 + 0.3f;
        f.stroke(s.cx, gy, s.cx + std::cos(a) * gr * 0.9f, gy + std::sin(a) * gry * 0.9f, 1.6f, 1.f, 0.7f, 0.5f);
    }
    finish(s, f, Tone::Ice, Edge::Halo);
    Canvas ice(s.c.width(), s.c.height());
    if (k >= 3) {
        // The spikes rise over four steps: a quarter of their height at step 3, half at step 4,
        // three quarters at step 5, full from step 6.
        float grow = k <= 6 ? (k - 2) / 4.f : 1.f;
        Dice d(s.seed);
        // Spike positions as fractions of the half width, paired by index with the heights below;
        // the middle spike is the tallest.
        const float xs[7] = {-0.62f, -0.38f, -0.16f, 0.f, 0.18f, 0.4f, 0.64f};
        const float hs[7] = {0.45f, 0.72f, 0.9f, 1.f, 0.85f, 0.66f, 0.42f};
        for (int i = 0; i < 7; ++i) {
            // The three inner spikes stand 2 pixels lower on the ground, nearer the viewer. The
            // small random lift comes from the step-free Dice, so a spike's foot stays put while
            // it grows.
            float bx = s.cx + xs[i] * s.rx, by = gy + (std::fabs(xs[i]) < 0.3f ? 2 : 0) - d.unit() * 2;
            float h = (s.bottom() - s.top()) * 0.85f * hs[i] * grow;
            if (k >= 8) {
                // Shattered: stubs left standing, the tops flying off.
                float off = (k - 7) * 3.f;
                // The stub keeps 35 percent of the height. The flying piece spans 0.55 to 0.9 of
                // it, lifted by 3 pixels at step 8 and 6 at step 9, and slides outward in
                // proportion to its distance from the middle.
                shard(ice, bx, by, bx + xs[i] * 2, by - h * 0.35f, std::max(2.f, s.rx * 0.09f), Hue::Ice, 3);
                shard(ice, bx + xs[i] * off * 2, by - h * 0.55f - off, bx + xs[i] * (off * 2 + 3), by - h * 0.9f - off,
                      std::max(1.5f, s.rx * 0.06f), Hue::Ice, 3);
            } else {
                shard(ice, bx, by, bx + xs[i] * 3, by - h, std::max(2.f, s.rx * 0.1f), Hue::Ice, 3);
            }
        }
    }
    keepInside(ice, inset(s.box, 1));
    inked(s.c, ice, hex(0x142c58), 0.3f);
    twinkles(s.c, palette(Tone::Ice), s.cx, s.cy, s.rx, s.ry, 4 + k, s.seed + k, inset(s.box, 1));
}

// The faerie: a tiny glowing girl in violet, wings beating through the loop.
void faerieAt(Canvas& c, float cx, float cy, float size, float phase, Box clip, bool glow = true) {
    // Phase counts whole wing beats: flap is 0 at phase 0, 1 at 0.25 and -1 at 0.75. The bob runs
    // a quarter beat apart from it, so the body is lowest at phase 0 and highest at 0.5.
    float flap = std::sin(phase * 2 * kPi);
    float bob = std::cos(phase * 2 * kPi) * size * 0.06f;
    cy += bob;
    if (glow) {
        Field g(c.width(), c.height());
        g.blob(cx, cy + size * 0.05f, size * 0.55f, size * 0.6f, 0.2f);
        g.clip(clip);
        render(c, g, palette(Tone::Arcane), Edge::Halo);
    }
    // Wings: two pairs of light, up on the beat's top, down on its bottom.
    Field w(c.width(), c.height());
    for (int side = -1; side <= 1; side += 2) {
        // At the top of the beat the upper wing sits 0.24 of the size above the centre and is
        // tall; at the bottom it is level with the centre and flat. The lower pair moves only with
        // the bob.
        float wx = cx + side * size * 0.28f, wy = cy - size * (0.12f + 0.12f * flap);
        w.blob(wx, wy, size * 0.24f, size * (0.2f + 0.08f * flap), 0.75f);
        w.blob(cx + side * size * 0.2f, cy + size * 0.08f, size * 0.14f, size * 0.12f, 0.6f);
    }
    w.clip(clip);
    render(c, w, palette(Tone::Ghost), Edge::Halo);
    Canvas body(c.width(), c.height());
    Mask dress(c.width(), c.height());
    dress.polygon({{cx - size * 0.05f, cy - size * 0.02f}, {cx + size * 0.05f, cy - size * 0.02f}, {cx + size * 0.13f, cy + size * 0.26f},
                   {cx - size * 0.13f, cy + size * 0.26f}});
    body.paint(dress, ramp(Hue::Violet), {3, true, false});
    // The head covers the top of the dress and the hair covers the top of the head, so these three
    // are painted in this order.
    Mask head(c.width(), c.height());
    head.ellipse(cx, cy - size * 0.12f, size * 0.1f, size * 0.1f);
    body.paint(head, ramp(Hue::Skin), {3, true, false});
    Mask hair(c.width(), c.height());
    hair.ellipse(cx, cy - size * 0.17f, size * 0.11f, size * 0.07f);
    body.paint(hair, ramp(Hue::Silk), {3, true, false});
    keepInside(body, clip);
    inked(c, body, hex(0x2a1440), 0.3f);
}

void faerie(Shot& s) {
    // The phase stops short of 1, because that would repeat the first pose: with four steps it
    // runs 0, 0.25, 0.5, 0.75.
    float phase = (s.step - 1) / static_cast<float>(s.steps);
    faerieAt(s.c, s.cx, s.cy, std::min(s.rx * 2, s.ry * 2) * 0.95f, phase, inset(s.box, 1));
    // A trail of sparkle that drifts down behind her.
    Dice d(s.seed + s.step);
    for (int i = 0; i < 3; ++i) {
        int x = static_cast<int>(s.cx + (d.unit() - 0.5f) * s.rx * 1.2f), y = static_cast<int>(s.bottom() - 2 - d.unit() * s.ry * 0.5f);
        // These pixels go straight to the canvas without passing through finish, so the one-pixel
        // margin has to be tested here.
        if (x > s.box.x && y > s.box.y && x < s.box.x + s.box.w - 1 && y < s.box.y + s.box.h - 1) s.c.set(x, y, palette(Tone::Arcane).c[5]);
    }
}

// The faerie's bottle breaking: whole, cracking, bursting, its glass falling as she
// flies free, a last glint.
void bottleBreaks(Shot& s) {
    int k = s.step;
    Canvas glass(s.c.width(), s.c.height());
    if (k <= 2) {
        // The second step jolts the bottle one pixel to the right, faerie and cork included, since
        // all are placed from bx.
        float shake = k == 2 ? 1.f : 0.f;
        float bx = s.cx + shake, by = s.cy + s.ry * 0.15f;
        float br = std::min(s.rx, s.ry) * 0.62f;
        Field inner = s.field();
        inner.blob(bx, by + 1, br * 0.8f, br * 0.8f, k == 2 ? 0.9f : 0.6f);
        finish(s, inner, Tone::Arcane, Edge::Halo);
        // Drawn without her own glow, since the light inside the bottle has just been laid down.
        // She goes in before the glass so that she is seen through it.
        faerieAt(s.c, bx, by + 1, br * 1.3f, k * 0.3f, inset(s.box, 1), false);
        Mask body(s.c.width(), s.c.height());
        body.ellipse(bx, by, br, br * 0.95f);
        Mask neck(s.c.width(), s.c.height());
        neck.rect(static_cast<int>(bx - br * 0.3f), static_cast<int>(by - br * 1.55f), static_cast<int>(br * 0.6f) + 1, static_cast<int>(br * 0.8f));
        // Body and neck are joined before painting, so that they shade as one piece with no seam
        // between them.
        Mask outlineM = body;
        outlineM.unite(neck);
        Canvas pane(s.c.width(), s.c.height());
        pane.paint(outlineM, ramp(Hue::Ice), {3, true, true});
        // Only the pane is thinned. The highlight, cork and cracks are added to the glass
        // afterwards and keep their full strength.
        pane.fade(0.45f);
        glass.blit(pane, 0, 0);
        // Highlights on the glass.
        Mask hi(s.c.width(), s.c.height());
        hi.line(bx - br * 0.55f, by - br * 0.35f, bx - br * 0.3f, by - br * 0.7f, 1.5f);
        glass.fill(hi, hex(0xffffff));
        Mask cork(s.c.width(), s.c.height());
        cork.rect(static_cast<int>(bx - br * 0.36f), static_cast<int>(by - br * 1.85f), static_cast<int>(br * 0.72f) + 1, static_cast<int>(br * 0.42f) + 1);
        glass.paint(cork, ramp(Hue::Wood), {2, true, false});
        if (k == 2) {
            Mask cr(s.c.width(), s.c.height());
            // Three cracks meet at one point just right of the middle.
            cr.line(bx - br * 0.2f, by - br * 0.5f, bx + br * 0.1f, by, 1.f).line(bx + br * 0.1f, by, bx - br * 0.05f, by + br * 0.5f, 1.f)
                .line(bx + br * 0.1f, by, bx + br * 0.55f, by + br * 0.15f, 1.f);
            glass.fill(cr, hex(0xf8ffff));
        }
        keepInside(glass, inset(s.box, 1));
        inked(s.c, glass, hex(0x1c3050), 0.35f);
        return;
    }
    // Runs 0, 0.5, 1 over steps 3, 4 and 5, and drives both the spread and the fall of the glass.
    float u = (k - 3) / 2.f;
    if (k == 3) {
        Field burst = s.field();
        burst.blob(s.cx, s.cy, s.rx * 0.5f, s.ry * 0.6f, 1.2f);
        burst.rays(s.cx, s.cy, 10, s.ry * 0.2f, std::min(s.rx, s.ry) * 0.95f, 2.f, 0.7f, 0.2f);
        finish(s, burst, Tone::Arcane, Edge::Halo);
    }
    Dice d(s.seed);
    for (int i = 0; i < 10; ++i) {
        // The same seed in every step makes each shard keep its direction. Both draws come before
        // the skip at step 5, so dropping the odd shards doesn't move the five that stay.
        float a = d.unit() * 2 * kPi, dist = (0.35f + 0.5f * d.unit()) * (0.6f + 0.6f * u);
        float x = s.cx + std::cos(a) * s.rx * dist, y = s.cy + std::sin(a) * s.ry * dist * 0.8f + u * 6;
        if (k == 5 && i % 2) continue;
        float sz = k == 5 ? 1.5f : 2.5f;
        shard(glass, x, y, x + std::cos(a + 1.2f) * sz * 1.6f, y + std::sin(a + 1.2f) * sz * 1.6f, sz * 0.6f, Hue::Ice, 3);
    }
    keepInside(glass, inset(s.box, 1));
    if (k == 5) glass.fade(0.8f);
    inked(s.c, glass, hex(0x1c3050), 0.35f);
    // She is seen free for this one step, at phase 0.25, where her wings are at the top of the
    // beat.
    if (k == 4) faerieAt(s.c, s.cx, s.top() + s.ry * 0.7f, s.ry * 1.2f, 0.25f, inset(s.box, 1));
    twinkles(s.c, palette(Tone::Arcane), s.cx, s.cy, s.rx, s.ry, 6, s.seed + k, inset(s.box, 1));
}

// The camp's fire: stones round crossed logs, flames rolling up off them, embers.
void campfire(Shot& s) {
    float base = s.bottom() - 7;
    // Glow on the ground first, then the wood, then the fire over it.
    Field warm = s.field();
    warm.blob(s.cx, base + 2, s.rx * 0.98f, 7, 0.3f);
    finish(s, warm, Tone::Fire, Edge::Halo, 0.1f);
    Canvas wood(s.c.width(), s.c.height());
    Mask logs(s.c.width(), s.c.height());
    logs.line(s.cx - s.rx * 0.7f, base + 3, s.cx + s.rx * 0.55f, base - 3, 5.f);
    logs.line(s.cx - s.rx * 0.55f, base - 3, s.cx + s.rx * 0.7f, base + 3, 5.f);
    wood.paint(logs, ramp(Hue::DarkWood), {2, true, false, 0.15f, 3});
    Mask ends(s.c.width(), s.c.height());
    ends.ellipse(s.cx - s.rx * 0.7f, base + 3, 2.f, 2.5f).ellipse(s.cx + s.rx * 0.7f, base + 3, 2.f, 2.5f);
    wood.paint(ends, ramp(Hue::Wood), {3, false, false});
    for (int i = 0; i < 7; ++i) {
        // The angles run from 0.05 to 0.95 of a half turn, where the sine is positive, so the
        // seven stones lie along the near side of the fire, in front of the logs.
        float a = kPi * (0.05f + 0.9f * i / 6.f);
        pebble(wood, s.cx + std::cos(a) * s.rx * 0.88f, base + 3 + std::sin(a) * 3.f, 2.6f, Hue::Stone, s.seed + i);
    }
    keepInside(wood, inset(s.box, 1));
    inked(s.c, wood, hex(0x20140e), 0.25f);
    Field f = s.field();
    // A loop of four steps, 0 to 0.75, shared by the flames and the embers.
    float phase = (s.step - 1) / 4.f;
    // Three broad tongues and two small ones, each rising and falling on its own beat.
    const float xs[5] = {-0.3f, 0.02f, 0.32f, -0.55f, 0.58f};
    const float hs[5] = {0.78f, 1.f, 0.72f, 0.42f, 0.38f};
    const float ws[5] = {0.62f, 0.72f, 0.6f, 0.36f, 0.34f};
    for (int i = 0; i < 5; ++i) {
        // Each tongue lags the one before by 0.31 of a beat, so no two peak together. The height
        // swings between 0.68 and 1 times its own maximum.
        float beat = std::sin((phase + i * 0.31f) * 2 * kPi);
        float h = (s.bottom() - s.top() - 8) * hs[i] * (0.84f + 0.16f * beat);
        tongue(f, s.cx + xs[i] * s.rx, base - 1, s.rx * ws[i], h, beat * 2.5f + xs[i] * 3, 1.05f);
    }
    f.blob(s.cx, base - 4, s.rx * 0.6f, 6, 0.5f);
    f.grain(5, 0.12f, s.seed + s.step * 5);
    finish(s, f, Tone::Fire, Edge::Both);
    // Embers, each a step higher every frame round the loop.
    Dice d(s.seed + 7);
    for (int i = 0; i < 5; ++i) {
        // Start points and offsets are the same in every frame; the phase lifts each ember by a
        // quarter of its path and fmod sends it back to the bottom. An offset of 0.9 gives 0.9,
        // 0.15, 0.4, 0.65.
        float x0 = s.cx + (d.unit() - 0.5f) * s.rx * 1.2f, up = std::fmod(d.unit() + phase, 1.f);
        int x = static_cast<int>(x0 + std::sin(up * 6 + i) * 2), y = static_cast<int>(base - 8 - up * (base - s.top() - 8));
        // Set directly on the canvas, so the margin is tested here. An ember changes palette entry
        // halfway up.
        if (y > s.box.y && y < s.box.y + s.box.h - 1 && x > s.box.x && x < s.box.x + s.box.w - 1)
            s.c.set(x, y, palette(Tone::Fire).c[up < 0.5f ? 5 : 4]);
    }
}

}  // namespace

// Returns false when no painter here knows the sheet, leaving the frame undrawn. The green burst
// has to be tested before the plain "splode" case, which would otherwise take it.
bool paintWorldEffect(Canvas& c, const FrameJob& job) {
    const std::string& n = job.sheet;
    const std::string& g = job.role->group;
    Shot s = shotOf(c, job);
    if (n == "fx_hit") hitSpark(s);
    else if (n == "fx_gsplode") splat(s, Tone::Poison, true);
    else if (n == "splode" && g == "green burst") splat(s, Tone::Slime, false);
    else if (n == "splode" || n == "fx_splode") explosion(s, 1.f, s.seed + s.step);
    else if (n == "fx_splash") puff(s);
    else if (n == "fx_icespike") frostBurst(s);
    else if (n == "fx_permafrost") permafrost(s);
    else if (n == "fx_faerie") faerie(s);
    else if (n == "break") bottleBreaks(s);
    else if (n == "campfire") campfire(s);
    else if (n == "fx_slash") {
        // The slash needs one stroke only, straight down the middle from top to bottom.
        Field f = s.field();
        f.stroke(s.cx, s.top() + 1, s.cx, s.bottom() - 1, 2.f, 6.f, 0.4f, 1.2f);
        finish(s, f, Tone::Steel, Edge::Halo);
    } else return false;
    return true;
}

}  // namespace artgen::fx
