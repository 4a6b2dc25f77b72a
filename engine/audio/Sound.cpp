#include "engine/audio/Sound.h"

#include <utility>

#include "engine/audio/AudioBackend.h"

namespace engine {

Sound::Sound(std::weak_ptr<AudioBackend> backend, int id, std::string path, double lengthMs)
    : backend_(std::move(backend)), id_(id), path_(std::move(path)), lengthMs_(lengthMs) {}

Sound::~Sound() { release(); }

double Sound::lengthMs() const {
    if (lengthMs_ < 0) {
        auto b = backend_.lock();
        lengthMs_ = b && id_ != 0 ? b->lengthOf(id_) : 0;
    }
    return lengthMs_;
}

void Sound::release() {
    // A handle that outlives its backend (a switch to the recorder, the end of the
    // process) has nothing left to free.
    if (id_ != 0) {
        if (auto b = backend_.lock()) b->release(id_);
    }
    id_ = 0;
}

}  // namespace engine
