/*
 * Weapons and shields are built from filled masks, each shaded with a colour ramp and painted over
 * the ones before, so the order of the calls decides what covers what. A weapon is mostly laid out
 * along an axis from the hand to the point, with parts given as a distance along it and an offset
 * across it, which lets one recipe fit pictures of different size and slant. A shield starts from
 * one silhouette, which is shrunk to tell face from rim and to confine the emblem. The ink outline
 * comes after the solid parts; only a weapon's swing blur follows it.
 */
#include "tools/artgen/EquipmentPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/artgen/Anchors.h"
#include "tools/artgen/Noise.h"

namespace artgen {
namespace {

using W = WeaponKind;

struct Axis {
    Pt p, t;     // grip end and point end
    Pt d, n;     // unit direction grip -> point, and its left-hand normal
    float len;
    float back = 0;  // length of shaft behind the grip, to the picture's lower-right corner
    // With the grip at (40, 40) and a direction of (-0.71, -0.71), at(10, 2) is about (34.3,
    // 31.5): ten pixels toward the upper left and two to the upper right. Negative s runs behind
    // the hand, negative off to the lower-left side.
    Pt at(float s, float off = 0) const { return {p.x + d.x * s + n.x * off, p.y + d.y * s + n.y * off}; }
};

// Whether the picture's lower-right corner is where the hand closes: the usual case. Long
// staves and the bolas have pictures reaching past the hand.
bool gripAtCorner(Box b) { return b.x + b.w == kWeaponGrip.x + 3 && b.y + b.h == kWeaponGrip.y + 3; }

Axis axisFor(Box b) {
    Axis a;
    Pt corner = {b.x + b.w - 2.5f, b.y + b.h - 2.5f};
    // The grip is always on the hand, wherever the picture's corner lies; what reaches
    // beyond it is the shaft's butt.
    a.p = gripAtCorner(b) ? corner : Pt{kWeaponGrip.x + 0.5f, kWeaponGrip.y + 0.5f};
    a.t = {b.x + 2.f, b.y + 2.f};
    float dx = a.t.x - a.p.x, dy = a.t.y - a.p.y;
    a.len = std::sqrt(dx * dx + dy * dy);
    a.d = {dx / a.len, dy / a.len};
    a.n = {-a.d.y, a.d.x};
    if (!gripAtCorner(b)) {
        // As far back along the shaft as the picture allows.
        float lim = 1e9f;
        // Each quotient is how far back the shaft can go before it meets the corner's column or
        // row, and the nearer one wins. With d = (-0.6, -0.8) and the corner 6 right and 4 down of
        // the grip, they are 10 and 5, so back is 5.
        if (a.d.x < 0) lim = std::min(lim, (corner.x - a.p.x) / -a.d.x);
        if (a.d.y < 0) lim = std::min(lim, (corner.y - a.p.y) / -a.d.y);
        a.back = std::max(0.f, lim);
    }
    return a;
}

void blade(Canvas& c, const Axis& a, float s0, float s1, float width, Hue h, bool curve, bool wavy, bool serrated,
           std::uint32_t seed) {
    Mask m(c.width(), c.height());
    // About two dabs per pixel, so that the round dabs merge into an unbroken blade: from 6 to 30
    // it is 50 steps, 0.48 apart.
    int steps = static_cast<int>((s1 - s0) * 2) + 2;
    for (int i = 0; i <= steps; ++i) {
        float s = s0 + (s1 - s0) * i / steps;
        float u = (s - s0) / std::max(1.f, s1 - s0);
        float off = curve ? std::sin(u * 3.14159f) * width * 0.9f : 0;
        if (wavy) off += std::sin(u * 18.f) * 1.1f;
        // The last 18% narrows toward the point, but not under a quarter of the width: at u = 0.91
        // a blade 3 wide is down to 1.5. The least radius of 0.55 below keeps a thin point from
        // slipping between pixel centres.
        float w = width * (u > 0.82f ? std::max(0.25f, (1 - u) / 0.18f) : 1.f);
        Pt q = a.at(s, off);
        m.ellipse(q.x, q.y, std::max(0.55f, w / 2), std::max(0.55f, w / 2));
        if (serrated && i % 4 == 0 && u < 0.8f) {
            Pt e = a.at(s, off + width * 0.75f);
            m.ellipse(e.x, e.y, 0.8f, 0.8f);
        }
    }
    c.paint(m, ramp(h), {2, true, false, 0.05f, seed});
    // A bright edge along the side the light falls on.
    for (int i = 2; i < steps - 2; ++i) {
        float s = s0 + (s1 - s0) * i / steps;
        float u = (s - s0) / std::max(1.f, s1 - s0);
        // This repeats the centre line of the loop above; a change to the curve or wave there must
        // be made here too, or the highlight leaves the blade.
        float off = (curve ? std::sin(u * 3.14159f) * width * 0.9f : 0) + (wavy ? std::sin(u * 18.f) * 1.1f : 0);
        Pt q = a.at(s, off - width * 0.2f);
        if (u < 0.85f) c.set(static_cast<int>(q.x), static_cast<int>(q.y), ramp(h)[4]);
    }
}

void haft(Canvas& c, const Axis& a, float s0, float s1, float width, Hue h) {
    Mask m(c.width(), c.height());
    Pt q0 = a.at(s0), q1 = a.at(s1);
    m.line(q0.x, q0.y, q1.x, q1.y, width);
    c.paint(m, ramp(h), {2, true, false});
}

void blob(Canvas& c, Pt q, float r, Hue h, int base = 2) {
    Mask m(c.width(), c.height());
    m.ellipse(q.x, q.y, r, r);
    c.paint(m, ramp(h), {base, true, true});
}

void guard(Canvas& c, const Axis& a, float s, float half, Hue h) {
    Mask m(c.width(), c.height());
    Pt l = a.at(s, -half), r = a.at(s, half);
    m.line(l.x, l.y, r.x, r.y, 2.2f);
    c.paint(m, ramp(h), {2, true, false});
}

void sparkle(Canvas& c, Pt q, Rgba col) {
    int x = static_cast<int>(q.x), y = static_cast<int>(q.y);
    c.set(x, y, col);
    c.set(x - 1, y, withAlpha(col, 170)); c.set(x + 1, y, withAlpha(col, 170));
    c.set(x, y - 1, withAlpha(col, 170)); c.set(x, y + 1, withAlpha(col, 170));
}

void swingBlur(Canvas& c, const Axis& a, int swing, Hue h) {
    // Afterimages of the edge trailing on the outer side of the stroke.
    for (int k = 1; k <= 2; ++k) {
        // Odd swings trail on the positive side of the axis, even ones on the negative, 2.5 and 5
        // pixels out, at alpha 100 and 50.
        float off = k * 2.5f * (swing % 2 ? 1.f : -1.f);
        for (float s = a.len * 0.45f; s < a.len - 1; s += 0.7f) {
            Pt q = a.at(s, off);
            c.blend(static_cast<int>(q.x), static_cast<int>(q.y), withAlpha(ramp(h)[4], 150 - k * 50));
        }
    }
}

}  // namespace

// phase picks the moment of the ready loop, for the glint and the orb's pulse. swing is 0 outside
// a stroke and the stroke's step during one, which turns the glint off and the blur on.
void paintWeapon(Canvas& c, Box box, const WeaponLook& l, int phase, int swing) {
    if (box.w < 4 || box.h < 4) return;
    Axis a = axisFor(box);
    float L = a.len;
    Hue gem = l.gem;
    switch (l.kind) {
    case W::Sword: case W::Greatsword: case W::Saber: case W::Rapier: case W::Kris: case W::DualBlade: {
        bool great = l.kind == W::Greatsword;
        float grip = great ? 7.f : 5.f;
        float bw = great ? 5.f : (l.kind == W::Rapier ? 1.6f : 3.f);
        // A short picture has no room for the long grip and broad blade: a greatsword under 24
        // long drops from 7 and 5 to 4 and 3.
        if (L < 24) { grip = 4; bw = std::min(bw, 3.f); }
        haft(c, a, 1, grip, 2.2f, l.hilt);
        // A rapier shows its gem colour here at the butt, since its cup takes the place where the
        // other swords have theirs.
        blob(c, a.at(0.8f), 1.6f, l.kind == W::Rapier ? l.gem : l.hilt, 3);
        blade(c, a, grip + 1, L, bw, l.blade, l.kind == W::Saber, l.kind == W::Kris, l.serrated, l.seed);
        if (l.kind == W::DualBlade) blade(c, a, grip + 1, L - 3, 2.f, l.blade, false, false, false, l.seed + 1);
        if (l.kind == W::Rapier) { Mask cup(c.width(), c.height()); Pt q = a.at(grip + 0.5f); cup.ellipse(q.x, q.y, 2.6f, 2.6f); c.paint(cup, ramp(l.hilt == Hue::Black ? Hue::Silver : Hue::Gold)); }
        else guard(c, a, grip + 0.5f, great ? 5.5f : 3.5f, l.hilt == Hue::Leather || l.hilt == Hue::DarkLeather || l.hilt == Hue::Wood ? Hue::Iron : l.hilt);
        // A gem hue equal to the blade's stands for no gem; the dagger, axes and staff follow the
        // same rule. It is painted after the guard so that it sits on top.
        if (gem != l.blade && l.kind != W::Rapier) blob(c, a.at(grip + 0.5f), 1.f, gem, 3);
        if (l.kind == W::Sword && (l.blade == Hue::Fire || l.gem == Hue::Fire)) {
            for (int k = 0; k < 4; ++k) { Pt q = a.at(grip + 4 + k * (L - grip - 6) / 4, (k % 2 ? 2.5f : -2.5f)); c.blend(static_cast<int>(q.x), static_cast<int>(q.y), withAlpha(ramp(Hue::Orange)[4], 200)); }
        }
        if (l.kind == W::Sword && l.blade == Hue::Yellow) {  // a zig-zag of lightning down the blade
            // The side flips every two pixels along the blade, which makes the zig-zag.
            for (float s = grip + 2; s < L - 2; s += 1.f) { Pt q = a.at(s, (static_cast<int>(s) % 4 < 2) ? -0.6f : 0.6f); c.set(static_cast<int>(q.x), static_cast<int>(q.y), ramp(Hue::White)[4]); }
        }
        break;
    }
    case W::Dagger: case W::Knife: case W::Wristblade: case W::Shard: {
        float grip = l.kind == W::Knife ? 3.f : 4.f;
        haft(c, a, 0.5f, grip, 2.2f, l.hilt);
        if (l.kind == W::Shard) {
            Mask m(c.width(), c.height());
            Pt b0 = a.at(grip, -2.5f), b1 = a.at(grip, 2.5f), tip = a.at(L), mid = a.at(L * 0.6f, 3.f);
            m.polygon({b0, mid, tip, a.at(L * 0.55f, -2.f), b1});
            c.paint(m, ramp(l.blade), {2, true, true, 0.2f, l.seed});
        } else {
            guard(c, a, grip + 0.5f, l.kind == W::Knife ? 1.5f : 2.5f, l.kind == W::Knife ? l.hilt : Hue::Iron);
            blade(c, a, grip + 1, L, l.kind == W::Wristblade ? 2.4f : 2.8f, l.blade, l.serrated, false, false, l.seed);
        }
        if (gem != l.blade && l.kind == W::Dagger) blob(c, a.at(grip + 0.5f), 0.9f, gem, 3);
        break;
    }
    case W::Axe: case W::GreatAxe: {
        haft(c, a, 0.5f, L - 1, 2.4f, l.hilt);
        Mask m(c.width(), c.height());
        float r = l.kind == W::GreatAxe ? std::min(box.h, box.w) * 0.36f : L * 0.2f;
        // The head sits far enough down the haft to stay inside the picture.
        float hs = L - r * 1.1f;
        Pt q = a.at(hs, r * 0.55f);
        m.ellipse(q.x, q.y, r, r * 1.05f);
        Mask cut(c.width(), c.height());
        // Across the haft this bite reaches from -0.95 r to 0.55 r and the disc from -0.45 r to
        // 1.55 r, which leaves a crescent one r thick at its middle, standing clear on one side.
        Pt q2 = a.at(hs, -r * 0.2f);
        cut.ellipse(q2.x, q2.y, r * 0.75f, r * 0.75f);
        m.subtract(cut);
        if (l.kind == W::GreatAxe) {
            Pt q3 = a.at(hs, -r * 0.55f);
            Mask m2(c.width(), c.height());
            m2.ellipse(q3.x, q3.y, r, r * 1.05f);
            Mask cut2(c.width(), c.height());
            Pt q4 = a.at(hs, r * 0.2f);
            cut2.ellipse(q4.x, q4.y, r * 0.75f, r * 0.75f);
            // The mirrored half gets its own bite before the two are joined; cutting after the
            // join would let each bite eat into the other crescent.
            m2.subtract(cut2);
            m.unite(m2);
        }
        c.paint(m, ramp(l.blade), {2, true, true});
        if (l.gem != l.blade) blob(c, a.at(hs), 1.2f, l.gem, 3);
        break;
    }
    case W::Hammer: {
        haft(c, a, 0.5f, L * 0.8f, 2.4f, l.hilt);
        Mask m(c.width(), c.height());
        // The caps matter only on long weapons: L = 20 gives 5 to each side and a thickness of
        // 5.6, while L = 40 stops at 7 and 8.
        float hs = L * 0.8f, half = std::min(7.f, L * 0.25f);
        Pt e0 = a.at(hs, -half), e1 = a.at(hs, half);
        m.line(e0.x, e0.y, e1.x, e1.y, std::min(8.f, L * 0.28f));
        c.paint(m, ramp(l.blade), {2, true, true, 0.15f, l.seed});
        blob(c, a.at(hs), 1.5f, l.gem, 3);
        break;
    }
    case W::Staff: case W::Scepter: {
        bool sc = l.kind == W::Scepter;
        float headR = sc ? std::min(4.f, L * 0.13f) : std::min(4.5f, L * 0.12f);
        // The shaft starts behind the hand by a.back, which is 0 when the hand is at the picture's
        // corner. It stops short of the tip to leave room for the head.
        haft(c, a, 0.5f - a.back, L - headR * 1.5f, sc ? 2.4f : 2.6f, l.blade == Hue::Gold || sc ? l.hilt : l.blade);
        if (a.back > 3) blob(c, a.at(-a.back + 0.5f), 1.6f, sc ? Hue::Gold : l.hilt, 3);  // a capped butt below the hand
        if (sc) {
            Mask crown(c.width(), c.height());
            Pt b = a.at(L - headR * 2.2f);
            Pt lft = a.at(L - headR * 0.6f, -headR * 1.2f), rgt = a.at(L - headR * 0.6f, headR * 1.2f);
            crown.polygon({a.at(L - headR * 2.5f, -1.5f), lft, a.at(L - headR, 0), rgt, a.at(L - headR * 2.5f, 1.5f)});
            c.paint(crown, ramp(l.blade == Hue::White ? Hue::Gold : l.blade));
            (void)b;
        } else {
            Mask prong(c.width(), c.height());
            Pt q0 = a.at(L - headR * 2.4f, -headR), q1 = a.at(L - headR * 0.4f, -headR * 1.2f);
            Pt r0 = a.at(L - headR * 2.4f, headR), r1 = a.at(L - headR * 0.4f, headR * 1.2f);
            prong.line(q0.x, q0.y, q1.x, q1.y, 1.4f).line(r0.x, r0.y, r1.x, r1.y, 1.4f);
            c.paint(prong, ramp(l.hilt == l.blade ? Hue::DarkWood : l.hilt));
        }
        if (l.gem != l.blade || sc) {
            // Phases 0 to 3 swell the orb by 0, 0.4, 0.8 and 0.4, so the loop closes without a
            // jump.
            float pulse = l.glow ? (phase == 1 || phase == 3 ? 0.4f : (phase == 2 ? 0.8f : 0.f)) : 0;
            blob(c, a.at(L - headR * 1.3f), headR * 0.85f + pulse, l.gem, 2);
        }
        break;
    }
    case W::Club: {
        haft(c, a, 2, L - 3, 3.2f, l.blade);
        blob(c, a.at(1.8f, -1.3f), 2.f, l.blade); blob(c, a.at(1.8f, 1.3f), 2.f, l.blade);
        blob(c, a.at(L - 3, -1.6f), 2.4f, l.blade); blob(c, a.at(L - 3, 1.6f), 2.4f, l.blade);
        break;
    }
    case W::Bolas: {
        // The cords meet in the hand.
        Pt ctr = gripAtCorner(box) ? Pt{box.x + box.w * 0.55f, box.y + box.h * 0.55f} : a.p;
        // The weights are placed by the box, not the axis. Four pixels of margin at the edges
        // leave room for their radius of 2.8 and the ink.
        Pt b1 = {box.x + 4.f, box.y + 4.f}, b2 = {box.x + box.w - 4.f, box.y + box.h * 0.45f}, b3 = {box.x + box.w * 0.4f, box.y + box.h - 4.f};
        for (Pt b : {b1, b2, b3}) { Mask s(c.width(), c.height()); s.line(ctr.x, ctr.y, b.x, b.y, 1.f); c.paint(s, ramp(Hue::Leather), {2, false, false}); }
        for (Pt b : {b1, b2, b3}) blob(c, b, 2.8f, l.blade);
        break;
    }
    case W::Chicken: {
        // A rubber chicken held by its feet: plump body, limp neck, red comb.
        haft(c, a, 0.5f, 4, 1.6f, Hue::Orange);
        std::vector<Pt> left, right;
        float s0 = 3.5f, s1 = L - 6;
        for (int i = 0; i <= 12; ++i) {
            float s = s0 + (s1 - s0) * i / 12.f, u = i / 12.f;
            // The half width swells from 1.2 at the feet to 4.8 near u = 0.44 and then thins to
            // 2.3; from u = 0.8 on the capped angle holds it there, which makes the neck.
            float w = 1.2f + 3.6f * std::sin(std::min(1.f, u * 1.25f) * 3.14159f * 0.9f);
            left.push_back(a.at(s, -w));
            right.push_back(a.at(s, w * 0.8f));
        }
        std::vector<Pt> poly(left.begin(), left.end());
        // The second side is appended backwards so that the outline runs up one flank and down the
        // other; in the same order it would cross itself.
        poly.insert(poly.end(), right.rbegin(), right.rend());
        Mask body(c.width(), c.height());
        body.polygon(poly);
        c.paint(body, ramp(Hue::Yellow), {2, false, true});
        Mask wingM(c.width(), c.height());
        Pt wq = a.at(L * 0.42f, -1.2f);
        wingM.ellipse(wq.x, wq.y, 2.2f, 2.2f);
        c.paint(wingM, ramp(Hue::White), {3, true, false});
        Pt h = a.at(L - 4);
        blob(c, h, 2.4f, Hue::Yellow, 3);
        blob(c, a.at(L - 4.5f, -2.4f), 1.2f, Hue::Red, 3);
        blob(c, a.at(L - 2.5f, 2.f), 0.9f, Hue::Red, 2);
        Pt beak = a.at(L - 1.5f, 0.5f);
        c.set(static_cast<int>(beak.x), static_cast<int>(beak.y), ramp(Hue::Orange)[3]);
        Pt eye = a.at(L - 4.2f, 0.2f);
        c.set(static_cast<int>(eye.x), static_cast<int>(eye.y), kInk);
        break;
    }
    }
    if (l.glow && swing == 0) {
        // A glint that travels up the weapon through the ready loop.
        float u = 0.35f + 0.18f * static_cast<float>(phase % 4);
        // Phases 0 to 3 put the glint at 0.35, 0.53, 0.71 and 0.89 of the length.
        sparkle(c, a.at(L * u, -0.5f), ramp(l.gem == l.blade ? Hue::White : l.gem)[4]);
    }
    c.outline();
    // Drawn after the outline so that the afterimages stay soft and get no ink.
    if (swing > 0) swingBlur(c, a, swing, l.kind == W::Staff || l.kind == W::Scepter ? l.gem : l.blade);
}

// paintShieldFrame grows its aura around every pixel that has alpha once this returns, so a stray
// mark left here would glow as well.
void paintShield(Canvas& c, Box box, const ShieldLook& l, int phase) {
    using K = ShieldKind;
    if (box.w < 4 || box.h < 4) return;
    float x0 = box.x + 1.f, y0 = box.y + 1.f, w = box.w - 2.f, h = box.h - 2.f;
    float cx = x0 + w / 2, cy = y0 + h / 2;
    Mask m(c.width(), c.height());
    switch (l.kind) {
    case K::Round: case K::Star: case K::Disk: m.ellipse(cx, cy, w / 2, h / 2); break;
    case K::Lid: m.ellipse(cx, cy + 1, w / 2, h / 2 - 1); break;
    case K::Kite: m.polygon({{x0, y0 + h * 0.2f}, {cx, y0}, {x0 + w, y0 + h * 0.2f}, {x0 + w * 0.85f, y0 + h * 0.6f}, {cx, y0 + h}, {x0 + w * 0.15f, y0 + h * 0.6f}}); break;
    case K::Heater: case K::Spiky:
        m.rect(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(w), static_cast<int>(h * 0.5f));
        // The ellipse gives the rounded lower part but also rises 0.3 h above the shield's top, so
        // the next call erases everything above row y0 again.
        m.ellipse(cx, y0 + h * 0.35f, w / 2, h * 0.65f);
        m.rect(0, 0, c.width(), static_cast<int>(y0), false);
        break;
    case K::Tower: m.rect(static_cast<int>(x0), static_cast<int>(y0 + 1), static_cast<int>(w), static_cast<int>(h - 2)); m.ellipse(cx, y0 + 2, w / 2, 2.f); m.ellipse(cx, y0 + h - 2, w / 2, 2.f); break;
    case K::Blob: m.ellipse(cx, cy + h * 0.12f, w / 2, h * 0.38f); m.ellipse(cx, cy - h * 0.1f, w * 0.36f, h * 0.4f); m.ellipse(cx, y0 + 2, 1.5f, 2); break;
    case K::Wing: m.ellipse(cx, cy, w * 0.36f, h * 0.42f);
        m.polygon({{cx - w * 0.3f, cy}, {x0, y0}, {x0 + 1, cy + 2}}); m.polygon({{cx + w * 0.3f, cy}, {x0 + w, y0}, {x0 + w - 1, cy + 2}}); break;
    }
    if (l.kind == K::Spiky) {
        // The spikes are joined on only now because two of them rise above y0, where the shape has
        // just been erased.
        Mask sp(c.width(), c.height());
        sp.polygon({{x0, y0 + 2}, {x0 - 1.f, y0 - 1.f}, {x0 + 3, y0}});
        sp.polygon({{x0 + w, y0 + 2}, {x0 + w + 1.f, y0 - 1.f}, {x0 + w - 3, y0}});
        sp.polygon({{cx - 1.5f, y0 + h - 1}, {cx, y0 + h + 1.f}, {cx + 1.5f, y0 + h - 1}});
        m.unite(sp);
    }
    // Rim: the outer ring of the shape.
    Mask inner = m;
    Mask rim = m;
    {
        // A pixel counts as inside only if its four neighbours and two of its diagonals are in the
        // shape; a 10 by 8 rectangle leaves 8 by 6. The result goes to a separate mask because
        // shrinking m in place would test against pixels already removed.
        Mask shrunk(c.width(), c.height());
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
                if (m.get(x, y) && m.get(x - 1, y) && m.get(x + 1, y) && m.get(x, y - 1) && m.get(x, y + 1) &&
                    m.get(x - 1, y - 1) && m.get(x + 1, y + 1))
                    shrunk.set(x, y);
        inner = shrunk;
        rim.subtract(inner);
    }
    c.paint(m, ramp(l.face), {2, true, true, l.face == Hue::Wood || l.face == Hue::DarkStone ? 0.25f : 0.08f, l.seed});
    if (l.face == Hue::Wood)
        for (int y = static_cast<int>(y0); y < y0 + h; ++y)
            for (int x = static_cast<int>(x0) + 2; x < x0 + w; x += 4)
                if (inner.get(x, y)) c.set(x, y, ramp(Hue::Wood)[1]);
    if (l.kind != K::Blob) c.paint(rim, ramp(l.rim), {2, true, false});
    // Emblem, chosen by the look so shields of one shape still differ.
    const Ramp& er = ramp(l.emblem);
    // Only shapes without a motif of their own keep this choice: seed 17 gives motif 2, the V.
    int motif = static_cast<int>(l.seed % 5);
    if (l.kind == K::Star) motif = 5;
    if (l.kind == K::Lid) motif = 6;
    if (l.kind == K::Disk) motif = 7;
    if (l.kind == K::Blob) motif = 8;
    Mask e(c.width(), c.height());
    float r = std::min(w, h);
    switch (motif) {
    case 0: e.rect(static_cast<int>(cx) - 1, static_cast<int>(y0 + 3), 2, static_cast<int>(h - 6)); e.rect(static_cast<int>(x0 + 3), static_cast<int>(cy - 2), static_cast<int>(w - 6), 2); break;
    case 1: e.ellipse(cx, cy, r * 0.18f + 0.5f, r * 0.18f + 0.5f); break;
    case 2: e.line(x0 + 3, cy - 1, cx, cy + 3, 2.f).line(cx, cy + 3, x0 + w - 3, cy - 1, 2.f); break;
    case 3: e.rect(static_cast<int>(x0 + 2), static_cast<int>(cy - 1), static_cast<int>(w - 4), 3); break;
    case 4: e.polygon({{cx, cy - r * 0.25f}, {cx + r * 0.2f, cy}, {cx, cy + r * 0.25f}, {cx - r * 0.2f, cy}}); break;
    case 5: e.polygon({{cx, cy - r * 0.32f}, {cx + r * 0.1f, cy - r * 0.08f}, {cx + r * 0.32f, cy}, {cx + r * 0.1f, cy + r * 0.08f},
                       {cx, cy + r * 0.32f}, {cx - r * 0.1f, cy + r * 0.08f}, {cx - r * 0.32f, cy}, {cx - r * 0.1f, cy - r * 0.08f}}); break;
    case 6: e.ellipse(cx, cy, 2.f, 1.5f); break;
    case 7: e.ellipse(cx, cy, r * 0.3f, r * 0.3f).ellipse(cx, cy, r * 0.18f, r * 0.18f, false).ellipse(cx, cy, 1.2f, 1.2f); break;
    case 8: e.set(static_cast<int>(cx - 3), static_cast<int>(cy - 1)); e.set(static_cast<int>(cx - 3), static_cast<int>(cy)); e.set(static_cast<int>(cx + 2), static_cast<int>(cy - 1)); e.set(static_cast<int>(cx + 2), static_cast<int>(cy)); break;
    }
    // Keeps long bars and crosses off the rim, whatever the outline of the shield.
    e.intersect(inner);
    if (motif == 8) c.fill(e, kInk); else c.paint(e, er, {3, true, false});
    if (l.glow) {
        // A shine that sweeps across the face through the loop.
        int sx = static_cast<int>(x0 + w * (0.2f + 0.2f * static_cast<float>(phase)));
        for (int y = static_cast<int>(y0); y < y0 + h; ++y) {
            int x = sx - (y - static_cast<int>(y0)) / 2;
            if (inner.get(x, y)) c.blend(x, y, withAlpha(ramp(l.emblem)[4], 150));
            if (inner.get(x + 1, y)) c.blend(x + 1, y, withAlpha(ramp(l.emblem)[4], 90));
        }
    }
    // Straps' glint so the shield reads as held.
    c.outline();
}

}  // namespace artgen
