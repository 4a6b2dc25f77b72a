#include "engine/time/FrameListeners.h"

#include <algorithm>

#include "engine/core/ExtractIf.h"

namespace engine {

int FrameListeners::add(std::function<void(const FrameEvent&)> fn) {
    int id = nextId_++;
    // Added during dispatch: parked until the dispatch ends, so the entries being
    // called never move and the newcomer waits for the next frame.
    if (dispatching_ > 0)
        pending_.push_back({id, std::move(fn), true});
    else
        entries_.push_back({id, std::move(fn), true});
    return id;
}

void FrameListeners::remove(int id) {
    auto kill = [&](std::vector<Entry>& list) {
        for (auto& e : list)
            if (e.id == id) e.alive = false;
    };
    kill(entries_);
    kill(pending_);
    if (dispatching_ == 0) compact();
}

void FrameListeners::dispatch(const FrameEvent& e) {
    ++dispatching_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (entries_[i].alive && entries_[i].fn) entries_[i].fn(e);
    --dispatching_;
    if (dispatching_ == 0) {
        for (auto& p : pending_) entries_.push_back(std::move(p));
        pending_.clear();
        compact();
    }
}

void FrameListeners::clear() {
    if (dispatching_ > 0) {
        for (auto& e : entries_) e.alive = false;
        for (auto& e : pending_) e.alive = false;
        return;
    }
    auto gone = std::move(entries_);
    auto parked = std::move(pending_);
    entries_.clear();
    pending_.clear();
}

std::size_t FrameListeners::count() const {
    auto live = [](const std::vector<Entry>& list) {
        return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](const Entry& e) { return e.alive; }));
    };
    return live(entries_) + live(pending_);
}

void FrameListeners::compact() {
    // The dropped listeners die at the end of this function, with both lists whole.
    auto dead = extractIf(entries_, [](const Entry& e) { return !e.alive; });
    auto parked = extractIf(pending_, [](const Entry& e) { return !e.alive; });
}

}  // namespace engine
