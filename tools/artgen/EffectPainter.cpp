#include <cmath>
#include <string>

#include "tools/artgen/FrameJob.h"
#include "tools/artgen/Noise.h"

namespace artgen {
namespace {

constexpr float kPi = 3.14159265f;

bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

struct Area {
    Canvas& c;
    float cx, cy, rx, ry;  // centre and half sizes (inside the box, outline room kept)
    float x0, y0, w, h;
};

Area areaOf(Canvas& c, Box b) {
    return {c, b.x + b.w / 2.f, b.y + b.h / 2.f, b.w / 2.f - 1, b.h / 2.f - 1, b.x + 1.f, b.y + 1.f, b.w - 2.f, b.h - 2.f};
}

void ring(Area& a, float k, float thick, Hue h, int alpha = 255) {
    Mask m(a.c.width(), a.c.height());
    m.ellipse(a.cx, a.cy, a.rx * k, a.ry * k);
    m.ellipse(a.cx, a.cy, std::max(0.f, a.rx * k - thick), std::max(0.f, a.ry * k - thick), false);
    Canvas tmp(a.c.width(), a.c.height());
    tmp.paint(m, ramp(h), {3, true, false});
    if (alpha < 255) tmp.fade(alpha / 255.f);
    a.c.blit(tmp, 0, 0);
}

void disc(Area& a, float k, Hue h, int base = 3, int alpha = 255) {
    Mask m(a.c.width(), a.c.height());
    m.ellipse(a.cx, a.cy, a.rx * k, a.ry * k);
    Canvas tmp(a.c.width(), a.c.height());
    Shade sh; sh.base = base - 1; sh.radial = true; sh.seed = 7;
    tmp.paint(m, ramp(h), sh);
    if (alpha < 255) tmp.fade(alpha / 255.f);
    a.c.blit(tmp, 0, 0);
}

void rays(Area& a, int n, float k0, float k1, float width, Hue h, float rot, int level = 4) {
    Mask m(a.c.width(), a.c.height());
    for (int i = 0; i < n; ++i) {
        float ang = rot + i * 2 * kPi / n;
        m.line(a.cx + std::cos(ang) * a.rx * k0, a.cy + std::sin(ang) * a.ry * k0, a.cx + std::cos(ang) * a.rx * k1,
               a.cy + std::sin(ang) * a.ry * k1, width);
    }
    a.c.fill(m, ramp(h)[level]);
}

void sparkles(Area& a, int n, Hue h, std::uint32_t seed, float spread = 1.f) {
    Dice d(seed);
    for (int i = 0; i < n; ++i) {
        float ang = d.unit() * 2 * kPi, r = std::sqrt(d.unit()) * spread;
        int x = static_cast<int>(a.cx + std::cos(ang) * a.rx * r), y = static_cast<int>(a.cy + std::sin(ang) * a.ry * r);
        Rgba col = ramp(h)[4];
        a.c.set(x, y, col);
        if (i % 3 == 0) { a.c.blend(x - 1, y, withAlpha(col, 160)); a.c.blend(x + 1, y, withAlpha(col, 160)); a.c.blend(x, y - 1, withAlpha(col, 160)); a.c.blend(x, y + 1, withAlpha(col, 160)); }
    }
}

void puffs(Area& a, int n, float k, Hue h, std::uint32_t seed, int alpha = 255) {
    Dice d(seed);
    Mask m(a.c.width(), a.c.height());
    for (int i = 0; i < n; ++i) {
        float ang = i * 2 * kPi / n + d.unit() * 0.5f;
        float px = a.cx + std::cos(ang) * a.rx * k * 0.6f, py = a.cy + std::sin(ang) * a.ry * k * 0.6f;
        m.ellipse(px, py, a.rx * k * 0.38f, a.ry * k * 0.38f);
    }
    m.ellipse(a.cx, a.cy, a.rx * k * 0.5f, a.ry * k * 0.5f);
    Canvas tmp(a.c.width(), a.c.height());
    Shade sh; sh.base = 2; sh.radial = true; sh.seed = seed; sh.grain = 0.15f;
    tmp.paint(m, ramp(h), sh);
    if (alpha < 255) tmp.fade(alpha / 255.f);
    a.c.blit(tmp, 0, 0);
}

void burst(Area& a, float t, Hue outer, Hue inner, std::uint32_t seed) {
    // Flash, then a ring that widens and thins while the core fades.
    float k = 0.35f + 0.65f * t;
    if (t < 0.7f) disc(a, k * 0.75f, outer, 3, static_cast<int>(255 * (1 - t * 0.6f)));
    if (t < 0.5f) disc(a, k * 0.45f, inner, 4);
    ring(a, k, std::max(1.5f, a.rx * 0.25f * (1 - t)), outer, static_cast<int>(255 * (1 - t * 0.5f)));
    rays(a, 8, k * 0.5f, k, 1.6f, inner, seed * 0.1f + t, 4);
    sparkles(a, 10 + static_cast<int>(t * 10), inner, seed + static_cast<std::uint32_t>(t * 100), k);
}

void slashes(Area& a, float t, Hue h, int count, bool cross) {
    Mask m(a.c.width(), a.c.height());
    for (int i = 0; i < count; ++i) {
        float s = (i - (count - 1) / 2.f) * a.rx * 0.35f;
        float len = 0.3f + 0.7f * std::min(1.f, t * 1.6f);
        float fade = t > 0.7f ? (1 - t) / 0.3f : 1.f;
        float x0 = a.cx - a.rx * len + s, y0 = a.cy - a.ry * len, x1 = a.cx + a.rx * len + s, y1 = a.cy + a.ry * len;
        m.line(x0, y0, x1, y1, std::max(1.f, 3.f * fade));
        if (cross) m.line(x1, y0, x0, y1, std::max(1.f, 3.f * fade));
    }
    a.c.fill(m, ramp(h)[4]);
    Mask core(a.c.width(), a.c.height());
    core.ellipse(a.cx, a.cy, 2, 2);
    if (t < 0.5f) a.c.fill(core, ramp(Hue::White)[4]);
}

void bolt(Area& a, float t, std::uint32_t seed) {
    Dice d(seed + static_cast<std::uint32_t>(t * 50));
    float x = a.x0, y = a.cy;
    Mask m(a.c.width(), a.c.height()), glow(a.c.width(), a.c.height());
    while (x < a.x0 + a.w - 2) {
        float nx = x + 6 + d.unit() * 8, ny = a.cy + (d.unit() - 0.5f) * a.h * 0.7f;
        m.line(x, y, nx, ny, 2.f);
        glow.line(x, y, nx, ny, 6.f);
        if (d.chance(0.3f)) { float bx = nx + 6, by = ny + (d.unit() - 0.5f) * a.h * 0.5f; m.line(nx, ny, bx, by, 1.f); }
        x = nx; y = ny;
    }
    a.c.fill(glow, withAlpha(ramp(Hue::Sky)[4], 110));
    a.c.fill(m, ramp(Hue::Yellow)[4]);
}

void flame(Area& a, float t, float scale, std::uint32_t seed) {
    // Tongues rising from the base, shifting each frame.
    for (int layer = 0; layer < 3; ++layer) {
        Hue h = layer == 0 ? Hue::Fire : (layer == 1 ? Hue::Orange : Hue::Yellow);
        float k = scale * (1 - layer * 0.28f);
        Mask m(a.c.width(), a.c.height());
        float base = a.y0 + a.h - 2;
        for (int i = -2; i <= 2; ++i) {
            float sway = std::sin(t * 2 * kPi + i * 1.7f + seed) * a.w * 0.06f;
            float hgt = a.h * k * (0.55f + 0.35f * std::cos(i * 0.9f + t * 5.f));
            float x = a.cx + i * a.w * 0.11f * k;
            m.polygon({{x - a.w * 0.12f * k, base}, {x + sway, base - hgt}, {x + a.w * 0.12f * k, base}});
        }
        m.ellipse(a.cx, base - a.h * 0.12f * k, a.w * 0.3f * k, a.h * 0.14f * k);
        a.c.paint(m, ramp(h), {layer == 2 ? 4 : 3, true, false});
    }
}

void iceShards(Area& a, float t, int n, std::uint32_t seed, bool up) {
    Dice d(seed);
    for (int i = 0; i < n; ++i) {
        float ang = up ? (-kPi / 2 + (d.unit() - 0.5f) * 1.8f) : d.unit() * 2 * kPi;
        float r0 = 0.15f, r1 = 0.35f + 0.65f * std::min(1.f, t * 1.5f) * (0.6f + 0.4f * d.unit());
        float bx = a.cx + std::cos(ang) * a.rx * r0, by = a.cy + std::sin(ang) * a.ry * r0 + (up ? a.ry * 0.6f : 0);
        float tx = a.cx + std::cos(ang) * a.rx * r1, ty = a.cy + std::sin(ang) * a.ry * r1 + (up ? a.ry * 0.5f : 0);
        float nx = -std::sin(ang) * 2.f, ny = std::cos(ang) * 2.f;
        Mask m(a.c.width(), a.c.height());
        m.polygon({{bx - nx, by - ny}, {tx, ty}, {bx + nx, by + ny}});
        a.c.paint(m, ramp(Hue::Ice), {3, true, false});
    }
}

void grassTuft(Area& a, int step) {
    Canvas& c = a.c;
    float base = a.y0 + a.h;
    int blades = 9;
    for (int i = 0; i < blades; ++i) {
        float x = a.x0 + 2 + i * (a.w - 4) / (blades - 1);
        float hgt = a.h * (0.5f + 0.35f * std::sin(i * 1.9f));
        float sway = step == 2 ? 2.f : (step == 3 ? -2.f : 0.f);
        if (step >= 4) hgt *= 0.3f;
        Mask m(c.width(), c.height());
        m.polygon({{x - 2, base}, {x + sway + (i % 2 ? 1.5f : -1.5f), base - hgt}, {x + 2, base}});
        c.paint(m, ramp(i % 3 ? Hue::Grass : Hue::Leaf), {2 + (i % 2), true, false});
    }
}

void faerie(Area& a, float t) {
    Canvas& c = a.c;
    float flap = std::sin(t * 2 * kPi * 2);
    Mask w(c.width(), c.height());
    w.ellipse(a.cx - a.rx * 0.5f, a.cy - a.ry * 0.25f, a.rx * 0.45f, a.ry * (0.35f + 0.15f * flap));
    w.ellipse(a.cx + a.rx * 0.5f, a.cy - a.ry * 0.25f, a.rx * 0.45f, a.ry * (0.35f + 0.15f * flap));
    Canvas tmp(c.width(), c.height());
    tmp.paint(w, ramp(Hue::Sky), {4, true, false});
    tmp.fade(0.75f);
    c.blit(tmp, 0, 0);
    Mask glow(c.width(), c.height());
    glow.ellipse(a.cx, a.cy + 1, a.rx * 0.45f, a.ry * 0.45f);
    c.fill(glow, withAlpha(ramp(Hue::Violet)[4], 160));
    Mask b(c.width(), c.height());
    b.ellipse(a.cx, a.cy - a.ry * 0.15f, 1.8f, 1.8f).ellipse(a.cx, a.cy + a.ry * 0.3f, 1.3f, 2.5f);
    c.paint(b, ramp(Hue::Pink), {3, true, false});
    sparkles(a, 3, Hue::Holy, static_cast<std::uint32_t>(t * 10) + 3, 1.f);
}

}  // namespace

void paintEffectFrame(Canvas& c, const FrameJob& job) {
    const std::string& n = job.sheet;
    const std::string& g = job.role->group;
    Area a = areaOf(c, job.box);
    float t = job.t();
    std::uint32_t seed = seedOf(n);
    int step = job.role->step;
    if (n == "grass") { grassTuft(a, step); if (step == 5) { c.clear(); Area s = areaOf(c, job.box); puffs(s, 3, 0.8f, Hue::Grass, 4); } c.outline(); return; }
    if (n == "campfire") {
        Mask logs(c.width(), c.height());
        float by = a.y0 + a.h - 4;
        logs.line(a.cx - a.rx * 0.8f, by + 2, a.cx + a.rx * 0.8f, by - 2, 5.f).line(a.cx - a.rx * 0.8f, by - 2, a.cx + a.rx * 0.8f, by + 2, 5.f);
        c.paint(logs, ramp(Hue::DarkWood), {2, true, false, 0.2f, 3});
        Area fl = a; fl.h -= 4;
        flame(fl, t, 0.95f, seed);
        c.outline();
        return;
    }
    if (n == "fx_faerie") { faerie(a, t); return; }
    if (n == "fx_hit") { rays(a, 8, 0.1f, 0.6f + 0.4f * t, 2.5f - t, Hue::Yellow, t, 4); disc(a, 0.35f * (1 - t) + 0.1f, Hue::White, 4); c.outline(hex(0x6a3a10), 0.2f); return; }
    if (n == "fx_slash") { Mask m(c.width(), c.height()); m.line(a.cx, a.y0 + 1, a.cx, a.y0 + a.h - 1, a.w * 0.8f); c.fill(m, ramp(Hue::White)[4]); return; }
    if (n == "fx_splash") { puffs(a, 6, 0.5f + 0.5f * t, Hue::White, seed, static_cast<int>(255 * (1 - 0.6f * t))); return; }
    if (n == "fx_gsplode" || (n == "splode" && g == "green burst")) {
        puffs(a, 7, 0.5f + 0.5f * t, Hue::Slime, seed + step, static_cast<int>(255 * (1 - 0.5f * t)));
        sparkles(a, 8, Hue::Poison, seed + step, 1.f);
        c.outline(hex(0x143a10), 0.2f);
        return;
    }
    if (n == "skill_wave") {
        // Blast Wave: a ring of fire rolling outward, hollow behind its front.
        float k = 0.3f + 0.7f * t;
        Dice d(seed + step);
        for (int i = 0; i < 18; ++i) {
            float ang = i * 2 * kPi / 18 + d.unit() * 0.2f;
            Area p = a; p.cx = a.cx + std::cos(ang) * a.rx * k * 0.85f; p.cy = a.cy + std::sin(ang) * a.ry * k * 0.85f;
            p.rx = p.ry = a.rx * (0.16f - 0.06f * t);
            disc(p, 1.f, i % 3 ? Hue::Fire : Hue::Orange, 3, static_cast<int>(255 * (1 - 0.5f * t)));
        }
        ring(a, k, 2.f, Hue::Yellow, static_cast<int>(255 * (1 - 0.4f * t)));
        sparkles(a, 16, Hue::Yellow, seed + step, k);
        return;
    }
    if (n == "splode" || n == "fx_splode" || (n == "skill_fball" && g == "explosion") || n == "skill_blast2") {
        Area whole = areaOf(c, Box{8, 8, c.width() - 16, c.height() - 16});
        if (job.role->whole) { a.cx = whole.cx; a.cy = whole.cy; a.rx = whole.rx; a.ry = whole.ry; a.x0 = whole.x0; a.y0 = whole.y0; a.w = whole.w; a.h = whole.h; }
        puffs(a, 8, 0.45f + 0.55f * t, t < 0.5f ? Hue::Orange : Hue::Fire, seed + step, static_cast<int>(255 * (1 - 0.45f * t)));
        if (t < 0.6f) disc(a, 0.3f * (1 - t), Hue::Yellow, 4);
        if (n == "skill_wave") ring(a, 0.4f + 0.6f * t, a.rx * 0.12f, Hue::Fire);
        sparkles(a, 12, Hue::Yellow, seed + step, 1.f);
        c.outline(hex(0x5a1a08), 0.2f);
        return;
    }
    if (n == "skill_fball") {  // flight: a fireball with its tail trailing up (drawn flying down)
        Mask tail(c.width(), c.height());
        tail.polygon({{a.cx - a.rx * 0.6f, a.cy}, {a.cx + (step - 2) * 1.f, a.y0}, {a.cx + a.rx * 0.6f, a.cy}});
        c.paint(tail, ramp(Hue::Orange), {3, false, false});
        Area core = a; core.cy += a.ry * 0.3f; core.rx *= 0.7f; core.ry *= 0.6f;
        disc(core, 1.f, Hue::Fire, 3); disc(core, 0.55f, Hue::Yellow, 4);
        c.outline(hex(0x5a1a08), 0.2f);
        return;
    }
    if (n == "skill_lightning") { bolt(a, t, seed); return; }
    if (n == "skill_icelance" || n == "fx_icespike") {
        if (n == "skill_icelance") {
            Mask m(c.width(), c.height());
            m.polygon({{a.cx - a.rx * 0.7f, a.y0}, {a.cx + a.rx * 0.7f, a.y0}, {a.cx + a.rx * 0.5f, a.y0 + a.h * 0.7f}, {a.cx, a.y0 + a.h}, {a.cx - a.rx * 0.5f, a.y0 + a.h * 0.7f}});
            c.paint(m, ramp(Hue::Ice), {3, true, true});
            sparkles(a, 3, Hue::White, seed + step, 1.f);
        } else {
            iceShards(a, t, 6, seed + step, false);
        }
        c.outline(hex(0x1a3050), 0.3f);
        return;
    }
    if (n == "fx_permafrost" || n == "skill_nova") {
        iceShards(a, t, 12, seed, n == "fx_permafrost");
        ring(a, 0.4f + 0.6f * t, a.rx * 0.1f + 1, Hue::Ice, static_cast<int>(255 * (1 - 0.6f * t)));
        sparkles(a, 14, Hue::White, seed + step, 1.f);
        c.outline(hex(0x1a3050), 0.3f);
        return;
    }
    if (n == "skill_holy") {
        Mask m(c.width(), c.height());
        m.ellipse(a.cx, a.cy, a.rx, a.ry * (0.6f + 0.4f * std::sin(t * kPi)));
        Canvas tmp(c.width(), c.height());
        tmp.paint(m, ramp(Hue::Holy), {4, false, true});
        tmp.fade(0.85f);
        c.blit(tmp, 0, 0);
        Mask core(c.width(), c.height());
        core.ellipse(a.cx, a.cy, a.rx * 0.8f, a.ry * 0.25f);
        c.fill(core, ramp(Hue::White)[4]);
        return;
    }
    if (n == "skill_heal" || n == "skill_greaterheal") {
        // Rising motes and crosses of light.
        disc(a, 0.5f + 0.4f * t, Hue::Leaf, 3, static_cast<int>(120 * (1 - t) + 40));
        ring(a, 0.6f + 0.3f * t, 1.5f, Hue::Leaf, 200);
        Dice d(seed + step);
        for (int i = 0; i < 14; ++i) {
            int x = static_cast<int>(a.x0 + d.unit() * a.w), y = static_cast<int>(a.y0 + a.h * (1 - std::fmod(d.unit() + t, 1.f)));
            Rgba col = ramp(i % 2 ? Hue::Leaf : Hue::Holy)[4];
            c.set(x, y, col); c.set(x - 1, y, col); c.set(x + 1, y, col); c.set(x, y - 1, col); c.set(x, y + 1, col);
        }
        return;
    }
    if (n == "skill_cross" || n == "skill_evis") { slashes(a, t, n == "skill_evis" ? Hue::Red : Hue::White, n == "skill_evis" ? 3 : 1, n == "skill_cross"); return; }
    if (n == "skill_thrust") {
        Mask m(c.width(), c.height());
        m.polygon({{a.cx - a.rx * 0.9f, a.y0}, {a.cx + a.rx * 0.9f, a.y0}, {a.cx, a.y0 + a.h}});
        Canvas tmp(c.width(), c.height());
        tmp.paint(m, ramp(Hue::Yellow), {4, false, true});
        tmp.fade(0.8f - 0.2f * t);
        c.blit(tmp, 0, 0);
        return;
    }
    if (n == "skill_wail" || n == "skill_slow") {
        // Arcs travelling up the cell (drawn facing up).
        Hue h = n == "skill_slow" ? Hue::Violet : Hue::Silver;
        for (int k = 0; k < 3; ++k) {
            float kk = std::fmod(0.3f + k * 0.3f + t * 0.3f, 1.f);
            Mask m(c.width(), c.height());
            float cy = a.y0 + a.h * (1 - kk);
            m.ellipse(a.cx, cy + a.ry, a.rx * (0.4f + 0.6f * kk), a.ry * 0.9f);
            m.ellipse(a.cx, cy + a.ry + 3, a.rx * (0.4f + 0.6f * kk) - 2, a.ry * 0.9f, false);
            m.rect(0, static_cast<int>(cy + 3), c.width(), c.height(), false);
            c.paint(m, ramp(h), {3, true, false});
        }
        if (n == "skill_slow") { disc(a, 0.3f, Hue::Violet, 3, 160); sparkles(a, 10, Hue::Violet, seed + step, 0.8f); }
        c.outline(hex(0x201830), 0.3f);
        return;
    }
    if (n == "skill_ww") {
        for (int k = 0; k < 3; ++k) {
            Mask m(c.width(), c.height());
            float r = 0.55f + k * 0.2f;
            for (float ang = t * 2 + k; ang < t * 2 + k + 2.2f; ang += 0.02f)
                m.ellipse(a.cx + std::cos(ang) * a.rx * r, a.cy + std::sin(ang) * a.ry * r, 2.2f, 2.2f);
            c.fill(m, withAlpha(ramp(Hue::White)[4], 200 - k * 40));
        }
        return;
    }
    if (n == "skill_leap" || n == "skill_smash") {
        puffs(a, 7, 0.5f + 0.5f * t, Hue::Sand, seed + step, static_cast<int>(255 * (1 - 0.5f * t)));
        Dice d(seed);
        for (int i = 0; i < 6; ++i) {
            Mask r(c.width(), c.height());
            float ang = d.unit() * 2 * kPi;
            r.ellipse(a.cx + std::cos(ang) * a.rx * t, a.cy + std::sin(ang) * a.ry * t, 2.f, 2.f);
            c.paint(r, ramp(Hue::Stone), {2, true, false});
        }
        if (n == "skill_smash") { Mask cr(c.width(), c.height()); cr.line(a.cx - a.rx * 0.6f, a.cy, a.cx + a.rx * 0.6f, a.cy + 2, 1.2f); c.fill(cr, ramp(Hue::DarkStone)[0]); }
        c.outline(hex(0x3a2a1a), 0.2f);
        return;
    }
    if (n == "skill_rage") { Area f = a; flame(f, t, 0.8f + 0.2f * std::sin(t * kPi), seed); Canvas tmp = c; c.clear(); tmp.fade(0.85f); c.blit(tmp, 0, 0); ring(a, 0.5f + 0.4f * t, 2.f, Hue::Blood); return; }
    if (n == "skill_fc") { ring(a, 0.95f, 2.5f, Hue::Fire); ring(a, 0.7f, 1.f, Hue::Orange); rays(a, 6, 0.72f, 0.93f, 1.5f, Hue::Yellow, t * 2, 4); return; }
    if (n == "skill_bs") { ring(a, 0.5f + 0.5f * t, 3.f, Hue::Yellow); ring(a, 0.3f + 0.5f * t, 1.5f, Hue::Orange, 200); rays(a, 10, 0.85f, 1.f, 1.5f, Hue::Yellow, 0.3f, 4); return; }
    if (n == "break") {
        // The faerie's bottle cracks, bursts into shards, and she rises out of it.
        if (t < 0.3f) {
            Mask glass(c.width(), c.height());
            glass.ellipse(a.cx, a.cy + a.ry * 0.25f, a.rx * 0.45f, a.ry * 0.5f);
            glass.rect(static_cast<int>(a.cx - a.rx * 0.12f), static_cast<int>(a.cy - a.ry * 0.55f), static_cast<int>(a.rx * 0.24f) + 1, static_cast<int>(a.ry * 0.5f));
            Canvas tmp(c.width(), c.height());
            tmp.paint(glass, ramp(Hue::Ice), {3, true, true});
            tmp.fade(0.8f);
            c.blit(tmp, 0, 0);
            Mask cork(c.width(), c.height());
            cork.rect(static_cast<int>(a.cx - a.rx * 0.14f), static_cast<int>(a.cy - a.ry * 0.7f), static_cast<int>(a.rx * 0.28f) + 1, 3);
            c.paint(cork, ramp(Hue::Wood));
            Area in = a; in.cy += a.ry * 0.25f; in.rx *= 0.35f; in.ry *= 0.35f;
            faerie(in, t);
            if (step == 2) { Mask cr(c.width(), c.height()); cr.line(a.cx - 3, a.cy, a.cx + 2, a.cy + a.ry * 0.4f, 1.f).line(a.cx + 2, a.cy + a.ry * 0.4f, a.cx + 6, a.cy + a.ry * 0.3f, 1.f); c.fill(cr, ramp(Hue::White)[4]); }
            c.outline(hex(0x1a3050), 0.3f);
            return;
        }
        Dice d(seed + step);
        for (int i = 0; i < 10; ++i) {
            float ang = d.unit() * 2 * kPi, r = (0.2f + 0.8f * t) * (0.5f + 0.5f * d.unit());
            float x = a.cx + std::cos(ang) * a.rx * r, y = a.cy + std::sin(ang) * a.ry * r;
            Mask m(c.width(), c.height());
            m.polygon({{x, y - 2.5f}, {x + 2, y + 1}, {x - 1.5f, y + 2}});
            c.paint(m, ramp(Hue::Ice), {4, true, false});
        }
        c.outline(hex(0x1a3050), 0.3f);
        Area up = a; up.cy -= a.ry * (t - 0.3f) * 0.8f; up.rx *= 0.4f; up.ry *= 0.4f;
        faerie(up, t);
        sparkles(a, 8, Hue::Holy, seed + step, 1.f);
        return;
    }
    // Everything else: a coloured burst named by its keywords.
    Hue outer = has(n, "corp") ? Hue::Poison : has(n, "feedback") ? Hue::Violet : has(n, "divine") ? Hue::Gold : Hue::Orange;
    Hue inner = has(n, "divine") ? Hue::Holy : has(n, "corp") ? Hue::Purple : Hue::White;
    burst(a, t, outer, inner, seed);
}

}  // namespace artgen
