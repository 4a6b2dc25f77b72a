#pragma once
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// SDL_mixer: every file (WAV, OGG, MP3) decoded to a chunk in the device's format.
class MixerBackend : public AudioBackend {
public:
    MixerBackend() = default;
    ~MixerBackend() override;

    // Opens the default device; false with `error` when there is none.
    bool open(std::string& error);

    int load(const std::string& path, double& lengthMs, std::string& error) override;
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
    bool open_ = false;
    int frequency_ = 0, channelsOut_ = 0, bytesPerFrame_ = 0;
    int next_ = 0;
    std::unordered_map<int, Mix_Chunk*> chunks_;
};

}  // namespace engine
