#pragma once
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

using Bytes = std::vector<unsigned char>;

// 16-bit mono PCM WAV at kRate.
bool writeWav(const std::string& path, const Buf& samples);

// Mono MP3 through LAME, with the tag that records the codec's delay and padding, so
// decoders can loop it without a gap. A loop is encoded with its own end before it and
// its start after it, and the tag told to trim them: the codec then sees one unbroken
// stream through the seam and leaves no tick where the loop joins itself. Empty when
// LAME fails.
Bytes encodeMp3(const Buf& samples, int kbps, bool loop);
// What a gapless decoder makes of encodeMp3's output: `frames` samples from the first
// the tag does not trim. For hearing what the codec did to a sound before it is written.
Buf decodeMp3(const Bytes& mp3, std::size_t frames);

// Writes beside the target and renames, so an interrupted build never leaves half a file.
bool writeFileAtomically(const std::string& path, const Bytes& bytes);

}  // namespace soundgen
