#pragma once
// Songs as a composer writes them down: a form of sections, each with its own chords,
// melody phrases, accompaniment and groove, played by the theme's own band and kit.
//
//   soundgen::Song s;
//   s.bpm = 100; s.root = 48; s.scale = soundgen::kMajor;
//   s.form = {verse, chorus, verse, bridge};   // Sections, 8 bars each
//   soundgen::Buf loop = soundgen::renderSong(s);  // seamless: the tail folds onto the start
//
// Step strings, one character a step:
//   drums   16 a bar (or 32 over two): 'X' accent, 'x' hit, 'o' soft, '-' ghost, '.' rest
//   arp     chord tones counted up from the root ('0' root, '1' third, '2' fifth, '3'
//           the next chord tone...), '.' rest
//   bass    8 a bar: 'r' root, 'f' fifth, 'o' octave up, 't' third, 'l' the fifth below,
//           'a' a step leading into the next bar's root, '.' hold, '_' rest
//   melody  one letter a phrase of two bars: a letter seen again plays its phrase again
//           over the chords now under it; its capital plays it with a new ending; '-' rests
#include <cstdint>
#include <string>
#include <vector>

#include "tools/soundgen/Drums.h"
#include "tools/soundgen/Instruments.h"

namespace soundgen {

inline const std::vector<int> kMajor{0, 2, 4, 5, 7, 9, 11};
inline const std::vector<int> kMinor{0, 2, 3, 5, 7, 8, 10};
inline const std::vector<int> kHarmonic{0, 2, 3, 5, 7, 8, 11};
inline const std::vector<int> kDorian{0, 2, 3, 5, 7, 9, 10};
inline const std::vector<int> kPhrygian{0, 1, 3, 5, 7, 8, 10};
inline const std::vector<int> kMixolydian{0, 2, 4, 5, 7, 9, 10};
inline const std::vector<int> kLydian{0, 2, 4, 6, 7, 9, 11};

struct DrumLine {
    Drum drum;
    std::string steps;
};
using Groove = std::vector<DrumLine>;

struct Section {
    std::vector<int> chords;  // a chord (scale degree of its root) a bar; as long as the section
    std::string melody;       // a phrase letter every two bars
    Groove drums;
    Groove fill;  // plays instead of `drums` on the section's last bar (empty: no fill)
    std::string arp;
    int arpPerBeat = 2;
    std::string bass = "r...f...";
    Voice lead = Voice::Flute;
    double pad = 1;       // times the song's pad level
    double arpLevel = 1;  // times the song's arpeggio level
    bool crash = false;   // a crash on the first beat
};

struct Song {
    double bpm = 100;
    int root = 45;  // the bass's tonic (midi)
    std::vector<int> scale = kMinor;
    std::uint64_t seed = 1;
    Voice padVoice = Voice::WarmPad, arpVoice = Voice::Guitar, bassVoice = Voice::RoundBass;
    Kit kit;
    // The mix, as loudness against the melody's (LU): each part is rendered alone,
    // measured and set to its level, so a song is balanced by ear-weighted loudness
    // rather than by guessed gains. kOff leaves a part out.
    static constexpr double kOff = -100;
    double lead = 0, drums = -4, bass = -5, arp = -6, pad = -9;
    int padOctave = 1, arpOctave = 2, leadOctave = 2;  // octaves above the bass's
    bool sevenths = false;
    double swing = 0;         // off-beat eighths late by this part of an eighth
    double leadDensity = 0.5;  // how busy the melody is, 0..1
    double reverb = 0.25, roomSize = 1.0, roomDecay = 1.6;
    std::vector<Section> form;
};

Buf renderSong(const Song& s);
int songBars(const Song& s);

}  // namespace soundgen
