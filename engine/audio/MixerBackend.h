#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SongDecoder.h"
#include "engine/audio/StreamVoice.h"

struct Mix_Chunk;

namespace engine {

// SDL_mixer. An effect (WAV, OGG, MP3) is decoded to a chunk in the device's format
// the first time it plays and kept; a stream is decoded from its file as it plays
// (see StreamVoice.h), on a channel like any other, by a decoder thread of its own
// (SongDecoder.h), so the mixer's lock is only ever held while the audio thread
// copies and mixes.
class MixerBackend : public AudioBackend {
public:
    MixerBackend() = default;
    ~MixerBackend() override;

    // Opens the default device; false with `error` when there is none.
    bool open(std::string& error);

    int load(const std::string& path, double& lengthMs, std::string& error) override;
    int loadStream(const std::string& path, double& lengthMs, std::string& error) override;
    double lengthOf(int id) const override;
    void release(int id) override;
    void setChannelCount(int count) override;
    void reserveChannels(int count) override;
    bool play(int id, int channel, int loops, float volume) override;
    void stop(int channel) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void fadeOut(int channel, int ms) override;
    void setVolume(int channel, float volume) override;
    bool busy(int channel) const override;
    bool paused(int channel) const override;

private:
    struct Source {
        std::string path;
        bool stream = false;
        Mix_Chunk* chunk = nullptr;  // an effect once it has played
        bool failed = false;         // it could not be decoded: said once
    };
    int add(const std::string& path, bool stream, double& lengthMs, std::string& error);
    Mix_Chunk* decoded(Source& s);
    bool playStream(Source& s, int id, int mixerChannel, int loops);
    // Halts a channel whose stream has played its last pass, and lets its voice go.
    void settle(int mixerChannel) const;
    // Halts the channel and lets its voice go once nothing can read it any more.
    void dropVoice(int mixerChannel) const;

    bool open_ = false;
    int frequency_ = 0, channelsOut_ = 0, bytesPerFrame_ = 0;
    std::uint16_t format_ = 0;
    int next_ = 0;
    std::unordered_map<int, Source> sources_;
    // What a stream's channel plays underneath its voice.
    std::vector<std::uint8_t> silence_;
    Mix_Chunk* carrier_ = nullptr;
    mutable std::vector<std::shared_ptr<StreamVoice>> voices_;  // index = mixer channel
    std::unique_ptr<SongDecoder> decoder_;  // shares the voices it decodes
};

}  // namespace engine
