#pragma once
// Per-frame listeners: called once a frame, after the transitions and the current
// scene's update(), in the order they were added.
//
//   scope += eng.frames().add([this](const engine::FrameEvent& e) { move(e.timeMs); });
#include <cstdint>

#include "engine/core/CallbackList.h"

namespace engine {

struct FrameEvent {
    double timeMs = 0;     // virtual clock
    std::uint64_t frame = 0;
};

using FrameListeners = CallbackList<void(const FrameEvent&)>;

}  // namespace engine
