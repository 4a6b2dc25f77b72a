// One headless frame of a busy screen: 600 images and 50 texts over the
// software renderer at the default window size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Holds what a benchmark draws for as long as it runs. Members are destroyed in reverse order, so
// the stage handle goes before the renderer.
struct Scene {
    std::filesystem::path dir;
    Renderer renderer{true, 960, 540, "bench", false};
    GroupPtr stage = Group::create();

    explicit Scene(float rotation) {
        // A random suffix keeps runs that share the temp directory from writing to each other's
        // tile.
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("dc-frame-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        // A 32 x 32 sheet-like tile with a transparent border.
        Pixels px;
        px.width = px.height = 32;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Columns and rows 0, 1, 30 and 31 get alpha 0, which leaves a 28 x 28 opaque
                // middle.
                bool edge = x < 2 || y < 2 || x > 29 || y > 29;
                px.rgba.insert(px.rgba.end(), {static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 8),
                                               120, static_cast<std::uint8_t>(edge ? 0 : 255)});
            }
        std::string path = (dir / "tile.png").string();
        TextureCache::savePng(path, px);

        for (int i = 0; i < 600; ++i) {
            auto img = Image::create(stage, path, 16, 16);
            // Thirty columns by twenty rows, 16 apart, so the 16-wide images touch without
            // overlapping: i = 31 lands at (24, 24), the last at (472, 312).
            img->setPosition(static_cast<float>(8 + (i % 30) * 16), static_cast<float>(8 + (i / 30) * 16));
            if (i % 7 == 0) img->setXScale(-1);
            img->setRotation(rotation);
        }
        // Five columns by ten rows over the images, each with a different string, from "Gold 0" to
        // "Gold 1813".
        for (int i = 0; i < 50; ++i) {
            TextOptions o;
            o.text = "Gold " + std::to_string(i * 37);
            o.size = 10;
            auto t = Text::create(stage, o, static_cast<float>(40 + (i % 5) * 90), static_cast<float>(20 + (i / 5) * 30));
            t->setColor(Color::rgb(1, 1, 0.6f));
        }
        renderer.render(*stage);  // uploads and glyph rasters happen once, here
    }
    ~Scene() {
        // This body runs before the members are destroyed, so the stage is emptied and the cache
        // cleared while the renderer still exists.
        stage->removeSelf();
        TextureCache::clear();
        // With an error code, a failed delete does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_Frame600Images50Texts(benchmark::State& state) {
    // Built outside the loop, so the set-up and the first render are not timed.
    Scene scene(0);
    for (auto _ : state) {
        scene.renderer.render(*scene.stage);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Frame600Images50Texts)->Unit(benchmark::kMillisecond);

// Every image turned: the cost when a screen is full of rotated sprites.
void BM_Frame600RotatedImages50Texts(benchmark::State& state) {
    // The angle goes to the images alone; the texts stay upright, so the difference from the
    // unrotated run comes from the images.
    Scene scene(30);
    for (auto _ : state) {
        scene.renderer.render(*scene.stage);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Frame600RotatedImages50Texts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
