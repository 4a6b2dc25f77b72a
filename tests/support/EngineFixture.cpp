/*
 * Builds the headless engine a test runs on, drives it frame by frame and takes it down again. The
 * folders are made before the engine because options() hands it their paths, and they are removed
 * after it is gone. Touches are only queued until a frame is stepped.
 */
#include "tests/support/EngineFixture.h"

#include <unistd.h>

#include <system_error>

#include "engine/core/Log.h"

namespace dctest {

engine::EngineOptions EngineFixture::options() {
    engine::EngineOptions o;
    o.headless = true;
    o.windowWidth = 960;
    o.windowHeight = 640;
    o.seed = 1;
    o.date = kDate;
    o.documentsDir = docs_.string();
    if (ownResources()) o.resourceDir = res_.string();
    return o;
}

void EngineFixture::SetUp() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "dc-test-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) FAIL() << "cannot make a temporary directory";
    root_ = tmpl;
    docs_ = root_ / "docs";
    res_ = root_ / "res";
    std::filesystem::create_directories(docs_);
    if (ownResources()) std::filesystem::create_directories(res_);
    engine::Log::clear();
    engine_ = std::make_unique<engine::Engine>(options());
}

void EngineFixture::TearDown() {
    // The subscriptions are cancelled while the engine they may refer to still exists.
    scope.cancelAll();
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void EngineFixture::remakeEngine() {
    scope.cancelAll();
    // Without this reset the new engine would be constructed while the old one was still alive,
    // since the assignment below frees the old one last.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(options());
}

void EngineFixture::stepFrames(int n) {
    for (int i = 0; i < n; ++i) engine_->step();
}

void EngineFixture::touch(engine::TouchPhase phase, float x, float y, int id) { engine_->touch().queue(phase, id, x, y); }

void EngineFixture::tapAt(float x, float y, int id) {
    touch(engine::TouchPhase::Began, x, y, id);
    touch(engine::TouchPhase::Ended, x, y, id);
    stepFrames(1);
}

EngineFixture::Rgba EngineFixture::pixelAt(const engine::Pixels& px, engine::Point window) {
    const int x = static_cast<int>(window.x), y = static_cast<int>(window.y);
    if (x < 0 || y < 0 || x >= px.width || y >= px.height) return {-1, -1, -1, -1};
    // Four bytes per pixel, rows from the top index: at width 960, point (10, 2) starts at (2 *
    // 960 + 10) * 4 = 7720.
    const auto* p = &px.rgba[(static_cast<size_t>(y) * px.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace dctest
