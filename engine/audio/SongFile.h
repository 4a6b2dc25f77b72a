#pragma once
// A song's samples, read from its start in order as 16-bit frames, and from the start
// again for the next pass. The desktop decodes the file a little at a time as it is
// read (libsndfile, SongFileSndfile.cpp). The browser build has no libsndfile: there
// SDL_mixer's own decoders (WAV, MP3, Ogg) decode the whole file when it is opened
// (SongFileBrowser.cpp), so a song costs its decoded size in memory while it plays.
//
//   std::string error;
//   auto song = SongFile::open(path, error);   // nullptr: `error` says why
//   std::vector<std::int16_t> pcm(1024 * song->channels());
//   long got = song->read(pcm.data(), 1024);    // frames read; 0 once the pass is over
//   if (got == 0 && song->rewind()) ...         // the next pass
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class SongFile {
public:
    static std::unique_ptr<SongFile> open(const std::string& path, std::string& error);
    ~SongFile();
    SongFile(const SongFile&) = delete;
    SongFile& operator=(const SongFile&) = delete;

    int channels() const;
    int rate() const;
    // One pass in ms, 0 when the file does not say.
    double lengthMs() const;
    // Up to `frames` frames of channels() samples each; 0 at the end of the pass.
    long read(std::int16_t* out, long frames);
    // Back to the first frame; false when the file cannot go back (a pipe).
    bool rewind();

private:
    struct Decoder;
    explicit SongFile(std::unique_ptr<Decoder> decoder);
    std::unique_ptr<Decoder> d_;
};

}  // namespace engine
