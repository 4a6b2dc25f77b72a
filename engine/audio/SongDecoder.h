#pragma once
// The thread that decodes the playing songs ahead of the mixer, so that neither the
// audio thread (which only copies from each song's ring) nor the game thread (which
// takes the mixer's lock to start, stop or fade a channel) ever waits for a decode.
// It wakes when a song is added and then often enough to keep every ring full; it
// stops and is joined when the decoder is destroyed. The browser build has no
// threads: there it holds nothing and each song decodes in its own effect.
//
//   SongDecoder decoder;           // the thread starts
//   decoder.add(voice);            // decoded from now on
//   Mix_HaltChannel(c);            // the audio thread lets the voice go ...
//   decoder.remove(voice.get());   // ... and so does the decoder
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class StreamVoice;

class SongDecoder {
public:
    SongDecoder();
    ~SongDecoder();
    SongDecoder(const SongDecoder&) = delete;
    SongDecoder& operator=(const SongDecoder&) = delete;

    void add(std::shared_ptr<StreamVoice> voice);
    // The voice may still be finishing a decode: the decoder's own share of it keeps
    // it alive until then, and it is freed on the decoder's thread.
    void remove(const StreamVoice* voice);

#ifndef __EMSCRIPTEN__  // the browser's decoder holds nothing
private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::shared_ptr<StreamVoice>> voices_;
    bool added_ = false, stopping_ = false;
    std::thread thread_;
#endif
};

}  // namespace engine
