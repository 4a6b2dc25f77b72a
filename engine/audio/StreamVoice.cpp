#include "engine/audio/StreamVoice.h"

#include <SDL.h>

#include <cstring>

#include "engine/audio/SongFile.h"

namespace engine {
namespace {
// Frames decoded per step: a few ms of sound, small enough for the audio thread.
constexpr long kFramesPerStep = 1024;
}  // namespace

std::unique_ptr<StreamVoice> StreamVoice::open(const std::string& path, int frequency, std::uint16_t format,
                                               int channels, int loops, std::string& error) {
    auto file = SongFile::open(path, error);
    if (!file) return nullptr;
    std::unique_ptr<StreamVoice> v(new StreamVoice);
    v->fileChannels_ = file->channels();
    v->loops_ = loops;
    v->convert_ = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(file->channels()), file->rate(), format,
                                     static_cast<Uint8>(channels), frequency);
    v->file_ = std::move(file);
    if (!v->convert_) {
        error = SDL_GetError();
        return nullptr;
    }
    v->pcm_.resize(static_cast<std::size_t>(kFramesPerStep * v->fileChannels_));
    return v;
}

StreamVoice::~StreamVoice() {
    if (convert_) SDL_FreeAudioStream(convert_);
}

bool StreamVoice::decodeMore() {
    if (drained_) return false;
    long got = file_->read(pcm_.data(), kFramesPerStep);
    if (got <= 0 && loops_ != 0 && file_->rewind()) {
        if (loops_ > 0) --loops_;
        got = file_->read(pcm_.data(), kFramesPerStep);
    }
    if (got <= 0) {
        // The last pass is over: what the converter still holds comes out, then silence.
        SDL_AudioStreamFlush(convert_);
        drained_ = true;
        return false;
    }
    const int bytes = static_cast<int>(got * fileChannels_ * static_cast<long>(sizeof(std::int16_t)));
    if (SDL_AudioStreamPut(convert_, pcm_.data(), bytes) != 0) {
        drained_ = true;
        return false;
    }
    return true;
}

void StreamVoice::produce(std::uint8_t* out, int len) {
    while (SDL_AudioStreamAvailable(convert_) < len && decodeMore()) {
    }
    const int got = SDL_AudioStreamGet(convert_, out, len);
    const int filled = got > 0 ? got : 0;
    // Past the end of the last pass, and while the decoder falls behind: silence.
    if (filled < len) std::memset(out + filled, 0, static_cast<std::size_t>(len - filled));
    if (drained_ && SDL_AudioStreamAvailable(convert_) == 0) ended_.store(true, std::memory_order_release);
}

void StreamVoice::fill(int, void* stream, int len, void* udata) {
    static_cast<StreamVoice*>(udata)->produce(static_cast<std::uint8_t*>(stream), len);
}

void StreamVoice::done(int, void* udata) {
    // The channel stopped (halted, faded out, replaced): nothing reads the voice
    // any more, and its owner frees it on the main thread.
    static_cast<StreamVoice*>(udata)->ended_.store(true, std::memory_order_release);
}

}  // namespace engine
