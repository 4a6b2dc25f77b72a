#include "engine/audio/StreamVoice.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/SongFile.h"

namespace engine {
namespace {
// File frames decoded per step: a few ms of sound.
constexpr long kFramesPerStep = 1024;
// What the ring holds ahead of the mixer, in device frames: about 0.37 s at 44.1 kHz,
// so the decoder thread may be kept off a processor that long on a busy phone before
// anything is heard missing.
constexpr int kRingFrames = 16384;
// Decoded when the song opens, before its channel starts: two of the mixer's
// 1024-frame buffers, time enough for the decoder thread to wake and take over.
constexpr int kFirstFrames = 2048;
// Converted in one go on the way into the ring.
constexpr int kConvertFrames = 4096;

#ifdef __EMSCRIPTEN__
constexpr bool kDecodesInTheEffect = true;  // no threads
#else
constexpr bool kDecodesInTheEffect = false;
#endif
}  // namespace

StreamVoice::StreamVoice(std::size_t ringBytes, int bytesPerFrame)
    : bytesPerFrame_(bytesPerFrame), ring_(ringBytes) {}

std::unique_ptr<StreamVoice> StreamVoice::open(const std::string& path, int frequency, std::uint16_t format,
                                               int channels, int loops, std::string& error) {
    auto file = SongFile::open(path, error);
    if (!file) return nullptr;
    const int bytesPerFrame = std::max(1, SDL_AUDIO_BITSIZE(format) / 8 * channels);
    std::unique_ptr<StreamVoice> v(new StreamVoice(static_cast<std::size_t>(kRingFrames * bytesPerFrame), bytesPerFrame));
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
    v->converted_.resize(static_cast<std::size_t>(kConvertFrames * bytesPerFrame));
    v->topUp(static_cast<std::size_t>(kFirstFrames * bytesPerFrame));
    return v;
}

StreamVoice::~StreamVoice() {
    if (convert_) SDL_FreeAudioStream(convert_);
}

bool StreamVoice::decodeMore() {
    if (fileOver_) return false;
    long got = file_->read(pcm_.data(), kFramesPerStep);
    if (got <= 0 && loops_ != 0 && file_->rewind()) {
        if (loops_ > 0) --loops_;
        got = file_->read(pcm_.data(), kFramesPerStep);
    }
    const int bytes = static_cast<int>(got * fileChannels_ * static_cast<long>(sizeof(std::int16_t)));
    if (got <= 0 || SDL_AudioStreamPut(convert_, pcm_.data(), bytes) != 0) {
        // The last pass is over (or the file failed): what the converter still holds
        // comes out, then nothing.
        SDL_AudioStreamFlush(convert_);
        fileOver_ = true;
        return false;
    }
    return true;
}

void StreamVoice::topUp(std::size_t bytes) {
    bytes = std::min(bytes, ring_.capacity());
    while (!allWritten_.load(std::memory_order_relaxed) && ring_.readable() < bytes) {
        std::size_t want = std::min(ring_.writable(), converted_.size());
        want -= want % static_cast<std::size_t>(bytesPerFrame_);  // SDL hands out whole frames only
        if (want == 0) return;
        while (SDL_AudioStreamAvailable(convert_) < static_cast<int>(want) && decodeMore()) {
        }
        const int got = SDL_AudioStreamGet(convert_, converted_.data(), static_cast<int>(want));
        if (got > 0) ring_.write(converted_.data(), static_cast<std::size_t>(got));
        // Nothing more once the converter is empty after the file's end (or failed).
        else allWritten_.store(true, std::memory_order_release);
    }
}

void StreamVoice::play(std::uint8_t* out, std::size_t len) {
    if constexpr (kDecodesInTheEffect) topUp(len);
    // Read before the ring: once the last bytes are written, an empty ring is the end.
    const bool allWritten = allWritten_.load(std::memory_order_acquire);
    const std::size_t got = ring_.read(out, len);
    if (got < len) {
        // Past the end of the last pass, and while the decoder falls behind: silence.
        std::memset(out + got, 0, len - got);
        if (!allWritten) underruns_.fetch_add(1, std::memory_order_relaxed);
    }
    if (allWritten && ring_.readable() == 0) ended_.store(true, std::memory_order_release);
}

void StreamVoice::fill(int, void* stream, int len, void* udata) {
    if (len > 0) static_cast<StreamVoice*>(udata)->play(static_cast<std::uint8_t*>(stream), static_cast<std::size_t>(len));
}

void StreamVoice::done(int, void* udata) {
    // The channel stopped (halted, faded out, replaced): the audio thread reads the
    // voice no more; its owner lets it go on the game thread.
    static_cast<StreamVoice*>(udata)->ended_.store(true, std::memory_order_release);
}

}  // namespace engine
