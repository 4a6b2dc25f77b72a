#include "engine/audio/SongDecoder.h"

#include <algorithm>
#include <chrono>

#include "engine/audio/StreamVoice.h"

namespace engine {

#ifdef __EMSCRIPTEN__

SongDecoder::SongDecoder() = default;
SongDecoder::~SongDecoder() = default;
void SongDecoder::add(std::shared_ptr<StreamVoice>) {}
void SongDecoder::remove(const StreamVoice*) {}

#else

namespace {
// Between two top-ups the mixer takes this much from each ring: about a ninth of
// what a ring holds, so a wake-up late by a quarter of a second is still not heard,
// and an idle phone is not woken a hundred times a second.
constexpr auto kPeriod = std::chrono::milliseconds(40);
}  // namespace

SongDecoder::SongDecoder() : thread_([this] { run(); }) {}

SongDecoder::~SongDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SongDecoder::add(std::shared_ptr<StreamVoice> voice) {
    {
        std::lock_guard lock(mutex_);
        voices_.push_back(std::move(voice));
        added_ = true;
    }
    wake_.notify_one();
}

void SongDecoder::remove(const StreamVoice* voice) {
    std::shared_ptr<StreamVoice> last;  // freed after the lock, not under it
    std::lock_guard lock(mutex_);
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const auto& v) { return v.get() == voice; });
    if (it == voices_.end()) return;
    last = std::move(*it);
    voices_.erase(it);
}

void SongDecoder::run() {
    std::vector<std::shared_ptr<StreamVoice>> work;
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (voices_.empty()) wake_.wait(lock, [&] { return stopping_ || added_; });
        else wake_.wait_for(lock, kPeriod, [&] { return stopping_ || added_; });
        added_ = false;
        if (stopping_) break;
        // Decoded without the lock, so adding or removing a song never waits for a decode.
        work = voices_;
        lock.unlock();
        for (const auto& v : work)
            if (!v->ended()) v->topUp();
        work.clear();  // a voice removed meanwhile is freed here
        lock.lock();
    }
}

#endif

}  // namespace engine
