#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Sound.h"

namespace engine {

class RecordingBackend;

struct PlayOptions {
    int channel = 0;  // 1..channelCount(); 0 = the first free channel above the reserved ones
    int loops = 0;    // extra passes; -1 = forever
};

// The process's sound service. Every sound plays on a numbered channel, so several
// music loops can play layered. Effects are decoded whole the first time they play;
// songs (loadStream) are decoded from their files a little at a time as they play.
//
// It starts itself on first use with the real mixer; when no audio device opens it
// says so once in the log and carries on silent (loads still answer handles, plays
// land nowhere). Tests switch it to the recorder with useRecorder().
class Audio {
public:
    static constexpr int kDefaultChannels = 32;

    static Audio& get();

    // Backend switches. Each one starts from a clean state: every channel stopped,
    // all volumes 1, nothing reserved. Sounds loaded before a switch no longer play.
    void useMixer();
    RecordingBackend& useRecorder();
    void useSilent();
    bool silent();
    // Closes the device; the next use opens it again.
    void shutdown();
    // As in a fresh process: no device open, every volume 1, nothing reserved.
    void reset();

    // Both answer nullptr (and log why) for a file that cannot be read.
    SoundPtr loadSound(const std::string& path);
    SoundPtr loadStream(const std::string& path);
    // Frees the decoded data now (a channel playing it stops) and clears the handle.
    void dispose(SoundPtr& sound);

    // Answers the channel it plays on, or 0 when nothing plays (no sound, a sound
    // from an earlier backend, a channel out of range, or no free channel).
    int play(const SoundPtr& sound, const PlayOptions& options = {});
    // Channel 0 means every channel.
    void stop(int channel = 0);
    void pause(int channel = 0);
    void resume(int channel = 0);
    void fadeOut(int channel, int ms);
    bool isPlaying(int channel);  // playing or paused
    bool isPaused(int channel);

    // Volumes are 0..1; values outside are clamped. A channel sounds at
    // master x min(its volume, its maximum).
    void setMasterVolume(float v);
    float masterVolume() const { return master_; }
    void setVolume(float v, int channel);  // channel 0: every channel
    float volume(int channel) const;
    void setMaxVolume(float v, int channel = 0);  // channel 0: every channel
    float maxVolume(int channel) const;
    float effectiveVolume(int channel) const;

    // Channels 1..count are kept for explicit plays; free picks start above them.
    void reserveChannels(int count);
    int reservedChannels() const { return reserved_; }
    void setChannelCount(int count);
    int channelCount() const { return count_; }

private:
    Audio();
    AudioBackend& backend();
    SoundPtr load(const std::string& path, bool stream);
    void install(std::shared_ptr<AudioBackend> b);
    void applyVolume(int channel);
    bool validChannel(int channel) const { return channel >= 1 && channel <= count_; }
    template <class F> void forChannels(int channel, F f);

    std::shared_ptr<AudioBackend> backend_;
    float master_ = 1;
    std::vector<float> volume_, max_;  // index = channel number; [0] unused
    int reserved_ = 0;
    int count_ = kDefaultChannels;
};

}  // namespace engine
