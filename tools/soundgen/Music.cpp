// Music and ambience loops. Songs come from a small sequencer (chords per bar, bass,
// pad, plucked arpeggio, a generated melody in phrases, drums); ambiences from noise
// shaped by curves that repeat with the loop. Every loop is seamless: notes that ring
// past the end are folded back onto the start, noise is cross-faded into itself.
#include <cmath>
#include <vector>

#include "tools/soundgen/Effects.h"

namespace soundgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

const std::vector<int> kMajor{0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor{0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kHarmonic{0, 2, 3, 5, 7, 8, 11};
const std::vector<int> kDorian{0, 2, 3, 5, 7, 9, 10};
const std::vector<int> kPhrygian{0, 1, 3, 5, 7, 8, 10};
const std::vector<int> kMixolydian{0, 2, 4, 5, 7, 9, 10};
const std::vector<int> kLydian{0, 2, 4, 6, 7, 9, 11};

enum class Drums { None, Soft, Rock, Driving, Toms };

struct Song {
    double bpm = 100;
    int bars = 16;
    int root = 45;  // the bass's tonic (midi)
    std::vector<int> scale = kMinor;
    std::vector<int> chords{0, 5, 3, 4};  // scale degree of each bar's chord, repeating
    std::uint64_t seed = 1;
    double pad = 0.5, bass = 0.6, arp = 0.4, lead = 0.5, drums = 0.5;
    Wave padWave = Wave::Saw, leadWave = Wave::Triangle, bassWave = Wave::Triangle;
    double padCutoff = 1400;
    Drums drumStyle = Drums::Soft;
    int arpPerBeat = 2;
    double leadDensity = 0.5;  // chance of a new note on each eighth
    int leadOctave = 2;        // above the bass's octave
};

double degreeNote(const Song& s, int degree, int octave) {
    const int n = static_cast<int>(s.scale.size());
    const int o = (degree >= 0 ? degree / n : (degree - n + 1) / n);
    const int d = degree - o * n;
    return s.root + 12 * (octave + o) + s.scale[d];
}

void addNote(Buf& out, double at, double len, double hz, Wave w, double amp, double attack, double release,
             std::uint64_t seed, double vib = 0) {
    Fn freq = vib > 0 ? vibrato(constant(hz), 5.2, vib) : constant(hz);
    Buf v = osc(len + release, w, freq, adsr(attack, 0.1, 0.8, release, len + release), seed);
    mix(out, v, at, amp);
}

Buf kick() {
    Buf b = osc(0.3, Wave::Sine, expSweep(160, 45, 0.12), env(0.001, 0.09), 900);
    return b;
}
Buf snare() {
    Buf b = noise(0.2, env(0.001, 0.05), 901);
    filter(b, Filter::Band, constant(2500), 0.7);
    mix(b, osc(0.15, Wave::Triangle, expSweep(240, 170, 0.05), env(0.001, 0.04), 902), 0, 0.6);
    return b;
}
Buf hat() {
    Buf b = noise(0.06, env(0.0005, 0.015), 903);
    filter(b, Filter::High, constant(7000));
    return b;
}
Buf tom(double f) { return osc(0.4, Wave::Sine, expSweep(f * 1.6, f, 0.08), env(0.002, 0.12), 904); }

void renderDrums(const Song& s, Buf& out, double beat) {
    const Buf k = kick(), sn = snare(), h = hat(), t1 = tom(110), t2 = tom(80);
    const int beats = s.bars * 4;
    for (int i = 0; i < beats; ++i) {
        const double at = i * beat;
        const int inBar = i % 4;
        const bool lastBar = (i / 4) % 4 == 3;
        switch (s.drumStyle) {
            case Drums::None: break;
            case Drums::Soft:
                if (inBar == 0) mix(out, k, at, 0.8);
                if (inBar == 2) mix(out, sn, at, 0.25);
                mix(out, h, at + beat / 2, 0.25);
                break;
            case Drums::Rock:
                if (inBar == 0 || inBar == 2) mix(out, k, at);
                if (inBar == 2 && lastBar) mix(out, k, at + beat / 2);
                if (inBar == 1 || inBar == 3) mix(out, sn, at, 0.6);
                mix(out, h, at, 0.35);
                mix(out, h, at + beat / 2, 0.25);
                break;
            case Drums::Driving:
                mix(out, k, at);
                if (inBar == 1 || inBar == 3) mix(out, sn, at, 0.7);
                for (int q = 0; q < 4; ++q) mix(out, h, at + q * beat / 4, q % 2 ? 0.18 : 0.3);
                if (lastBar && inBar == 3) {
                    mix(out, sn, at + beat / 2, 0.5);
                    mix(out, sn, at + 3 * beat / 4, 0.6);
                }
                break;
            case Drums::Toms:
                if (inBar == 0) mix(out, t2, at, 0.9);
                if (inBar == 2) mix(out, t1, at, 0.6);
                if (inBar == 3) mix(out, t1, at + beat / 2, 0.4);
                break;
        }
    }
}

// One phrase of melody: (eighth index, degree, length in eighths).
struct Step {
    int at, degree, len;
};
std::vector<Step> phrase(const Song& s, int bar0, Rng& rng) {
    std::vector<Step> steps;
    int degree = s.chords[bar0 % s.chords.size()] + 7;
    for (int e = 0; e < 32; ++e) {
        const bool strong = e % 4 == 0;
        const bool start = e == 0 || rng.uni() < (strong ? s.leadDensity + 0.25 : s.leadDensity);
        if (!start) continue;
        const int chord = s.chords[(bar0 + e / 8) % s.chords.size()];
        if (strong) {
            // Land on the nearest chord tone.
            int best = degree, bestDist = 99;
            for (int o = 0; o < 3; ++o)
                for (int c : {0, 2, 4}) {
                    const int cand = chord + c + 7 * o;
                    if (std::abs(cand - degree) < bestDist) {
                        bestDist = std::abs(cand - degree);
                        best = cand;
                    }
                }
            degree = best;
        } else {
            const int moves[] = {-2, -1, -1, 1, 1, 2, 0, 3, -3};
            degree += moves[rng.below(9)];
        }
        degree = std::clamp(degree, 4, 16);
        steps.push_back({e, degree, 1});
    }
    // The phrase ends on the tonic of its last chord, held.
    steps.push_back({28, s.chords[(bar0 + 3) % s.chords.size()] + 7, 4});
    std::vector<Step> out;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].at >= 28 && i + 1 < steps.size()) continue;
        Step st = steps[i];
        const int next = i + 1 < steps.size() ? steps[i + 1].at : 32;
        st.len = std::clamp(next - st.at, 1, 4);
        out.push_back(st);
    }
    return out;
}

Buf renderSong(const Song& s) {
    const double beat = 60.0 / s.bpm;
    const double bar = 4 * beat;
    const int loop = frames(s.bars * bar);
    Buf out(loop + frames(3), 0.0f);
    Rng rng(s.seed);

    for (int b = 0; b < s.bars; ++b) {
        const int chord = s.chords[b % s.chords.size()];
        const double at = b * bar;
        if (s.pad > 0) {
            Buf pad;
            for (int c : {0, 2, 4})
                addNote(pad, 0, bar, midiHz(degreeNote(s, chord + c, 1)), s.padWave, 0.33, bar * 0.25, bar * 0.25, s.seed + b * 7 + c);
            filter(pad, Filter::Low, constant(s.padCutoff), 0.8);
            mix(out, pad, at, s.pad);
        }
        if (s.bass > 0) {
            const double hz = midiHz(degreeNote(s, chord, 0));
            if (s.drumStyle == Drums::Driving) {
                for (int e = 0; e < 8; ++e) addNote(out, at + e * beat / 2, beat * 0.4, hz * (e % 4 == 3 ? 2 : 1), s.bassWave, s.bass, 0.005, 0.04, 1);
            } else if (s.drumStyle == Drums::Rock) {
                for (int q = 0; q < 4; ++q) addNote(out, at + q * beat, beat * 0.8, q == 3 ? hz * 2 : hz, s.bassWave, s.bass, 0.005, 0.06, 1);
            } else {
                addNote(out, at, beat * 1.8, hz, s.bassWave, s.bass, 0.01, 0.15, 1);
                addNote(out, at + 2 * beat, beat * 1.8, midiHz(degreeNote(s, chord + 4, -1)) * 2, s.bassWave, s.bass * 0.8, 0.01, 0.15, 1);
            }
        }
        if (s.arp > 0) {
            const int n = 4 * s.arpPerBeat;
            const int pattern[] = {0, 2, 4, 7, 4, 2, 0, 2};
            for (int i = 0; i < n; ++i) {
                const double hz = midiHz(degreeNote(s, chord + pattern[i % 8], 2));
                Buf p = pluck(hz, beat * 1.5, 0.55, s.seed + 100 + i);
                mix(out, p, at + i * beat / s.arpPerBeat, s.arp * 0.5);
            }
        }
    }

    if (s.lead > 0) {
        // Phrases in an A A' B A shape, four bars each.
        Rng mel(s.seed * 31 + 5);
        const auto a = phrase(s, 0, mel);
        const auto b = phrase(s, 8, mel);
        auto a2 = a;
        if (a2.size() > 3) a2[a2.size() - 3].degree += 2;
        const int phrases = s.bars / 4;
        for (int p = 0; p < phrases; ++p) {
            const auto& ph = (p % 4 == 2) ? b : (p % 4 == 1 ? a2 : a);
            for (const auto& st : ph) {
                const double at = p * 4 * bar + st.at * beat / 2;
                const double len = st.len * beat / 2 * 0.9;
                addNote(out, at, len, midiHz(degreeNote(s, st.degree, s.leadOctave - 1)), s.leadWave, s.lead * 0.5, 0.015,
                        0.08, s.seed + 300, 0.012);
            }
        }
    }
    if (s.drums > 0) {
        Buf d;
        renderDrums(s, d, beat);
        mix(out, d, 0, s.drums);
    }
    (void)rng;
    wrapTail(out, loop);
    normalize(out, 0.8);
    return out;
}

// --- ambience ---------------------------------------------------------------

// A slow curve that repeats exactly every `loop` seconds.
Fn drift(double loop, double base, double depth, std::uint64_t seed) {
    Rng r(seed);
    const double p1 = r.uni() * 6.28, p2 = r.uni() * 6.28, p3 = r.uni() * 6.28;
    return [=](double t) {
        const double x = 2 * kPi * t / loop;
        return base * (1 + depth * (0.5 * std::sin(3 * x + p1) + 0.3 * std::sin(7 * x + p2) + 0.2 * std::sin(11 * x + p3)));
    };
}

Buf wind(double loop, std::uint64_t seed, double centre) {
    const double x = 2.0;
    Buf b = noise(loop + x, drift(loop, 0.7, 0.6, seed + 1), seed);
    filter(b, Filter::Band, drift(loop, centre, 0.5, seed + 2), 1.6);
    Buf hiss = noise(loop + x, drift(loop, 0.15, 0.8, seed + 3), seed + 4);
    filter(hiss, Filter::High, constant(3000));
    mix(b, hiss);
    crossfadeLoop(b, x);
    normalize(b, 0.7);
    return b;
}

Buf rain(double loop, std::uint64_t seed) {
    const double x = 2.0;
    Buf b = noise(loop + x, constant(0.6), seed);
    filter(b, Filter::Low, constant(5000));
    filter(b, Filter::High, constant(400));
    Rng rng(seed);
    for (int i = 0; i < static_cast<int>(loop * 14); ++i) {
        Buf drop = osc(0.03, Wave::Sine, expSweep(2500 + rng.uni() * 2500, 1200, 0.02), env(0.0005, 0.006), seed + i);
        mix(b, drop, rng.uni() * loop, 0.25 + rng.uni() * 0.3);
    }
    Buf rumble = noise(loop + x, constant(0.5), seed + 9);
    filter(rumble, Filter::Low, constant(180));
    mix(b, rumble);
    crossfadeLoop(b, x);
    normalize(b, 0.7);
    return b;
}

Buf campfire(double loop, std::uint64_t seed) {
    const double x = 1.5;
    Buf b = noise(loop + x, drift(loop, 0.5, 0.3, seed + 1), seed);
    filter(b, Filter::Low, drift(loop, 300, 0.3, seed + 2), 0.8);
    Rng rng(seed);
    for (int i = 0; i < static_cast<int>(loop * 9); ++i) {
        Buf c = noise(0.015 + rng.uni() * 0.02, env(0.0003, 0.003 + rng.uni() * 0.004), seed + 50 + i);
        filter(c, Filter::Band, constant(1200 + rng.uni() * 4000), 1.2);
        mix(b, c, rng.uni() * loop, 0.4 + rng.uni() * 0.8);
    }
    for (int i = 0; i < static_cast<int>(loop / 2); ++i) {  // the odd loud pop
        const double f = 300 + rng.uni() * 300;
        Buf p = osc(0.05, Wave::Sine, expSweep(f * 2.2, f, 0.03), env(0.001, 0.012), seed + 500 + i);
        mix(b, p, rng.uni() * loop, 0.5);
    }
    crossfadeLoop(b, x);
    normalize(b, 0.7);
    return b;
}

Buf forest(double loop, std::uint64_t seed) {
    Buf b = wind(loop + 2, seed, 500);
    gain(b, 0.35);
    Rng rng(seed);
    // Birds: short chirp figures with a warble.
    for (int i = 0; i < static_cast<int>(loop / 1.6); ++i) {
        const double at = rng.uni() * loop;
        const double f = 2500 + rng.uni() * 2000;
        const int chirps = 1 + rng.below(4);
        for (int c = 0; c < chirps; ++c) {
            Buf ch = osc(0.09, Wave::Sine, [=](double t) { return f * (1 + 0.25 * std::sin(2 * kPi * 40 * t)) * (1 + t * 3); },
                         env(0.005, 0.03), seed + i * 5 + c);
            mix(b, ch, at + c * 0.12, 0.25 + 0.2 * rng.uni());
        }
    }
    b.resize(frames(loop + 2));
    crossfadeLoop(b, 2.0);
    normalize(b, 0.65);
    return b;
}

Buf cave(double loop, std::uint64_t seed) {
    Song drone;
    drone.bpm = 60;
    drone.bars = static_cast<int>(loop / 4);
    drone.root = 38;
    drone.scale = kPhrygian;
    drone.chords = {0, 0, 1, 0};
    drone.seed = seed;
    drone.pad = 0.8;
    drone.padWave = Wave::Triangle;
    drone.padCutoff = 600;
    drone.bass = 0.4;
    drone.arp = 0;
    drone.lead = 0;
    drone.drums = 0;
    drone.drumStyle = Drums::None;
    Buf b = renderSong(drone);
    const double len = seconds(b);
    Buf air = wind(len, seed + 1, 250);
    mix(b, air, 0, 0.4);
    Rng rng(seed);
    for (int i = 0; i < static_cast<int>(len / 2.5); ++i) {  // water dripping in the dark
        Buf drip = osc(0.2, Wave::Sine, expSweep(1200 + rng.uni() * 800, 2200, 0.04), env(0.001, 0.05), seed + 70 + i);
        Buf echoDrip = drip;
        echo(echoDrip, 0.23, 0.4, 4);
        mix(b, echoDrip, rng.uni() * (len - 1.5), 0.25);
    }
    wrapTail(b, frames(len));
    normalize(b, 0.75);
    return b;
}

Recipe song(Song s) {
    return [s] { return renderSong(s); };
}

}  // namespace

std::map<std::string, Recipe> musicRecipes() {
    std::map<std::string, Recipe> r;
    Song s;

    // Camp: a warm folk tune by the fire.
    s = Song{};
    s.bpm = 84; s.root = 50; s.scale = kMajor; s.chords = {0, 4, 5, 3}; s.seed = 1;
    s.padWave = Wave::Triangle; s.pad = 0.35; s.arp = 0.6; s.lead = 0.45; s.leadWave = Wave::Sine; s.leadDensity = 0.35;
    s.drumStyle = Drums::None; s.drums = 0;
    r["BGM/camp.mp3"] = song(s);

    // Fishing: relaxed and sunny.
    s = Song{};
    s.bpm = 100; s.root = 48; s.scale = kMajor; s.chords = {0, 5, 3, 4}; s.seed = 2;
    s.padWave = Wave::Triangle; s.pad = 0.3; s.arp = 0.5; s.lead = 0.5; s.leadDensity = 0.4; s.drumStyle = Drums::Soft; s.drums = 0.4;
    r["BGM/fish.mp3"] = song(s);

    // The editor's shop tune.
    s = Song{};
    s.bpm = 96; s.root = 53; s.scale = kMajor; s.chords = {0, 5, 1, 4}; s.seed = 3;
    s.padWave = Wave::Triangle; s.pad = 0.3; s.lead = 0.4; s.leadWave = Wave::Square; s.leadDensity = 0.45;
    s.drumStyle = Drums::Soft; s.drums = 0.45;
    r["BGM/store.mp3"] = song(s);

    // Race: bright, fast, pushing forward.
    s = Song{};
    s.bpm = 150; s.bars = 24; s.root = 52; s.scale = kMixolydian; s.chords = {0, 6, 3, 0}; s.seed = 4;
    s.bassWave = Wave::Square; s.leadWave = Wave::Square; s.lead = 0.45; s.leadDensity = 0.6; s.arp = 0.3;
    s.drumStyle = Drums::Driving; s.drums = 0.6; s.pad = 0.25;
    r["BGM/race.mp3"] = song(s);

    // Quest floors: adventurous.
    s = Song{};
    s.bpm = 112; s.root = 50; s.scale = kDorian; s.chords = {0, 3, 6, 4}; s.seed = 5;
    s.drumStyle = Drums::Rock; s.drums = 0.5; s.lead = 0.5; s.leadDensity = 0.5;
    r["BGM/quest2.mp3"] = song(s);

    // Item worlds: strange and dreamy.
    s = Song{};
    s.bpm = 92; s.root = 51; s.scale = kLydian; s.chords = {0, 1, 0, 4}; s.seed = 6;
    s.arpPerBeat = 4; s.arp = 0.4; s.padWave = Wave::Triangle; s.lead = 0.4; s.leadWave = Wave::Sine; s.leadDensity = 0.3;
    s.drumStyle = Drums::Soft; s.drums = 0.3;
    r["BGM/item.mp3"] = song(s);

    // Tower 1, "Genesis": the first climb, minor but steady.
    s = Song{};
    s.bpm = 96; s.root = 45; s.scale = kMinor; s.chords = {0, 5, 2, 6}; s.seed = 7;
    s.lead = 0.45; s.leadDensity = 0.35; s.drumStyle = Drums::Soft; s.drums = 0.45;
    r["BGM/dungeon5.mp3"] = song(s);

    // Tower 2, "Reticent": quiet, exotic.
    s = Song{};
    s.bpm = 88; s.root = 47; s.scale = kHarmonic; s.chords = {0, 3, 4, 0}; s.seed = 8;
    s.lead = 0.45; s.leadWave = Wave::Sine; s.leadDensity = 0.3; s.drumStyle = Drums::Toms; s.drums = 0.5; s.arp = 0.35;
    r["BGM/dungeon2.mp3"] = song(s);

    // Tower 3, "Nightfall": slow and heavy.
    s = Song{};
    s.bpm = 76; s.bars = 12; s.root = 43; s.scale = kPhrygian; s.chords = {0, 1, 0, 6}; s.seed = 9;
    s.pad = 0.6; s.padCutoff = 900; s.lead = 0.35; s.leadDensity = 0.25; s.drumStyle = Drums::Toms; s.drums = 0.45; s.arp = 0.25;
    r["BGM/dungeon3.mp3"] = song(s);

    // A boss vanishes and the floor turns hostile.
    s = Song{};
    s.bpm = 104; s.root = 44; s.scale = kMinor; s.chords = {0, 6, 5, 4}; s.seed = 10;
    s.drumStyle = Drums::Rock; s.drums = 0.55; s.lead = 0.45; s.leadDensity = 0.45; s.bassWave = Wave::Saw;
    r["BGM/dungeon6.mp3"] = song(s);

    // Dark floors: almost nothing but dread.
    s = Song{};
    s.bpm = 60; s.bars = 10; s.root = 40; s.scale = kPhrygian; s.chords = {0, 1, 0, 1}; s.seed = 11;
    s.pad = 0.7; s.padCutoff = 700; s.arp = 0; s.lead = 0.3; s.leadWave = Wave::Sine; s.leadDensity = 0.15;
    s.drumStyle = Drums::None; s.drums = 0;
    r["BGM/dark1.mp3"] = song(s);

    // Before the boss: a tense pulse.
    s = Song{};
    s.bpm = 80; s.bars = 12; s.root = 42; s.scale = kMinor; s.chords = {0, 0, 5, 4}; s.seed = 12;
    s.pad = 0.5; s.padCutoff = 1000; s.lead = 0.2; s.leadDensity = 0.2; s.arp = 0.3; s.drumStyle = Drums::Toms; s.drums = 0.5;
    r["BGM/bossfloor.mp3"] = song(s);

    // The boss shows itself.
    s = Song{};
    s.bpm = 90; s.bars = 12; s.root = 45; s.scale = kHarmonic; s.chords = {0, 0, 4, 4}; s.seed = 13;
    s.drumStyle = Drums::Toms; s.drums = 0.6; s.bassWave = Wave::Saw; s.lead = 0.35; s.leadDensity = 0.3; s.pad = 0.55;
    r["BGM/bossintro.mp3"] = song(s);

    // Boss battles.
    s = Song{};
    s.bpm = 150; s.bars = 24; s.root = 45; s.scale = kHarmonic; s.chords = {0, 5, 3, 4}; s.seed = 14;
    s.drumStyle = Drums::Driving; s.drums = 0.65; s.bassWave = Wave::Saw; s.leadWave = Wave::Square; s.lead = 0.45;
    s.leadDensity = 0.6; s.arp = 0.3;
    r["BGM/boss2.mp3"] = song(s);

    s = Song{};
    s.bpm = 160; s.bars = 24; s.root = 43; s.scale = kPhrygian; s.chords = {0, 1, 5, 4}; s.seed = 15;
    s.drumStyle = Drums::Driving; s.drums = 0.7; s.bassWave = Wave::Saw; s.leadWave = Wave::Saw; s.lead = 0.4;
    s.leadDensity = 0.65; s.arp = 0.25; s.padCutoff = 1800;
    r["BGM/boss3.mp3"] = song(s);

    // Zuro's theme: dramatic.
    s = Song{};
    s.bpm = 132; s.bars = 20; s.root = 47; s.scale = kHarmonic; s.chords = {0, 3, 4, 0}; s.seed = 16;
    s.drumStyle = Drums::Rock; s.drums = 0.6; s.leadWave = Wave::Saw; s.lead = 0.45; s.leadDensity = 0.55; s.bassWave = Wave::Saw;
    r["BGM/zuro1.mp3"] = song(s);

    // Ambience.
    r["BGM/cave.mp3"] = [] { return cave(40, 20); };
    r["BGM/forest.mp3"] = [] { return forest(36, 21); };
    r["BGM/rain.mp3"] = [] { return rain(30, 22); };
    r["BGM/windy2.mp3"] = [] { return wind(32, 23, 450); };
    r["BGM/windy.wav"] = [] { return wind(24, 24, 700); };
    r["BGM/fire.wav"] = [] { return campfire(24, 25); };
    return r;
}

}  // namespace soundgen
