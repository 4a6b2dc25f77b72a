/*
 * Renders a map to a PNG in software, pixel by pixel, on SDL surfaces. writePreview loads the
 * images, measures the extent of tiles and markers, sizes a canvas to it, stacks the layers and
 * then lays marker tints and the start cross on top. Images go through drawImage, which reads with
 * pixel and writes with blend; both count on four bytes per pixel in the order red, green, blue,
 * alpha, which loadRgba and the canvas format provide.
 */
#include "tools/mapgen/Preview.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "game/data/SheetDescriptor.h"

namespace mapgen {

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Null when the file cannot be read or converted. The surface as loaded is freed on return; the
// converted copy belongs to the caller.
Surface loadRgba(const std::string& path) {
    Surface raw(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!raw) return Surface(nullptr, SDL_FreeSurface);
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

struct Rgba {
    Uint8 r, g, b, a;
};

// Does no bounds check, so the caller keeps x and y inside the image. Rows are stepped by pitch,
// since a surface may pad them.
Rgba pixel(const SDL_Surface* s, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Pixels off the canvas are dropped, so callers may draw over its edge. Red 220 at alpha 0.22 over
// 12 gives 57.
void blend(SDL_Surface* s, int x, int y, Rgba c, double alpha = 1) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return;
    Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
    double a = c.a / 255.0 * alpha;
    p[0] = static_cast<Uint8>(p[0] * (1 - a) + c.r * a);
    p[1] = static_cast<Uint8>(p[1] * (1 - a) + c.g * a);
    p[2] = static_cast<Uint8>(p[2] * (1 - a) + c.b * a);
    p[3] = 255;
}

// Draws a source rectangle centred on (cx, cy), scaled and turned as the game does.
void drawImage(SDL_Surface* out, const SDL_Surface* src, SDL_Rect from, int offsetY, double cx, double cy, double sx,
               double sy, double degrees) {
    // Both scales are divisors below.
    if (sx == 0 || sy == 0) return;
    const double rad = degrees * M_PI / 180.0, cs = std::cos(rad), sn = std::sin(rad);
    // Half the diagonal of a square is 0.71 of its side, so 0.75 covers the image at any angle: 32
    // by 32 gives 26. Negative scales mirror, hence the absolute values.
    const double half = std::max(from.w * std::fabs(sx), from.h * std::fabs(sy)) * 0.75 + 2;
    // The cell counts offsetY rows above the stored picture, so 20 rows with an offset of 12 are
    // centred as 32.
    const double cellW = from.w, cellH = from.h + offsetY;
    for (int dy = static_cast<int>(-half); dy <= half; ++dy)
        for (int dx = static_cast<int>(-half); dx <= half; ++dx) {
            // Goes backwards from canvas to source pixel, undoing the turn and then the scale, so
            // enlarged images have no holes.
            double ux = (dx * cs + dy * sn) / sx, uy = (-dx * sn + dy * cs) / sy;
            int lx = static_cast<int>(std::floor(ux + cellW / 2)), ly = static_cast<int>(std::floor(uy + cellH / 2)) - offsetY;
            if (lx < 0 || ly < 0 || lx >= from.w || ly >= from.h) continue;
            Rgba c = pixel(src, from.x + lx, from.y + ly);
            if (c.a) blend(out, static_cast<int>(cx + dx), static_cast<int>(cy + dy), c);
        }
}

}  // namespace

bool writePreview(const game::MapFile& map, const std::string& resources, const std::string& pngPath, bool markers) {
    const game::SheetDescriptor* desc = game::DATA::load("tess_1");
    Surface sheet = loadRgba(resources + "/GFX/Tiles/tess_1.png");
    Surface chest = loadRgba(resources + "/GFX/chest.png");
    Surface grass = loadRgba(resources + "/GFX/grass.png");
    if (!desc || !sheet || !chest || !grass) return false;

    // The bounds start inverted: if nothing grows them, minX stays above maxX and the empty map is
    // refused.
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    auto grow = [&](double x, double y) {
        minX = std::min(minX, x), minY = std::min(minY, y), maxX = std::max(maxX, x), maxY = std::max(maxY, y);
    };
    for (const auto* list : {&map.Layer1, &map.Layer2, &map.Layer3})
        for (const auto& t : *list) grow(t.X, t.Y);
    for (const auto& m : map.PhysicsLayer) grow(m.X, m.Y);
    if (minX > maxX) return false;
    // Positions are centres, so the padding holds what sticks out beyond the outermost ones, such
    // as the 15 pixels of a tint.
    const int pad = 24, w = static_cast<int>(maxX - minX) + 2 * pad, h = static_cast<int>(maxY - minY) + 2 * pad;
    Surface out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    if (!out) return false;
    SDL_FillRect(out.get(), nullptr, SDL_MapRGBA(out->format, 12, 12, 16, 255));
    auto px = [&](double x) { return x - minX + pad; };
    auto py = [&](double y) { return y - minY + pad; };

    // The game's stacking: Layer 1, then Layer 3 and the markers' objects, then the
    // decor of Layer 2; within a list the first record ends on top.
    auto drawTiles = [&](const std::vector<game::TileRecord>& list) {
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            int f = it->frame();
            if (!it->onTileSheet() || !f) continue;
            // Frame numbers count from 1 and 0 means no tile, so frame 1 is frames[0].
            const game::SheetFrame& fr = desc->sheet.frames[static_cast<std::size_t>(f - 1)];
            drawImage(out.get(), sheet.get(), {fr.x, fr.y, fr.width, fr.height}, fr.sourceY.value_or(0), px(it->X),
                      py(it->Y), it->Xscale, it->Yscale, it->Rotation);
        }
    };
    drawTiles(map.Layer1);
    drawTiles(map.Layer3);
    for (auto it = map.PhysicsLayer.rbegin(); it != map.PhysicsLayer.rend(); ++it) {
        const SDL_Surface* img = nullptr;
        if (it->hasLoot(game::LootKind::Grass)) img = grass.get();
        if (it->hasLoot(game::LootKind::Random) || it->hasLoot(game::LootKind::OneTime)) img = chest.get();
        if (img) drawImage(out.get(), img, {0, 0, img->w, img->h}, 0, px(it->X), py(it->Y), 1, 1, 0);
    }
    drawTiles(map.Layer2);

    if (markers) {
        for (const auto& m : map.PhysicsLayer) {
            // Later tests override earlier ones, so their order ranks the kinds: a Front2 marker
            // is orange whatever its event.
            Rgba tint{220, 40, 40, 255};
            double alpha = 0.22;
            if (m.Tile == game::MarkerKind::Back) tint = {40, 120, 255, 255}, alpha = 0.45;
            if (m.Tile == game::MarkerKind::Death || m.Tile == game::MarkerKind::Front3) tint = {170, 40, 220, 255}, alpha = 0.6;
            if (m.Event == game::MarkerEvent::VioletWall || m.Event == game::MarkerEvent::VioletDarkMaze) tint = {255, 0, 255, 255}, alpha = 0.6;
            if (m.Event == game::MarkerEvent::Loot) tint = {255, 220, 0, 255}, alpha = m.hasLoot(game::LootKind::OneTime) ? 0.7 : 0.3;
            if (m.Tile == game::MarkerKind::Front2) tint = {255, 140, 0, 255}, alpha = 0.5;
            // From alpha 0.45 up the 31 by 31 square is filled; weaker tints draw its outline.
            for (int dy = -15; dy <= 15; ++dy)
                for (int dx = -15; dx <= 15; ++dx)
                    if (std::abs(dx) == 15 || std::abs(dy) == 15 || alpha >= 0.45)
                        blend(out.get(), static_cast<int>(px(m.X)) + dx, static_cast<int>(py(m.Y)) + dy, tint, alpha);
        }
    }
    for (const auto& t : map.Layer1)
        if (t.isPlayerStart())
            for (int k = -10; k <= 10; ++k) {
                blend(out.get(), static_cast<int>(px(t.X)) + k, static_cast<int>(py(t.Y)), {255, 255, 255, 255});
                blend(out.get(), static_cast<int>(px(t.X)), static_cast<int>(py(t.Y)) + k, {255, 255, 255, 255});
            }
    return IMG_SavePNG(out.get(), pngPath.c_str()) == 0;
}

}  // namespace mapgen
