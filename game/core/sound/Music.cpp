/*
 * Keeps one looping stream per music channel in a static array, so a stream outlives the call that
 * started it and StopMusic can dispose of it later.
 */
#include "game/core/sound/Music.h"

#include <array>

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "game/core/sound/SoundTables.h"

namespace game {
namespace {

struct HeldStream {
    engine::SoundPtr sound;
    std::string path;
};

std::array<HeldStream, kMusicChannels + 1>& held() {
    static std::array<HeldStream, kMusicChannels + 1> streams;  // [0] unused
    return streams;
}

}  // namespace

bool PlayMusic(int channel, const std::string& resourcePath) {
    if (channel < 1 || channel > kMusicChannels) return false;
    auto& audio = engine::Audio::get();
    const std::string file =
        engine::Engine::exists() ? engine::Engine::get().files().resourcePath(resourcePath) : resourcePath;
    HeldStream& slot = held()[channel];
    // Stopped before the slot is overwritten, so the old stream is not playing when the slot lets
    // go of it.
    audio.stop(channel);
    slot.sound = audio.loadStream(file);
    slot.path = resourcePath;
    engine::PlayOptions opts;
    opts.channel = channel;
    opts.loops = -1;
    return audio.play(slot.sound, opts) != 0;
}

void StopMusic() {
    auto& audio = engine::Audio::get();
    for (int c = 1; c <= kMusicChannels; ++c) {
        audio.stop(c);
        HeldStream& slot = held()[c];
        // Disposed only after its channel has stopped; an empty slot is skipped, so repeated calls
        // do no harm.
        if (slot.sound) audio.dispose(slot.sound);
        slot = HeldStream{};
    }
}

std::string MusicOn(int channel) {
    if (channel < 1 || channel > kMusicChannels) return {};
    return held()[channel].path;
}

void ResetMusic() { held().fill(HeldStream{}); }

}  // namespace game
