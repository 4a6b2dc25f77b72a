#pragma once
#include <memory>
#include <string>

namespace engine {

class AudioBackend;

// A sound decoded whole into memory, effect or music alike. Handles are shared; the
// decoded data goes when the last handle does, or at once through Audio::dispose().
class Sound {
public:
    Sound(std::weak_ptr<AudioBackend> backend, int id, std::string path, double lengthMs);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    const std::string& path() const { return path_; }
    // Length of one pass, in ms (0 when the backend cannot tell).
    double lengthMs() const { return lengthMs_; }
    bool disposed() const { return id_ == 0; }

private:
    friend class Audio;
    void release();

    std::weak_ptr<AudioBackend> backend_;
    int id_;
    std::string path_;
    double lengthMs_;
};

using SoundPtr = std::shared_ptr<Sound>;

}  // namespace engine
