#pragma once

namespace engine {

// The phone's services. On the desktop they are quiet stand-ins that count what
// was asked, so tests can see a vibration happen.
class Device {
public:
    void vibrate() { ++vibrations_; }
    int vibrations() const { return vibrations_; }
    void setStatusBarHidden(bool) {}
    void setKeepScreenAwake(bool) {}
    void setImmersive(bool) {}
    void setMultitouch(bool) {}

private:
    int vibrations_ = 0;
};

}  // namespace engine
