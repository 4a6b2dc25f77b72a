/*
 * Decodes a song through libsndfile as it is read: open() fills the file's format into the
 * decoder, which the other methods consult, and the library's own file position carries each read
 * on from the last.
 */
#include <sndfile.h>

#include "engine/audio/SongFile.h"

namespace engine {

struct SongFile::Decoder {
    SNDFILE* file = nullptr;
    // Zeroed because sf_open expects a format of 0 when reading.
    SF_INFO info{};
    ~Decoder() {
        if (file) sf_close(file);
    }
};

std::unique_ptr<SongFile> SongFile::open(const std::string& path, std::string& error) {
    auto d = std::make_unique<Decoder>();
    d->file = sf_open(path.c_str(), SFM_READ, &d->info);
    if (!d->file) {
        // No handle exists after a failed open, so the library's global error is asked.
        error = sf_strerror(nullptr);
        return nullptr;
    }
    return std::unique_ptr<SongFile>(new SongFile(std::move(d)));
}

SongFile::SongFile(std::unique_ptr<Decoder> decoder) : d_(std::move(decoder)) {}
SongFile::~SongFile() = default;

int SongFile::channels() const { return d_->info.channels; }

int SongFile::rate() const { return d_->info.samplerate; }

double SongFile::lengthMs() const {
    const SF_INFO& info = d_->info;
    return info.samplerate > 0 ? 1000.0 * static_cast<double>(info.frames) / info.samplerate : 0;
}

long SongFile::read(std::int16_t* out, long frames) {
    const sf_count_t got = sf_readf_short(d_->file, out, frames);
    return got > 0 ? static_cast<long>(got) : 0;
}

// sf_seek answers the new position or -1, so only 0 is success.
bool SongFile::rewind() { return d_->info.seekable && sf_seek(d_->file, 0, SEEK_SET) == 0; }

}  // namespace engine
