#pragma once
// The sound files the game names, decoded the way the engine loads them: through
// SDL_mixer into a chunk of the opened device's format (16-bit, 44.1 kHz; a mono file
// is doubled into both channels, an MP3 is decoded gaplessly). One channel is kept as
// floats. Each file is decoded once per test binary, when a test first asks for it:
// the files do not change while tests run.
//
//   const std::vector<float>& hit = soundtest::decodedSound("SFX/battle_hit1.wav");
//   for (const auto& [name, samples] : soundtest::decodedSounds()) ...
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/soundgen/SoundLevels.h"

namespace soundtest {

inline constexpr int kRate = 44100;

using soundgen::everySoundFile;

// Samples of one channel, -1..1; empty when the file cannot be decoded.
const std::vector<float>& decodedSound(const std::string& name);
// Every file the game names that could be decoded.
const std::map<std::string, std::vector<float>>& decodedSounds();

}  // namespace soundtest
