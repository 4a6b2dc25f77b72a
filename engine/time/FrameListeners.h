#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

struct FrameEvent {
    double timeMs = 0;     // virtual clock
    std::uint64_t frame = 0;
};

// Per-frame listeners, called in the order they were added. Dispatch works on a
// snapshot: a listener added during dispatch runs from the next frame, one removed
// during dispatch is not called again (not even later in the same frame).
class FrameListeners {
public:
    int add(std::function<void(const FrameEvent&)> fn);
    void remove(int id);
    void dispatch(const FrameEvent& e);
    void clear();
    std::size_t count() const;

private:
    struct Entry {
        int id;
        std::function<void(const FrameEvent&)> fn;
        bool alive;
    };
    void compact();
    std::vector<Entry> entries_;
    std::vector<Entry> pending_;  // added during a dispatch
    int nextId_ = 1;
    int dispatching_ = 0;
};

}  // namespace engine
