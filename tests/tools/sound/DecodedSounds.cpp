/*
 * Loads sound files through the engine's mixer and keeps one channel of each as floats for the
 * rest of the process. Both public functions pass the names they need to one decoding step, which
 * skips names already tried, then read the shared cache. Entries are added to that map but not
 * replaced or erased, so references handed out earlier stay valid.
 */
#include "tests/tools/sound/DecodedSounds.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdlib>

#include "engine/audio/Audio.h"
#include "tools/soundgen/SoundLevels.h"

namespace soundtest {

namespace {

std::map<std::string, std::vector<float>>& cache() {
    static std::map<std::string, std::vector<float>> decoded;
    return decoded;
}
std::set<std::string>& tried() {
    static std::set<std::string> names;
    return names;
}

// Decodes the files not tried before. The engine opens the device, its mixer decodes
// each file as the game's loads do, and the engine is left silent again, as it started.
void decode(const std::set<std::string>& names) {
    std::set<std::string> missing;
    for (const auto& n : names)
        if (!tried().count(n)) missing.insert(n);
    if (missing.empty()) return;
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto& audio = engine::Audio::get();
    audio.useMixer();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!audio.silent() && Mix_QuerySpec(&rate, &format, &channels) && rate == kRate && format == AUDIO_S16SYS && channels > 0) {
        for (const auto& name : missing) {
            // Marked before loading, so a file that fails is not tried again and just stays out of
            // the cache.
            tried().insert(name);
            Mix_Chunk* chunk = Mix_LoadWAV((std::string(DC_DEFAULT_RESOURCE_DIR) + "/" + name).c_str());
            if (!chunk) continue;
            const auto* s = reinterpret_cast<const Sint16*>(chunk->abuf);
            // The chunk's length is in bytes: with two channels a frame takes 4, so 400 bytes give
            // 100 frames.
            const std::size_t frames = chunk->alen / (2 * channels);
            std::vector<float> mono(frames);
            for (std::size_t i = 0; i < frames; ++i) mono[i] = s[i * channels] / 32768.0f;
            cache()[name] = std::move(mono);
            Mix_FreeChunk(chunk);
        }
    }
    audio.useSilent();
}

}  // namespace

const std::vector<float>& decodedSound(const std::string& name) {
    static const std::vector<float> none;
    decode({name});
    auto it = cache().find(name);
    return it == cache().end() ? none : it->second;
}

const std::map<std::string, std::vector<float>>& decodedSounds() {
    decode(soundgen::everySoundFile());
    return cache();
}

}  // namespace soundtest
