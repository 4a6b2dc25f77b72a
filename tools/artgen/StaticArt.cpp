/*
 * Paints still pictures in code and works out which ones are needed. staticImages gathers paths
 * and sizes from a fixed table, the game's armor icon rows and the item database. drawStatic then
 * makes a canvas of the listed size and hands it to paintStatic, which picks a painter by folder
 * first and by bare file name after that. The small painters share one pattern: build a Mask,
 * paint it with a colour ramp, lay further parts on top and outline last. Many of them use fixed
 * pixel coordinates, so a listed size and its painter have to agree.
 */
#include "tools/artgen/StaticArt.h"

#include <cmath>
#include <fstream>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/anim/LookLists.h"
#include "game/data/SheetDescriptor.h"
#include "tools/artgen/CampFolk.h"
#include "tools/artgen/CreaturePainters.h"
#include "tools/artgen/EquipmentPainter.h"
#include "tools/artgen/HeroPainter.h"
#include "tools/artgen/HudArt.h"
#include "tools/artgen/Noise.h"
#include "tools/artgen/PixelFont.h"
#include "tools/artgen/RaceBackdrops.h"
#include "tools/artgen/StaticImageList.h"

namespace artgen {
namespace {

// Matches anywhere in the string, not only at the start, so a broad test placed early in an
// if-chain can catch names meant for a later one.
bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// File name without folder or last extension: "GFX/Items/item_ruby.png" gives "item_ruby". With no
// slash the whole string is used, and with no dot rfind returns npos, so substr keeps the full
// name.
std::string stem(const std::string& path) {
    auto slash = path.rfind('/');
    std::string f = path.substr(slash == std::string::npos ? 0 : slash + 1);
    return f.substr(0, f.rfind('.'));
}

// The armor sheet an icon shows, from the game's own icon table (a few icons
// kept older names than their looks).
std::string armorOfIcon(const std::string& iconStem) {
    // Rows are matched by the stem of their base path, not by their name. A matching row without a
    // known look does not end the search; the loop simply goes on to the next row.
    for (const auto& row : game::armorIconRows())
        if (stem(row.base) == iconStem)
            if (auto base = game::lookBase(game::LookFamily::Armor, row.name)) return *base;
    // No row led to a look, so the icon's own stem is taken as the armor sheet name.
    return iconStem;
}

// An empty mask as large as the canvas, so mask coordinates and canvas coordinates are the same.
Mask mk(const Canvas& c) { return Mask(c.width(), c.height()); }

// Shape 0 is a round bottle, 1 a straight jar, and any other value a triangular one. All measures
// are fractions of the canvas, so the flask scales with it.
void flask(Canvas& c, Hue liquid, int shape) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    Mask glass = mk(c);
    if (shape == 0) glass.ellipse(w / 2, h * 0.62f, w * 0.3f, h * 0.3f);
    else if (shape == 1) glass.rect(static_cast<int>(w * 0.28f), static_cast<int>(h * 0.35f), static_cast<int>(w * 0.44f), static_cast<int>(h * 0.55f));
    else glass.polygon({{w * 0.5f, h * 0.3f}, {w * 0.82f, h * 0.9f}, {w * 0.18f, h * 0.9f}});
    // The neck joins the body mask before painting, so the glass is shaded as one piece. On a
    // canvas 32 high it takes rows 5 to 10, and the straight jar's body starts at row 11.
    glass.rect(static_cast<int>(w * 0.4f), static_cast<int>(h * 0.16f), static_cast<int>(w * 0.2f), static_cast<int>(h * 0.2f));
    c.paint(glass, ramp(Hue::Ice), {4, true, false});
    // The liquid is a copy of the glass with its upper half cleared, so it follows any bottle
    // shape exactly. At height 32, rows 0 to 15 are cleared and the liquid begins at row 16.
    Mask liq = glass;
    liq.rect(0, 0, c.width(), static_cast<int>(h * 0.5f), false);
    c.paint(liq, ramp(liquid), {2, true, true});
    // Truncation still leaves the cork resting on the neck: at height 32 it fills rows 2 to 4 and
    // the neck starts at row 5.
    Mask cork = mk(c);
    cork.rect(static_cast<int>(w * 0.38f), static_cast<int>(h * 0.08f), static_cast<int>(w * 0.24f), static_cast<int>(h * 0.1f));
    c.paint(cork, ramp(Hue::Wood), {2, true, false});
    c.set(static_cast<int>(w * 0.36f), static_cast<int>(h * 0.6f), ramp(Hue::White)[4]);
    c.outline();
}

// k scales the stone about the middle: at 32 pixels wide and k = 0.8 it spans 16 - 10.24 to 16 +
// 10.24. The widest line stays at 0.38 of the height whatever k is, so k should stay above 0.375,
// or the top edge drops below that line.
void gem(Canvas& c, Hue h, float k = 0.8f) {
    float w = static_cast<float>(c.width()), hh = static_cast<float>(c.height());
    Mask m = mk(c);
    m.polygon({{w * 0.5f - w * k * 0.4f, hh * 0.38f}, {w * 0.5f - w * k * 0.2f, hh * 0.5f - hh * k * 0.32f}, {w * 0.5f + w * k * 0.2f, hh * 0.5f - hh * k * 0.32f},
               {w * 0.5f + w * k * 0.4f, hh * 0.38f}, {w * 0.5f, hh * 0.5f + hh * k * 0.4f}});
    c.paint(m, ramp(h), {2, true, true});
    // The lower facet, a triangle hanging from the widest line. It goes over the painted body, so
    // it has to come second.
    Mask f = mk(c);
    f.polygon({{w * 0.5f - w * k * 0.2f, hh * 0.38f}, {w * 0.5f + w * k * 0.2f, hh * 0.38f}, {w * 0.5f, hh * 0.5f + hh * k * 0.3f}});
    c.paint(f, ramp(h), {3, false, false});
    c.set(static_cast<int>(w * 0.4f), static_cast<int>(hh * 0.3f), ramp(Hue::White)[4]);
    c.outline();
}

// Draws no outline itself. Callers outline once after their last coin, which lets a pile of
// overlapping coins be outlined as a whole.
void coin(Canvas& c, float cx, float cy, float r) {
    Mask m = mk(c);
    m.ellipse(cx, cy, r, r * 0.9f);
    c.paint(m, ramp(Hue::Gold), {2, true, true});
    Mask in = mk(c);
    in.ellipse(cx, cy, r * 0.55f, r * 0.5f);
    c.paint(in, ramp(Hue::Gold), {3, false, false});
}

// Parts are laid from back to front: body, then lid or opening, then metal bands, then the lock.
// Changing the order would hide the bands or the lock.
void chest(Canvas& c, bool rare, bool open) {
    Hue wood = rare ? Hue::Purple : Hue::Wood, band = rare ? Hue::Gold : Hue::Iron;
    int W = c.width(), H = c.height();
    Mask body = mk(c);
    // On a 32 by 32 canvas the body covers columns 3 to 28 and rows 15 to 27.
    body.rect(3, H / 2 - 1, W - 6, H / 2 - 3);
    c.paint(body, ramp(wood), {2, true, true, 0.1f, 3});
    if (open) {
        // The dark opening covers the top four rows of the body. The bands painted later take the
        // first two of them, so two dark rows remain visible.
        Mask inside = mk(c); inside.rect(5, H / 2 - 1, W - 10, 4);
        c.fill(inside, ramp(Hue::Shadow)[0]);
        Mask lid = mk(c); lid.rect(3, 3, W - 6, H / 2 - 6);
        c.paint(lid, ramp(wood), {1, true, true});
        // A glint of gold, for the plain chest only. At height 32 it sits on rows 14 and 15, and
        // the band then covers row 15, leaving one bright row above the rim.
        if (!rare) c.fillRect(8, H / 2 - 2, 4, 2, ramp(Hue::Gold)[4]);
    } else {
        // The closed lid is an ellipse with everything from the middle row down cut away, which
        // leaves a dome standing on the body.
        Mask lid = mk(c); lid.ellipse(W / 2.f, H / 2.f, W / 2.f - 3, H * 0.32f); lid.rect(0, H / 2, W, H, false);
        c.paint(lid, ramp(wood), {2, true, true});
    }
    // One mask holds the horizontal strip and both upright straps, so they are shaded together.
    // The strip hides the seam between lid and body; the straps run down the body only.
    Mask b = mk(c);
    b.rect(3, H / 2 - 1, W - 6, 2).rect(7, H / 2 - 1, 3, H / 2 - 3).rect(W - 10, H / 2 - 1, 3, H / 2 - 3);
    c.paint(b, ramp(band), {2, true, false});
    if (!open) { Mask lock = mk(c); lock.rect(W / 2 - 2, H / 2 - 1, 4, 5); c.paint(lock, ramp(rare ? Hue::Red : Hue::Gold), {3, true, false}); }
    c.outline();
}

void marker(Canvas& c, Hue h, const char* letter) {
    Mask m = mk(c);
    m.rect(2, 2, c.width() - 4, c.height() - 4);
    // The panel is painted on a scratch canvas so that the fade touches it alone. The letter is
    // added afterwards and keeps its full strength.
    Canvas tmp(c.width(), c.height());
    tmp.paint(m, ramp(h), {2, true, false});
    tmp.fade(0.7f);
    c.blit(tmp, 0, 0);
    // The letter is drawn small and enlarged three times, making the 8 by 8 scratch canvas 24 by
    // 24. Its corner lands 6 pixels left of the centre and 7 above it.
    Canvas t(8, 8);
    drawText(t, 0, 0, letter, ramp(Hue::White)[4]);
    c.blitScaled(t, c.width() / 2 - 6, c.height() / 2 - 7, 3);
    c.outline();
}

// Shows the hero wearing the given armor, in the default pose and at original size. Nothing is
// scaled, so a figure taller than h - 1 loses its top rows.
Canvas heroIcon(const std::string& armorBase, int w, int h) {
    Canvas cell(96, 96);
    HeroPose hp;
    paintHero(cell, armorLook(armorBase), hp);
    Canvas out(w, h);
    Box b = cell.opaqueBounds();
    // Centres the visible figure and leaves one free row under it. If the bounds are x 30, width
    // 36 and bottom edge 90, a 32 by 32 icon gets the offset 16 - 48 = -32 across and 31 - 90 =
    // -59 down, which puts the last row, 89, at row 30.
    out.blit(cell, w / 2 - (b.x + b.w / 2), h - 1 - (b.y + b.h));
    return out;
}

// Clear inside clearR, darkest from fadeR outwards. fadeR must be larger than clearR, because
// their difference is the divisor below.
void vignette(Canvas& c, float clearR, float fadeR) {
    float cx = c.width() / 2.f, cy = c.height() / 2.f;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // Measured from pixel centres, with height stretched by 1.1, so the clear area is a
            // little wider than it is tall.
            float d = std::hypot(x + 0.5f - cx, (y + 0.5f - cy) * 1.1f);
            float a = std::clamp((d - clearR) / (fadeR - clearR), 0.f, 1.f);
            // Stepped bands keep the pixel look at the edge of sight.
            a = std::floor(a * 6) / 6;
            // With radii 95 and 230, a distance of 180 gives 0.63, which is floored to 3/6 and so
            // to alpha 125. The darkest band stops at 250, just short of opaque.
            c.set(x, y, withAlpha(hex(0x0c0814), static_cast<int>(a * 250)));
        }
}

// Exact names come first, then the name families, and last a gem coloured by keyword, so an
// unknown item still gets a picture. The fish test looks for short pieces such as "fin" or "tail"
// anywhere in an item_ name, so a new item that contains one by chance needs its own branch above
// it. Most shapes assume a 32 by 32 canvas.
void itemIcon(Canvas& c, const std::string& s) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    if (s == "item_potion") flask(c, Hue::Red, 0);
    else if (s == "item_potion2") flask(c, Hue::Pink, 0);
    else if (s == "item_potion3") flask(c, Hue::Poison, 2);
    else if (s == "item_antidote") flask(c, Hue::Green, 1);
    else if (s == "item_speedpotion") flask(c, Hue::Orange, 2);
    else if (s == "item_eyedrops") flask(c, Hue::Sky, 1);
    else if (s == "item_honey") { Mask m = mk(c); m.rect(7, 11, 18, 17); c.paint(m, ramp(Hue::Yellow), {2, true, true}); Mask lid = mk(c); lid.rect(6, 7, 20, 5); c.paint(lid, ramp(Hue::Red)); c.outline(); }
    else if (s == "item_ruby") gem(c, Hue::Red);
    else if (s == "item_sapphire") gem(c, Hue::Blue);
    else if (s == "item_diamond") gem(c, Hue::White);
    else if (s == "item_ore") { Mask m = mk(c); m.ellipse(16, 18, 11, 9); c.paint(m, ramp(Hue::DarkStone), {2, true, true, 0.3f, 5}); for (int k = 0; k < 5; ++k) c.set(10 + k * 3, 16 + (k % 2) * 3, ramp(Hue::Gold)[4]); c.outline(); }
    else if (s == "item_skull") { Mask m = mk(c); m.ellipse(16, 14, 10, 9).rect(10, 18, 12, 8); c.paint(m, ramp(Hue::Bone), {2, true, true}); c.fillRect(10, 13, 4, 4, kInk); c.fillRect(18, 13, 4, 4, kInk); c.outline(); }
    else if (s == "item_slimeorb") { Mask m = mk(c); m.ellipse(16, 17, 11, 11); c.paint(m, ramp(Hue::Slime), {3, true, true}); c.fillRect(12, 11, 3, 3, ramp(Hue::White)[4]); c.outline(); }
    else if (s == "item_bocobof") { Mask m = mk(c); m.polygon({{6, 28}, {24, 4}, {28, 8}, {10, 28}}); c.paint(m, ramp(Hue::Yellow), {3, true, true}); Mask q = mk(c); q.line(5, 29, 24, 6, 1); c.fill(q, ramp(Hue::Orange)[2]); c.outline(); }
    else if (s == "item_sleepingbag") { Mask m = mk(c); m.ellipse(16, 18, 13, 8); c.paint(m, ramp(Hue::Green), {2, true, true}); Mask r = mk(c); r.ellipse(16, 18, 5, 5); c.paint(r, ramp(Hue::Forest)); c.fillRect(4, 17, 24, 2, ramp(Hue::Leather)[2]); c.outline(); }
    else if (s == "item_bottledfaerie") { flask(c, Hue::Ice, 0); c.fillRect(14, 16, 4, 4, ramp(Hue::Violet)[4]); c.set(13, 15, ramp(Hue::Sky)[4]); c.set(18, 15, ramp(Hue::Sky)[4]); }
    else if (s == "item_brokensword") { WeaponLook l = weaponLook("weapon_longsword"); paintWeapon(c, Box{2, 2, 28, 28}, l, 0, 0); for (int k = 0; k < 6; ++k) { c.set(12 + k, 10 - k / 2, Rgba{}); c.set(11 + k, 11 - k / 2, Rgba{}); } }
    else if (has(s, "item_") && (has(s, "fish") || has(s, "fin") || has(s, "tail") || has(s, "snapper") || has(s, "swimmer"))) paintFish(c, Box{0, 4, c.width(), c.height() - 8}, s.substr(5), 1);
    else if (s == "item_skillstone") { Mask m = mk(c); m.ellipse(16, 16, 11, 13); c.paint(m, ramp(Hue::Teal), {2, true, true, 0.15f, 2}); Mask r = mk(c); r.line(16, 8, 16, 24, 1.5f).line(10, 14, 22, 18, 1.5f); c.fill(r, ramp(Hue::Ice)[4]); c.outline(); }
    else if (s == "item_bagslot") { Mask m = mk(c); m.ellipse(16, 20, 11, 9).rect(11, 6, 10, 8); c.paint(m, ramp(Hue::Leather), {2, true, true}); c.fillRect(10, 12, 12, 2, ramp(Hue::Gold)[3]); c.outline(); }
    else if (s == "item_equip") { paintWeapon(c, Box{2, 2, 28, 28}, weaponLook("weapon_longsword"), 0, 0); }
    else if (s == "item_shield") { paintShield(c, Box{5, 3, 22, 26}, shieldLook("shield_heroshield"), 0); }
    else if (s == "item_armor") { Canvas i = heroIcon("armor_chainmail", 32, 32); c.blit(i, 0, 0); }
    else if (s == "item_opt") { Mask m = mk(c); m.ellipse(16, 16, 10, 10); for (int k = 0; k < 8; ++k) { float a = k * 0.785f; m.line(16, 16, 16 + std::cos(a) * 13, 16 + std::sin(a) * 13, 4); } m.ellipse(16, 16, 4, 4, false); c.paint(m, ramp(Hue::Silver), {2, true, true}); c.outline(); }
    else if (s == "item_pot") { flask(c, Hue::Red, 0); }
    else if (s == "achiev") { Mask m = mk(c); m.polygon({{7, 5}, {25, 5}, {22, 17}, {10, 17}}); m.rect(14, 17, 4, 6).rect(9, 23, 14, 4); m.ellipse(6, 9, 3, 4).ellipse(26, 9, 3, 4); m.ellipse(6, 9, 1.5f, 2.5f, false).ellipse(26, 9, 1.5f, 2.5f, false); c.paint(m, ramp(Hue::Gold), {2, true, true}); c.outline(); }
    else if (s == "status") { Canvas i = heroIcon("armor_bday", 32, 32); c.blit(i, 0, 0); }
    else if (s == "gold") coin(c, w / 2, h / 2, w / 2 - 1.5f), c.outline();
    else if (s == "goldpile") { coin(c, 10, 22, 6); coin(c, 22, 22, 6); coin(c, 16, 14, 6); coin(c, 16, 24, 6); c.outline(); }
    else if (has(s, "weapon_")) paintWeapon(c, Box{2, 2, 28, 28}, weaponLook(s), 0, 0);
    else if (has(s, "shield_")) paintShield(c, Box{5, 3, 22, 26}, shieldLook(s), 0);
    else if (has(s, "armor_")) { Canvas i = heroIcon(armorOfIcon(s), 32, 32); c.blit(i, 0, 0); }
    else gem(c, keywordHue(s, Hue::Violet));
}

// The sand bar under the water where the fish gather: a ragged patch of sand, darker
// where it slopes into the water, with pebbles, shells and a few tufts of weed on it.
void sandBar(Canvas& c) {
    const int W = c.width(), H = c.height();
    // The radii stop 3 pixels short of the border, so the patch never touches the edge of the
    // image.
    const float cx = W / 2.f, cy = H / 2.f, rx = W / 2.f - 3, ry = H / 2.f - 3;
    const Ramp& r = ramp(Hue::Sand);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Scaled so that a length of 1 lies on the full ellipse, whatever the canvas
            // proportions.
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            // A ragged rim: the edge wanders with the angle round the patch.
            const float edge = 1.f - 0.18f * valueNoise(std::atan2(dy, dx) * 12 + 40, 0, 1.7f, 61);
            // Dividing by edge pulls the rim inwards. A noise value of 0.5 gives an edge of 0.91,
            // so a point 0.91 of the way out already counts as 1, and anything beyond it is left
            // unpainted.
            const float d = std::sqrt(dx * dx + dy * dy) / edge;
            if (d > 1) continue;
            int shade = d < 0.55f ? 3 : (d < 0.85f ? 2 : 1);
            // The shade is 1 to 3 at this point, so one step down still gives a valid ramp index.
            if (noise01(x, y, 62) < 0.12f) shade = std::max(0, shade - 1);   // grain
            // Comes after the grain so that the checkerboard on the rim stays regular.
            if (d > 0.85f && (x + y) % 2) shade = 0;                           // the wet rim, dithered
            c.set(x, y, r[shade]);
        }
    // The seed comes from a fixed string, not from the clock, so the scatter can be repeated.
    Dice d(seedOf("sand bar"));
    for (int k = 0; k < 16; ++k) {
        // The margins leave room for the neighbouring pixels a mark also sets, up to two above,
        // one below and one to the right. The ranges need a canvas of at least 25 by 21 to be
        // valid.
        const int x = d.range(12, W - 13), y = d.range(10, H - 11);
        // A spot off the sand is dropped and not rolled again, so 16 is the upper limit and not
        // the exact number of marks.
        if (c.at(x, y).a == 0) continue;
        // In each four tries there is one white mark, one grass tuft and two stones.
        const Hue h = k % 4 == 0 ? Hue::White : (k % 4 == 1 ? Hue::Grass : Hue::Stone);
        if (h == Hue::Grass) { c.set(x, y, ramp(h)[3]); c.set(x, y - 1, ramp(h)[2]); c.set(x + 1, y - 2, ramp(h)[3]); }
        else { c.set(x, y, ramp(h)[3]); c.set(x + 1, y, ramp(h)[2]); c.set(x, y + 1, ramp(h)[1]); }
    }
}

// Folders are tested before bare names because one stem can stand for different pictures. "status"
// under /Items/ is a small hero, but elsewhere it may be a lettered panel; "shadow" under /Fx/ is
// a flat ellipse and otherwise a vignette.
void paintStatic(Canvas& c, const std::string& path) {
    std::string s = stem(path);
    int W = c.width(), H = c.height();
    if (has(path, "/Items/")) { itemIcon(c, s); return; }
    if (isHudImage(s)) { paintHud(c, s); return; }
    // The last character of the stem is the backdrop number, so a stem ending in "4" passes 4.
    // Only one digit is read, and the stem must not be empty.
    if (has(path, "/Race/")) { paintRaceBackdrop(c, s.back() - '0'); return; }
    if (has(path, "/Fish/")) { Mask m = mk(c); m.line(1, 4, 6, 3, 2); c.paint(m, ramp(Hue::Pink)); c.outline(); return; }
    // The effect painter gets the first try. When it returns false, the names below are tested.
    if (has(path, "/Fx/") && paintFxImage(c, s)) return;
    if (has(path, "/Fx/")) {
        if (s == "bone") { Mask m = mk(c); m.line(3, 12, 12, 3, 2.5f).ellipse(3, 12, 2, 2).ellipse(12, 3, 2, 2).ellipse(2, 10, 1.6f, 1.6f).ellipse(10, 2, 1.6f, 1.6f); c.paint(m, ramp(Hue::Bone), {3, true, false}); c.outline(); }
        else if (s == "curse") { Mask m = mk(c); m.ellipse(12, 12, 9, 9); c.paint(m, ramp(Hue::Purple), {2, true, true}); c.fillRect(8, 10, 3, 3, ramp(Hue::Violet)[4]); c.fillRect(14, 10, 3, 3, ramp(Hue::Violet)[4]); c.outline(); }
        else if (s == "energy" || s == "holy") {
            Hue h = s == "holy" ? Hue::Holy : Hue::Sky;
            Mask m = mk(c); m.ellipse(W / 2.f, H / 2.f, 3, 3); m.line(W / 2.f, 1, W / 2.f, H - 1.f, 1.5f).line(1, H / 2.f, W - 1.f, H / 2.f, 1.5f);
            c.paint(m, ramp(h), {4, false, false});
        }
        else if (s == "icewall") { Mask m = mk(c); for (int k = 0; k < 5; ++k) m.polygon({{k * 13.f, 23}, {k * 13.f + 6, 2.f + (k % 2) * 4}, {k * 13.f + 13, 23}}); m.rect(0, 14, W, 10); c.paint(m, ramp(Hue::Ice), {3, true, true}); c.outline(hex(0x1a3050), 0.3f); }
        else if (s == "impulse") { Mask m = mk(c); m.ellipse(32, 32, 30, 30); m.ellipse(32, 32, 24, 24, false); c.paint(m, ramp(Hue::Sky), {4, true, false}); }
        else if (s == "protect") { Mask m = mk(c); m.ellipse(24, 24, 22, 22); Canvas t(W, H); t.paint(m, ramp(Hue::Leaf), {3, true, true}); t.fade(0.45f); c.blit(t, 0, 0); Mask r = mk(c); r.ellipse(24, 24, 22, 22).ellipse(24, 24, 20, 20, false); c.fill(r, ramp(Hue::Leaf)[4]); }
        else if (s == "sand") sandBar(c);
        else if (s == "shadow") { Mask m = mk(c); m.ellipse(W / 2.f, H / 2.f, W / 2.f - 1, H / 2.f - 1); c.fill(m, withAlpha(hex(0x100818), 150)); }
        else if (s == "skill_blast") { for (int y = 0; y < H; ++y) for (int x = 0; x < W; ++x) { float d = std::fabs(x + 0.5f - W / 2.f) / (W / 2.f); Hue h = d < 0.25f ? Hue::White : (d < 0.6f ? Hue::Holy : Hue::Gold); if (d < 1) c.set(x, y, withAlpha(ramp(h)[4 - static_cast<int>(d * 2)], static_cast<int>(255 * (1 - d * d)))); } }
        else if (s == "slimeball") { Mask m = mk(c); m.ellipse(8, 9, 6, 6); m.polygon({{4, 6}, {8, 0}, {12, 6}}); c.paint(m, ramp(Hue::Slime), {3, true, true}); c.outline(); }
        else if (s == "throwsword") { Canvas t(W, H); paintWeapon(t, Box{2, 2, 28, 28}, weaponLook("weapon_swordoflight"), 0, 0); for (int y = 0; y < H; ++y) for (int x = 0; x < W; ++x) { /* point it down: the tip at the bottom */ c.set(x, y, t.at(W - 1 - y, W - 1 - x)); } }
        else if (s == "vorthel") paintWeapon(c, Box{2, 2, 28, 28}, weaponLook("weapon_vorthelsaxe"), 0, 0);
        // Ends the effects here even if no name matched, leaving the canvas untouched. Without
        // this return, an effect would fall through to the general names and could pick up an
        // unrelated picture.
        return;
    }
    // From here only the stem counts. Unlike the effects above, an unknown name ends in a violet
    // gem, so the gap is visible in the output.
    if (s == "front" || s == "front2" || s == "front3") marker(c, s == "front" ? Hue::Blue : (s == "front2" ? Hue::Teal : Hue::Purple), s == "front" ? "F" : (s == "front2" ? "2" : "3"));
    else if (s == "back") marker(c, Hue::Green, "B");
    else if (s == "death") marker(c, Hue::Red, "X");
    else if (s == "pstart") marker(c, Hue::Yellow, "P");
    else if (s == "grass") { Mask m = mk(c); for (int k = 0; k < 7; ++k) m.polygon({{4.f + k * 4, 30}, {6.f + k * 4 + (k % 2 ? 2 : -2), 8.f + (k % 3) * 4}, {8.f + k * 4, 30}}); c.paint(m, ramp(Hue::Grass), {3, true, false}); c.outline(); }
    else if (s == "tile") { for (int k = 0; k < W; ++k) { c.set(k, 0, ramp(Hue::White)[4]); c.set(k, H - 1, ramp(Hue::White)[4]); c.set(0, k, ramp(Hue::White)[4]); c.set(W - 1, k, ramp(Hue::White)[4]); } }
    else if (s == "chest") chest(c, false, false);
    else if (s == "chest2") chest(c, true, false);
    else if (s == "chestopen") chest(c, false, true);
    else if (s == "chest2open") chest(c, true, true);
    else if (s == "stash") chest(c, false, false);
    else if (s == "stashopen") chest(c, false, true);
    else if (s == "stairs") { Mask m = mk(c); m.rect(2, 2, W - 4, H - 4); c.paint(m, ramp(Hue::Stone), {2, true, true, 0.2f, 8}); for (int k = 0; k < 5; ++k) c.fillRect(6, 8 + k * 7, W - 12, 6, ramp(Hue::DarkStone)[3 - std::min(3, k)]); c.outline(); }
    else if (s == "entrance2") { Mask m = mk(c); m.ellipse(32, 30, 28, 26).rect(4, 30, 56, 32); Mask hole = mk(c); hole.ellipse(32, 32, 18, 18).rect(14, 32, 36, 32); m.subtract(hole); c.paint(m, ramp(Hue::Stone), {2, true, true, 0.2f, 12}); for (int k = 0; k < 7; ++k) c.set(32 + static_cast<int>(std::cos(3.1416f * k / 6) * 23), 30 - static_cast<int>(std::sin(3.1416f * k / 6) * 22), ramp(Hue::Teal)[4]); c.outline(); }
    else if (s == "news" || s == "sign") { Mask post = mk(c); post.rect(W / 2 - 2, H / 2, 4, H / 2 - 1); c.paint(post, ramp(Hue::DarkWood)); Mask b = mk(c); b.rect(3, 4, W - 6, H / 2 + 2); c.paint(b, ramp(Hue::Wood), {2, true, true, 0.1f, 4}); for (int k = 0; k < 3; ++k) c.fillRect(7, 9 + k * 5, W - 14, 2, ramp(s == "news" ? Hue::Linen : Hue::DarkWood)[s == "news" ? 4 : 1]); c.outline(); }
    else if (s == "racerx") { Canvas i = heroIcon("armor_sergeantsregalia", W, H); c.blit(i, 0, 0); }
    else if (s == "boss") paintMonster(c, Box{4, 4, W - 8, H - 8}, "monster_zuro", "large form", 1, 0.5f);
    else if (s == "shadow") vignette(c, 95, 230);
    else if (s == "shadowblind") vignette(c, 34, 110);
    else if (s == "gem") gem(c, Hue::Sky);
    else if (s == "skull2") itemIcon(c, "item_skull");
    else if (s == "icon_back") { Mask m = mk(c); m.polygon({{4, 16}, {16, 5}, {16, 11}, {28, 11}, {28, 21}, {16, 21}, {16, 27}}); c.paint(m, ramp(Hue::White), {3, true, true}); c.outline(); }
    else if (s == "finger_2") { Mask m = mk(c); m.ellipse(6, 6, 5, 5); Canvas t(W, H); t.paint(m, ramp(Hue::White), {3, true, true}); t.fade(0.6f); c.blit(t, 0, 0); }
    else if (s == "infoback" || s == "bounty2") {
        Hue face = s == "bounty2" ? Hue::Linen : Hue::Navy;
        Mask m = mk(c); m.rect(2, 2, W - 4, H - 4);
        c.paint(m, ramp(face), {s == "bounty2" ? 2 : 1, true, false, 0.08f, 5});
        // The rim is the panel minus a smaller panel. One starts at 2 and the other at 5, which
        // leaves a frame 3 pixels wide, painted over the face.
        Mask rim = m; Mask in = mk(c); in.rect(5, 5, W - 10, H - 10); rim.subtract(in);
        c.paint(rim, ramp(s == "bounty2" ? Hue::Leather : Hue::Gold), {2, true, false});
        c.outline();
    }
    else if (s == "shop") paintShopPortrait(c);
    else if (s == "status") { Mask m = mk(c); m.rect(2, 2, W - 4, H - 4); c.paint(m, ramp(Hue::Black), {2, true, true}); Canvas t(60, 8); drawText(t, 0, 0, "TEST", ramp(Hue::White)[4]); c.blitScaled(t, 40, 7, 3); c.outline(); }
    else if (s == "trash") { Mask m = mk(c); m.rect(6, 7, 12, 15).rect(4, 4, 16, 3).rect(9, 2, 6, 2); c.paint(m, ramp(Hue::Silver), {2, true, true}); for (int x = 8; x < 17; x += 3) c.fillRect(x, 9, 1, 11, ramp(Hue::Iron)[1]); c.outline(); }
    else if (s == "itemworld") { for (int k = 0; k < 4; ++k) { Mask m = mk(c); m.ellipse(24, 24, 20.f - k * 5, 20.f - k * 5); m.ellipse(24, 24, 17.f - k * 5, 17.f - k * 5, false); c.paint(m, ramp(k % 2 ? Hue::Violet : Hue::Teal), {3, false, false}); } c.outline(); }
    else if (s == "disenchant") { Canvas g(W, H); gem(g, Hue::Crystal, 0.8f); for (int y = 0; y < H; ++y) for (int x = 0; x < W; ++x) { int dx = x < 24 ? -2 : 2; c.set(x + dx, y, g.at(x, y)); } Mask cr = mk(c); cr.line(24, 8, 23, 40, 2); c.fill(cr, Rgba{}); }
    else if (s == "reset") { Mask m = mk(c); m.ellipse(24, 24, 18, 18).ellipse(24, 24, 13, 13, false); m.rect(24, 4, 20, 10, false); m.polygon({{22, 2}, {34, 9}, {22, 16}}); c.paint(m, ramp(Hue::Sky), {3, true, true}); c.outline(); }
    else if (has(s, "stat_")) {
        // A stat_ name that is not listed gets pink, as stat_hp does, and further down the same
        // block shape as stat_str.
        Hue h = s == "stat_str" ? Hue::Red : s == "stat_agi" ? Hue::Leaf : s == "stat_int" ? Hue::Blue : s == "stat_def" ? Hue::Iron : s == "stat_luck" ? Hue::Gold : Hue::Pink;
        Mask m = mk(c);
        // A heart made of two circles over a triangle. The shapes in this chain are laid out for a
        // canvas of about 32 by 32.
        if (s == "stat_hp") m.ellipse(11, 12, 7, 7).ellipse(21, 12, 7, 7).polygon({{4, 14}, {28, 14}, {16, 28}});
        else if (s == "stat_def") m.polygon({{5, 5}, {27, 5}, {27, 15}, {16, 29}, {5, 15}});
        else if (s == "stat_luck") m.ellipse(11, 11, 6, 6).ellipse(21, 11, 6, 6).ellipse(11, 21, 6, 6).ellipse(21, 21, 6, 6);
        else if (s == "stat_int") m.ellipse(16, 16, 13, 8);
        else if (s == "stat_agi") m.polygon({{4, 28}, {26, 4}, {28, 10}, {10, 28}});
        else m.rect(8, 10, 16, 14).rect(6, 6, 20, 6);
        c.paint(m, ramp(h), {2, true, true});
        // The pupil and its highlight must follow the paint call above, or the eye's body would
        // cover them.
        if (s == "stat_int") { Mask p = mk(c); p.ellipse(16, 16, 5, 5); c.paint(p, ramp(Hue::Black)); c.set(15, 14, ramp(Hue::White)[4]); }
        c.outline();
    }
    else gem(c, Hue::Violet);
}

}  // namespace

// Builds the whole work list without drawing anything. Throws if the database cannot be read, is
// not a list or names a picture outside the allowed folder; no partial list is returned.
std::vector<StaticImage> staticImages(const std::string& itemsJson) {
    std::vector<StaticImage> out;
    std::set<std::string> seen;
    // insert reports true only for a path not seen before, so the first entry fixes the size. The
    // fixed table is added first, and its sizes therefore win over the 32 by 32 used for armor and
    // items.
    auto add = [&](const std::string& p, int w, int h) {
        if (seen.insert(p).second) out.push_back({p, w, h});
    };
    for (const StaticEntry& e : kStaticImages) add(e.path, e.width, e.height);
    // One icon per armor piece, at the paths the game's icon lookup answers.
    for (const auto& row : game::armorIconRows()) add(row.base, 32, 32);
    std::ifstream in(itemsJson);
    if (!in) throw std::runtime_error("cannot read the item database " + itemsJson);
    // The last argument turns parse exceptions off. Broken JSON then gives a discarded value,
    // which is not an array, so the check below reports it as well.
    nlohmann::json items = nlohmann::json::parse(in, nullptr, false);
    if (!items.is_array()) throw std::runtime_error("the item database is not a list: " + itemsJson);
    for (const auto& it : items) {
        // Entries without a text "Pic" are skipped quietly. The contains test must come before the
        // lookup, since reading a missing key from a const object is undefined in this library.
        if (!it.is_object() || !it.contains("Pic") || !it["Pic"].is_string()) continue;
        // A bad path is treated more strictly than a missing one: "GFX/Items/a.png" passes, while
        // "GFX/../a.png" throws and stops the whole list.
        std::string pic = it["Pic"].get<std::string>();
        // Only plain paths inside the image folder; a database entry never chooses where we write.
        if (pic.rfind("GFX/", 0) != 0 || pic.find("..") != std::string::npos || pic.find('\\') != std::string::npos ||
            pic.size() < 5 || pic.substr(pic.size() - 4) != ".png")
            throw std::runtime_error("item picture outside GFX/: " + pic);
        // Items that share a picture add it once, because add drops repeats.
        add(pic, 32, 32);
    }
    return out;
}

// The path alone chooses the picture and the size only sets the canvas, so enlarging an entry does
// not enlarge shapes drawn at fixed coordinates.
Canvas drawStatic(const StaticImage& s) {
    Canvas c(s.width, s.height);
    paintStatic(c, s.path);
    return c;
}

}  // namespace artgen
