#include "tools/artgen/HudArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tools/artgen/Noise.h"

// The HUD's own pictures, drawn for the scales the HUD shows them at (the attack and
// block buttons at 0.65, the dash button at 0.35, the skill buttons at 0.75 and 0.5,
// the logo at 0.5): big symbols with thick strokes, an ink outline and a drop shadow
// like the rest of the art, on round buttons with a lit face and a metal rim.
namespace artgen {
namespace {

Mask mk(const Canvas& c) { return Mask(c.width(), c.height()); }

// A round button: a dark rim, a metal ring, a face lit from the top-left, and a gloss.
void buttonDisc(Canvas& c, Hue face) {
    float cx = c.width() / 2.f, cy = c.height() / 2.f, r = c.width() / 2.f - 2;
    Mask rim = mk(c);
    rim.ellipse(cx, cy, r, r);
    c.paint(rim, ramp(Hue::Steel), {2, true, true});
    Mask inner = mk(c);
    inner.ellipse(cx, cy, r - 4, r - 4);
    // The face: concentric bands from a light spot up and to the left.
    const Ramp& fr = ramp(face);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            if (!inner.get(x, y)) continue;
            float d = std::hypot(x + 0.5f - (cx - r * 0.3f), y + 0.5f - (cy - r * 0.35f)) / (r * 1.35f);
            int lv = d < 0.35f ? 3 : d < 0.7f ? 2 : d < 0.95f ? 1 : 0;
            c.set(x, y, fr[lv]);
        }
    // A dark groove between ring and face, and a gloss arc on the upper left.
    Mask groove = mk(c);
    groove.ellipse(cx, cy, r - 3, r - 3).ellipse(cx, cy, r - 4, r - 4, false);
    c.fill(groove, ramp(face)[0]);
    Mask gloss = mk(c);
    gloss.ellipse(cx, cy, r - 7, r - 7).ellipse(cx + 3, cy + 4, r - 8, r - 8, false);
    gloss.rect(static_cast<int>(cx), 0, c.width(), c.height(), false);
    gloss.rect(0, static_cast<int>(cy), c.width(), c.height(), false);
    c.fill(gloss, withAlpha(ramp(face)[4], 150));
    c.outline();
}

// A symbol layer goes on a button with its outline and a shadow below-right.
void stamp(Canvas& c, const Canvas& symbol, int shadow = 3) {
    Canvas s = symbol;
    s.outline(kInk, 0.2f);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (s.at(x - shadow, y - shadow).a > 128) c.blend(x, y, withAlpha(kInk, 110));
    c.blit(s, 0, 0);
}

void bigSword(Canvas& c) {
    Canvas s(c.width(), c.height());
    float W = static_cast<float>(c.width());
    // Along the diagonal from the pommel (lower left) to the point (upper right).
    auto at = [&](float u, float v) { float k = W / 96.f; return Pt{(22 + 52 * u + v * 0.707f) * k, (74 - 52 * u + v * 0.707f) * k}; };
    Mask blade = mk(s);
    blade.polygon({at(0.3f, -5.5f), at(0.9f, -5.5f), at(1.02f, 0), at(0.9f, 5.5f), at(0.3f, 5.5f)});
    s.paint(blade, ramp(Hue::Silver), {3, true, false});
    Mask edge = mk(s);
    edge.polygon({at(0.3f, -5.5f), at(0.9f, -5.5f), at(1.02f, 0), at(0.3f, 0)});
    s.paint(edge, ramp(Hue::Silver), {4, false, false});
    Mask fuller = mk(s);
    Pt f0 = at(0.34f, 0), f1 = at(0.84f, 0);
    fuller.line(f0.x, f0.y, f1.x, f1.y, 1.6f);
    s.fill(fuller, ramp(Hue::Steel)[1]);
    Mask guard = mk(s);
    Pt g0 = at(0.3f, -15), g1 = at(0.3f, 15);
    guard.line(g0.x, g0.y, g1.x, g1.y, 7.f);
    s.paint(guard, ramp(Hue::Gold), {2, true, false});
    Mask grip = mk(s);
    Pt h0 = at(0.06f, 0), h1 = at(0.29f, 0);
    grip.line(h0.x, h0.y, h1.x, h1.y, 6.f);
    s.paint(grip, ramp(Hue::Leather), {2, true, false});
    for (float u = 0.09f; u < 0.28f; u += 0.05f) {
        Pt a = at(u, -3), b = at(u + 0.02f, 3);
        Mask w = mk(s);
        w.line(a.x, a.y, b.x, b.y, 1.2f);
        s.fill(w, ramp(Hue::DarkLeather)[1]);
    }
    Mask pommel = mk(s);
    Pt p = at(0.03f, 0);
    pommel.ellipse(p.x, p.y, 5.5f, 5.5f);
    s.paint(pommel, ramp(Hue::Gold), {3, true, false});
    stamp(c, s);
}

// A heater shield's outline: a flat top, straight sides, then curving in to the point.
std::vector<Pt> heater(float cx, float top, float bot, float hw) {
    float mid = top + (bot - top) * 0.42f;
    std::vector<Pt> pts = {{cx - hw, top}, {cx + hw, top}};
    for (int k = 0; k <= 8; ++k) {
        float t = k / 8.f;
        pts.push_back({cx + hw * std::cos(t * 1.5708f), mid + (bot - mid) * std::sin(t * 1.5708f)});
    }
    for (int k = 8; k >= 0; --k) {
        float t = k / 8.f;
        pts.push_back({cx - hw * std::cos(t * 1.5708f), mid + (bot - mid) * std::sin(t * 1.5708f)});
    }
    return pts;
}

void bigShield(Canvas& c) {
    Canvas s(c.width(), c.height());
    float cx = c.width() / 2.f, top = c.height() * 0.2f, bot = c.height() * 0.84f, hw = c.width() * 0.27f;
    Mask body = mk(s);
    body.polygon(heater(cx, top, bot, hw));
    s.paint(body, ramp(Hue::Silver), {3, true, true});
    Mask face = mk(s);
    face.polygon(heater(cx, top + 5, bot - 7, hw - 5));
    s.paint(face, ramp(Hue::Blue), {2, true, true});
    // A gold cross on the face.
    Mask cross = mk(s);
    cross.rect(static_cast<int>(cx - 3), static_cast<int>(top + 9), 6, static_cast<int>((bot - top) * 0.62f));
    cross.rect(static_cast<int>(cx - hw * 0.55f), static_cast<int>(top + (bot - top) * 0.3f), static_cast<int>(hw * 1.1f), 6);
    cross.intersect(face);
    s.paint(cross, ramp(Hue::Gold), {3, true, false});
    stamp(c, s);
}

// Two bold chevrons and speed lines: still plain at a third of the size.
void dashSymbol(Canvas& c) {
    Canvas s(c.width(), c.height());
    float k = c.width() / 96.f;
    for (int i = 0; i < 2; ++i) {
        float x = (30 + i * 22) * k;
        Mask m = mk(s);
        m.polygon({{x, 26 * k}, {x + 12 * k, 26 * k}, {x + 28 * k, 48 * k}, {x + 12 * k, 70 * k}, {x, 70 * k}, {x + 16 * k, 48 * k}});
        s.paint(m, ramp(Hue::White), {3, true, false});
    }
    for (int i = 0; i < 3; ++i) {
        Mask m = mk(s);
        float y = (36 + i * 12) * k;
        m.rect(static_cast<int>(14 * k), static_cast<int>(y), static_cast<int>((i == 1 ? 14 : 9) * k), static_cast<int>(5 * k));
        s.paint(m, ramp(Hue::White), {2, true, false});
    }
    stamp(c, s);
}

void starSymbol(Canvas& c) {
    Canvas s(c.width(), c.height());
    float cx = c.width() / 2.f, cy = c.height() / 2.f + 1, R = c.width() * 0.34f;
    std::vector<Pt> star;
    for (int k = 0; k < 10; ++k) {
        float a = -1.5708f + k * 0.6283f, r = k % 2 ? R * 0.45f : R;
        star.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    Mask m = mk(s);
    m.polygon(star);
    s.paint(m, ramp(Hue::Yellow), {3, true, true});
    Mask core = mk(s);
    core.ellipse(cx - 1, cy - 1, R * 0.22f, R * 0.22f);
    s.fill(core, ramp(Hue::Yellow)[4]);
    stamp(c, s, 2);
}

// An arrow of the d-pad, pointing up before it is turned: a broad head on a short shaft,
// lit from the top-left, inked like the sprites. The d-pad fades it itself.
void dpadArrow(Canvas& c, int dir) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    std::vector<Pt> up = {{w * 0.5f, h * 0.12f}, {w * 0.88f, h * 0.52f}, {w * 0.64f, h * 0.52f}, {w * 0.64f, h * 0.86f},
                          {w * 0.36f, h * 0.86f}, {w * 0.36f, h * 0.52f}, {w * 0.12f, h * 0.52f}};
    for (auto& p : up) {
        Pt q = p;
        if (dir == 1) q = {p.x, h - p.y};
        if (dir == 2) q = {p.y, p.x};
        if (dir == 3) q = {w - p.y, p.x};
        p = q;
    }
    Mask m = mk(c);
    m.polygon(up);
    Canvas s(c.width(), c.height());
    s.paint(m, ramp(Hue::White), {2, true, true});
    // An inner line along the arrow's edge makes a bevel.
    Mask inner = m;
    Mask shrunk = mk(c);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (m.get(x, y) && m.get(x - 3, y) && m.get(x + 3, y) && m.get(x, y - 3) && m.get(x, y + 3)) shrunk.set(x, y);
    inner.subtract(shrunk);
    s.paint(shrunk, ramp(Hue::White), {3, false, true});
    stamp(c, s, 3);
}

// ------------------------------------------------------------------ the logo

// Capitals drawn for the logo, six cells wide (M seven), eight high.
struct Glyph {
    char ch;
    int w;
    std::array<const char*, 8> rows;
};

const Glyph kGlyphs[] = {
    {'D', 6, {"XXXXX.", "XX..XX", "XX..XX", "XX..XX", "XX..XX", "XX..XX", "XX..XX", "XXXXX."}},
    {'U', 6, {"XX..XX", "XX..XX", "XX..XX", "XX..XX", "XX..XX", "XX..XX", "XX..XX", ".XXXX."}},
    {'N', 6, {"XX..XX", "XXX.XX", "XXX.XX", "XXXXXX", "XX.XXX", "XX.XXX", "XX..XX", "XX..XX"}},
    {'G', 6, {".XXXX.", "XX..XX", "XX....", "XX....", "XX.XXX", "XX..XX", "XX..XX", ".XXXXX"}},
    {'E', 6, {"XXXXXX", "XX....", "XX....", "XXXXX.", "XX....", "XX....", "XX....", "XXXXXX"}},
    {'O', 6, {".XXXX.", "XX..XX", "XX..XX", "XX..XX", "XX..XX", "XX..XX", "XX..XX", ".XXXX."}},
    {'C', 6, {".XXXX.", "XX..XX", "XX....", "XX....", "XX....", "XX....", "XX..XX", ".XXXX."}},
    {'A', 6, {".XXXX.", "XX..XX", "XX..XX", "XX..XX", "XXXXXX", "XX..XX", "XX..XX", "XX..XX"}},
    {'M', 7, {"XX...XX", "XXX.XXX", "XXXXXXX", "XX.X.XX", "XX...XX", "XX...XX", "XX...XX", "XX...XX"}},
    {'P', 6, {"XXXXX.", "XX..XX", "XX..XX", "XX..XX", "XXXXX.", "XX....", "XX....", "XX...."}},
};

const Glyph* glyph(char ch) {
    for (const Glyph& g : kGlyphs)
        if (g.ch == ch) return &g;
    return nullptr;
}

int wordCells(const char* word) {
    int n = 0;
    for (const char* p = word; *p; ++p) n += glyph(*p)->w + (p[1] ? 1 : 0);
    return n;
}

// One word, centred on cx, its top at y, each cell `s` pixels square.
void word(Mask& m, const char* text, float cx, int y, int s) {
    int x = static_cast<int>(cx - wordCells(text) * s / 2.f);
    for (const char* p = text; *p; ++p) {
        const Glyph* g = glyph(*p);
        for (int r = 0; r < 8; ++r)
            for (int k = 0; k < g->w; ++k)
                if (g->rows[static_cast<size_t>(r)][k] == 'X') m.rect(x + k * s, y + r * s, s, s);
        x += (g->w + 1) * s;
    }
}

}  // namespace

void paintLogo(Canvas& c) {
    const int s = 10;  // half the size at the splash's 0.5: five pixels a cell
    int W = c.width(), H = c.height();
    int lineGap = 16, top = (H - (16 * s + lineGap)) / 2;
    Mask letters(W, H);
    word(letters, "DUNGEON", W / 2.f, top, s);
    word(letters, "CAMP", W / 2.f, top + 8 * s + lineGap, s);
    // A sword laid across under the second word.
    Canvas sword(W, H);
    {
        float y = top + 16 * s + lineGap - 2 * s + 4.f;
        float x0 = W / 2.f - 19 * s, x1 = W / 2.f + 19 * s;
        Mask blade(W, H);
        blade.polygon({{x0 + 30, y - 5}, {x1 - 14, y - 5}, {x1, y}, {x1 - 14, y + 5}, {x0 + 30, y + 5}});
        sword.paint(blade, ramp(Hue::Silver), {3, true, true});
        Mask guard(W, H);
        guard.rect(static_cast<int>(x0 + 26), static_cast<int>(y - 14), 7, 28);
        sword.paint(guard, ramp(Hue::Gold), {2, true, false});
        Mask grip(W, H);
        grip.rect(static_cast<int>(x0 + 6), static_cast<int>(y - 4), 20, 8);
        sword.paint(grip, ramp(Hue::Leather), {2, true, false});
        Mask pommel(W, H);
        pommel.ellipse(x0 + 5, y, 6, 6);
        sword.paint(pommel, ramp(Hue::Gold), {3, true, false});
        sword.outline(kInk, 0.2f);
    }
    // Letters: gold, lit along the top of every stroke, shaded along the bottom.
    Canvas text(W, H);
    const Ramp& g = ramp(Hue::Gold);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!letters.get(x, y)) continue;
            Rgba col = g[2];
            if (!letters.get(x, y - 3)) col = ramp(Hue::Holy)[4];
            else if (!letters.get(x, y - 6)) col = g[3];
            else if (!letters.get(x, y + 3)) col = g[0];
            else if (!letters.get(x, y + 6)) col = g[1];
            if (!letters.get(x - 2, y) && letters.get(x, y - 3)) col = mix(col, g[4], 0.5f);
            text.set(x, y, col);
        }
    text.outline(hex(0x3a2010), 0.1f);
    text.outline();
    // A soft shadow under everything, then the sword, then the letters over it.
    Canvas all(W, H);
    all.blit(sword, 0, 0);
    all.blit(text, 0, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (all.at(x - 4, y - 6).a > 128) c.blend(x, y, withAlpha(hex(0x0c0814), 150));
    c.blit(all, 0, 0);
}

void paintHud(Canvas& c, const std::string& name) {
    if (name == "icon_attack") { buttonDisc(c, Hue::Red); bigSword(c); }
    else if (name == "icon_shield") { buttonDisc(c, Hue::Navy); bigShield(c); }
    else if (name == "icon_dash") { buttonDisc(c, Hue::Green); dashSymbol(c); }
    else if (name == "icon_skill") { buttonDisc(c, Hue::Violet); starSymbol(c); }
    else if (name == "dpadup") dpadArrow(c, 0);
    else if (name == "dpaddown") dpadArrow(c, 1);
    else if (name == "dpadleft") dpadArrow(c, 2);
    else if (name == "dpadright") dpadArrow(c, 3);
    else if (name == "om2") paintLogo(c);
}

bool isHudImage(const std::string& name) {
    for (const char* n : {"icon_attack", "icon_shield", "icon_dash", "icon_skill", "dpadup", "dpaddown", "dpadleft", "dpadright", "om2"})
        if (name == n) return true;
    return false;
}

}  // namespace artgen
