#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/app/Engine.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineFixture.h"

namespace sprite_test {

// A headless engine at exactly twice the logical size (no letterbox), with its
// resource and documents directories in a fresh temporary folder.
class SpriteEngineTest : public dctest::EngineFixture {
protected:
    bool ownResources() const override { return true; }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::TextureCache::clear();
    }

    void steps(int n) {
        stepFrames(n);
    }
    // Queues a touch and runs the frame that dispatches it.
    void touch(engine::TouchPhase ph, float x, float y, int id = 0) {
        EngineFixture::touch(ph, id, x, y);
        stepFrames(1);
    }

    struct Rgba {
        int r, g, b, a;
    };
    // The rendered colour at a logical point.
    Rgba pixelAt(const engine::Pixels& px, float lx, float ly) {
        engine::Point w = eng().logicalToWindow(lx, ly);
        int x = static_cast<int>(w.x), y = static_cast<int>(w.y);
        if (x < 0 || y < 0 || x >= px.width || y >= px.height) return {-1, -1, -1, -1};
        const auto* p = &px.rgba[(static_cast<size_t>(y) * px.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

}  // namespace sprite_test
