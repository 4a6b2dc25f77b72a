#pragma once
#include <string>

namespace engine {

// What Audio needs from a sound device. Channels are the engine's numbers, 1..count;
// only the mixer backend knows how its library numbers them. Volumes are 0..1 and
// already combined (master x channel, capped by the channel's maximum).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual bool silent() const { return false; }
    // Takes a file to play; answers an id > 0, or 0 with `error` set. A backend may
    // decode it later, when it first plays, and answer lengthMs < 0 (ask lengthOf).
    virtual int load(const std::string& path, double& lengthMs, std::string& error) = 0;
    // The same for a song or a long ambience, which a backend may decode as it plays.
    virtual int loadStream(const std::string& path, double& lengthMs, std::string& error) {
        return load(path, lengthMs, error);
    }
    // The length of one pass in ms, for a load that answered lengthMs < 0 (0 unknown).
    virtual double lengthOf(int) const { return 0; }
    virtual void release(int id) = 0;

    virtual void setChannelCount(int count) = 0;
    virtual void reserveChannels(int count) = 0;
    // Starts `id` on `channel`, replacing whatever played there; loops -1 = forever.
    virtual bool play(int id, int channel, int loops, float volume) = 0;
    virtual void stop(int channel) = 0;
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
    virtual void fadeOut(int channel, int ms) = 0;
    virtual void setVolume(int channel, float volume) = 0;
    // Busy: playing or paused.
    virtual bool busy(int channel) const = 0;
    virtual bool paused(int channel) const = 0;
};

}  // namespace engine
