#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/SongFile.h"
#include "engine/core/Files.h"

namespace engine {

// The whole song, decoded by SDL_mixer into the open device's own format: the
// browser build carries no decoder of its own, and a page has memory to spare
// for the few songs that play at once.
struct SongFile::Decoder {
    Mix_Chunk* chunk = nullptr;
    int channels = 0, rate = 0;
    long frames = 0, at = 0;
    ~Decoder() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

std::unique_ptr<SongFile> SongFile::open(const std::string& path, std::string& error) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) {
        error = "no audio device is open";
        return nullptr;
    }
    // The device was opened for 16-bit samples and SDL_mixer keeps that format.
    if (format != AUDIO_S16SYS) {
        error = "the audio device does not take 16-bit samples";
        return nullptr;
    }
    // Read as every file of the game is: a regular file only, opened without blocking.
    const std::optional<std::string> bytes = readRegularFile(path, error);
    if (!bytes) return nullptr;
    auto d = std::make_unique<Decoder>();
    d->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!d->chunk) {
        error = Mix_GetError();
        return nullptr;
    }
    d->channels = channels;
    d->rate = rate;
    d->frames = static_cast<long>(d->chunk->alen / (sizeof(std::int16_t) * static_cast<unsigned>(channels)));
    return std::unique_ptr<SongFile>(new SongFile(std::move(d)));
}

SongFile::SongFile(std::unique_ptr<Decoder> decoder) : d_(std::move(decoder)) {}
SongFile::~SongFile() = default;

int SongFile::channels() const { return d_->channels; }

int SongFile::rate() const { return d_->rate; }

double SongFile::lengthMs() const { return d_->rate > 0 ? 1000.0 * static_cast<double>(d_->frames) / d_->rate : 0; }

long SongFile::read(std::int16_t* out, long frames) {
    const long n = std::min(frames, d_->frames - d_->at);
    if (n <= 0) return 0;
    const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(d_->channels);
    std::memcpy(out, d_->chunk->abuf + static_cast<std::size_t>(d_->at) * frameBytes,
                static_cast<std::size_t>(n) * frameBytes);
    d_->at += n;
    return n;
}

bool SongFile::rewind() {
    d_->at = 0;
    return true;
}

}  // namespace engine
