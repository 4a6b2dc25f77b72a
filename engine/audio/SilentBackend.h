/*
 * Takes each call without opening a device or reading a file: a load only hands out a number, and
 * later calls with that number change nothing.
 */
#pragma once
#include "engine/audio/AudioBackend.h"

namespace engine {

// Where sound goes when there is no device: loads succeed, nothing ever plays.
class SilentBackend : public AudioBackend {
public:
    bool silent() const override { return true; }
    int load(const std::string&, double& lengthMs, std::string&) override {
        // Zero, not negative: a negative length would make Sound ask the backend again.
        lengthMs = 0;
        // Ids start at 1, since Sound takes 0 as disposed.
        return ++next_;
    }
    void release(int) override {}
    void setChannelCount(int) override {}
    void reserveChannels(int) override {}
    bool play(int, int, int, float) override { return false; }
    void stop(int) override {}
    void pause(int) override {}
    void resume(int) override {}
    void fadeOut(int, int) override {}
    void setVolume(int, float) override {}
    bool busy(int) const override { return false; }
    bool paused(int) const override { return false; }

private:
    int next_ = 0;
};

}  // namespace engine
