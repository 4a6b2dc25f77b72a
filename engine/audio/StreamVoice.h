#pragma once
// A song or a long ambience decoded a little at a time while it plays, so neither
// its start nor its memory grows with its length (in the browser build the file is
// decoded whole when it opens: see SongFile.h).
//
// SDL_mixer has one music stream, and the game layers up to three looping songs on
// numbered channels with volumes and fades of their own. So a stream plays on an
// ordinary mixer channel: the channel plays a looping chunk of silence, and an
// effect on that channel replaces each piece of silence with the next piece of the
// song before the channel's volume and fade are applied. Pause, resume, fade, halt
// and "is it playing" are then the mixer's own.
//
// The effect runs on the audio thread with the mixer's lock held, and the game
// thread takes that lock to start, stop or fade any channel: so the effect only
// copies. The song is decoded, in the device's format, into a ring ahead of it by
// a decoder thread (SongDecoder.h) calling topUp(); its first piece is decoded when
// it opens, so the first block the channel mixes is the song and not silence. The
// browser build has no threads: there the effect decodes what it needs itself.
//
//   auto voice = StreamVoice::open(path, frequency, format, channels, loops, error);
//   Mix_RegisterEffect(c, StreamVoice::fill, StreamVoice::done, voice.get());
//   Mix_PlayChannel(c, silence, -1);
//   decoder.add(voice);      // keeps its ring topped up
//   if (voice->ended()) ...  // ran out of passes: the channel only plays silence
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SampleRing.h"

struct _SDL_AudioStream;

namespace engine {

class SongFile;

class StreamVoice {
public:
    // Opens the file and a converter to the device's format (SDL's audio format
    // code) and decodes the song's first piece; nullptr with `error` when the file
    // cannot be decoded. loops: extra passes, -1 forever.
    static std::unique_ptr<StreamVoice> open(const std::string& path, int frequency, std::uint16_t format,
                                             int channels, int loops, std::string& error);
    ~StreamVoice();
    StreamVoice(const StreamVoice&) = delete;
    StreamVoice& operator=(const StreamVoice&) = delete;

    // Its last pass has been played out (or the file failed mid-way), or its
    // channel let it go.
    bool ended() const { return ended_.load(std::memory_order_acquire); }
    int sound() const { return sound_; }
    void setSound(int id) { sound_ = id; }
    // Times the effect found less in the ring than the mixer asked for before the
    // song's end (silence was heard instead).
    unsigned underruns() const { return underruns_.load(std::memory_order_relaxed); }

    // Decodes until the ring holds `bytes` (all it can hold by default), or the song
    // is over. One thread at a time: the decoder's once the voice is shared.
    void topUp(std::size_t bytes = SIZE_MAX);

    // Mix_EffectFunc_t and Mix_EffectDone_t; udata is the voice.
    static void fill(int channel, void* stream, int len, void* udata);
    static void done(int channel, void* udata);

private:
    StreamVoice(std::size_t ringBytes, int bytesPerFrame);
    void play(std::uint8_t* out, std::size_t len);
    bool decodeMore();

    // The decoder's own (the thread in topUp).
    std::unique_ptr<SongFile> file_;
    _SDL_AudioStream* convert_ = nullptr;
    int fileChannels_ = 1;
    int bytesPerFrame_ = 4;  // the device's
    int loops_ = 0;
    bool fileOver_ = false;  // the converter has the file's last samples
    std::vector<std::int16_t> pcm_;
    std::vector<std::uint8_t> converted_;

    // Shared with the audio thread.
    SampleRing ring_;
    std::atomic<bool> allWritten_{false};  // the ring holds the song's last bytes
    std::atomic<bool> ended_{false};
    std::atomic<unsigned> underruns_{0};

    int sound_ = 0;  // the game thread's
};

}  // namespace engine
