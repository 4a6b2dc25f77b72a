#pragma once
// The game's music: looping streams on the reserved channels 1 to 3, held here
// while they play so that every music change can release them.
//
//   StopMusic();                          // every change first stops all three
//   PlayMusic(1, "BGM/dungeon5.mp3");     // the theme, looping without end
//   PlayMusic(2, "BGM/cave.mp3");         // the ambience under it
#include <string>

namespace game {

// Loads a resource file as a stream and plays it on `channel` (1 to 3), looping
// without end. Answers whether it plays (a missing file or no sound device: no).
bool PlayMusic(int channel, const std::string& resourcePath);
// Stops channels 1 to 3 and releases the streams held for them.
void StopMusic();
// The resource path playing on a music channel, empty when none (tests read it).
std::string MusicOn(int channel);
// Forgets the held streams without touching the channels (the state reset).
void ResetMusic();

}  // namespace game
