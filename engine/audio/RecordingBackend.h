#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// One play as the recorder saw it. Times are virtual ms from the recorder's clock.
struct PlayRecord {
    std::string path;
    int channel = 0;
    int loops = 0;
    float volume = 0;  // the channel's combined volume when it started
    double startMs = 0;
    std::optional<double> endMs;  // when it stopped, faded out, was replaced or ran out
    std::string endedBy;          // "stop", "fade", "replaced", "released", "finished"
};

// A device that plays nothing and remembers everything, for tests. A sound lasts as
// long as its WAV header says (or setLength / the default length), so channels free
// themselves as virtual time passes.
class RecordingBackend : public AudioBackend {
public:
    // The recorder's time: its own counter, moved by setNow/advance, unless a clock
    // is given (for example the engine's frame clock).
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
    void setNow(double ms) { now_ = ms; }
    void advance(double ms) { now_ += ms; }
    double now() const { return clock_ ? clock_() : now_; }

    void setLength(const std::string& path, double ms) { lengths_[path] = ms; }
    void setDefaultLengthMs(double ms) { defaultLength_ = ms; }

    // Every play in start order, ended or not.
    const std::vector<PlayRecord>& plays() const;
    std::vector<PlayRecord> playsOn(int channel) const;
    // What sounds on a channel now (paused included), or nothing.
    std::optional<PlayRecord> current(int channel) const;
    float channelVolume(int channel) const;
    // Paths of the sounds loaded and not yet released.
    std::vector<std::string> loaded() const;
    int channelCount() const { return count_; }
    int reserved() const { return reserved_; }

    int load(const std::string& path, double& lengthMs, std::string& error) override;
    void release(int id) override;
    void setChannelCount(int count) override;
    void reserveChannels(int count) override { reserved_ = count; }
    bool play(int id, int channel, int loops, float volume) override;
    void stop(int channel) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void fadeOut(int channel, int ms) override;
    void setVolume(int channel, float volume) override;
    bool busy(int channel) const override;
    bool paused(int channel) const override;

private:
    struct Loaded {
        std::string path;
        double lengthMs;
    };
    struct Voice {
        int record = -1;  // index into plays_, -1 = idle
        int sound = 0;
        double lengthMs = 0;
        int loops = 0;
        double pausedAt = -1;
        double pausedTotal = 0;
        double fadeEnd = -1;
        float volume = 1;
    };
    void settle() const;  // ends the voices whose time has run out
    void end(int channel, double at, const char* why) const;
    Voice* voice(int channel);

    std::function<double()> clock_;
    double now_ = 0;
    double defaultLength_ = 1000;
    std::map<std::string, double> lengths_;
    std::map<int, Loaded> sounds_;
    int next_ = 0;
    int count_ = 0, reserved_ = 0;
    mutable std::vector<Voice> voices_;  // index = channel; [0] unused
    mutable std::vector<PlayRecord> plays_;
};

}  // namespace engine
