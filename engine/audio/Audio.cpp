/*
 * Maps play, stop and volume requests on numbered channels to whichever backend is installed, and
 * opens the real mixer when a request needs a backend and none is there. Master, channel and
 * maximum volumes are kept here; the backend is handed only the combined figure. A loaded handle
 * stays tied to the backend that made it, and play checks that tie before it looks for a channel.
 * Installing a backend puts volumes, reservations and the channel count back to their defaults, so
 * settings belong after a switch.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/MixerBackend.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

float clamp01(float v) {
    if (!(v > 0)) return 0;  // NaN too
    return v > 1 ? 1 : v;
}

}  // namespace

namespace {
// A fresh process has no device open; the next use opens one.
const ProcessReset kReset([] { Audio::get().reset(); });
}  // namespace

Audio& Audio::get() {
    static Audio audio;
    return audio;
}

Audio::Audio() : volume_(kDefaultChannels + 1, 1.0f), max_(kDefaultChannels + 1, 1.0f) {}

// useMixer installs a silent backend when the device fails to open, so the dereference has an
// object either way.
AudioBackend& Audio::backend() {
    if (!backend_) useMixer();
    return *backend_;
}

void Audio::install(std::shared_ptr<AudioBackend> b) {
    backend_.reset();  // the old device closes before the new one opens
    backend_ = std::move(b);
    master_ = 1;
    reserved_ = 0;
    count_ = kDefaultChannels;
    volume_.assign(count_ + 1, 1.0f);
    max_.assign(count_ + 1, 1.0f);
    // The count goes first: the recorder sizes its voices from it and ignores volumes for channels
    // it does not have yet.
    backend_->setChannelCount(count_);
    backend_->reserveChannels(0);
    for (int c = 1; c <= count_; ++c) backend_->setVolume(c, 1.0f);
}

void Audio::useMixer() {
    // install would close the old device too late here, since the new mixer is opened before
    // install is called.
    backend_.reset();
    auto mixer = std::make_shared<MixerBackend>();
    std::string error;
    if (mixer->open(error)) {
        install(std::move(mixer));
        return;
    }
    Log::line("Audio: no audio device could be opened (" + error + "); the game runs without sound");
    install(std::make_shared<SilentBackend>());
}

RecordingBackend& Audio::useRecorder() {
    auto recorder = std::make_shared<RecordingBackend>();
    // backend_ becomes the owner, so this reference holds only until the next switch, shutdown or
    // reset.
    RecordingBackend& ref = *recorder;
    install(std::move(recorder));
    return ref;
}

void Audio::useSilent() { install(std::make_shared<SilentBackend>()); }

bool Audio::silent() { return backend().silent(); }

void Audio::shutdown() { backend_.reset(); }

void Audio::reset() {
    backend_.reset();
    master_ = 1;
    reserved_ = 0;
    count_ = kDefaultChannels;
    volume_.assign(count_ + 1, 1.0f);
    max_.assign(count_ + 1, 1.0f);
}

SoundPtr Audio::loadSound(const std::string& path) { return load(path, false); }

SoundPtr Audio::loadStream(const std::string& path) { return load(path, true); }

SoundPtr Audio::load(const std::string& path, bool stream) {
    AudioBackend& b = backend();
    double length = 0;
    std::string error;
    const int id = stream ? b.loadStream(path, length, error) : b.load(path, length, error);
    if (id == 0) {
        Log::line("Audio: cannot load \"" + path + "\": " + error);
        return nullptr;
    }
    return std::make_shared<Sound>(backend_, id, path, length);
}

void Audio::dispose(SoundPtr& sound) {
    // Other copies of the handle may keep the Sound alive, so its data is released explicitly, not
    // left to the last owner.
    if (sound) sound->release();
    sound.reset();
}

int Audio::play(const SoundPtr& sound, const PlayOptions& options) {
    if (!sound || sound->disposed()) return 0;
    // Must come before the comparison below: after a shutdown backend_ is null, and an expired
    // handle locks to null as well, so the two would match.
    AudioBackend& b = backend();
    // A handle from an earlier backend names data this one never had.
    if (sound->backend_.lock() != backend_) return 0;
    int channel = options.channel;
    if (channel == 0) {
        // Takes the lowest idle channel; with 4 reserved of 32 it tries 5 to 32. Paused channels
        // count as busy, and with all channels reserved nothing is found.
        for (int c = reserved_ + 1; c <= count_; ++c) {
            if (!b.busy(c)) {
                channel = c;
                break;
            }
        }
        if (channel == 0) return 0;
    } else if (!validChannel(channel)) {
        Log::line("Audio: no channel " + std::to_string(channel) + " to play \"" + sound->path() + "\" on");
        return 0;
    }
    const int loops = options.loops < -1 ? -1 : options.loops;
    return b.play(sound->id_, channel, loops, effectiveVolume(channel)) ? channel : 0;
}

// Channel 0 fans out to all channels; any other number out of range is ignored without a log line.
template <class F>
void Audio::forChannels(int channel, F f) {
    if (channel == 0) {
        for (int c = 1; c <= count_; ++c) f(c);
    } else if (validChannel(channel)) {
        f(channel);
    }
}

void Audio::stop(int channel) {
    AudioBackend& b = backend();
    forChannels(channel, [&](int c) { b.stop(c); });
}

void Audio::pause(int channel) {
    AudioBackend& b = backend();
    forChannels(channel, [&](int c) { b.pause(c); });
}

void Audio::resume(int channel) {
    AudioBackend& b = backend();
    forChannels(channel, [&](int c) { b.resume(c); });
}

void Audio::fadeOut(int channel, int ms) {
    AudioBackend& b = backend();
    forChannels(channel, [&](int c) {
        if (b.busy(c)) b.fadeOut(c, ms);
    });
}

// The range test runs first, so channel 0 or a bad number answers false without opening a device.
bool Audio::isPlaying(int channel) { return validChannel(channel) && backend().busy(channel); }

bool Audio::isPaused(int channel) { return validChannel(channel) && backend().paused(channel); }

void Audio::setMasterVolume(float v) {
    master_ = clamp01(v);
    for (int c = 1; c <= count_; ++c) applyVolume(c);
}

void Audio::setVolume(float v, int channel) {
    forChannels(channel, [&](int c) {
        volume_[c] = clamp01(v);
        applyVolume(c);
    });
}

float Audio::volume(int channel) const { return validChannel(channel) ? volume_[channel] : 0; }

void Audio::setMaxVolume(float v, int channel) {
    forChannels(channel, [&](int c) {
        max_[c] = clamp01(v);
        applyVolume(c);
    });
}

float Audio::maxVolume(int channel) const { return validChannel(channel) ? max_[channel] : 0; }

float Audio::effectiveVolume(int channel) const {
    if (!validChannel(channel)) return 0;
    // The maximum caps the channel's volume before the master scales it: master 0.5, volume 0.8
    // and maximum 0.6 give 0.3.
    return master_ * std::min(volume_[channel], max_[channel]);
}

void Audio::applyVolume(int channel) { backend().setVolume(channel, effectiveVolume(channel)); }

void Audio::reserveChannels(int count) {
    reserved_ = std::clamp(count, 0, count_);
    backend().reserveChannels(reserved_);
}

void Audio::setChannelCount(int count) {
    count = std::max(count, 1);
    // Fetched before any field changes, because opening a device here runs install, which would
    // put the count back to 32.
    AudioBackend& b = backend();
    b.setChannelCount(count);
    volume_.resize(count + 1, 1.0f);
    max_.resize(count + 1, 1.0f);
    // Set before the loop below, since effectiveVolume answers 0 for a channel above count_ and
    // added channels would start mute.
    count_ = count;
    reserved_ = std::min(reserved_, count_);
    for (int c = 1; c <= count_; ++c) applyVolume(c);
}

}  // namespace engine
