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
    // Neither call waits for a decode. A voice removed while the thread tops it up is
    // kept until the thread is done with it and freed by a later call, so voices are
    // always freed on the caller's thread: the decoder never frees what the game
    // thread allocated (which would take the game thread's allocator lock).
    void remove(const StreamVoice* voice);

#ifndef __EMSCRIPTEN__  // the browser's decoder holds nothing
private:
    void run();
    // Moves the retired voices the thread is done with into `freed`. Under the lock.
    void sweep(std::vector<std::shared_ptr<StreamVoice>>& freed);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::shared_ptr<StreamVoice>> voices_;
    const StreamVoice* decoding_ = nullptr;               // the one being topped up
    std::vector<std::shared_ptr<StreamVoice>> retired_;  // removed while it was
    bool added_ = false, stopping_ = false;
    std::thread thread_;
#endif
};

}  // namespace engine
