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
    scope.cancelAll();
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void EngineFixture::stepFrames(int n) {
    for (int i = 0; i < n; ++i) engine_->step();
}

void EngineFixture::touch(engine::TouchPhase phase, int id, float x, float y) { engine_->touch().queue(phase, id, x, y); }

void EngineFixture::tapAt(float x, float y, int id) {
    touch(engine::TouchPhase::Began, id, x, y);
    touch(engine::TouchPhase::Ended, id, x, y);
    stepFrames(1);
}

}  // namespace dctest
