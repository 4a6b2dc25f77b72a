// A floor of 32-point tiles, one display object per tile as the game builds it,
// with the camera in its middle: about 150 tiles on the logical screen (more in
// the bars of the 16:9 window). One headless frame drawn; the cost should follow
// what the screen shows, not the size of the floor.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/Engine.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"

namespace {

namespace fs = std::filesystem;

constexpr float kTile = 32;

engine::Pixels tilePixels() {
    engine::Pixels px;
    px.width = px.height = 32;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            px.rgba.insert(px.rgba.end(), {static_cast<std::uint8_t>(40 + x * 4), static_cast<std::uint8_t>(90 + y * 3),
                                           60, 255});
    return px;
}

// The world group of the camera, holding the floor group of side x side tiles.
engine::GroupPtr floor(engine::Engine& eng, int side) {
    auto world = engine::Group::create(eng.sceneLayer());
    auto tiles = engine::Group::create(world);
    auto texture = engine::Texture::fromPixels(tilePixels());
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            auto img = engine::Image::create(tiles, "", kTile, kTile);
            img->setTexture(texture);
            img->setPosition(kTile / 2 + kTile * x, kTile / 2 + kTile * y);
        }
    return world;
}

void BM_FloorFrame(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const fs::path docs = fs::temp_directory_path() / ("dc-cull-bench-" + std::to_string(::getpid()));
    engine::EngineOptions o;
    o.headless = true;  // the default 960 x 540 window: bars left and right
    o.documentsDir = docs.string();
    {
        engine::Engine eng(o);
        auto world = floor(eng, side);
        // The camera on the floor's middle, as the game moves the world group.
        world->setPosition(240 - kTile * side / 2, 160 - kTile * side / 2);
        eng.render();  // uploads happen once, here
        for (auto _ : state) {
            eng.render();
            benchmark::ClobberMemory();
        }
        state.counters["tiles"] = static_cast<double>(side) * side;
    }
    std::error_code ec;
    fs::remove_all(docs, ec);
}
BENCHMARK(BM_FloorFrame)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// The same floor with the camera moving every frame (the world group's transform
// changes; the tiles' grid does not need rebuilding).
void BM_FloorFrameCameraMoving(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const fs::path docs = fs::temp_directory_path() / ("dc-cull-bench-m-" + std::to_string(::getpid()));
    engine::EngineOptions o;
    o.headless = true;
    o.documentsDir = docs.string();
    {
        engine::Engine eng(o);
        auto world = floor(eng, side);
        float cx = 240 - kTile * side / 2, cy = 160 - kTile * side / 2;
        eng.render();
        int frame = 0;
        for (auto _ : state) {
            world->setPosition(cx - (frame % 64), cy - (frame % 48));
            ++frame;
            eng.render();
            benchmark::ClobberMemory();
        }
    }
    std::error_code ec;
    fs::remove_all(docs, ec);
}
BENCHMARK(BM_FloorFrameCameraMoving)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
