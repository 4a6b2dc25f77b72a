#pragma once
#include <string>

#include "tools/soundgen/Synth.h"

namespace soundgen {

// 16-bit mono PCM WAV at kRate.
bool writeWav(const std::string& path, const Buf& samples);
// Mono MP3 through LAME, with the encoder-delay tag so decoders can loop it without a gap.
bool writeMp3(const std::string& path, const Buf& samples, int kbps);

}  // namespace soundgen
