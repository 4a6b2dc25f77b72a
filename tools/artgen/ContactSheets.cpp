/*
 * Builds labelled overview pictures from drawn sheets and saves them as PNG files. Each page
 * follows the same path: frames are cropped, scaled and stored in a deque, a Flow records where
 * they go, and its render paints them all at once. Because Flow keeps pointers, the deque must
 * live until render returns. Besides the pages per family there are boards for armor looks, a
 * sample tile map, static images and dressed heroes, the last composed by composeHero.
 */
#include "tools/artgen/ContactSheets.h"

#include <algorithm>
#include <deque>
#include <map>

#include "game/data/PatchTiles.h"
#include "tools/artgen/PixelFont.h"
#include "tools/artgen/PngFile.h"

namespace artgen {
namespace {

constexpr Rgba kBack = hex(0x5a6270), kBack2 = hex(0x525a68), kLabel = hex(0xf0f0f0), kTitle = hex(0xffd860);

// Squares are counted from the picture's own corner, so every picture starts on the same shade.
void checker(Canvas& c, int x, int y, int w, int h) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) c.set(x + i, y + j, ((i / 8 + j / 8) % 2) ? kBack : kBack2);
}

// Lays out tiles left to right, wrapping at `width`.
struct Flow {
    // x and y are the next free corner, and rowH is the tallest entry of the open row, label
    // included.
    int width, x = 4, y = 4, rowH = 0;
    // Pictures are held by pointer and read only in render, so they must neither move nor die
    // before it. Callers store them in a deque because its push_back leaves existing elements in
    // place, where a growing vector would move them.
    std::vector<std::pair<Box, const Canvas*>> placed;
    std::vector<std::tuple<int, int, std::string, Rgba>> labels;
    // Does nothing at the start of a row, so repeated calls add no blank space.
    void newline() { if (x > 4) { y += rowH + 4; x = 4; rowH = 0; } }
    void title(const std::string& t) { newline(); labels.emplace_back(4, y, t, kTitle); y += 8; }
    void add(const Canvas* c, const std::string& label) {
        // An entry is as wide as the larger of picture and label, so a long label cannot run into
        // the next one; the 8 extra rows hold the label.
        int w = std::max(c->width(), textWidth(label)), h = c->height() + 8;
        // A picture too wide even for an empty row stays at x = 4 and is cut at the page edge.
        if (x + w > width) newline();
        placed.push_back({{x, y, c->width(), c->height()}, c});
        labels.emplace_back(x, y + c->height() + 1, label, kLabel);
        x += w + 6;
        rowH = std::max(rowH, h);
    }
    Canvas render() {
        // Closing the last row moves y below it; without this the page height would leave that row
        // out.
        newline();
        Canvas out(width, y + 4);
        out.clear(hex(0x303440));
        for (auto& [b, c] : placed) {
            checker(out, b.x, b.y, b.w, b.h);
            out.blit(*c, b.x, b.y);
        }
        for (auto& [lx, ly, t, col] : labels) drawText(out, lx, ly, t, col);
        return out;
    }
};

// The whole factor that brings a picture's longer side within maxSide.
int shrinkFactor(int w, int h, int maxSide) {
    // The division is whole, so a side of 500 with a limit of 160 gives 4, since 500 / 3 = 166 is
    // still too long.
    int k = 1;
    while (std::max(w, h) / k > maxSide) ++k;
    return k;
}

// Shows big cells smaller so a sheet of 300 px bursts stays readable.
Canvas shrinkBy(const Canvas& c, int k) {
    if (k <= 1) return c;
    Canvas out(c.width() / k, c.height() / k);
    // Takes the top-left pixel of each k by k block without averaging, which keeps colours exact;
    // a remainder at the right or bottom is dropped.
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.set(x, y, c.at(x * k, y * k));
    return out;
}

Canvas shrink(const Canvas& c, int maxSide) { return shrinkBy(c, shrinkFactor(c.width(), c.height(), maxSide)); }

const DrawnSheet* find(const std::vector<DrawnSheet>& s, const std::string& name) {
    for (const auto& d : s)
        if (d.name == name) return &d;
    return nullptr;
}

const Canvas* frameCell(const DrawnSheet* s, int frame) {
    // Accepting null lets the result of find be passed in directly, so a missing sheet simply
    // yields no cell.
    if (!s) return nullptr;
    for (const auto& f : s->frames)
        if (f.frame == frame) return &f.cell;
    return nullptr;
}

// A cell turned clockwise by a multiple of 90 degrees, as the game draws a tile record.
Canvas turned(const Canvas& c, int degrees) {
    // Brings negative angles into 0..3 quarter turns: -90 gives -1, then 3. The cell is taken to
    // be square, with its width used for both sides.
    int q = ((degrees / 90) % 4 + 4) % 4, n = c.width();
    Canvas out(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            int sx = x, sy = y;  // where the pixel shown at (x, y) comes from
            // Each round steps back through one clockwise turn, from (x, y) to (y, n - 1 - x).
            // With n = 32 and one turn, the pixel shown at (31, 0) comes from (0, 0).
            for (int k = 0; k < q; ++k) { int t = sx; sx = sy; sy = n - 1 - t; }
            out.set(x, y, c.at(sx, sy));
        }
    return out;
}

// A small place built from the tile sheet, at twice the size, to judge how the tiles
// join: floors by walls, grass by a dirt road, and patches of water and earth laid
// with their rounded banks as a map generator lays them. Tiles sit 31 pixels apart, as
// on the editor's lattice, so each overlaps the next by a pixel.
Canvas tileMap(const DrawnSheet& tiles) {
    static const char* rows[] = {
        "9999999999999999", "WWWCWWWAWWWWCWWW", "...,..t...k..m..", ".r....B..x..c.v.",
        "..o.o...,..mm..^", "dddddddddddddddd", "nnnnnnnnnnnnnnnn", "gfgGgbggggggggbg",
        "ggGggggggggggggg", "gbgfgggggggggggg", "ggggfggggggggggg", "GGgggfgggggggggg",
        "gggggg=|=ggggggg", "uuuuuuuuuuuuuuuu", "dddddddddddddddd",
    };
    // legend and tileOf run in parallel, so a character's position in one picks the tile in the
    // other: W is at index 1 and gives tile 10. Add to both at the same place.
    const std::string legend = "9WCLRPA.,kmdso" "gGfnub~NSwe=#|xFrtBczv^Q";
    const int tileOf[] = {9, 10, 11, 12, 13, 14, 15, 1, 2, 3, 4, 5, 6, 7,
                          17, 18, 19, 20, 21, 22, 23, 25, 26, 27, 28, 29, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42};
    const int T = 32, P = 31, cols = 16, nrows = static_cast<int>(sizeof rows / sizeof rows[0]);
    // What each cell shows, drawn as the game stacks the layers: 1, then 3, then 2.
    std::vector<std::vector<game::TilePlacement>> cells(static_cast<size_t>(cols * nrows));
    for (int r = 0; r < nrows; ++r)
        for (int q = 0; q < cols; ++q) {
            size_t k = legend.find(rows[r][q]);
            if (k == std::string::npos) continue;
            int tile = tileOf[k];
            // Props stand on the floor around them.
            if (tile >= 33 && tile != 35) cells[static_cast<size_t>(r * cols + q)].push_back({q, r, 1, r < 5 ? 1 : 17, 0});
            // Tiles from 33 up, except 35, go on layer 3 over the floor pushed just before, which
            // is tile 1 in the first five rows and 17 below. A t in row 2 thus becomes tile 36
            // over tile 1.
            cells[static_cast<size_t>(r * cols + q)].push_back({q, r, tile >= 33 && tile != 35 ? 3 : 1, tile, 0});
        }
    // Empties the rectangle first, so the tiles from rows do not remain under the patch, then
    // files each placement by its own row and column. The rectangle must fit in the grid, as
    // nothing checks the index.
    auto lay = [&](game::PatchKind kind, int c0, int r0, int w, int h) {
        for (int r = r0; r < r0 + h; ++r)
            for (int q = c0; q < c0 + w; ++q) cells[static_cast<size_t>(r * cols + q)].clear();
        for (const game::TilePlacement& p : game::roundedPatch(kind, c0, r0, w, h))
            cells[static_cast<size_t>(p.row * cols + p.col)].push_back(p);
    };
    lay(game::PatchKind::Water, 7, 7, 6, 4);
    lay(game::PatchKind::Earth, 1, 8, 4, 4);
    lay(game::PatchKind::Water, 13, 10, 2, 2);
    lay(game::PatchKind::Earth, 9, 11, 3, 2);
    // With a 31 pixel step the last of 16 tiles starts at 465 and ends at 496, so the extra pixel
    // makes the width 497.
    Canvas map(cols * P + 1, nrows * P + 1);
    // Each layer is finished across the whole map before the next. Going cell by cell would let a
    // neighbour's floor cover the shared pixel of a higher layer.
    for (int layer : {1, 3, 2})
        for (const auto& list : cells)
            for (const game::TilePlacement& p : list) {
                if (p.layer != layer) continue;
                const Canvas* c = frameCell(&tiles, p.tile);
                if (!c) continue;
                Canvas t = p.rotation ? turned(*c, p.rotation) : *c;
                for (int y = 0; y < T; ++y)
                    for (int x = 0; x < T; ++x) map.blend(p.col * P + x, p.row * P + y, t.at(x, y));
            }
    Canvas big(map.width() * 2, map.height() * 2);
    big.blitScaled(map, 0, 0, 2);
    return big;
}

}  // namespace

Canvas composeHero(const Canvas& hero, const Canvas* weapon, const Canvas* shield, Facing f, Pose p) {
    Canvas out(kCell, kCell);
    // Blends one cell through its placement and skips a null one, so the hero can be shown without
    // weapon or shield.
    auto put = [&](const Canvas* c, Placement pl) {
        if (!c) return;
        for (int y = 0; y < c->height(); ++y)
            for (int x = 0; x < c->width(); ++x) {
                Rgba px = c->at(x, y);
                if (!px.a) continue;
                Pixel d = placed({x, y}, pl);
                out.blend(d.x, d.y, px);
            }
    };
    Placement wp = weaponPlacement(f, p), sp = shieldPlacement(f, p), none{1, 1, 0, 0};
    // Later calls cover earlier ones. Facing up, the hero hides both items; facing down, both lie
    // over him; sideways he stands between them, with the shield in front on the left and the
    // weapon in front on the right.
    switch (f) {
    case Facing::Up: put(weapon, wp); put(shield, sp); put(&hero, none); break;
    case Facing::Down: put(&hero, none); put(shield, sp); put(weapon, wp); break;
    case Facing::Left: put(weapon, wp); put(&hero, none); put(shield, sp); break;
    case Facing::Right: put(shield, sp); put(&hero, none); put(weapon, wp); break;
    }
    return out;
}

bool writePreview(const std::vector<DrawnSheet>& sheets, const std::vector<std::string>& names, const std::string& file,
                  int zoom) {
    std::deque<Canvas> shown;
    Flow flow;
    flow.width = 1600;
    for (const std::string& name : names) {
        const DrawnSheet* s = find(sheets, name);
        // Unknown names are passed over and do not make the result false.
        if (!s) continue;
        flow.title(s->name);
        int k = 1;
        // The largest factor among the frames serves the whole sheet, measured after zoom: a 300
        // pixel box at zoom 4 is 1200 long and needs 3 to come within 480.
        for (const auto& f : s->frames) k = std::max(k, shrinkFactor(f.box.w * zoom, f.box.h * zoom, 480));
        for (const auto& f : s->frames) {
            Canvas cut = f.cell.crop(f.box.x, f.box.y, f.box.w, f.box.h);
            Canvas z(cut.width() * zoom, cut.height() * zoom);
            z.blitScaled(cut, 0, 0, zoom);
            shown.push_back(shrinkBy(z, k));
            flow.add(&shown.back(), std::to_string(f.frame) + " " + f.label);
        }
    }
    return savePng(flow.render(), file);
}

bool writeContactSheets(const std::vector<DrawnSheet>& sheets, const std::vector<StaticImage>& statics,
                        const std::string& dir, int zoom) {
    // The lists point into sheets, which stays unchanged throughout.
    std::map<std::string, std::vector<const DrawnSheet*>> byFamily;
    for (const auto& s : sheets) byFamily[s.family].push_back(&s);
    // Failures are gathered with &=, so one file that cannot be saved does not stop the others
    // from being written.
    bool ok = true;
    for (auto& [family, list] : byFamily) {
        // Pages of a readable height, each sheet's pictures cut to their rectangles.
        int page = 1;
        size_t i = 0;
        while (i < list.size()) {
            std::deque<Canvas> shown;
            Flow flow;
            flow.width = family == "tile" ? 600 : 1200;
            // i carries on from page to page. Height is tested only between sheets, so a sheet is
            // never split and a page may run past the limit, which is 900 at zoom 1 and 2 and 1350
            // at zoom 3.
            for (; i < list.size() && flow.y < 900 * zoom / (zoom > 1 ? 2 : 1); ++i) {
                const DrawnSheet* s = list[i];
                flow.title(s->name);
                // One factor for the whole sheet, so its frames keep their sizes beside one another.
                int k = 1;
                for (const auto& f : s->frames) k = std::max(k, shrinkFactor(f.box.w, f.box.h, 160));
                for (const auto& f : s->frames) {
                    {
                        // Here the shrinking comes before the zoom, so a picture's longer side may
                        // reach 160 * zoom.
                        Canvas cut = shrinkBy(f.cell.crop(f.box.x, f.box.y, f.box.w, f.box.h), k);
                        Canvas z(cut.width() * zoom, cut.height() * zoom);
                        z.blitScaled(cut, 0, 0, zoom);
                        shown.push_back(std::move(z));
                    }
                    flow.add(&shown.back(), std::to_string(f.frame) + " " + f.label);
                }
            }
            ok &= savePng(flow.render(), dir + "/" + family + "-" + std::to_string(page++) + ".png");
        }
    }
    {
        // Every armor look side by side (down, right stride, left stride, up), at 1x as the
        // game shows them and at 3x, so looks that read alike stand out.
        const auto& armors = byFamily["armor"];
        auto strips = [&](size_t from, size_t to, int z, int width, const std::string& file) {
            std::deque<Canvas> shown;
            Flow flow;
            flow.width = width;
            for (size_t k = from; k < to && k < armors.size(); ++k) {
                const DrawnSheet* s = armors[k];
                // Room for four 32 by 42 cuts side by side, 384 by 126 at z = 3.
                Canvas strip(4 * 32 * z, 42 * z);
                int x = 0;
                for (int frame : {1, 6, 10, 13}) {
                    for (const auto& d : s->frames)
                        if (d.frame == frame) strip.blitScaled(d.cell.crop(32, 27, 32, 42), x, 0, z);
                    // x advances even when a frame is absent, leaving a gap so the other views
                    // keep their columns.
                    x += 32 * z;
                }
                shown.push_back(std::move(strip));
                // Keeps what follows the first underscore, so armor_leather reads leather; without
                // an underscore, npos + 1 wraps to 0 and the whole name stays.
                flow.add(&shown.back(), s->name.substr(s->name.find('_') + 1));
            }
            ok &= savePng(flow.render(), dir + "/" + file);
        };
        strips(0, armors.size(), 1, 900, "armor-looks.png");
        // Sixteen looks to a page: 40 armors start pages at 0, 16 and 32, and strips stops at the
        // end of the list.
        for (size_t k = 0, page = 1; k < armors.size(); k += 16, ++page)
            strips(k, k + 16, 3, 1600, "armor-looks-3x-" + std::to_string(page) + ".png");
    }
    if (const DrawnSheet* tiles = find(sheets, "tess_1")) ok &= savePng(tileMap(*tiles), dir + "/tile-map.png");
    {
        std::deque<Canvas> shown;
        Flow flow;
        flow.width = 1600;
        flow.title("images");
        for (const auto& s : statics) {
            shown.push_back(shrink(drawStatic(s), 200));
            // Drops the first four characters of the path, which must have at least that many or
            // substr throws.
            std::string label = s.path.substr(4);
            flow.add(&shown.back(), label);
        }
        ok &= savePng(flow.render(), dir + "/images.png");
    }
    {
        // The hero in several armors, each with a weapon and a shield, in all four walks.
        const char* dress[][3] = {
            {"armor_bday", "weapon_longsword", "shield_kiteshield"},
            {"armor_chainmail", "weapon_axe", "shield_buckler"},
            {"armor_heroplate", "weapon_herosword", "shield_heroshield"},
            {"armor_holyrobe", "weapon_holystaff", "shield_holyshield"},
            {"armor_darklordarmor", "weapon_darklordsblade", "shield_darklordshield"},
            {"armor_leather", "weapon_dagger", "shield_wood"},
            {"armor_vampirecape", "weapon_nightblade", "shield_blackshield"},
            {"armor_calvexshat", "weapon_firestorm", "shield_fireshield"},
            {"armor_blackrobe", "weapon_blackstaff", "shield_buckler"},
            {"armor_loincloth", "weapon_bolas", "shield_kiteshield"},
        };
        std::deque<Canvas> shown;
        Flow flow;
        flow.width = 1600;
        // The order must match the values of Facing, because fi both picks the name and is cast to
        // the enum.
        const char* facings[4] = {"down", "right", "left", "up"};
        for (auto& d : dress) {
            const DrawnSheet* a = find(sheets, d[0]);
            const DrawnSheet* w = find(sheets, d[1]);
            const DrawnSheet* s = find(sheets, d[2]);
            // Only a missing armor skips the outfit; a missing weapon or shield becomes a null
            // cell that composeHero leaves out.
            if (!a) continue;
            flow.title(std::string(d[0]) + " + " + d[1] + " + " + d[2]);
            for (int fi = 0; fi < 4; ++fi)
                for (int pose : {1, 2, 4}) {
                    // Each facing owns four consecutive frames, so left (fi = 2) with pose 4 is
                    // frame 12.
                    const Canvas* hero = frameCell(a, fi * 4 + pose);
                    if (!hero) continue;
                    Pose p = pose == 1 ? Pose::Stand : (pose == 2 ? Pose::StrideA : Pose::StrideB);
                    Canvas full = composeHero(*hero, frameCell(w, 1), frameCell(s, 1), static_cast<Facing>(fi), p);
                    Canvas big(96 * 2, 96 * 2);
                    big.blitScaled(full, 0, 0, 2);
                    // Trims the margins after doubling: the cut covers columns 20 to 75 and rows
                    // 12 to 79 of the composed cell.
                    shown.push_back(big.crop(40, 24, 112, 136));
                    flow.add(&shown.back(), std::string(facings[fi]) + " " + std::to_string(pose));
                }
        }
        ok &= savePng(flow.render(), dir + "/hero.png");
    }
    return ok;
}

}  // namespace artgen
