#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/app/Engine.h"
#include "engine/render/Texture.h"

namespace sprite_test {

// A headless engine at exactly twice the logical size (no letterbox), with its
// resource and documents directories in a fresh temporary folder.
class SpriteEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("dc-sprite-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "res");
        std::filesystem::create_directories(dir_ / "docs");
        engine::EngineOptions o;
        o.headless = true;
        o.windowWidth = 960;
        o.windowHeight = 640;
        o.resourceDir = (dir_ / "res").string();
        o.documentsDir = (dir_ / "docs").string();
        engine_ = std::make_unique<engine::Engine>(o);
    }
    void TearDown() override {
        engine_.reset();
        engine::TextureCache::clear();
        std::filesystem::remove_all(dir_);
    }

    engine::Engine& eng() { return *engine_; }
    const engine::GroupPtr& stage() { return engine_->sceneLayer(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine_->step();
    }
    // Queues a touch and runs the frame that dispatches it.
    void touch(engine::TouchPhase ph, float x, float y, int id = 0) {
        engine_->touch().queue(ph, id, x, y);
        engine_->step();
    }
    std::string resPath(const std::string& name) const { return (dir_ / "res" / name).string(); }

    struct Rgba {
        int r, g, b, a;
    };
    // The rendered colour at a logical point.
    Rgba pixelAt(const engine::Pixels& px, float lx, float ly) {
        engine::Point w = engine_->logicalToWindow(lx, ly);
        int x = static_cast<int>(w.x), y = static_cast<int>(w.y);
        if (x < 0 || y < 0 || x >= px.width || y >= px.height) return {-1, -1, -1, -1};
        const auto* p = &px.rgba[(static_cast<size_t>(y) * px.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace sprite_test
