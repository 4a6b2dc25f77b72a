#pragma once
#include <memory>
#include <string>

namespace engine {

class AudioBackend;

// A sound to play: an effect, decoded whole when it first plays, or a song, decoded
// as it plays. Handles are shared; the data goes when the last handle does, or at
// once through Audio::dispose().
class Sound {
public:
    Sound(std::weak_ptr<AudioBackend> backend, int id, std::string path, double lengthMs);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    const std::string& path() const { return path_; }
    // Length of one pass, in ms (0 when the backend cannot tell). A backend that
    // has not decoded the file yet reads it from the file's header on first ask.
    double lengthMs() const;
    bool disposed() const { return id_ == 0; }

private:
    friend class Audio;
    void release();

    std::weak_ptr<AudioBackend> backend_;
    int id_;
    std::string path_;
    mutable double lengthMs_;
};

using SoundPtr = std::shared_ptr<Sound>;

}  // namespace engine
