#include "engine/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/core/Files.h"

namespace engine {
namespace {

// The engine numbers channels from 1, SDL_mixer from 0. Every crossing goes through here.
int mixerChannel(int channel) { return channel - 1; }

int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

MixerBackend::~MixerBackend() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerBackend::open(std::string& error) {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    Uint16 format = 0;
    Mix_QuerySpec(&frequency_, &format, &channelsOut_);
    bytesPerFrame_ = SDL_AUDIO_BITSIZE(format) / 8 * channelsOut_;
    open_ = true;
    return true;
}

int MixerBackend::load(const std::string& path, double& lengthMs, std::string& error) {
    // Read as every file of the game is: a regular file only, opened without blocking.
    const std::optional<std::string> bytes = readRegularFile(path, error);
    if (!bytes) return 0;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!chunk) {
        error = Mix_GetError();
        return 0;
    }
    lengthMs = frequency_ > 0 && bytesPerFrame_ > 0
                   ? 1000.0 * chunk->alen / (static_cast<double>(bytesPerFrame_) * frequency_)
                   : 0;
    chunks_[++next_] = chunk;
    return next_;
}

void MixerBackend::release(int id) {
    auto it = chunks_.find(id);
    if (it == chunks_.end()) return;
    Mix_FreeChunk(it->second);  // halts any channel still playing it
    chunks_.erase(it);
}

void MixerBackend::setChannelCount(int count) { Mix_AllocateChannels(count); }

void MixerBackend::reserveChannels(int count) { Mix_ReserveChannels(count); }

bool MixerBackend::play(int id, int channel, int loops, float volume) {
    auto it = chunks_.find(id);
    if (it == chunks_.end()) return false;
    Mix_Volume(mixerChannel(channel), mixerVolume(volume));
    return Mix_PlayChannel(mixerChannel(channel), it->second, loops) >= 0;
}

void MixerBackend::stop(int channel) { Mix_HaltChannel(mixerChannel(channel)); }

void MixerBackend::pause(int channel) { Mix_Pause(mixerChannel(channel)); }

void MixerBackend::resume(int channel) { Mix_Resume(mixerChannel(channel)); }

void MixerBackend::fadeOut(int channel, int ms) {
    if (ms <= 0) {
        Mix_HaltChannel(mixerChannel(channel));
    } else {
        Mix_FadeOutChannel(mixerChannel(channel), ms);
    }
}

void MixerBackend::setVolume(int channel, float volume) {
    Mix_Volume(mixerChannel(channel), mixerVolume(volume));
}

bool MixerBackend::busy(int channel) const { return Mix_Playing(mixerChannel(channel)) != 0; }

bool MixerBackend::paused(int channel) const { return Mix_Paused(mixerChannel(channel)) != 0; }

}  // namespace engine
