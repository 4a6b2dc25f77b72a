// Our headless frame beside SDL's own software renderer drawing the same thing
// into a surface of the same size (the default 960 x 540 window, so the logical
// screen is scaled by 1.6875 with bars left and right):
//   - 600 images of 16 x 16 points and 50 texts: plain, every seventh mirrored,
//     and all of them turned (and every seventh mirrored) — one SDL_RenderCopyExF
//     per image where SDL needs it, SDL_RenderCopyF where it does not;
//   - a floor of 100 x 100 tiles of 32 points, about 150 on the logical screen
//     (more in the bars), the camera still and moving. The bare side loops over
//     the tiles the window shows, the least any design can draw.
// The bare side does the letterbox arithmetic itself: it is a handful of
// multiplications per image, so whatever the ratio shows is the rest.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "PairReport.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/render/CpuTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace {

using namespace engine;

constexpr int kWindowW = 960, kWindowH = 540;
const std::string kFontPath = std::string(DC_DEFAULT_RESOURCE_DIR) + "/fonts/DotGothic16-Regular.ttf";
constexpr float kTextSize = 10;
constexpr float kTile = 32;
constexpr int kFloorSide = 100;

// The letterbox of the window: logical point -> window pixel.
struct Letterbox {
    float s = std::min(kWindowW / 480.f, kWindowH / 320.f);
    float ox = (kWindowW - 480 * s) / 2, oy = (kWindowH - 320 * s) / 2;
};

enum class Pose { Plain, Mirrored, Turned };

// A 32 x 32 image like a sheet's frame, with a transparent border.
Pixels spritePixels() {
    Pixels px;
    px.width = px.height = 32;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool edge = x < 2 || y < 2 || x > 29 || y > 29;
            px.rgba.insert(px.rgba.end(), {static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 8), 120,
                                           static_cast<std::uint8_t>(edge ? 0 : 255)});
        }
    return px;
}

// An opaque floor tile.
Pixels tilePixels() {
    Pixels px;
    px.width = px.height = 32;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            px.rgba.insert(px.rgba.end(),
                           {static_cast<std::uint8_t>(40 + x * 4), static_cast<std::uint8_t>(90 + y * 3), 60, 255});
    return px;
}

// Where image i of the busy screen stands, and how it is turned.
struct Placement {
    float x, y, rotation;
    bool mirrored;
};

Placement placement(int i, Pose pose) {
    return {static_cast<float>(8 + (i % 30) * 16), static_cast<float>(8 + (i / 30) * 16),
            pose == Pose::Turned ? 30.f : 0.f, pose != Pose::Plain && i % 7 == 0};
}

std::string textOf(int i) { return "Gold " + std::to_string(i * 37); }
float textX(int i) { return static_cast<float>(40 + (i % 5) * 90); }
float textY(int i) { return static_cast<float>(20 + (i / 5) * 30); }

// ---------------------------------------------------------------------------
// Ours: the display tree over the headless renderer.

struct OursBusyScreen {
    Renderer renderer{true, kWindowW, kWindowH, "bench", false};
    GroupPtr stage = Group::create();

    explicit OursBusyScreen(Pose pose) {
        Fonts::registerFont("bench", kFontPath);
        auto texture = Texture::fromPixels(spritePixels());
        for (int i = 0; i < 600; ++i) {
            const Placement p = placement(i, pose);
            auto img = Image::create(stage, "", 16, 16);
            img->setTexture(texture);
            img->setPosition(p.x, p.y);
            img->setRotation(p.rotation);
            if (p.mirrored) img->setXScale(-1);
        }
        for (int i = 0; i < 50; ++i) {
            TextOptions o;
            o.text = textOf(i);
            o.font = "bench";
            o.size = kTextSize;
            auto t = Text::create(stage, o, textX(i), textY(i));
            t->setColor(Color::rgb(1, 1, 0.6f));
        }
        renderer.render(*stage);  // uploads and glyph rasters happen once, here
    }
    ~OursBusyScreen() { stage->removeSelf(); }
};

void oursBusyScreen(benchmark::State& state, Pose pose) {
    OursBusyScreen screen(pose);
    for (auto _ : state) {
        screen.renderer.render(*screen.stage);
        benchmark::ClobberMemory();
    }
}

// The world group of the camera, holding the floor's group of tiles.
struct OursFloor {
    Renderer renderer{true, kWindowW, kWindowH, "bench", false};
    GroupPtr stage = Group::create();
    GroupPtr world = Group::create(stage);

    OursFloor() {
        auto tiles = Group::create(world);
        auto texture = Texture::fromPixels(tilePixels());
        for (int y = 0; y < kFloorSide; ++y)
            for (int x = 0; x < kFloorSide; ++x) {
                auto img = Image::create(tiles, "", kTile, kTile);
                img->setTexture(texture);
                img->setPosition(kTile / 2 + kTile * x, kTile / 2 + kTile * y);
            }
        renderer.render(*stage);
    }
    ~OursFloor() { stage->removeSelf(); }
};

// The camera on the floor's middle, drifting a little each frame when it moves.
float cameraX(int frame, bool moving) { return 240 - kTile * kFloorSide / 2 - (moving ? frame % 64 : 0); }
float cameraY(int frame, bool moving) { return 160 - kTile * kFloorSide / 2 - (moving ? frame % 48 : 0); }

void oursFloor(benchmark::State& state, bool moving) {
    OursFloor floor;
    int frame = 0;
    for (auto _ : state) {
        floor.world->setPosition(cameraX(frame, moving), cameraY(frame, moving));
        ++frame;
        floor.renderer.render(*floor.stage);
        benchmark::ClobberMemory();
    }
}

// ---------------------------------------------------------------------------
// Bare: SDL's software renderer on a surface, one copy per image.

struct BareSdl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* r = nullptr;
    Letterbox box;

    BareSdl() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWindowW, kWindowH, 32, SDL_PIXELFORMAT_ARGB8888);
        r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!r) std::abort();
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
    ~BareSdl() {
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(surface);
    }

    SDL_Texture* texture(const Pixels& px) {
        // The target's own format: SDL's blitters are fastest between equal formats.
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, px.width, px.height);
        if (!t) std::abort();
        std::vector<std::uint32_t> argb;
        CpuTexture::toArgb(px, argb);
        SDL_UpdateTexture(t, nullptr, argb.data(), px.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        return t;
    }

    // A logical rectangle centred on (x, y) in window pixels.
    SDL_FRect centred(float x, float y, float w, float h) const {
        return {box.ox + box.s * (x - w / 2), box.oy + box.s * (y - h / 2), box.s * w, box.s * h};
    }

    void clear() {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
    }
};

struct BareBusyScreen {
    BareSdl sdl;
    SDL_Texture* image = nullptr;
    struct Label {
        SDL_Texture* tex;
        SDL_FRect dst;
    };
    std::vector<Label> labels;
    std::vector<Placement> places;

    explicit BareBusyScreen(Pose pose) {
        if (!TTF_WasInit() && TTF_Init() != 0) std::abort();
        image = sdl.texture(spritePixels());
        for (int i = 0; i < 600; ++i) places.push_back(placement(i, pose));
        // Glyphs at the window's scale, as ours draws them.
        TTF_Font* font = TTF_OpenFont(kFontPath.c_str(), static_cast<int>(std::lround(kTextSize * sdl.box.s)));
        if (!font) std::abort();
        for (int i = 0; i < 50; ++i) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, textOf(i).c_str(), SDL_Color{255, 255, 255, 255});
            SDL_Texture* t = SDL_CreateTextureFromSurface(sdl.r, s);
            SDL_SetTextureColorMod(t, 255, 255, 153);
            const float w = static_cast<float>(s->w), h = static_cast<float>(s->h);
            labels.push_back({t, {sdl.box.ox + sdl.box.s * textX(i) - w / 2, sdl.box.oy + sdl.box.s * textY(i) - h / 2, w, h}});
            SDL_FreeSurface(s);
        }
        TTF_CloseFont(font);
    }
    ~BareBusyScreen() {
        for (auto& l : labels) SDL_DestroyTexture(l.tex);
        SDL_DestroyTexture(image);
    }

    void frame() {
        sdl.clear();
        for (const Placement& p : places) {
            const SDL_FRect dst = sdl.centred(p.x, p.y, 16, 16);
            if (p.rotation == 0 && !p.mirrored)
                SDL_RenderCopyF(sdl.r, image, nullptr, &dst);
            else
                SDL_RenderCopyExF(sdl.r, image, nullptr, &dst, p.rotation, nullptr,
                                  p.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
        for (const Label& l : labels) SDL_RenderCopyF(sdl.r, l.tex, nullptr, &l.dst);
        SDL_RenderFlush(sdl.r);
    }
};

void bareBusyScreen(benchmark::State& state, Pose pose) {
    BareBusyScreen screen(pose);
    screen.frame();
    for (auto _ : state) {
        screen.frame();
        benchmark::ClobberMemory();
    }
}

void bareFloor(benchmark::State& state, bool moving) {
    BareSdl sdl;
    SDL_Texture* tile = sdl.texture(tilePixels());
    // The window in logical points, bars included.
    const float left = -sdl.box.ox / sdl.box.s, right = (kWindowW - sdl.box.ox) / sdl.box.s;
    const float top = -sdl.box.oy / sdl.box.s, bottom = (kWindowH - sdl.box.oy) / sdl.box.s;
    int frame = 0;
    long drawn = 0;
    for (auto _ : state) {
        const float cx = cameraX(frame, moving), cy = cameraY(frame, moving);
        ++frame;
        sdl.clear();
        const int x0 = std::max(0, static_cast<int>(std::floor((left - cx) / kTile)));
        const int x1 = std::min(kFloorSide - 1, static_cast<int>(std::floor((right - cx) / kTile)));
        const int y0 = std::max(0, static_cast<int>(std::floor((top - cy) / kTile)));
        const int y1 = std::min(kFloorSide - 1, static_cast<int>(std::floor((bottom - cy) / kTile)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const SDL_FRect dst = sdl.centred(cx + kTile / 2 + kTile * x, cy + kTile / 2 + kTile * y, kTile, kTile);
                SDL_RenderCopyF(sdl.r, tile, nullptr, &dst);
                ++drawn;
            }
        SDL_RenderFlush(sdl.r);
        benchmark::ClobberMemory();
    }
    state.counters["tiles drawn"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
    SDL_DestroyTexture(tile);
}

}  // namespace

BENCHMARK_CAPTURE(oursBusyScreen, plain, Pose::Plain)->Name("Draw600Images50Texts/plain/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bareBusyScreen, plain, Pose::Plain)->Name("Draw600Images50Texts/plain/bare")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oursBusyScreen, mirrored, Pose::Mirrored)->Name("Draw600Images50Texts/mirrored/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bareBusyScreen, mirrored, Pose::Mirrored)->Name("Draw600Images50Texts/mirrored/bare")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oursBusyScreen, turned, Pose::Turned)->Name("Draw600Images50Texts/turned/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bareBusyScreen, turned, Pose::Turned)->Name("Draw600Images50Texts/turned/bare")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oursFloor, still, false)->Name("Floor100x100/still/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bareFloor, still, false)->Name("Floor100x100/still/bare")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oursFloor, moving, true)->Name("Floor100x100/moving/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bareFloor, moving, true)->Name("Floor100x100/moving/bare")->Unit(benchmark::kMillisecond);

DC_PAIR_BENCHMARK_MAIN();
