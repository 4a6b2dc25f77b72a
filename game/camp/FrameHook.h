#pragma once
// A per-frame listener that lasts exactly as long as its holder wants it: stopped
// by stop(), by a new start(), or when the holder goes.
//
//   FrameHook step_;                          // a member: it goes with its owner
//   step_.start([this] { watchTheBox(); });   // from the next frame, every frame
//   step_.stop();                             // safe inside its own call
//
// It belongs to the engine that runs when it starts; an engine that is gone (or
// replaced) by the time it stops is left alone.
#include <functional>

namespace engine {
class Engine;
}

namespace game {

class FrameHook {
public:
    FrameHook() = default;
    ~FrameHook() { stop(); }
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;

    // Without a running engine nothing is registered, and that is logged.
    void start(std::function<void()> step);
    void stop();
    bool running() const { return id_ != 0; }

private:
    engine::Engine* engine_ = nullptr;
    int id_ = 0;
};

}  // namespace game
