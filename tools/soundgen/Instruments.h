#pragma once
// The band the songs are played by: one renderer per voice, each a note at a pitch for
// a held length, ringing out past it as the voice would.
//
//   soundgen::Buf n = soundgen::playNote(soundgen::Voice::Flute, soundgen::midiHz(74), 0.5, 0.8, seed);
//   soundgen::mix(song, n, at);
#include <cstdint>

#include "tools/soundgen/Synth.h"

namespace soundgen {

enum class Voice {
    // plucked and struck
    Guitar,    // nylon string (plucked string model)
    Harp,      // brighter, longer string
    Sitar,     // bright string with a buzzing bridge
    Marimba,   // wooden bar over a resonator
    Celesta,   // small bell bars
    Bell,      // a church-like bell, inharmonic
    Glass,     // a rubbed glass: slow, pure, a little inharmonic
    EPiano,    // a tine piano (two-operator FM)
    Harpsichord,
    // held
    Flute,
    Reed,     // a double reed (oboe, shawm)
    Chip,     // square-wave lead of a handheld console
    Brass,    // saw pair opening up on the attack
    SawLead,  // bright detuned saws
    Organ,
    Strings,  // a slow string section
    Stab,     // the same section, short and accented
    Choir,    // a sung "ah"
    WarmPad,  // soft triangle pad
    DarkPad,  // low, filtered, slowly breathing
    // basses
    RoundBass,  // triangle with a sine under it
    PluckBass,  // plucked low string
    SawBass,    // filtered saw with a snappy envelope
    PulseBass,  // square bass of a handheld console
    SubBass,    // almost pure sine
    DriveBass,  // saturated saw
};

// `len` is how long the note is held (seconds), `vel` 0..1; the buffer runs on for the
// voice's release.
Buf playNote(Voice v, double hz, double len, double vel, std::uint64_t seed);

}  // namespace soundgen
