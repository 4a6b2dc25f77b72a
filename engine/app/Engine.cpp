/*
 * Runs the game one fixed frame at a time. The constructor builds the stage tree, hooks the scenes
 * to it and opens the renderer; after that step() moves everything on by one frame and render()
 * draws the result, so game time passes without drawing. run() repeats steps until the limit or a
 * quit request, here when headless and through runWindowed() otherwise. Time comes from the frame
 * counter alone, which the timers, transitions, scenes, script and screenshots all share.
 */
#include "engine/app/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

Engine* g_engine = nullptr;

}  // namespace

Engine::Engine(const EngineOptions& opts) : opts_(opts) {
    if (g_engine) throw std::logic_error("only one engine may exist at a time");
    // Set before the rest is built, so Engine::get() already answers while the scenes are being
    // attached below.
    g_engine = this;

    files_.setDocumentsDir(opts_.documentsDir);
    files_.setResourceDir(opts_.resourceDir);
    random_.seed(opts_.seed);
    if (opts_.date) clock_.set(*opts_.date);

    stage_ = Group::create();
    stage_->setName("stage");
    sceneLayer_ = Group::create(stage_);
    sceneLayer_->setName("sceneLayer");
    overlay_ = Group::create(stage_);
    overlay_->setName("overlay");
    scenes_.attach(*this, sceneLayer_, overlay_);

    renderer_ = std::make_unique<Renderer>(opts_.headless, opts_.windowWidth, opts_.windowHeight, opts_.title,
                                           opts_.vsync);
}

Engine::~Engine() {
    // Scenes and objects go while the engine can still be reached: their
    // destroy() and removal hooks call back into it.
    scenes_.shutdown();
    transitions_.cancelAll();
    timers_.cancelAll();
    frames_.clear();
    devices_.clear();
    controls_.clear();
    touch_.clear();
    stage_->removeSelf();
    renderer_.reset();
    g_engine = nullptr;
    ForgetEngineRunState();
}

Engine& Engine::get() {
    if (!g_engine) throw std::logic_error("no engine exists");
    return *g_engine;
}

bool Engine::exists() { return g_engine != nullptr; }

void Engine::addSystem(FrameSystem* s) {
    // Null and repeated pointers are ignored, so a system is called once per stage. The list does
    // not own its systems: one must be removed before it is destroyed.
    if (s && std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}

void Engine::removeSystem(FrameSystem* s) { std::erase(systems_, s); }

void Engine::setInputScript(std::vector<ScriptedTouch> script) {
    // A stable sort keeps touches of the same frame in script order, so a press and release both
    // given for frame 10 are not swapped.
    std::stable_sort(script.begin(), script.end(),
                     [](const ScriptedTouch& a, const ScriptedTouch& b) { return a.frame < b.frame; });
    script_ = std::move(script);
    scriptPos_ = 0;
}

void Engine::queueScriptedTouches() {
    // Entries for frames already gone are passed over, not sent late: with frame 10 done and
    // entries at 5 and 11, the next step drops the first and sends the second.
    while (scriptPos_ < script_.size() && script_[scriptPos_].frame <= static_cast<long long>(frame_)) {
        const ScriptedTouch& t = script_[scriptPos_++];
        if (t.frame != static_cast<long long>(frame_)) continue;
        if (!t.key.empty())
            devices_.key(t.key, t.keyDown);
        else
            touch_.queue(t.phase, t.id, t.x, t.y);
    }
}

// The one place the order of a frame is written down.
void Engine::step() {
    ++frame_;
    // Multiplied out rather than added up, so rounding errors do not pile up: frame 1 is at about
    // 16.67 ms, frame 60 at about 1000 ms.
    nowMs_ = static_cast<double>(frame_) * kFrameMs;
    files_.reportFailedWrites();
    // Both get the new time before the scene change, so code run by it does not find them still at
    // the previous frame's time.
    timers_.setNow(nowMs_);
    transitions_.setNow(nowMs_);

    scenes_.update(nowMs_);
    queueScriptedTouches();
    touch_.dispatchQueued(stage_, nowMs_);
    timers_.update(nowMs_);
    transitions_.update(nowMs_);
    const FrameEvent frameEvent{nowMs_, frame_};
    scenes_.updateScene(frameEvent);
    frames_.dispatch(frameEvent);

    // A system may drop out (or another join) while the frame runs; each stage
    // calls the systems that were there when the frame began and still are.
    const auto systems = systems_;
    // The copy is taken after the scene and the listeners have run, so a system they add takes
    // part in this same frame; one added during the stages below waits for the next.
    auto each = [&](auto&& call) {
        for (FrameSystem* s : systems)
            if (std::find(systems_.begin(), systems_.end(), s) != systems_.end()) call(*s);
    };
    // Every system finishes a stage before the next stage begins for the first of them.
    each([](FrameSystem& s) { s.physicsStep(); });
    each([](FrameSystem& s) { s.deliverCollisions(); });
    each([](FrameSystem& s) { s.syncBodies(); });
    each([this](FrameSystem& s) { s.advanceSprites(nowMs_); });
    each([this](FrameSystem& s) { s.frameEnded(frame_); });
}

void Engine::render() { renderer_->render(*stage_); }

bool Engine::saveScreenshot(const std::string& path) {
    render();
    return renderer_->savePng(path);
}

Pixels Engine::readPixels() { return renderer_->readPixels(); }

std::vector<DrawnText> Engine::drawnTexts() { return renderer_->drawnTexts(*stage_); }

int Engine::windowWidth() const { return renderer_->width(); }

int Engine::windowHeight() const { return renderer_->height(); }

void Engine::resizeWindow(int w, int h) { renderer_->resize(w, h); }

Point Engine::logicalToWindow(float x, float y) const { return renderer_->logicalToWindow().apply({x, y}); }

// With rendered false the frame is drawn at the first match only, however many files ask for it. A
// failed save does not stop the others.
bool Engine::takeScreenshots(const std::vector<std::pair<long long, std::string>>& shots, bool rendered) {
    bool ok = true;
    bool drawn = rendered;
    for (const auto& [frame, file] : shots) {
        if (frame != static_cast<long long>(frame_)) continue;
        if (!drawn) {
            render();
            drawn = true;
        }
        if (!renderer_->savePng(file)) {
            Log::line("could not save the screenshot of frame " + std::to_string(frame) + " to " + file);
            ok = false;
        }
    }
    return ok;
}

bool Engine::run(long long maxFrames, const std::vector<std::pair<long long, std::string>>& screenshots) {
    // A quit requested before this call is forgotten.
    quit_ = false;
    // The counter carries on between runs: after 100 frames a new run starts at 101, so a
    // screenshot asked of frame 50 is reported as missed below.
    const std::uint64_t first = frame_ + 1;
    bool ok;
    if (!opts_.headless) {
        ok = runWindowed(maxFrames, screenshots);
    } else {
        ok = true;
        // A limit of 0 runs nothing; a negative one runs until a quit is requested.
        for (long long ran = 0; !quit_ && (maxFrames < 0 || ran < maxFrames); ++ran) {
            step();
            if (!takeScreenshots(screenshots, false)) ok = false;
        }
    }
    for (const auto& [frame, file] : screenshots) {
        if (frame < static_cast<long long>(first) || frame > static_cast<long long>(frame_)) {
            Log::line("the screenshot of frame " + std::to_string(frame) + " (" + file +
                      ") was not taken: that frame did not run");
            ok = false;
        }
    }
    return ok;
}

}  // namespace engine
