/*
 * Saves are queued under one mutex, and a single thread takes them from the front and calls the
 * writer with the mutex released, so queueing does not wait for a write in progress. A job passes
 * from waiting_ to writing_ under one lock, so lookups find it in one or the other until its write
 * ends.
 */
#include "engine/core/WriteBehind.h"

#include <algorithm>
#include <utility>

namespace engine {

WriteBehind::WriteBehind(Writer writer) : writer_(std::move(writer)), thread_([this] { run(); }) {}

WriteBehind::~WriteBehind() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex: otherwise run() could test its condition, miss the notification and
        // sleep on, and join() would never return.
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void WriteBehind::write(std::string path, std::string contents, std::string note) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A job already being written is not in this queue, so a new text for its path queues
        // behind it and lands second.
        auto same = std::find_if(waiting_.begin(), waiting_.end(), [&](const Job& j) { return j.path == path; });
        if (same != waiting_.end()) {
            same->contents = std::move(contents);
            same->note = std::move(note);
        } else {
            waiting_.push_back({std::move(path), std::move(contents), std::move(note)});
        }
    }
    wake_.notify_one();
}

std::optional<std::string> WriteBehind::pending(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // A path waits at most once, and what waits is newer than what is being written.
    for (const Job& j : waiting_)
        if (j.path == path) return j.contents;
    if (writing_ && writing_->path == path) return writing_->contents;
    return std::nullopt;
}

bool WriteBehind::has(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return (writing_ && writing_->path == path) ||
           std::any_of(waiting_.begin(), waiting_.end(), [&](const Job& j) { return j.path == path; });
}

void WriteBehind::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue is not enough, since the last job may still be with the writer.
    done_.wait(lock, [this] { return waiting_.empty() && !writing_; });
}

std::vector<WriteBehind::Failure> WriteBehind::takeFailures() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(failures_, {});
}

void WriteBehind::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) return;  // stopping, with nothing left to write
        writing_ = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        std::string error;
        // Read without the lock: only this thread changes writing_.
        const bool ok = writer_(writing_->path, writing_->contents, error);
        lock.lock();
        // Recorded before writing_ is reset, so takeFailures() after flush() sees it.
        if (!ok) failures_.push_back({writing_->path, error, writing_->note});
        writing_.reset();
        if (waiting_.empty()) done_.notify_all();
    }
}

}  // namespace engine
