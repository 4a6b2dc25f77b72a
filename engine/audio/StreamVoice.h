#pragma once
// A song or a long ambience decoded a little at a time while it plays, so neither
// its start nor its memory grows with its length (in the browser build the file is
// decoded whole when it opens: see SongFile.h).
//
// SDL_mixer has one music stream, and the game layers up to three looping songs on
// numbered channels with volumes and fades of their own. So a stream plays on an
// ordinary mixer channel: the channel plays a looping chunk of silence, and an
// effect on that channel replaces each piece of silence with the next decoded
// piece of the file before the channel's volume and fade are applied. Pause,
// resume, fade, halt and "is it playing" are then the mixer's own.
//
//   auto voice = StreamVoice::open(path, frequency, format, channels, loops, error);
//   Mix_PlayChannel(c, silence, -1);
//   Mix_RegisterEffect(c, StreamVoice::fill, StreamVoice::done, voice.get());
//   ...                      // the audio thread decodes as the channel mixes
//   if (voice->ended()) ...  // ran out of passes: the channel only plays silence
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct _SDL_AudioStream;

namespace engine {

class SongFile;

class StreamVoice {
public:
    // Opens the file and a converter to the device's format (SDL's audio format
    // code); nullptr with `error` when the file cannot be decoded. loops: extra
    // passes, -1 forever.
    static std::unique_ptr<StreamVoice> open(const std::string& path, int frequency, std::uint16_t format,
                                             int channels, int loops, std::string& error);
    ~StreamVoice();
    StreamVoice(const StreamVoice&) = delete;
    StreamVoice& operator=(const StreamVoice&) = delete;

    // Its last pass has been played out (or the file failed mid-way).
    bool ended() const { return ended_.load(std::memory_order_acquire); }
    int sound() const { return sound_; }
    void setSound(int id) { sound_ = id; }

    // Mix_EffectFunc_t and Mix_EffectDone_t; udata is the voice.
    static void fill(int channel, void* stream, int len, void* udata);
    static void done(int channel, void* udata);

private:
    StreamVoice() = default;
    void produce(std::uint8_t* out, int len);
    bool decodeMore();

    std::unique_ptr<SongFile> file_;
    _SDL_AudioStream* convert_ = nullptr;
    int fileChannels_ = 1;
    int loops_ = 0;
    int sound_ = 0;
    bool drained_ = false;  // the converter has the file's last samples
    std::vector<std::int16_t> pcm_;
    std::atomic<bool> ended_{false};
};

}  // namespace engine
