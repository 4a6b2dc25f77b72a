#include <cmath>
#include <string>

#include "tools/artgen/CreaturePainters.h"
#include "tools/artgen/FrameJob.h"
#include "tools/artgen/Noise.h"

namespace artgen {
namespace {

bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

struct Frame {
    Canvas& c;
    float x0, y0, w, h;  // drawable area (1 px inside the box for the outline)
    float cx() const { return x0 + w / 2; }
    float bottom() const { return y0 + h; }
    Mask mask() const { return Mask(c.width(), c.height()); }
};

void eyes(Canvas& c, float x, float y, float gap, Rgba col = kInk, bool shine = true, int size = 1) {
    for (int k = -1; k <= 1; k += 2) {
        int ex = static_cast<int>(x + k * gap / 2), ey = static_cast<int>(y);
        c.fillRect(ex, ey, size, size + 1, col);
        if (shine) c.set(ex, ey, ramp(Hue::White)[4]);
    }
}

void slime(Frame& f, Hue h, float t, bool right, bool frost, bool big) {
    float squash = 0.08f * std::sin(t * 3.14159f * 2);
    float bw = f.w * (0.92f + squash), bh = f.h * (0.9f - squash);
    Mask m = f.mask();
    float cx = f.cx() + (right ? 1 : 0);
    m.ellipse(cx, f.bottom() - bh * 0.45f, bw / 2, bh * 0.45f);
    m.ellipse(cx - (right ? -bw * 0.08f : bw * 0.08f), f.bottom() - bh * 0.6f, bw * 0.33f, bh * 0.4f);
    m.rect(static_cast<int>(f.x0 - 2), static_cast<int>(f.bottom()) , static_cast<int>(f.w + 4), 200, false);
    Shade body{2, true, true};
    if (bw > 48) { body.radial = true; body.base = 1; body.seed = 17; }
    f.c.paint(m, ramp(h), body);
    // glossy highlight top-left
    Mask hl = f.mask();
    hl.ellipse(cx - bw * 0.22f, f.bottom() - bh * 0.72f, bw * 0.09f + 0.6f, bh * 0.07f + 0.6f);
    f.c.fill(hl, withAlpha(ramp(h)[4], 230));
    float ey = f.bottom() - bh * 0.42f;
    int eye = std::max(big ? 2 : 1, static_cast<int>(bw / 22));
    eyes(f.c, cx + (right ? bw * 0.15f : 0), ey, std::max(4.f, bw * 0.3f), kInk, true, eye);
    if (big) { int mx = static_cast<int>(cx + (right ? bw * 0.15f : 0)); f.c.fillRect(mx - eye * 2, static_cast<int>(ey) + eye * 3, eye * 4, std::max(1, eye / 2), ramp(h)[0]); }
    if (frost)
        for (int k = 0; k < 3; ++k) {
            float x = cx - bw * 0.25f + k * bw * 0.25f, y = f.bottom() - bh * 0.86f + (k == 1 ? -2 : 0);
            Mask s = f.mask();
            s.polygon({{x - 1.5f, y + 3}, {x, y - 3}, {x + 1.5f, y + 3}});
            f.c.paint(s, ramp(Hue::Ice), {3, true, false});
        }
}

void wing(Frame& f, Mask& m, float sx, float sy, float span, float lift, int dir) {
    float tipY = sy - lift;
    m.polygon({{sx, sy - 2}, {sx + dir * span * 0.5f, tipY - 2}, {sx + dir * span, tipY + 2},
               {sx + dir * span * 0.75f, sy + 2}, {sx + dir * span * 0.5f, sy + 1}, {sx + dir * span * 0.3f, sy + 4}, {sx, sy + 3}});
    (void)f;
}

void bat(Frame& f, float t, bool right) {
    float lift = (t < 0.5f ? 1 : -1) * f.h * 0.25f;
    Mask w = f.mask();
    float cy = f.y0 + f.h * 0.45f;
    wing(f, w, f.cx() - 2, cy, f.w / 2 - 1, lift, -1);
    wing(f, w, f.cx() + 2, cy, f.w / 2 - 1, lift, 1);
    f.c.paint(w, ramp(Hue::Purple), {1, true, false});
    Mask b = f.mask();
    b.ellipse(f.cx(), cy + 1, 4.5f, 5.5f);
    b.polygon({{f.cx() - 4, cy - 3}, {f.cx() - 3, cy - 8}, {f.cx() - 1, cy - 4}});
    b.polygon({{f.cx() + 4, cy - 3}, {f.cx() + 3, cy - 8}, {f.cx() + 1, cy - 4}});
    f.c.paint(b, ramp(Hue::Black), {2, true, true});
    float ex = f.cx() + (right ? 1.5f : 0);
    eyes(f.c, ex, cy - 1, 4, ramp(Hue::Red)[4], false);
    f.c.set(static_cast<int>(ex) - 1, static_cast<int>(cy) + 3, ramp(Hue::White)[4]);
    f.c.set(static_cast<int>(ex) + 1, static_cast<int>(cy) + 3, ramp(Hue::White)[4]);
}

// A standing figure: legs, body, arms, head; the monsters' shared frame.
struct Biped {
    Hue skin = Hue::Green, cloth = Hue::Leather, trim = Hue::Iron;
    bool robe = false, horns = false, ears = false, hat = false, skull = false, hood = false, armor = false;
    bool tusks = false, wings = false, crown = false, cape = false, bones = false;
    int weapon = 0;  // 0 none, 1 club, 2 staff, 3 sword, 4 bone (throw), 5 staff with skull
    Hue gem = Hue::Red;
    Hue plate = Hue::Iron;
};

void biped(Frame& f, const Biped& b, float t, float armRaise, bool right) {
    Canvas& c = f.c;
    float H = f.h, W = f.w, cx = f.cx();
    float bob = std::sin(t * 6.283f) * 1.f;
    float headR = std::min(W * 0.24f, H * 0.17f);
    float headY = f.y0 + headR + 1 + (b.hat ? H * 0.1f : 0) + bob;
    float bodyTop = headY + headR * 0.8f, bodyBot = f.bottom() - H * 0.22f;
    float bodyW = W * 0.46f;
    if (b.cape) {
        Mask m = f.mask();
        m.polygon({{cx - bodyW * 0.5f, bodyTop}, {cx + bodyW * 0.5f, bodyTop}, {cx + W * 0.4f, f.bottom() - 1}, {cx - W * 0.4f, f.bottom() - 1}});
        c.paint(m, ramp(b.trim), {1, true, true});
    }
    if (b.wings) {
        Mask m = f.mask();
        wing(f, m, cx - bodyW * 0.3f, bodyTop + 3, W * 0.45f, H * 0.12f * (1 + std::sin(t * 6.283f)), -1);
        wing(f, m, cx + bodyW * 0.3f, bodyTop + 3, W * 0.45f, H * 0.12f * (1 + std::sin(t * 6.283f)), 1);
        c.paint(m, ramp(b.skin == Hue::Red ? Hue::Blood : Hue::Purple), {1, true, false});
    }
    // legs
    if (!b.robe) {
        Mask l = f.mask();
        float lw = std::max(3.f, bodyW * 0.3f), stride = std::sin(t * 6.283f) * 1.5f;
        l.rect(static_cast<int>(cx - bodyW * 0.35f - lw / 2 + stride), static_cast<int>(bodyBot - 2), static_cast<int>(lw), static_cast<int>(f.bottom() - bodyBot + 2));
        l.rect(static_cast<int>(cx + bodyW * 0.35f - lw / 2 - stride), static_cast<int>(bodyBot - 2), static_cast<int>(lw), static_cast<int>(f.bottom() - bodyBot + 2));
        c.paint(l, ramp(b.bones ? Hue::Bone : (b.armor ? b.trim : b.skin)), {2, true, false});
    }
    // body
    Mask body = f.mask();
    if (b.robe) body.polygon({{cx - bodyW * 0.4f, bodyTop}, {cx + bodyW * 0.4f, bodyTop}, {cx + bodyW * 0.7f, f.bottom()}, {cx - bodyW * 0.7f, f.bottom()}});
    else body.ellipse(cx, (bodyTop + bodyBot) / 2, bodyW / 2, (bodyBot - bodyTop) / 2 + 1);
    c.paint(body, ramp(b.bones ? Hue::Bone : b.cloth), {2, true, true, 0.08f, 5});
    if (b.bones) {
        for (float y = bodyTop + 2; y < bodyBot - 2; y += 2)
            for (int x = static_cast<int>(cx - bodyW * 0.35f); x < cx + bodyW * 0.35f; ++x)
                if (body.get(x, static_cast<int>(y)) && std::abs(x - cx) > 0.8f) c.set(x, static_cast<int>(y) + 1, ramp(Hue::DarkStone)[1]);
    }
    if (b.armor) {
        Mask a = f.mask();
        a.ellipse(cx, bodyTop + (bodyBot - bodyTop) * 0.35f, bodyW * 0.5f, (bodyBot - bodyTop) * 0.3f);
        c.paint(a, ramp(b.plate), {2, true, true});
    }
    // belt / trim
    for (int x = static_cast<int>(cx - bodyW / 2); x <= cx + bodyW / 2; ++x)
        if (body.get(x, static_cast<int>(bodyBot - 3))) c.set(x, static_cast<int>(bodyBot - 3), ramp(b.trim)[2 + (x % 2)]);
    // arms
    float shY = bodyTop + 3;
    float reach = H * 0.28f;
    Mask arms = f.mask();
    float lx = cx - bodyW * 0.55f, rx = cx + bodyW * 0.55f;
    float handY = shY + reach * (1 - armRaise * 1.8f);
    arms.line(lx, shY, lx - 2, handY, std::max(2.5f, W * 0.09f));
    arms.line(rx, shY, rx + 2, shY + reach, std::max(2.5f, W * 0.09f));
    c.paint(arms, ramp(b.bones ? Hue::Bone : (b.robe ? b.cloth : b.skin)), {2, true, false});
    // weapon in the left hand (screen left)
    if (b.weapon) {
        float hx = lx - 2, hy = handY;
        Mask w = f.mask();
        if (b.weapon == 1) { w.line(hx, hy + 2, hx - 3, hy - H * 0.28f, 3.5f); c.paint(w, ramp(Hue::Wood)); }
        else if (b.weapon == 2 || b.weapon == 5) {
            w.line(hx, f.bottom() - 1, hx, hy - H * 0.3f, 1.8f); c.paint(w, ramp(Hue::DarkWood));
            Mask g = f.mask(); g.ellipse(hx, hy - H * 0.3f - 2, 2.6f, 2.6f);
            c.paint(g, ramp(b.weapon == 5 ? Hue::Bone : b.gem), {3, true, true});
        } else if (b.weapon == 3) { w.line(hx, hy, hx - 1, hy - H * 0.38f, 2.4f); c.paint(w, ramp(Hue::Steel)); c.fillRect(static_cast<int>(hx) - 3, static_cast<int>(hy) - 1, 6, 2, ramp(Hue::Gold)[2]); }
        else if (b.weapon == 4) { w.line(hx - 3, hy - 3, hx + 3, hy - 1, 2.f); w.ellipse(hx - 3, hy - 3, 1.6f, 1.6f).ellipse(hx + 3, hy - 1, 1.6f, 1.6f); c.paint(w, ramp(Hue::Bone)); }
    }
    // head
    Mask head = f.mask();
    head.ellipse(cx + (right ? 1 : 0), headY, headR, headR * 0.95f);
    if (b.ears) { head.polygon({{cx - headR, headY - 1}, {cx - headR - 4, headY - 4}, {cx - headR + 1, headY + 2}}); head.polygon({{cx + headR, headY - 1}, {cx + headR + 4, headY - 4}, {cx + headR - 1, headY + 2}}); }
    c.paint(head, ramp(b.skull || b.bones ? Hue::Bone : b.skin), {2, true, true});
    float ex = cx + (right ? 2 : 0);
    if (b.skull || b.bones) {
        c.fillRect(static_cast<int>(ex - headR * 0.5f) - 1, static_cast<int>(headY) - 1, 2, 2, kInk);
        c.fillRect(static_cast<int>(ex + headR * 0.5f) - 1, static_cast<int>(headY) - 1, 2, 2, kInk);
        c.set(static_cast<int>(ex) - 1, static_cast<int>(headY + headR * 0.6f), kInk); c.set(static_cast<int>(ex) + 1, static_cast<int>(headY + headR * 0.6f), kInk);
    } else {
        eyes(c, ex, headY - 1, headR * 0.9f, b.skin == Hue::Red || b.skin == Hue::Purple ? ramp(Hue::Yellow)[4] : kInk, !(b.skin == Hue::Red));
        if (b.tusks) { c.set(static_cast<int>(ex - 2), static_cast<int>(headY + headR * 0.55f), ramp(Hue::Bone)[4]); c.set(static_cast<int>(ex + 2), static_cast<int>(headY + headR * 0.55f), ramp(Hue::Bone)[4]); }
    }
    if (b.horns) {
        Mask h = f.mask();
        h.polygon({{cx - headR * 0.6f, headY - headR * 0.6f}, {cx - headR * 1.1f, headY - headR * 1.6f}, {cx - headR * 0.2f, headY - headR * 0.8f}});
        h.polygon({{cx + headR * 0.6f, headY - headR * 0.6f}, {cx + headR * 1.1f, headY - headR * 1.6f}, {cx + headR * 0.2f, headY - headR * 0.8f}});
        c.paint(h, ramp(Hue::Bone), {3, true, false});
    }
    if (b.hat || b.hood) {
        Mask h = f.mask();
        if (b.hat) h.polygon({{cx - headR * 1.3f, headY - headR * 0.4f}, {cx + headR * 1.3f, headY - headR * 0.4f}, {cx + headR * 0.3f, f.y0}, {cx - headR * 0.5f, f.y0 + 1}});
        else { h.ellipse(cx, headY - 1, headR * 1.1f, headR * 1.05f); Mask face = f.mask(); face.ellipse(cx, headY + 2, headR * 0.7f, headR * 0.65f); h.subtract(face); }
        c.paint(h, ramp(b.cloth), {2, true, true});
    }
    if (b.crown) {
        Mask cr = f.mask();
        float y = headY - headR * 0.8f;
        cr.polygon({{cx - headR * 0.8f, y + 2}, {cx - headR * 0.8f, y - 3}, {cx - headR * 0.4f, y - 1}, {cx, y - 4}, {cx + headR * 0.4f, y - 1}, {cx + headR * 0.8f, y - 3}, {cx + headR * 0.8f, y + 2}});
        c.paint(cr, ramp(Hue::Gold), {3, true, false});
    }
}

void spider(Frame& f, float t, bool widow) {
    Canvas& c = f.c;
    float cx = f.cx(), cy = f.y0 + f.h * 0.55f;
    Mask legs = f.mask();
    for (int k = 0; k < 4; ++k) {
        float wob = ((k + static_cast<int>(t * 2)) % 2 ? 1.5f : -1.5f);
        float ly = cy - f.h * 0.25f + k * f.h * 0.18f;
        for (int s = -1; s <= 1; s += 2) {
            float kx = cx + s * f.w * 0.3f, ky = ly - 4 + wob;
            legs.line(cx + s * 3.f, cy, kx, ky, 1.5f);
            legs.line(kx, ky, cx + s * (f.w / 2 - 1), ly + 4 - wob, 1.5f);
        }
    }
    c.paint(legs, ramp(widow ? Hue::Black : Hue::DarkLeather), {2, false, false});
    Mask body = f.mask();
    body.ellipse(cx, cy + 2, f.w * 0.2f, f.h * 0.3f);
    body.ellipse(cx, cy - f.h * 0.2f, f.w * 0.12f, f.h * 0.18f);
    c.paint(body, ramp(widow ? Hue::Black : Hue::Leather), {2, true, true});
    if (widow) { c.fillRect(static_cast<int>(cx) - 1, static_cast<int>(cy), 2, 2, ramp(Hue::Red)[3]); c.fillRect(static_cast<int>(cx) - 1, static_cast<int>(cy) + 3, 2, 2, ramp(Hue::Red)[3]); }
    float ey = cy - f.h * 0.22f;
    for (int k = -1; k <= 1; k += 2) { c.set(static_cast<int>(cx) + k, static_cast<int>(ey), ramp(Hue::Red)[4]); c.set(static_cast<int>(cx) + 2 * k, static_cast<int>(ey) - 1, ramp(Hue::Red)[3]); }
}

void floatingEye(Frame& f, float t) {
    Canvas& c = f.c;
    float cx = f.cx(), cy = f.y0 + f.h * 0.42f, r = std::min(f.w, f.h) * 0.34f;
    Mask ten = f.mask();
    for (int k = -2; k <= 2; ++k) {
        float x = cx + k * r * 0.35f;
        float sway = std::sin(t * 6.283f + k) * 2.f;
        ten.line(x, cy + r * 0.6f, x + sway, f.bottom() - 1, 1.6f);
    }
    c.paint(ten, ramp(Hue::Blood), {2, true, false});
    Mask ball = f.mask();
    ball.ellipse(cx, cy, r, r);
    c.paint(ball, ramp(Hue::White), {2, true, true});
    Mask iris = f.mask();
    float look = std::sin(t * 6.283f) * r * 0.25f;
    iris.ellipse(cx + look, cy + 1, r * 0.45f, r * 0.45f);
    c.paint(iris, ramp(Hue::Red), {3, true, false});
    c.fillRect(static_cast<int>(cx + look) - 1, static_cast<int>(cy), 2, 2, kInk);
    for (int k = 0; k < 3; ++k) c.set(static_cast<int>(cx - r * 0.7f) + k, static_cast<int>(cy + r * 0.2f) + k, ramp(Hue::Red)[2]);
}

void skullFlyer(Frame& f, float t) {
    Canvas& c = f.c;
    float cx = f.cx(), cy = f.y0 + f.h * 0.45f, r = std::min(f.w, f.h) * 0.3f;
    Mask fire = f.mask();
    float fl = std::sin(t * 6.283f) * 2;
    fire.polygon({{cx - r, cy}, {cx - r * 0.3f, f.y0 + fl}, {cx + r * 0.2f, cy - r}, {cx + r * 0.8f, f.y0 + 2 - fl}, {cx + r, cy}});
    c.paint(fire, ramp(Hue::Teal), {3, false, true});
    Mask s = f.mask();
    s.ellipse(cx, cy, r, r * 0.9f);
    s.rect(static_cast<int>(cx - r * 0.6f), static_cast<int>(cy), static_cast<int>(r * 1.2f), static_cast<int>(r * 1.2f));
    c.paint(s, ramp(Hue::Bone), {2, true, true});
    c.fillRect(static_cast<int>(cx - r * 0.55f), static_cast<int>(cy - 1), 3, 3, kInk);
    c.fillRect(static_cast<int>(cx + r * 0.55f) - 2, static_cast<int>(cy - 1), 3, 3, kInk);
    c.set(static_cast<int>(cx - r * 0.55f) + 1, static_cast<int>(cy), ramp(Hue::Teal)[4]);
    c.set(static_cast<int>(cx + r * 0.55f) - 1, static_cast<int>(cy), ramp(Hue::Teal)[4]);
    for (int x = static_cast<int>(cx - r * 0.5f); x < cx + r * 0.5f; x += 2) c.set(x, static_cast<int>(cy + r * 0.9f), kInk);
}

void crystalBeing(Frame& f, float t, float cast, bool queen) {
    Canvas& c = f.c;
    float cx = f.cx();
    Hue body = queen ? Hue::Crystal : Hue::Ice;
    Mask m = f.mask();
    float bob = std::sin(t * 6.283f) * 1.5f;
    // A faceted body: diamond torso, floating shards for arms.
    m.polygon({{cx, f.y0 + f.h * 0.2f + bob}, {cx + f.w * 0.22f, f.y0 + f.h * 0.5f + bob}, {cx, f.bottom() - 2 + bob * 0.3f}, {cx - f.w * 0.22f, f.y0 + f.h * 0.5f + bob}});
    c.paint(m, ramp(body), {2, true, true});
    Mask head = f.mask();
    head.polygon({{cx, f.y0 + 1 + bob}, {cx + f.w * 0.12f, f.y0 + f.h * 0.12f + bob}, {cx, f.y0 + f.h * 0.24f + bob}, {cx - f.w * 0.12f, f.y0 + f.h * 0.12f + bob}});
    c.paint(head, ramp(queen ? Hue::Violet : Hue::White), {2, true, false});
    eyes(c, cx, f.y0 + f.h * 0.12f + bob, 4, ramp(queen ? Hue::Pink : Hue::Blue)[4], false);
    for (int s = -1; s <= 1; s += 2) {
        Mask a = f.mask();
        float ax = cx + s * f.w * (0.34f + cast * 0.08f), ay = f.y0 + f.h * (0.45f - cast * 0.25f) - bob;
        a.polygon({{ax, ay - f.h * 0.1f}, {ax + s * 3.f, ay}, {ax, ay + f.h * 0.12f}, {ax - s * 3.f, ay}});
        c.paint(a, ramp(body), {3, true, false});
    }
    if (queen) {
        Mask gown = f.mask();
        gown.polygon({{cx - f.w * 0.1f, f.y0 + f.h * 0.5f}, {cx + f.w * 0.1f, f.y0 + f.h * 0.5f}, {cx + f.w * 0.42f, f.bottom()}, {cx - f.w * 0.42f, f.bottom()}});
        c.paint(gown, ramp(Hue::Navy), {2, true, true});
        Mask crown = f.mask();
        crown.polygon({{cx - 5, f.y0 + 5 + bob}, {cx - 4, f.y0 + bob - 1}, {cx, f.y0 + 3 + bob}, {cx + 4, f.y0 + bob - 1}, {cx + 5, f.y0 + 5 + bob}});
        c.paint(crown, ramp(Hue::Ice), {4, false, false});
    }
    if (cast > 0) {
        Mask orb = f.mask();
        orb.ellipse(cx, f.y0 + f.h * 0.35f, 2 + cast * 4, 2 + cast * 4);
        c.fill(orb, withAlpha(ramp(Hue::Ice)[4], 180));
    }
}

void muncher(Frame& f, float t) {
    Canvas& c = f.c;
    float cx = f.cx();
    Mask stem = f.mask();
    stem.line(cx, f.bottom() - 1, cx + 2, f.y0 + f.h * 0.55f, 3.f);
    stem.ellipse(cx - f.w * 0.25f, f.bottom() - 3, f.w * 0.2f, 2.5f).ellipse(cx + f.w * 0.25f, f.bottom() - 3, f.w * 0.2f, 2.5f);
    c.paint(stem, ramp(Hue::Forest), {2, true, false});
    float open = 0.3f + 0.5f * std::fabs(std::sin(t * 3.14159f * 1.5f));
    Mask head = f.mask();
    float hy = f.y0 + f.h * 0.38f;
    head.ellipse(cx, hy, f.w * 0.42f, f.h * 0.36f);
    Mask mouth = f.mask();
    mouth.polygon({{cx - f.w * 0.45f, hy}, {cx + f.w * 0.45f, hy - f.h * 0.3f * open}, {cx + f.w * 0.45f, hy + f.h * 0.3f * open}});
    head.subtract(mouth);
    c.paint(head, ramp(Hue::Red), {2, true, true});
    for (int k = 0; k < 5; ++k) {
        float x = cx - f.w * 0.3f + k * f.w * 0.15f;
        float yTop = hy - f.h * 0.3f * open * (x - (cx - f.w * 0.45f)) / (f.w * 0.9f);
        c.set(static_cast<int>(x), static_cast<int>(yTop) + 1, ramp(Hue::White)[4]);
    }
    for (int k = 0; k < 4; ++k) c.set(static_cast<int>(cx - f.w * 0.2f + k * 4), static_cast<int>(hy - f.h * 0.22f), ramp(Hue::Yellow)[4]);
}

void ghost(Frame& f, float t) {
    Canvas& c = f.c;
    float cx = f.cx(), bob = std::sin(t * 6.283f) * 1.5f;
    Mask m = f.mask();
    m.ellipse(cx, f.y0 + f.h * 0.3f + bob, f.w * 0.36f, f.h * 0.28f);
    m.rect(static_cast<int>(cx - f.w * 0.36f), static_cast<int>(f.y0 + f.h * 0.3f + bob), static_cast<int>(f.w * 0.72f), static_cast<int>(f.h * 0.5f));
    for (int k = 0; k < 4; ++k) m.ellipse(cx - f.w * 0.27f + k * f.w * 0.18f, f.y0 + f.h * 0.8f + bob + ((k + static_cast<int>(t * 3)) % 2) * 2, f.w * 0.09f, f.h * 0.08f);
    c.paint(m, ramp(Hue::Pink), {3, true, true});
    Mask hair = f.mask();
    hair.ellipse(cx, f.y0 + f.h * 0.22f + bob, f.w * 0.38f, f.h * 0.2f);
    hair.rect(0, static_cast<int>(f.y0 + f.h * 0.24f + bob), c.width(), 200, false);
    c.paint(hair, ramp(Hue::Violet));
    eyes(c, cx, f.y0 + f.h * 0.33f + bob, f.w * 0.25f, kInk, false, 2);
    c.fillRect(static_cast<int>(cx) - 1, static_cast<int>(f.y0 + f.h * 0.45f + bob), 3, 2, ramp(Hue::Purple)[0]);
}

void golem(Frame& f, float t) {
    Canvas& c = f.c;
    float cx = f.cx(), breathe = std::sin(t * 6.283f);
    Mask legs = f.mask();
    legs.rect(static_cast<int>(cx - f.w * 0.3f), static_cast<int>(f.bottom() - f.h * 0.22f), static_cast<int>(f.w * 0.2f), static_cast<int>(f.h * 0.22f));
    legs.rect(static_cast<int>(cx + f.w * 0.1f), static_cast<int>(f.bottom() - f.h * 0.22f), static_cast<int>(f.w * 0.2f), static_cast<int>(f.h * 0.22f));
    c.paint(legs, ramp(Hue::DarkStone), {2, true, false, 0.2f, 9});
    Mask body = f.mask();
    body.rect(static_cast<int>(cx - f.w * 0.32f), static_cast<int>(f.y0 + f.h * 0.25f), static_cast<int>(f.w * 0.64f), static_cast<int>(f.h * 0.55f));
    c.paint(body, ramp(Hue::Stone), {2, true, true, 0.25f, 11});
    Mask arms = f.mask();
    arms.rect(static_cast<int>(f.x0), static_cast<int>(f.y0 + f.h * 0.28f + breathe), static_cast<int>(f.w * 0.17f), static_cast<int>(f.h * 0.5f));
    arms.rect(static_cast<int>(f.x0 + f.w * 0.83f), static_cast<int>(f.y0 + f.h * 0.28f + breathe), static_cast<int>(f.w * 0.17f), static_cast<int>(f.h * 0.5f));
    c.paint(arms, ramp(Hue::Stone), {2, true, true, 0.25f, 13});
    Mask head = f.mask();
    head.rect(static_cast<int>(cx - f.w * 0.17f), static_cast<int>(f.y0), static_cast<int>(f.w * 0.34f), static_cast<int>(f.h * 0.25f));
    c.paint(head, ramp(Hue::Stone), {2, true, true, 0.2f, 15});
    c.fillRect(static_cast<int>(cx - f.w * 0.1f), static_cast<int>(f.y0 + f.h * 0.1f), static_cast<int>(f.w * 0.2f), 2, ramp(Hue::Teal)[4]);
    // glowing rune on the chest
    c.fillRect(static_cast<int>(cx) - 1, static_cast<int>(f.y0 + f.h * 0.4f), 3, 5, ramp(Hue::Teal)[3 + (breathe > 0)]);
}

void bigSlimeBoss(Frame& f, float t, float suck) {
    Frame g = f;
    slime(g, Hue::Slime, t, false, false, true);
    Canvas& c = f.c;
    float cx = f.cx();
    // crown and a gaping mouth while it sucks
    Mask cr = f.mask();
    float y = f.bottom() - f.h * 0.88f;
    cr.polygon({{cx - 14, y + 8}, {cx - 14, y - 4}, {cx - 7, y + 2}, {cx, y - 8}, {cx + 7, y + 2}, {cx + 14, y - 4}, {cx + 14, y + 8}});
    c.paint(cr, ramp(Hue::Gold), {3, true, false});
    if (suck > 0) {
        Mask m = f.mask();
        m.ellipse(cx, f.bottom() - f.h * 0.25f, f.w * 0.08f + suck * f.w * 0.14f, f.h * 0.05f + suck * f.h * 0.1f);
        c.paint(m, ramp(Hue::Forest), {0, false, false});
    }
}

}  // namespace

void paintMonster(Canvas& c, Box box, const std::string& s, const std::string& group, int step, float t) {
    Frame f{c, box.x + 1.f, box.y + 1.f, box.w - 2.f, box.h - 2.f};
    bool right = group == "move right";
    bool attack = group == "attack" || group.rfind("cast", 0) == 0 || group == "bone" || group == "suck";
    float act = attack ? std::sin(std::min(1.f, t) * 3.14159f) : 0.f;
    if (group == "bone") act = t < 0.8f ? t * 1.2f : 0.f;
    if (s == "monster_rasteslime") bigSlimeBoss(f, t, group == "suck" ? t : 0);
    else if (has(s, "slime")) {
        Hue h = has(s, "frost") ? Hue::Ice : has(s, "cold") ? Hue::Sky : has(s, "big") ? Hue::Forest : Hue::Slime;
        slime(f, h, t, right, has(s, "frost"), has(s, "big"));
    } else if (has(s, "bat")) bat(f, t, right);
    else if (has(s, "elemental")) crystalBeing(f, t, act, false);
    else if (s == "monster_krystal") crystalBeing(f, t, group == "yawn" ? 0 : act, true);
    else if (has(s, "flyskull")) skullFlyer(f, t);
    else if (has(s, "guardian")) golem(f, t);
    else if (has(s, "homalice")) ghost(f, t);
    else if (has(s, "redeye")) floatingEye(f, t);
    else if (has(s, "muncher")) muncher(f, t);
    else if (has(s, "spider")) spider(f, t + step, has(s, "widow"));
    else {
        Biped b;
        if (s == "monster_imp") { b.skin = Hue::Red; b.cloth = Hue::Blood; b.horns = true; b.wings = true; b.ears = true; }
        else if (s == "monster_imp_mage") { b.skin = Hue::Purple; b.cloth = Hue::Navy; b.hat = true; b.weapon = 2; b.gem = Hue::Sky; b.ears = true; }
        else if (s == "monster_orc") { b.skin = Hue::Green; b.cloth = Hue::Leather; b.tusks = true; b.weapon = 1; b.trim = Hue::Iron; }
        else if (s == "monster_orc_mage") { b.skin = Hue::Green; b.cloth = Hue::Purple; b.robe = true; b.hood = true; b.tusks = true; b.weapon = 2; b.gem = Hue::Fire; b.trim = Hue::Gold; }
        else if (s == "monster_orc_priest") { b.skin = Hue::Green; b.cloth = Hue::White; b.robe = true; b.tusks = true; b.weapon = 5; b.trim = Hue::Red; }
        else if (s == "monster_skeleton") { b.bones = true; b.skull = true; b.cloth = Hue::Bone; b.trim = Hue::DarkLeather; b.weapon = group == "bone" && t < 0.8f ? 4 : 0; }
        else if (s == "monster_skeleton_knight") { b.bones = true; b.skull = true; b.armor = true; b.trim = Hue::Iron; b.weapon = 3; b.horns = false; }
        else if (s == "monster_skeleton_mage") { b.skull = true; b.robe = true; b.cloth = Hue::Shadow; b.hood = true; b.weapon = 5; b.trim = Hue::Violet; }
        else if (s == "monster_dovuz") { b.skin = Hue::Slime; b.cloth = Hue::Forest; b.crown = true; b.cape = true; b.trim = Hue::Gold; b.robe = true; b.weapon = 2; b.gem = Hue::Slime; }
        else if (s == "monster_zuro") { b.skin = Hue::Shadow; b.cloth = Hue::Black; b.horns = true; b.cape = true; b.trim = Hue::Blood; b.armor = true; b.plate = Hue::DarkStone; b.weapon = 3; }
        float raise = act;
        if (group == "surprise") raise = 0.6f;
        if (s == "monster_zuro" && (group == "transform" || group == "large form")) {
            // The transformation swells him into a horned beast.
            b.wings = true; b.skin = group == "large form" ? Hue::Blood : Hue::Shadow; b.weapon = 0;
            raise = 0.3f + 0.5f * t;
        }
        biped(f, b, t, raise, right);
        if (s == "monster_dovuz" && group == "surprise") {
            int x = static_cast<int>(f.cx()) + 10, y = static_cast<int>(f.y0) + 2;
            c.fillRect(x, y, 2, 5, ramp(Hue::Yellow)[4]); c.fillRect(x, y + 6, 2, 2, ramp(Hue::Yellow)[4]);
        }
    }
    if (group == "cast" || group == "cast2" || group == "cast3") {
        // A spell gathering at the caster's raised hand.
        Mask m(c.width(), c.height());
        m.ellipse(f.x0 + 3, f.y0 + f.h * 0.25f, 1.5f + act * 3, 1.5f + act * 3);
        c.fill(m, withAlpha(ramp(has(s, "zuro") ? Hue::Violet : Hue::Ice)[4], 200));
    }
    c.outline();
}

void paintMonsterFrame(Canvas& c, const FrameJob& job) {
    paintMonster(c, job.box, job.sheet, job.role->group, job.role->step, job.t());
}

}  // namespace artgen
