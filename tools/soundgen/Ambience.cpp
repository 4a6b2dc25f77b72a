// Ambience loops: a bed of shaped noise cross-faded into itself, with events (drops,
// crackles, birds, drips) strewn evenly over the whole loop. Events are mixed round the
// loop, so the stretch after the seam holds as many as any other and an event that
// starts just before the end finishes at the start.
#include <cmath>

#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Levels.h"
#include "tools/soundgen/Sequencer.h"

namespace soundgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A slow curve that repeats exactly every `loop` seconds.
Fn drift(double loop, double base, double depth, std::uint64_t seed) {
    Rng r(seed);
    const double p1 = r.uni() * 6.28, p2 = r.uni() * 6.28, p3 = r.uni() * 6.28;
    return [=](double t) {
        const double x = 2 * kPi * t / loop;
        return base * (1 + depth * (0.5 * std::sin(3 * x + p1) + 0.3 * std::sin(7 * x + p2) + 0.2 * std::sin(11 * x + p3)));
    };
}

// Moments for `count` events spread evenly over a loop: one in each of `count` equal
// slots, at a random place within it, so no stretch of the loop goes bare.
std::vector<double> evenTimes(double loop, int count, Rng& rng) {
    std::vector<double> at;
    for (int i = 0; i < count; ++i) at.push_back((i + rng.uni()) * loop / count);
    return at;
}

// A noise bed `loop` long: made longer, then its end cross-faded into its start.
Buf bed(double loop, double xfade, Fn amp, Filter f, Fn hz, double q, std::uint64_t seed) {
    Buf b = noise(loop + xfade, std::move(amp), seed);
    filter(b, f, std::move(hz), q);
    crossfadeLoop(b, xfade);
    return b;
}

Buf wind(double loop, std::uint64_t seed, double centre) {
    Buf b = bed(loop, 2, drift(loop, 0.7, 0.6, seed + 1), Filter::Band, drift(loop, centre, 0.5, seed + 2), 1.6, seed);
    Buf hiss = bed(loop, 2, drift(loop, 0.15, 0.8, seed + 3), Filter::High, constant(3000), 0.7, seed + 4);
    mix(b, hiss);
    return b;
}

Buf rain(double loop, std::uint64_t seed) {
    // The hiss of rain everywhere: band-limited before the cross-fade, which must come last.
    Buf b = noise(loop + 2, drift(loop, 0.6, 0.15, seed + 1), seed);
    filter(b, Filter::Low, constant(5000));
    filter(b, Filter::High, constant(400));
    crossfadeLoop(b, 2);
    mix(b, bed(loop, 2, constant(0.5), Filter::Low, constant(180), 0.7, seed + 9));
    Rng rng(seed);
    for (double at : evenTimes(loop, static_cast<int>(loop * 14), rng)) {
        Buf drop = osc(0.03, Wave::Sine, expSweep(2500 + rng.uni() * 2500, 1200, 0.02), env(0.0005, 0.006), seed + 1);
        mixAround(b, drop, at, 0.5 + rng.uni() * 0.5);
    }
    // Heavier drops off the leaves and the eaves, now and then.
    for (double at : evenTimes(loop, static_cast<int>(loop * 1.5), rng)) {
        Buf drop = osc(0.08, Wave::Sine, expSweep(900 + rng.uni() * 500, 500, 0.05), env(0.001, 0.02), seed + 2);
        mixAround(b, drop, at, 0.8);
    }
    return b;
}

Buf campfire(double loop, std::uint64_t seed) {
    Buf b = bed(loop, 1.5, drift(loop, 0.5, 0.3, seed + 1), Filter::Low, drift(loop, 300, 0.3, seed + 2), 0.8, seed);
    Rng rng(seed);
    for (double at : evenTimes(loop, static_cast<int>(loop * 9), rng)) {
        Buf c = noise(0.015 + rng.uni() * 0.02, env(0.0003, 0.003 + rng.uni() * 0.004), seed + 50 + static_cast<int>(at * 10));
        filter(c, Filter::Band, constant(1200 + rng.uni() * 4000), 1.2);
        mixAround(b, c, at, 0.25 + rng.uni() * 0.4);
    }
    for (double at : evenTimes(loop, static_cast<int>(loop / 2), rng)) {  // the odd loud pop of a knot
        const double f = 300 + rng.uni() * 300;
        Buf p = osc(0.05, Wave::Sine, expSweep(f * 2.2, f, 0.03), env(0.001, 0.012), seed + 500);
        mixAround(b, p, at, 0.2);
    }
    return b;
}

// Birds of a few kinds: a quick chirp figure, a two-note call, a warbling trill.
Buf bird(Rng& rng, std::uint64_t seed) {
    Buf out;
    switch (rng.below(3)) {
        case 0: {
            const double f = 2500 + rng.uni() * 2000;
            const int chirps = 1 + rng.below(4);
            for (int c = 0; c < chirps; ++c)
                mix(out, osc(0.09, Wave::Sine, [=](double t) { return f * (1 + 0.25 * std::sin(2 * kPi * 40 * t)) * (1 + t * 3); },
                             env(0.005, 0.03), seed + c),
                    c * 0.12);
            break;
        }
        case 1: {
            const double f = 1800 + rng.uni() * 1200;
            mix(out, osc(0.25, Wave::Sine, expSweep(f * 1.3, f * 1.25, 0.2), adsr(0.02, 0.05, 0.7, 0.08, 0.25), seed));
            mix(out, osc(0.35, Wave::Sine, expSweep(f, f * 0.92, 0.3), adsr(0.02, 0.05, 0.7, 0.1, 0.35), seed), 0.32);
            break;
        }
        default: {
            const double f = 3500 + rng.uni() * 1500;
            mix(out, osc(0.6, Wave::Sine, [=](double t) { return f * (1 + 0.08 * std::sin(2 * kPi * 22 * t)); },
                         adsr(0.05, 0.1, 0.7, 0.2, 0.6), seed));
            break;
        }
    }
    return out;
}

Buf forest(double loop, std::uint64_t seed) {
    Buf b = wind(loop, seed, 500);
    gain(b, 0.5);
    Rng rng(seed);
    for (double at : evenTimes(loop, static_cast<int>(loop / 1.2), rng)) mixAround(b, bird(rng, seed + 10), at, 0.12 + 0.08 * rng.uni());
    // Leaves stirring.
    for (double at : evenTimes(loop, static_cast<int>(loop / 3), rng)) {
        Buf rustle = sampleHold(0.5, constant(6000), adsr(0.1, 0.1, 0.6, 0.2, 0.5), seed + 99);
        filter(rustle, Filter::Band, constant(5000), 1);
        mixAround(b, rustle, at, 0.12);
    }
    return b;
}

Buf cave(double loop, std::uint64_t seed) {
    // A low drone in the dark, air moving, water dripping and echoing.
    Song drone;
    drone.bpm = 60;
    drone.root = 38;
    drone.scale = kPhrygian;
    drone.seed = seed;
    drone.padVoice = Voice::DarkPad;
    drone.bassVoice = Voice::SubBass;
    drone.pad = 0;
    drone.bass = -6;
    drone.arp = drone.lead = drone.drums = Song::kOff;
    drone.reverb = 0.4;
    drone.roomSize = 1.5;
    drone.roomDecay = 3.5;
    Section s;
    s.chords.assign(static_cast<std::size_t>(loop / 4), 0);
    for (std::size_t i = 2; i < s.chords.size(); i += 4) s.chords[i] = 1;
    s.bass = "r.......";
    drone.form = {s};
    Buf b = renderSong(drone);
    mix(b, wind(seconds(b), seed + 1, 250), 0, 0.35);
    Rng rng(seed);
    for (double at : evenTimes(seconds(b), static_cast<int>(seconds(b) / 2.5), rng)) {
        Buf drip = osc(0.2, Wave::Sine, expSweep(1200 + rng.uni() * 800, 2200, 0.04), env(0.001, 0.05), seed + 70);
        echo(drip, 0.23, 0.4, 4);
        mixAround(b, drip, at, 0.2);
    }
    return b;
}

Buf quake(double loop) {
    // A boss floor's rumble: low noise heaving once a second, with grit in it.
    Buf b = noise(loop + 1, constant(1), 263);
    filter(b, Filter::Low, [loop](double t) { return 90 + 40 * std::sin(2 * kPi * 2 * t / loop); }, 1.2);
    Buf grit = noise(loop + 1, constant(0.15), 264);
    filter(grit, Filter::Band, constant(400), 0.8);
    mix(b, grit);
    modulate(b, [](double t) { return 0.75 + 0.25 * std::sin(2 * kPi * t); });
    distort(b, 1.5);
    crossfadeLoop(b, 1.0);
    return b;
}

// An ambience is heard as one steady level under the songs: its loudest moments (a
// pop, a bird close by, the rumble heaving) are held near it.
Recipe steady(std::function<Buf()> make) {
    return [make] {
        Buf b = make();
        compressLoudMoments(b, 2, 3, true);
        return b;
    };
}

}  // namespace

std::map<std::string, Recipe> ambienceRecipes() {
    std::map<std::string, Recipe> r;
    r["BGM/cave.mp3"] = steady([] { return cave(40, 20); });
    r["BGM/forest.mp3"] = steady([] { return forest(36, 21); });
    r["BGM/rain.mp3"] = steady([] { return rain(30, 22); });
    r["BGM/windy2.mp3"] = steady([] { return wind(32, 23, 450); });
    r["BGM/windy.wav"] = steady([] { return wind(24, 24, 700); });
    r["BGM/fire.wav"] = steady([] { return campfire(24, 25); });
    r["SFX/quake.wav"] = steady([] { return quake(8); });
    return r;
}

}  // namespace soundgen
