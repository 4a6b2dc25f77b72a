#include "engine/audio/SongDecoder.h"

#include <algorithm>
#include <chrono>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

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

void SongDecoder::sweep(std::vector<std::shared_ptr<StreamVoice>>& freed) {
    for (auto& v : retired_)
        if (v.get() != decoding_) freed.push_back(std::move(v));
    std::erase(retired_, nullptr);
}

void SongDecoder::add(std::shared_ptr<StreamVoice> voice) {
    std::vector<std::shared_ptr<StreamVoice>> freed;  // after the lock, not under it
    {
        std::lock_guard lock(mutex_);
        sweep(freed);
        voices_.push_back(std::move(voice));
        added_ = true;
    }
    wake_.notify_one();
}

void SongDecoder::remove(const StreamVoice* voice) {
    std::vector<std::shared_ptr<StreamVoice>> freed;  // after the lock, not under it
    std::lock_guard lock(mutex_);
    sweep(freed);
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const auto& v) { return v.get() == voice; });
    if (it == voices_.end()) return;
    (voice == decoding_ ? retired_ : freed).push_back(std::move(*it));
    voices_.erase(it);
}

void SongDecoder::run() {
#ifdef __linux__
    // A batch thread is held back a little when it wakes, so the wake-up a song's
    // start sends does not push the game's frame off its processor. It still gets
    // its fair share of time, and the rings give it a third of a second to find it.
    sched_param batch{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
#endif
    std::vector<StreamVoice*> work;
    work.reserve(8);  // no allocation under the lock once the first songs have played
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (voices_.empty()) wake_.wait(lock, [&] { return stopping_ || added_; });
        else wake_.wait_for(lock, kPeriod, [&] { return stopping_ || added_; });
        added_ = false;
        work.clear();
        for (const auto& v : voices_) work.push_back(v.get());
        for (StreamVoice* v : work) {
            if (stopping_) break;
            // Removed since the list was taken: it may be gone already.
            if (std::none_of(voices_.begin(), voices_.end(), [&](const auto& p) { return p.get() == v; })) continue;
            if (v->ended()) continue;
            // Decoded without the lock, so adding or removing a song never waits for a decode.
            decoding_ = v;
            lock.unlock();
            v->topUp();
            lock.lock();
            decoding_ = nullptr;
        }
    }
}

#endif

}  // namespace engine
