/*
 * Builds a table from output paths to small functions, each of which synthesises one short sound
 * effect when called. A recipe starts from one layer, often made by a building block such as
 * whoosh, thump or flames, and lays others over it with mix, giving a start in seconds and a
 * level. Order matters within a recipe: filter, distort and gain work on what the buffer holds at
 * that moment, so a layer mixed in later escapes them. Apart from the silent one, each recipe ends
 * in done, which fades the edges once all layers are in. Recipes capture nothing and share no
 * variables, and their randomness starts from seeds written into the calls.
 */
#include "tools/soundgen/Effects.h"

#include <cmath>
#include <vector>

namespace soundgen {
namespace {

// Spelled out here because standard C++ headers did not have to define M_PI.
constexpr double kPi = 3.14159265358979323846;

// --- building blocks --------------------------------------------------------

// Air moved by a blade or a staff: band-passed noise that is loudest within a few
// hundredths of a second of the press (the blade passing the ear), its pitch rising to
// that moment and falling away after it, as a passing sound does.
Buf whoosh(double dur, double lowHz, double highHz, std::uint64_t seed, double q = 1.2, double peakAt = 0.02) {
    // The fall is sized so the noise is nearly gone at the end: after 3.5 time constants about 3%
    // is left. With dur 0.2 and peakAt 0.022 it is 0.178 / 3.5, about 0.051 s. The 0.01 floor
    // keeps the divisor positive when dur is close to peakAt.
    const double fall = std::max(0.01, (dur - peakAt) / 3.5);
    // Both branches meet at 1 when t reaches peakAt, so the level has no jump there. A peakAt of
    // zero skips the first branch and its division.
    Fn amp = [=](double t) { return t < peakAt ? std::pow(t / peakAt, 1.5) : std::exp(-(t - peakAt) / fall); };
    Buf b = noise(dur, amp, seed);
    // The geometric mean lies midway by ear, not by Hz: 450 and 1600 give about 849. The sweep
    // starts there, reaches highHz at peakAt and then sinks to lowHz at dur.
    const double mid = std::sqrt(lowHz * highHz);
    filter(b, Filter::Band, [=](double t) {
        if (t < peakAt) return mid * std::pow(highHz / mid, t / peakAt);
        // Capping the exponent at 1 stops the centre at lowHz even if the curve is read past dur.
        // This branch divides by dur - peakAt, so callers keep dur longer than peakAt.
        return highHz * std::pow(lowHz / highHz, std::min(1.0, (t - peakAt) / (dur - peakAt)));
    }, q);
    return b;
}

// Struck metal: a sharp tick of noise over inharmonic ringing partials.
Buf clank(double f, double dur, std::uint64_t seed, double ring = 0.12) {
    // The ratios are mostly not whole numbers, which is what makes the ear hear metal and not a
    // pitched string. For f = 520 the partials lie near 520, 785, 1435, 2028, 2808 and 4644 Hz.
    Buf b = partials(dur, f, {1.0, 1.51, 2.76, 3.9, 5.40, 8.93}, ring, seed);
    // Lowered before the tick is added, so the tick keeps its full level and the strike stands out
    // from the ringing.
    gain(b, 0.35);
    Buf tick = noise(0.03, env(0.0005, 0.006), seed + 1);
    filter(tick, Filter::High, constant(2500));
    mix(b, tick, 0, 1.0);
    return b;
}

// Wood or a dull body: a low knock with a short pitch drop.
Buf knock(double f, double dur, std::uint64_t seed) {
    // The tone starts at 2.2 times f and settles within 30 ms, so knock(140, ...) drops from 308
    // to 140 Hz. The decay follows dur, which lets a caller shorten the whole knock with one
    // number.
    Buf b = osc(dur, Wave::Sine, expSweep(f * 2.2, f, 0.03), env(0.001, dur / 4), seed);
    Buf n = noise(dur, env(0.0005, 0.015), seed + 3);
    // The contact noise is tied to the pitch, two octaves above it: a 140 Hz knock gets noise
    // around 560 Hz. Changing f therefore moves both layers together.
    filter(n, Filter::Band, constant(f * 4), 1.5);
    mix(b, n, 0, 0.8);
    return b;
}

// A body blow: thump plus a burst of low noise.
Buf thump(double f, double dur, std::uint64_t seed) {
    // A deeper and slower drop than in knock, from three times f over 50 ms: thump(110, ...) falls
    // from 330 to 110 Hz, which reads as weight and not as a hard surface.
    Buf b = osc(dur, Wave::Sine, expSweep(f * 3, f, 0.05), env(0.001, dur / 3.5), seed);
    Buf n = noise(dur, env(0.001, 0.03), seed + 1);
    filter(n, Filter::Low, expSweep(4000, 500, 0.08));
    mix(b, n, 0, 0.9);
    return b;
}

// An explosion: low-passed noise closing down, over a sub thump.
Buf boom(double dur, std::uint64_t seed, double bright = 3000) {
    Buf b = noise(dur, env(0.004, dur / 4), seed);
    // The closing cutoff and the sub's drop both scale with dur. For boom(0.5, seed, 2000) the
    // noise closes from 2000 to 150 Hz in 0.4 s while the sub sinks from 110 to 35 Hz in 0.3 s.
    filter(b, Filter::Low, expSweep(bright, 150, dur * 0.8), 0.9);
    Buf sub = osc(dur, Wave::Sine, expSweep(110, 35, dur * 0.6), env(0.002, dur / 5), seed + 1);
    mix(b, sub, 0, 0.9);
    // Driven after the sub is in, so noise and sub are squashed as one sound. Recipes that add a
    // boom get it already distorted.
    distort(b, 1.8);
    return b;
}

// Glittering pings scattered over a span: magic, ice, fairies.
Buf sparkle(double dur, int count, double lowHz, double highHz, std::uint64_t seed, double ring = 0.08) {
    Buf out(frames(dur));
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // Starts stay within the first 80% of the span, which leaves the last pings some room to
        // ring.
        const double at = rng.uni() * dur * 0.8;
        // Spreads the pings evenly by musical interval, not by Hz; otherwise most would crowd into
        // the top octave. Halfway between 2500 and 6000 this gives about 3873 Hz.
        const double f = lowHz * std::pow(highHz / lowHz, rng.uni());
        Buf p = osc(ring * 5, Wave::Sine, constant(f), env(0.002, ring), seed + i);
        mix(out, p, at, 0.5 + 0.5 * rng.uni());
    }
    // A late ping can run over the end. With dur 0.5 and ring 0.05, one starting near 0.4 s lasts
    // 0.25 s, to 0.65 s, so the buffer is cut back to the length the caller asked for.
    out.resize(frames(dur));
    return out;
}

// A sequence of notes (midi, start s, length s) on a simple voice.
struct Note {
    double midi, at, len;
};
Buf melody(const std::vector<Note>& notes, Wave w, double decay, std::uint64_t seed, double duty = 0.5) {
    // Starts empty and relies on mix to extend it, so the length comes from the note that ends
    // last. An empty list gives an empty buffer.
    Buf out;
    for (const auto& n : notes) {
        // Two envelopes are multiplied: the first gives the plucked decay, the second closes the
        // note over its last 20 ms, so a decay longer than the note does not end in a click. The
        // last argument of adsr is the note's own length and has to match the length given to osc,
        // here and in the recipes, or the release falls in the wrong place.
        Buf v = osc(n.len, w, constant(midiHz(n.midi)), times(env(0.004, decay), adsr(0.001, 0, 1, 0.02, n.len)), seed, duty);
        mix(out, v, n.at);
    }
    return out;
}
Buf bells(const std::vector<Note>& notes, double ring, std::uint64_t seed) {
    Buf out;
    for (const auto& n : notes) {
        // Unlike melody there is no closing envelope, so a note's length must leave the ring time
        // to die down. The callers here give at least two and a half times ring, for example 0.9 s
        // for a ring of 0.3.
        Buf v = partials(n.len, midiHz(n.midi), {1, 2.0, 3.0, 4.2}, ring, seed);
        mix(out, v, n.at, 0.5);
    }
    return out;
}

// Flame: a roar of low noise that flickers, the body of the fire resonating under it,
// caught with a rising whoomp and sprinkled with a few crackles. Most of its energy lies
// under 2 kHz, where a fire's does.
Buf flames(double dur, std::uint64_t seed, double roarHz, int crackles, double swell = 0.08) {
    Rng rng(seed);
    // Flicker: a smooth random wobble of the roar's level, ten or so times a second.
    std::vector<double> knots;
    // Twelve random levels a second, between 0.55 and 1, so the fire flickers without going out.
    // The three extra knots cover the partial step at the end and the neighbour the interpolation
    // reads: dur 0.7 gives 8 + 3 = 11.
    for (int i = 0; i < static_cast<int>(dur * 12) + 3; ++i) knots.push_back(0.55 + 0.45 * rng.uni());
    // Takes its own copy of the knots, so the curve does not depend on this function's local
    // vector.
    Fn flicker = [knots](double t) {
        const double x = t * 12;
        // Capped at the last but one knot because the next one is read as well.
        const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(x), knots.size() - 2);
        // The cosine turns the straight fraction into an S-curve that is flat at each knot, so the
        // level passes from one knot to the next without a corner.
        const double f = x - i, k = (1 - std::cos(f * kPi)) / 2;
        return knots[i] * (1 - k) + knots[i + 1] * k;
    };
    // A straight rise to the swell, then a decay slow enough that the flame is still audible when
    // it stops: for dur 0.7 and swell 0.08 about 14% is left, times the flicker. The fade in done
    // is what closes it.
    Fn shape = [=](double t) { return (t < swell ? t / swell : std::exp(-(t - swell) / (dur / 2.2))) * flicker(t); };
    Buf b = noise(dur, shape, seed);
    // The roar dulls as the fire burns down. With roarHz at 900 the cutoff slides from 1440 to 900
    // Hz.
    filter(b, Filter::Low, [=](double t) { return roarHz * (1.6 - 0.6 * std::min(1.0, t / dur)); }, 0.7);
    // The same shape with another seed: body and roar flicker together, as one fire, but their
    // noise is not identical. The body sits at 0.4 times roarHz, 360 Hz for a roarHz of 900.
    Buf body = noise(dur, shape, seed + 1);
    filter(body, Filter::Band, constant(roarHz * 0.4), 1.4);
    mix(b, body, 0, 0.8);
    // The whoomp as it catches.
    Buf catchFire = noise(swell * 2.5, env(swell * 0.8, swell * 0.6), seed + 2);
    filter(catchFire, Filter::Band, expSweep(180, roarHz * 2.2, swell * 1.5), 1.2);
    mix(b, catchFire, 0, 1.2);
    // Crackles start only once the fire has caught, and within 80% of what remains: for dur 0.7
    // and swell 0.08 that is 0.08 to about 0.58 s, so these 12 ms ticks do not lengthen the sound.
    for (int i = 0; i < crackles; ++i) {
        Buf c = noise(0.012, env(0.0003, 0.0025), seed + 10 + i);
        filter(c, Filter::Band, constant(1400 + rng.uni() * 2200), 1.5);
        mix(b, c, swell + rng.uni() * (dur - swell) * 0.8, 0.25 + 0.25 * rng.uni());
    }
    return b;
}

// Water hit: a dropping bubble tone over a splash of bright noise.
Buf splash(double dur, double size, std::uint64_t seed) {
    // A larger size means lower and longer: frequencies are divided by it and the bubble's length
    // is multiplied. Size 1.5 sweeps the splash from 2000 to 600 Hz under a 0.18 s bubble falling
    // from 600 to 200 Hz. It must be above zero.
    Buf b = noise(dur, env(0.003, dur / 4), seed);
    filter(b, Filter::Band, expSweep(3000 / size, 900 / size, dur), 0.9);
    Buf bubble = osc(0.12 * size, Wave::Sine, expSweep(900 / size, 300 / size, 0.1 * size), env(0.002, 0.04 * size), seed + 1);
    mix(b, bubble, 0, 0.8);
    return b;
}

// Every effect ends here: no click at either end. Its level is set later, by category.
Buf done(Buf b) {
    // Must come after the last mix, since a layer added later would bring back unfaded edges. The
    // fade at the start is very short because clank, knock and others put their attack in the
    // first millisecond, and a longer one would dull it.
    fade(b, 0.0015, 0.01);
    return b;
}

// For weapons that are nothing but a whoosh. Recipes that add layers call whoosh themselves and
// finish with done, so the fade is applied once, to the full mix.
Buf swing(double dur, double lo, double hi, std::uint64_t seed, double q = 1.2, double peakAt = 0.02) {
    return done(whoosh(dur, lo, hi, seed, q, peakAt));
}

}  // namespace

// Nothing is synthesised here; the caller gets functions and pays for a sound only when it runs
// one. A path assigned twice keeps the later recipe with no warning. Being a std::map, the result
// is walked in path order, not in the order written below.
std::map<std::string, Recipe> effectRecipes() {
    std::map<std::string, Recipe> r;

    // --- weapons: swings, each with its own character ---
    // A thin, quick swish of a light blade.
    r["SFX/weapon_flimsy.wav"] = [] { return swing(0.16, 1600, 5200, 11, 1.8, 0.015); };
    r["SFX/weapon_flimsy2.wav"] = [] {  // a wooden stick: lower, with the rod's own hollow hum
        Buf b = whoosh(0.2, 450, 1600, 12, 1.0, 0.022);
        mix(b, osc(0.2, Wave::Triangle, expSweep(320, 220, 0.2), env(0.012, 0.05), 12), 0, 0.25);
        return done(b);
    };
    r["SFX/weapon_light.wav"] = [] { return swing(0.22, 700, 3600, 13, 1.4, 0.02); };
    r["SFX/weapon_light2.wav"] = [] {  // a drawn blade: the swing and the steel's ringing scrape
        Buf b = whoosh(0.24, 900, 5000, 14, 1.6, 0.02);
        Buf scrape = noise(0.12, env(0.004, 0.04), 15);
        // Filtered before it joins the swing, so the narrow band shapes the scrape alone.
        filter(scrape, Filter::Band, expSweep(6000, 3500, 0.12), 4);
        mix(b, scrape, 0.004, 0.6);
        // The ringing partials last 0.45 s against 0.24 s for the swing, so they set the length of
        // the sound.
        mix(b, partials(0.45, 2350, {1, 1.73, 2.61, 3.9}, 0.14, 15), 0.008, 0.12);
        return done(b);
    };
    r["SFX/weapon_axe.wav"] = [] { return swing(0.4, 160, 950, 16, 0.8, 0.024); };  // a heavy head: low and broad
    r["SFX/weapon_axe2.wav"] = [] {  // a great axe: lower still, with a grunt of effort
        Buf b = whoosh(0.42, 130, 800, 17, 0.8, 0.024);
        mix(b, voice(0.2, expSweep(150, 110, 0.2), env(0.01, 0.06), constant(550), constant(900), 18), 0, 0.25);
        return done(b);
    };
    r["SFX/weapon_sharp.wav"] = [] {
        // A blade drawn fast: the whoosh and a thin ringing edge.
        Buf b = whoosh(0.2, 1800, 7000, 19, 2.5, 0.016);
        Buf ring = partials(0.35, 3100, {1, 1.41, 2.3}, 0.1, 20);
        mix(b, ring, 0.012, 0.12);
        return done(b);
    };
    r["SFX/weapon_debuff.wav"] = [] {
        Buf b = whoosh(0.28, 350, 1800, 21, 1.2, 0.024);
        Buf dark = osc(0.4, Wave::Saw, expSweep(300, 90, 0.4), env(0.01, 0.12), 22);
        // The low-pass is applied while the dark tone is still on its own; after the mix it would
        // also remove the top of the whoosh.
        filter(dark, Filter::Low, constant(900));
        mix(b, dark, 0.01, 0.35);
        return done(b);
    };
    r["SFX/weapon_staff.wav"] = [] {
        Buf b = whoosh(0.28, 300, 1600, 23, 0.8, 0.025);
        // The two numbers mean different things: a start at 0.06 s and a level of 0.06, so the
        // glitter is barely there.
        mix(b, sparkle(0.4, 5, 1500, 3500, 24), 0.06, 0.06);
        return done(b);
    };
    r["SFX/weapon_staff2.wav"] = [] {
        Buf b = whoosh(0.26, 350, 1800, 25, 0.8, 0.025);
        Buf hum = osc(0.35, Wave::Triangle, expSweep(500, 900, 0.3), env(0.02, 0.1), 26);
        mix(b, hum, 0.0, 0.25);
        return done(b);
    };
    r["SFX/weapon_staff3.wav"] = [] {
        Buf b = whoosh(0.3, 250, 1500, 27, 0.8, 0.025);
        // The knock lands at 0.2 s, long after the swing's peak at 0.025 s, and is heard as a
        // separate event that carries the sound on to 0.4 s.
        mix(b, knock(180, 0.2, 28), 0.2, 0.2);
        return done(b);
    };
    r["SFX/weapon_ice.wav"] = [] {
        Buf b = whoosh(0.22, 900, 5000, 29, 1.6, 0.02);
        mix(b, sparkle(0.5, 9, 2500, 6000, 30, 0.05), 0.06, 0.3);
        return done(b);
    };
    r["SFX/weapon_poison.wav"] = [] {
        Buf b = whoosh(0.22, 600, 3000, 31, 1.4, 0.02);
        Rng rng(32);
        // Each bubble rises in pitch. They start at 0.1, 0.145, 0.19, 0.235 and 0.28 s and last
        // 0.06 s, so they overlap slightly and the last ends at 0.34 s, after the swing.
        for (int i = 0; i < 5; ++i) {
            Buf bub = osc(0.06, Wave::Sine, expSweep(300 + rng.uni() * 300, 800 + rng.uni() * 500, 0.05), env(0.003, 0.02), 33 + i);
            mix(b, bub, 0.1 + i * 0.045, 0.2);
        }
        return done(b);
    };
    // Fishing rod cast (also the healing weapon's swing): a whip of air and a line spinning out.
    // The healing staff's swing, and the fishing rod's cast: a whip of air that blooms
    // into a rising chime, warm and bright, with a glitter trailing it.
    r["SFX/castrod.wav"] = [] {
        Buf b = whoosh(0.3, 600, 4000, 34, 1.8, 0.018);
        // Notes 79, 83, 86 and 91 are G, B, D and the G above, 60 ms apart, so the chime climbs a
        // major chord. The last one ends at 1.21 s and sets the length.
        Buf chime = bells({{79, 0.03, 0.9}, {83, 0.09, 0.9}, {86, 0.15, 0.9}, {91, 0.21, 1.0}}, 0.3, 35);
        mix(b, chime, 0, 0.5);
        // Notes 67 and 74, the G an octave below the chime and the D above it, keep the warmth in
        // the chime's key. Moving one means moving the other.
        Buf warmth = osc(0.9, Wave::Sine, constant(midiHz(67)), adsr(0.15, 0.2, 0.6, 0.4, 0.9), 36);
        // The pair is built first and then mixed in as one layer, so levels multiply: this note
        // ends up at 0.7 x 0.3 = 0.21.
        mix(warmth, osc(0.9, Wave::Sine, constant(midiHz(74)), adsr(0.15, 0.2, 0.6, 0.4, 0.9), 37), 0, 0.7);
        mix(b, warmth, 0.05, 0.3);
        mix(b, sparkle(0.8, 10, 3000, 7000, 38, 0.05), 0.1, 0.18);
        return done(b);
    };

    // --- blows and blocks ---
    r["SFX/battle_hit1.wav"] = [] {  // a weapon landing: a mid thump, the slap and a crunch
        Buf b = thump(110, 0.24, 40);
        Buf slap = noise(0.05, env(0.0005, 0.012), 41);
        filter(slap, Filter::Band, constant(2000), 0.8);
        mix(b, slap, 0, 0.8);
        Buf crunch = noise(0.08, env(0.001, 0.02), 39);
        filter(crunch, Filter::Band, constant(900), 1.2);
        // Distorted alone, after its filter, so the grit grows out of the 900 Hz band while the
        // thump stays undistorted.
        distort(crunch, 4);
        mix(b, crunch, 0.003, 0.35);
        return done(b);
    };
    r["SFX/battle_block.wav"] = [] { return done(knock(140, 0.18, 42)); };  // bare arm: a dull knock
    // Blocks 1, 3, 4, 5 and 6 are told apart by pitch and ring. The ring grows in that order,
    // 0.12, 0.15, 0.18, 0.2 and 0.22, and the length with it, while the pitch jumps about.
    r["SFX/battle_block1.wav"] = [] { return done(clank(520, 0.45, 43)); };
    r["SFX/battle_block2.wav"] = [] {  // wood shield: a hollow knock
        Buf b = knock(220, 0.22, 44);
        // Two knocks a fifth apart, 220 and 330 Hz, only 4 ms from each other: they fuse into one
        // hollow hit instead of two.
        mix(b, knock(330, 0.12, 45), 0.004, 0.4);
        return done(b);
    };
    r["SFX/battle_block3.wav"] = [] { return done(clank(740, 0.5, 46, 0.15)); };
    r["SFX/battle_block4.wav"] = [] {
        Buf b = clank(400, 0.55, 47, 0.18);
        mix(b, knock(120, 0.2, 48), 0, 0.6);
        return done(b);
    };
    r["SFX/battle_block5.wav"] = [] { return done(clank(960, 0.6, 49, 0.2)); };
    r["SFX/battle_block6.wav"] = [] {
        Buf b = clank(610, 0.7, 50, 0.22);
        mix(b, sparkle(0.5, 6, 2000, 5000, 51), 0.02, 0.3);
        return done(b);
    };
    r["SFX/battle_punch.wav"] = [] {  // a fist: short and low, skin on cloth, no edge
        Buf b = thump(68, 0.14, 52);
        Buf cloth = noise(0.04, env(0.001, 0.008), 51);
        filter(cloth, Filter::Low, constant(900), 0.8);
        mix(b, cloth, 0, 0.9);
        return done(b);
    };
    r["SFX/battle_crit1.wav"] = [] {
        Buf b = thump(65, 0.35, 53);
        Buf crack = noise(0.08, env(0.0005, 0.02), 54);
        filter(crack, Filter::High, constant(1800));
        mix(b, crack, 0, 1.0);
        mix(b, clank(1300, 0.3, 55, 0.07), 0.005, 0.3);
        // Applied after the last layer, so thump, crack and clank are driven together, unlike the
        // separate crunch in battle_hit1.
        distort(b, 2.0);
        return done(b);
    };
    r["SFX/battle_takedmg.wav"] = [] {  // hurt: a short, high "uh!" over a light blow
        Buf b = thump(100, 0.16, 56);
        Buf ugh = voice(0.16, expSweep(260, 200, 0.16), env(0.008, 0.05), constant(550), constant(1700), 57);
        mix(b, ugh, 0.01, 0.8);
        return done(b);
    };
    r["SFX/battle_takedmg2.wav"] = [] {  // hurt badly: a crunching blow and a long, low groan
        Buf b = thump(62, 0.35, 58);
        Buf crunch = noise(0.1, env(0.001, 0.025), 55);
        filter(crunch, Filter::Band, constant(700), 1.0);
        distort(crunch, 4);
        mix(b, crunch, 0, 0.5);
        // The groan starts just after the blow and runs to 0.48 s, past the thump's 0.35 s, so the
        // voice is what is heard last.
        Buf groan = voice(0.45, expSweep(170, 95, 0.45), adsr(0.02, 0.1, 0.7, 0.2, 0.45), constant(650), constant(950), 59);
        mix(b, groan, 0.03, 0.8);
        return done(b);
    };
    r["SFX/hitfloor.wav"] = [] {  // a body meeting the floor: a deep thud, the boards, grit settling
        Buf b = thump(48, 0.5, 60);
        mix(b, knock(260, 0.12, 59), 0.002, 0.35);
        Buf rumble = noise(0.5, env(0.01, 0.15), 58);
        filter(rumble, Filter::Low, constant(220), 0.8);
        mix(b, rumble, 0, 0.7);
        Rng rng(57);
        // Grains of 10 ms fall between 0.06 and 0.36 s, after the impact and inside the 0.5 s
        // thud, so they add detail without adding length.
        for (int i = 0; i < 7; ++i) {
            Buf grit = noise(0.01, env(0.0003, 0.002), 61 + i);
            filter(grit, Filter::Band, constant(2500 + rng.uni() * 2500), 2);
            mix(b, grit, 0.06 + rng.uni() * 0.3, 0.12);
        }
        return done(b);
    };
    r["SFX/hardslash.wav"] = [] {
        Buf b = whoosh(0.2, 800, 5000, 61, 1.8, 0.018);
        // The blow waits until 0.12 s, well after the swing peaks at 0.018 s, so the ear gets the
        // cut first and then the hit.
        mix(b, thump(80, 0.25, 62), 0.12, 0.8);
        return done(b);
    };
    r["SFX/smash.wav"] = [] {
        Buf b = boom(0.5, 63, 2000);
        mix(b, thump(50, 0.4, 64), 0, 0.8);
        return done(b);
    };
    r["SFX/hammer.wav"] = [] {
        Buf b = clank(300, 0.6, 65, 0.2);
        mix(b, thump(60, 0.3, 66), 0, 1.0);
        return done(b);
    };
    r["SFX/shieldslam.wav"] = [] {
        Buf b = whoosh(0.12, 300, 1200, 67);
        // Clank and thump share the 0.1 s start so that they form one impact, just as the short
        // rush of air runs out. Shift them together.
        mix(b, clank(450, 0.45, 68, 0.14), 0.1, 0.9);
        mix(b, thump(60, 0.3, 69), 0.1, 0.8);
        // Levelled first because distortion depends on how loud its input is; without this,
        // changing a layer's level would also change how hard the slam is squashed.
        normalize(b, 1);
        distort(b, 1.8);  // a slam is dense, not a tick on silence
        return done(b);
    };
    r["SFX/evis.wav"] = [] {  // two quick cuts
        Buf b = whoosh(0.14, 1200, 6000, 70, 2, 0.015);
        // The second cut starts at 0.12 s, just before the first ends at 0.14 s, and sits slightly
        // higher so the two do not sound like a repeat. The thump at 0.22 s falls within it.
        mix(b, whoosh(0.14, 1400, 6500, 71, 2, 0.015), 0.12);
        mix(b, thump(110, 0.15, 72), 0.22, 0.5);
        return done(b);
    };
    r["SFX/skill_thrust.wav"] = [] {
        Buf b = whoosh(0.12, 1000, 4500, 73, 1.5, 0.015);
        mix(b, thump(120, 0.15, 74), 0.09, 0.6);
        return done(b);
    };
    r["SFX/spin.wav"] = [] {  // three turns of the blade, the first the strongest
        Buf b;
        // The turns start at 0, 0.14 and 0.28 s at levels 1, 0.7 and 0.4, while their bands climb
        // from 500-2500 to 800-3700 Hz. Each lasts 0.2 s, so neighbours overlap by 60 ms and the
        // spin stays continuous.
        for (int i = 0; i < 3; ++i) mix(b, whoosh(0.2, 500 + i * 150, 2500 + i * 600, 75 + i, 1.2, 0.02), i * 0.14, 1 - 0.3 * i);
        return done(b);
    };
    r["SFX/skill_toss.wav"] = [] {  // something thrown end over end: the air beats as it turns
        Buf b = whoosh(0.45, 450, 2200, 78, 1.0, 0.02);
        // Fourteen beats a second, with the level moving between 0.1 and 1. The 0.02 shift puts a
        // crest of the cosine on the whoosh's own peak; if that peak moves, this must follow or
        // the first beat weakens.
        modulate(b, [](double t) { return 0.55 + 0.45 * std::cos(2 * kPi * 14 * (t - 0.02)); });
        return done(b);
    };
    r["SFX/throw2.wav"] = [] {
        Buf b;
        // Four whooshes 80 ms apart at levels 1, 0.82, 0.64 and 0.46, so the object seems to move
        // away. Each lasts 0.12 s and runs into the next.
        for (int i = 0; i < 4; ++i) mix(b, whoosh(0.12, 900, 3500, 79 + i, 2.2, 0.015), i * 0.08, 1 - i * 0.18);
        return done(b);
    };
    r["SFX/dash.wav"] = [] {  // the whole body lunging: a broad low rush, cloth and a scuff of the foot
        Buf b = whoosh(0.38, 160, 1300, 83, 0.6, 0.03);
        Buf scuff = noise(0.09, env(0.004, 0.03), 84);
        filter(scuff, Filter::Band, constant(1800), 0.9);
        mix(b, scuff, 0, 0.5);
        Buf flap = sampleHold(0.3, constant(140), env(0.01, 0.08), 85);
        // Takes the hard edges off the stepped noise, so it flaps like cloth and does not buzz.
        filter(flap, Filter::Low, constant(700));
        mix(b, flap, 0.01, 0.3);
        return done(b);
    };

    // --- deaths ---
    r["SFX/battle_die1.wav"] = [] {
        Buf b = osc(0.5, Wave::Square, expSweep(420, 60, 0.45), env(0.005, 0.18), 84, 0.3);
        filter(b, Filter::Low, constant(2500));
        mix(b, boom(0.4, 85, 1500), 0.05, 0.6);
        return done(b);
    };
    r["SFX/battle_die2.wav"] = [] {  // a monster bursting into smoke
        Buf b = noise(0.45, env(0.005, 0.12), 86);
        filter(b, Filter::Band, expSweep(3500, 400, 0.45), 1.0);
        Buf drop = osc(0.35, Wave::Triangle, expSweep(700, 120, 0.3), env(0.003, 0.1), 87);
        mix(b, drop, 0, 0.7);
        return done(b);
    };
    r["SFX/monster_diecute1.wav"] = [] {
        Buf b = osc(0.35, Wave::Square, expSweep(1500, 400, 0.3), env(0.003, 0.1), 88, 0.25);
        filter(b, Filter::Low, constant(4000));
        mix(b, sparkle(0.3, 4, 2000, 4000, 89), 0.1, 0.4);
        return done(b);
    };
    r["SFX/cutedie.wav"] = [] {
        Buf b = melody({{84, 0, 0.09}, {79, 0.08, 0.09}, {72, 0.16, 0.2}}, Wave::Square, 0.08, 90, 0.25);
        filter(b, Filter::Low, constant(3500));
        return done(b);
    };
    r["SFX/monster_die2.wav"] = [] {
        Buf b = voice(0.6, expSweep(180, 60, 0.55), env(0.02, 0.2), expSweep(700, 400, 0.6), constant(1100), 91);
        // The voice is distorted before the boom joins it, since boom has already been through its
        // own distortion.
        distort(b, 2.5);
        mix(b, boom(0.5, 92, 1200), 0.1, 0.5);
        return done(b);
    };
    r["SFX/battle_batdie.wav"] = [] {  // squeaks falling away
        Buf b;
        // The squeaks sweep 4200 to 2500, 3500 to 2000 and 2800 to 1500 Hz, each 70 ms long and 80
        // ms after the last, so a tiny gap keeps them separate.
        for (int i = 0; i < 3; ++i)
            mix(b, osc(0.07, Wave::Sine, expSweep(4200 - i * 700, 2500 - i * 500, 0.07), env(0.002, 0.025), 93 + i), i * 0.08);
        mix(b, noise(0.25, env(0.01, 0.06), 97), 0.15, 0.15);
        return done(b);
    };

    // --- fire, ice, lightning, blasts ---
    r["SFX/fire.wav"] = [] { return done(flames(0.7, 100, 900, 6)); };  // a burst of flame
    r["SFX/fire2.wav"] = [] {  // a fireball bursting: flame over a muffled blast
        Buf b = flames(0.9, 101, 700, 8, 0.05);
        mix(b, boom(0.6, 102, 900), 0, 0.5);
        return done(b);
    };
    r["SFX/fire3.wav"] = [] {  // a blade of fire swung: a flaming whoosh trailing a roar
        Buf b = whoosh(0.35, 200, 1400, 103, 0.7, 0.03);
        mix(b, flames(0.9, 104, 800, 6, 0.06), 0.02, 0.9);
        return done(b);
    };
    // The long swell of 0.2 s sets this one apart: the ignition alone lasts 0.5 s, against 0.2 s
    // for fire.wav.
    r["SFX/fire4.wav"] = [] { return done(flames(1.4, 105, 650, 12, 0.2)); };  // a pillar of fire roaring up
    r["SFX/zap1.wav"] = [] {  // electric crackle with a buzzing core
        // The rate swings between 400 and 3200 about 14 times a second, while the buzz below
        // wobbles between 80 and 160 Hz about 11 times a second. The unequal speeds keep the two
        // from pulsing in step.
        Buf b = sampleHold(0.45, [](double t) { return 1800 + 1400 * std::sin(t * 90); }, env(0.002, 0.15), 106);
        Buf buzz = osc(0.45, Wave::Saw, [](double t) { return 120 + 40 * std::sin(t * 70); }, env(0.002, 0.15), 107);
        mix(b, buzz, 0, 0.5);
        // Comes before the distortion, so the buzz's low fundamental is weakened first and does
        // not dominate the drive.
        filter(b, Filter::High, constant(300));
        distort(b, 3);
        return done(b);
    };
    r["SFX/feedback.wav"] = [] {
        Buf b = osc(0.7, Wave::Saw, vibrato(expSweep(400, 1600, 0.6), 25, 0.05), adsr(0.05, 0.1, 0.8, 0.2, 0.7), 108);
        // The band climbs with the pitch and stays about an octave above it, 800 over 400 Hz at
        // the start and 3000 over 1600 at the end, so the squeal keeps its colour as it rises.
        filter(b, Filter::Band, expSweep(800, 3000, 0.6), 3);
        distort(b, 2);
        return done(b);
    };
    r["SFX/spell_frost.wav"] = [] {
        Buf b = noise(0.8, env(0.01, 0.3), 109);
        filter(b, Filter::High, constant(4000));
        // Only the frosty hiss is turned down; the pings are added afterwards and stay in front.
        gain(b, 0.4);
        mix(b, sparkle(0.8, 14, 2500, 7000, 110, 0.06));
        return done(b);
    };
    r["SFX/spell_frostcast.wav"] = [] {
        Buf b = osc(0.6, Wave::Sine, expSweep(800, 2400, 0.5), adsr(0.1, 0.1, 0.6, 0.2, 0.6), 111);
        // Both ends of this sweep are 1.5 times those of the first and the time is the same, so
        // the two stay a fifth apart all the way up. teleport.wav pairs its sweeps the same way.
        mix(b, osc(0.6, Wave::Sine, expSweep(1200, 3600, 0.5), adsr(0.1, 0.1, 0.6, 0.2, 0.6), 112), 0, 0.5);
        mix(b, sparkle(0.6, 10, 3000, 7000, 113), 0.1, 0.6);
        return done(b);
    };
    r["SFX/icelance.wav"] = [] {
        Buf b = whoosh(0.3, 1200, 6000, 114, 2);
        Buf shatter = noise(0.35, env(0.001, 0.08), 115);
        filter(shatter, Filter::High, constant(3500));
        // Shatter and glitter both begin at 0.2 s, while the whoosh is fading, so the lance seems
        // to arrive and burst.
        mix(b, shatter, 0.2, 0.7);
        mix(b, sparkle(0.4, 10, 3000, 8000, 116, 0.04), 0.2, 0.6);
        return done(b);
    };
    r["SFX/splode.wav"] = [] {  // the big one: a deep, punchy blast and debris raining after it
        Buf b = boom(0.8, 117, 3000);
        mix(b, osc(0.5, Wave::Sine, expSweep(90, 32, 0.4), env(0.002, 0.14), 115), 0, 0.6);
        Rng rng(116);
        // The debris starts between 0.2 and 0.65 s, after the first blow and early enough for
        // these 20 ms bits to end inside the 0.8 s blast.
        for (int i = 0; i < 14; ++i) {
            Buf bit = noise(0.02, env(0.0005, 0.005), 130 + i);
            filter(bit, Filter::Band, constant(1500 + rng.uni() * 2500), 1.5);
            mix(b, bit, 0.2 + rng.uni() * 0.45, 0.15 + 0.1 * rng.uni());
        }
        return done(b);
    };
    r["SFX/splode1.wav"] = [] {  // a small, sharp pop
        Buf b = boom(0.35, 118, 5000);
        Buf crack = noise(0.04, env(0.0005, 0.008), 119);
        filter(crack, Filter::High, constant(1500));
        mix(b, crack, 0, 0.8);
        mix(b, osc(0.2, Wave::Sine, expSweep(180, 70, 0.1), env(0.001, 0.05), 119), 0, 0.5);
        return done(b);
    };
    r["SFX/splode2.wav"] = [] {  // a blast of fire: a muffled thud, a rush outwards and a long roar of flame
        Buf b = boom(0.4, 119, 1200);
        // Pulls the thud down before the other layers arrive, so the flames, mixed at 1.1, carry
        // the sound.
        gain(b, 0.6);
        mix(b, whoosh(0.5, 300, 2400, 120, 0.8, 0.04), 0, 0.7);
        mix(b, flames(1.3, 121, 1300, 8, 0.05), 0.03, 1.1);
        return done(b);
    };
    r["SFX/splode3.wav"] = [] {  // a chain of blasts rolling away like thunder
        Buf b = boom(0.9, 120, 2200);
        // Later blasts are both duller and quieter: brightness goes 2200, 1500, 1000, 700 and
        // level 1, 0.75, 0.6, 0.45, which the ear takes for distance. The gaps widen too, with
        // starts at 0, 0.22, 0.5 and 0.85 s.
        mix(b, boom(0.9, 121, 1500), 0.22, 0.75);
        mix(b, boom(1.0, 122, 1000), 0.5, 0.6);
        mix(b, boom(1.0, 124, 700), 0.85, 0.45);
        // The rumble runs from 0.1 to 2.1 s and outlasts the final blast, which ends at 1.85 s, so
        // the thunder trails off instead of stopping with a boom.
        Buf roll = noise(2.0, adsr(0.1, 0.3, 0.7, 0.9, 2.0), 123);
        filter(roll, Filter::Low, constant(140));
        mix(b, roll, 0.1, 0.7);
        return done(b);
    };
    r["SFX/impulse.wav"] = [] {  // a shockwave pushing outwards
        Buf b = osc(0.6, Wave::Sine, expSweep(60, 220, 0.15), env(0.005, 0.2), 122);
        Buf air = whoosh(0.5, 150, 900, 123, 0.7);
        mix(b, air, 0, 0.8);
        return done(b);
    };
    r["SFX/flash.wav"] = [] {
        Buf b = noise(0.5, env(0.002, 0.12), 124);
        filter(b, Filter::High, expSweep(6000, 2000, 0.4));
        mix(b, osc(0.5, Wave::Sine, constant(2637), env(0.002, 0.15), 125), 0, 0.4);
        return done(b);
    };
    r["SFX/lflash.wav"] = [] {
        Buf b = noise(1.2, adsr(0.01, 0.2, 0.5, 0.6, 1.2), 126);
        filter(b, Filter::Band, expSweep(1500, 6000, 1.0), 0.8);
        Buf chord = osc(1.2, Wave::Sine, constant(880), adsr(0.05, 0.2, 0.6, 0.6, 1.2), 127);
        // 880 and 1318.5 Hz are a fifth apart. The pair is scaled again when it joins the noise,
        // so this note's final level is 0.7 x 0.6 = 0.42.
        mix(chord, osc(1.2, Wave::Sine, constant(1318.5), adsr(0.05, 0.2, 0.6, 0.6, 1.2), 128), 0, 0.7);
        mix(b, chord, 0, 0.6);
        return done(b);
    };
    r["SFX/break.wav"] = [] {  // something shattering
        Buf b = noise(0.5, env(0.001, 0.1), 129);
        filter(b, Filter::High, constant(2500));
        mix(b, sparkle(0.6, 16, 2500, 8000, 130, 0.05), 0.02, 0.8);
        mix(b, knock(200, 0.15, 131), 0, 0.6);
        return done(b);
    };

    // --- spells, skills, movement magic ---
    r["SFX/spell_charge.wav"] = [] {
        Buf b = osc(1.0, Wave::Saw, vibrato(expSweep(150, 600, 1.0), 12, 0.04), adsr(0.3, 0.1, 0.9, 0.15, 1.0), 132);
        // The cutoff rises faster than the pitch, from about 2.7 times it to 5 times it, so the
        // tone grows brighter as well as higher. spell_charge2.wav builds its tension the same
        // way, from 3 to 5 times.
        filter(b, Filter::Low, expSweep(400, 3000, 1.0), 2);
        mix(b, sparkle(1.0, 10, 1500, 4000, 133), 0.2, 0.4);
        return done(b);
    };
    r["SFX/spell_charge2.wav"] = [] {
        Buf b = osc(1.4, Wave::Square, vibrato(expSweep(100, 500, 1.3), 8, 0.06), adsr(0.4, 0.1, 0.9, 0.2, 1.4), 134, 0.3);
        filter(b, Filter::Low, expSweep(300, 2500, 1.3), 3);
        return done(b);
    };
    r["SFX/charge.wav"] = [] {
        Buf b = noise(0.8, adsr(0.4, 0.1, 0.9, 0.15, 0.8), 135);
        filter(b, Filter::Low, expSweep(200, 1500, 0.7), 1.5);
        // The rush starts at 0.55 s, once the slow 0.4 s attack has built up, and acts as the
        // release of the stored energy.
        mix(b, whoosh(0.3, 600, 4000, 136, 1.2), 0.55, 0.9);
        return done(b);
    };
    r["SFX/spell_speed.wav"] = [] {
        Buf b = melody({{72, 0, 0.07}, {76, 0.05, 0.07}, {79, 0.1, 0.07}, {84, 0.15, 0.15}}, Wave::Triangle, 0.06, 137);
        mix(b, whoosh(0.3, 800, 5000, 138), 0, 0.5);
        return done(b);
    };
    r["SFX/speed.wav"] = [] {
        Buf b = osc(0.35, Wave::Square, expSweep(300, 1400, 0.3), env(0.005, 0.12), 139, 0.25);
        filter(b, Filter::Low, constant(3000));
        mix(b, whoosh(0.3, 1000, 5000, 140), 0.05, 0.5);
        return done(b);
    };
    r["SFX/teleport.wav"] = [] {
        Buf b = osc(0.6, Wave::Sine, vibrato(expSweep(300, 2400, 0.55), 30, 0.08), adsr(0.01, 0.1, 0.8, 0.2, 0.6), 141);
        mix(b, osc(0.6, Wave::Triangle, vibrato(expSweep(450, 3600, 0.55), 30, 0.08), adsr(0.01, 0.1, 0.8, 0.2, 0.6), 142), 0, 0.4);
        return done(b);
    };
    r["SFX/spell_fadein.wav"] = [] {
        // Rises in a straight line to 1 at 0.55 s, holds until 0.6 s and drops to 0 at 0.7 s; at
        // 0.65 s it is 0.5. The max keeps the level from going negative, which would turn the
        // noise back up, inverted.
        Buf b = noise(0.7, [](double t) { return std::min(1.0, t / 0.55) * (t > 0.6 ? std::max(0.0, 1 - (t - 0.6) / 0.1) : 1); }, 143);
        filter(b, Filter::Band, expSweep(500, 5000, 0.6), 2);
        mix(b, sparkle(0.7, 8, 2000, 5000, 144), 0.2, 0.5);
        return done(b);
    };
    r["SFX/spell_stealth.wav"] = [] {
        Buf b = noise(0.8, adsr(0.05, 0.2, 0.6, 0.4, 0.8), 145);
        filter(b, Filter::Band, expSweep(4000, 400, 0.8), 1.5);
        mix(b, osc(0.8, Wave::Sine, expSweep(900, 300, 0.8), adsr(0.05, 0.2, 0.5, 0.4, 0.8), 146), 0, 0.3);
        return done(b);
    };
    r["SFX/spell_watersplode.wav"] = [] {
        Buf b = splash(0.8, 1.5, 147);
        mix(b, boom(0.5, 148, 900), 0, 0.5);
        Rng rng(149);
        // Small droplets of size 0.4 to 0.8, higher and shorter than the main splash. They start
        // between 0.1 and 0.6 s and last 0.15 s, so they finish inside its 0.8 s.
        for (int i = 0; i < 8; ++i) mix(b, splash(0.15, 0.4 + rng.uni() * 0.4, 150 + i), 0.1 + rng.uni() * 0.5, 0.3);
        normalize(b, 1);
        distort(b, 2);  // the wave's weight: dense rather than spiky
        return done(b);
    };
    r["SFX/transform.wav"] = [] {
        Buf b = osc(1.2, Wave::Saw, vibrato(expSweep(80, 400, 1.1), 6, 0.15), adsr(0.1, 0.2, 0.8, 0.3, 1.2), 160);
        // The cutoff is wobbled at the same rate as the pitch, 6 a second, but far more deeply, so
        // the timbre lurches along with the note.
        filter(b, Filter::Low, vibrato(expSweep(300, 3000, 1.1), 6, 0.5), 1.8);
        // Starts at 0.6 s and lasts 0.6 s, ending together with the 1.2 s tone.
        mix(b, boom(0.6, 161, 1500), 0.6, 0.5);
        normalize(b, 1);
        distort(b, 1.6);
        return done(b);
    };
    r["SFX/xform.wav"] = [] {
        Buf b = osc(0.9, Wave::Square, vibrato(expSweep(120, 600, 0.8), 10, 0.2), adsr(0.05, 0.2, 0.7, 0.3, 0.9), 162, 0.4);
        filter(b, Filter::Low, constant(2000), 2);
        return done(b);
    };
    r["SFX/xform2.wav"] = [] {
        Buf b = osc(1.0, Wave::Saw, vibrato(expSweep(600, 90, 0.9), 9, 0.2), adsr(0.02, 0.2, 0.7, 0.3, 1.0), 163);
        filter(b, Filter::Low, expSweep(3000, 400, 0.9), 2.5);
        mix(b, boom(0.6, 164, 1000), 0.4, 0.5);
        return done(b);
    };
    r["SFX/jiggle.wav"] = [] {  // a wobbling jelly
        // The pitch swings around 220 Hz fourteen times a second, by up to 30% at first. The
        // exponential shrinks that to about 11% after 0.2 s, so the jelly settles on a steady
        // note.
        Buf b = osc(0.5, Wave::Sine, [](double t) { return 220 * (1 + 0.3 * std::sin(2 * kPi * 14 * t) * std::exp(-t * 5)); }, env(0.005, 0.18), 165);
        return done(b);
    };
    r["SFX/boss_slimejump.wav"] = [] {
        Buf b = osc(0.45, Wave::Sine, expSweep(90, 500, 0.35), env(0.01, 0.15), 166);
        Buf squish = noise(0.2, env(0.005, 0.05), 167);
        filter(squish, Filter::Band, constant(600), 2);
        mix(b, squish, 0, 0.6);
        return done(b);
    };
    r["SFX/jump.wav"] = [] {
        Buf b = osc(0.18, Wave::Square, expSweep(300, 900, 0.15), env(0.003, 0.06), 168, 0.3);
        filter(b, Filter::Low, constant(3000));
        return done(b);
    };
    r["SFX/fall.wav"] = [] {  // dropping away: rushing air that sinks and thins, far below a dull landing
        // The level climbs to 1 at 0.12 s and then decays, with both halves equal at the join.
        Buf b = noise(1.1, [](double t) { return t < 0.12 ? t / 0.12 : std::exp(-(t - 0.12) / 0.45); }, 169);
        filter(b, Filter::Band, expSweep(2200, 260, 0.9), 0.9);
        Buf low = noise(1.1, [](double t) { return t < 0.2 ? t / 0.2 : std::exp(-(t - 0.2) / 0.4); }, 170);
        filter(low, Filter::Low, expSweep(600, 150, 0.9), 0.8);
        mix(b, low, 0, 0.6);
        // By 0.85 s the rushing air is down to about a fifth of its peak, so even at 0.25 the
        // landing can be heard. It ends at 1.15 s, slightly after the air.
        mix(b, thump(55, 0.3, 171), 0.85, 0.25);
        return done(b);
    };
    r["SFX/stairs.wav"] = [] {  // footsteps going down
        Buf b;
        // Each step is lower and softer than the one before: 160, 145, 130 and 115 Hz at levels 1,
        // 0.88, 0.76 and 0.64. Steps last 0.12 s and come every 0.16 s, which leaves a short gap
        // between feet.
        for (int i = 0; i < 4; ++i) mix(b, knock(160 - i * 15, 0.12, 171 + i), i * 0.16, 1 - i * 0.12);
        return done(b);
    };
    r["SFX/char_walk.wav"] = [] { return done(knock(180, 0.08, 175)); };
    r["SFX/grass.wav"] = [] {  // rustle
        Buf b = sampleHold(0.35, constant(5000), adsr(0.05, 0.1, 0.6, 0.15, 0.35), 176);
        filter(b, Filter::Band, constant(4500), 1);
        return done(b);
    };
    r["SFX/skill_judge.wav"] = [] {  // a holy chime
        Buf b = bells({{76, 0, 1.2}, {80, 0.0, 1.2}, {83, 0.0, 1.2}, {88, 0.1, 1.2}}, 0.35, 177);
        mix(b, sparkle(1.0, 12, 2000, 6000, 178), 0.05, 0.3);
        return done(b);
    };
    r["SFX/skill_judgement.wav"] = [] {
        // The same major chord as in skill_judge.wav, an octave lower and spread out in 0.12 s
        // steps. Lengths shrink as starts get later, so the four bells end within 60 ms of each
        // other.
        Buf b = bells({{64, 0, 1.6}, {68, 0.12, 1.5}, {71, 0.24, 1.4}, {76, 0.36, 1.3}}, 0.5, 179);
        // Timed to the last and highest bell at 0.36 s, so the blast lands as the chord completes.
        mix(b, boom(0.8, 180, 2000), 0.36, 0.35);
        return done(b);
    };
    r["SFX/skill_shout1.wav"] = [] {  // a war cry
        Buf b = voice(0.7, vibrato(linSweep(170, 230, 0.3), 6, 0.03), adsr(0.03, 0.1, 0.8, 0.25, 0.7), linSweep(650, 800, 0.4), linSweep(1100, 1300, 0.4), 181);
        distort(b, 2);
        return done(b);
    };
    r["SFX/rage.wav"] = [] {  // a growl
        Buf b = voice(0.8, vibrato(expSweep(90, 130, 0.4), 18, 0.08), adsr(0.05, 0.1, 0.9, 0.3, 0.8), constant(550), constant(950), 182);
        distort(b, 4);
        // Placed after the heavy distortion to tame the harsh overtones it creates; the other way
        // round they would remain.
        filter(b, Filter::Low, constant(2500));
        return done(b);
    };
    r["SFX/banshee1.wav"] = [] {
        Buf b = voice(1.0, vibrato(expSweep(500, 900, 0.6), 5, 0.04), adsr(0.15, 0.2, 0.8, 0.4, 1.0), constant(400), constant(900), 183);
        // The echo is added before done so that its tail gets the closing fade too.
        echo(b, 0.12, 0.35, 3);
        return done(b);
    };
    r["SFX/banshee2.wav"] = [] {
        Buf b = voice(1.4, vibrato(expSweep(900, 350, 1.3), 5, 0.05), adsr(0.1, 0.2, 0.8, 0.5, 1.4), constant(450), linSweep(900, 700, 1.4), 184);
        echo(b, 0.14, 0.4, 3);
        return done(b);
    };
    r["SFX/curse.wav"] = [] {  // a sour, sinking tritone
        Buf b = osc(0.9, Wave::Saw, expSweep(220, 150, 0.9), adsr(0.05, 0.2, 0.7, 0.3, 0.9), 185);
        // 311 over 220 Hz and 212 over 150 Hz are both about 1.414, the ratio of a tritone, so the
        // sour interval holds for the whole slide. Both ends of the two sweeps have to be changed
        // together.
        mix(b, osc(0.9, Wave::Saw, expSweep(311, 212, 0.9), adsr(0.05, 0.2, 0.7, 0.3, 0.9), 186), 0, 0.8);
        filter(b, Filter::Low, constant(1200), 2);
        return done(b);
    };

    // --- items and status ---
    r["SFX/sleep.wav"] = [] {
        Buf b = melody({{79, 0, 0.3}, {76, 0.25, 0.3}, {72, 0.5, 0.5}}, Wave::Sine, 0.2, 187);
        return done(b);
    };
    r["SFX/poison.wav"] = [] {  // bubbling
        Buf b;
        Rng rng(188);
        // A bubble every 50 ms, shifted by up to 20 ms so the rhythm is not mechanical. The shift
        // is smaller than the step, so bubbles stay in order, and at 70 ms each overlaps the next.
        for (int i = 0; i < 9; ++i)
            mix(b, osc(0.07, Wave::Sine, expSweep(200 + rng.uni() * 200, 500 + rng.uni() * 400, 0.06), env(0.003, 0.025), 189 + i), i * 0.05 + rng.uni() * 0.02, 0.8);
        filter(b, Filter::Low, constant(1500));
        return done(b);
    };
    r["SFX/cure.wav"] = [] {
        Buf b = melody({{76, 0, 0.12}, {79, 0.08, 0.12}, {84, 0.16, 0.3}}, Wave::Triangle, 0.1, 200);
        mix(b, sparkle(0.5, 8, 2500, 6000, 201), 0.1, 0.4);
        return done(b);
    };
    r["SFX/antidote.wav"] = [] {
        Buf b = melody({{72, 0, 0.1}, {79, 0.08, 0.1}, {84, 0.16, 0.3}}, Wave::Sine, 0.12, 202);
        mix(b, splash(0.2, 0.5, 203), 0, 0.3);
        return done(b);
    };
    r["SFX/eyedrop.wav"] = [] {
        Buf b = osc(0.15, Wave::Sine, expSweep(600, 1800, 0.08), env(0.002, 0.04), 204);
        // The first drop lasts 0.15 s and this one starts at 0.25 s, so a tenth of a second of
        // silence separates them. It is a little higher, so it does not sound like a copy.
        mix(b, osc(0.15, Wave::Sine, expSweep(700, 2000, 0.08), env(0.002, 0.04), 205), 0.25);
        return done(b);
    };
    r["SFX/item_heal.wav"] = [] {
        Buf b = melody({{72, 0, 0.12}, {76, 0.07, 0.12}, {79, 0.14, 0.12}, {84, 0.21, 0.4}}, Wave::Triangle, 0.12, 206);
        mix(b, sparkle(0.7, 10, 2500, 6000, 207), 0.15, 0.4);
        return done(b);
    };
    r["SFX/item_return.wav"] = [] {  // a warp home
        Buf b = osc(0.8, Wave::Sine, vibrato(expSweep(2000, 300, 0.7), 20, 0.06), adsr(0.02, 0.1, 0.8, 0.3, 0.8), 208);
        mix(b, sparkle(0.8, 10, 2000, 5000, 209), 0, 0.4);
        return done(b);
    };
    r["SFX/levelup.wav"] = [] {  // fanfare
        Buf b = melody({{67, 0, 0.12}, {72, 0.12, 0.12}, {76, 0.24, 0.12}, {79, 0.36, 0.12}, {84, 0.48, 0.6}}, Wave::Square, 0.3, 210, 0.25);
        filter(b, Filter::Low, constant(4000));
        // The bells enter at 0.48 s with the last fanfare note and ring on to 1.48 s, past that
        // note's end at 1.08 s.
        mix(b, bells({{84, 0.48, 1.0}, {88, 0.48, 1.0}}, 0.4, 211), 0, 0.3);
        return done(b);
    };
    r["SFX/bossclear.wav"] = [] {  // victory jingle
        // Each note starts where the previous one ends, so changing a length means shifting all
        // later starts here and in the bass below.
        Buf b = melody({{72, 0, 0.15}, {72, 0.15, 0.1}, {72, 0.25, 0.1}, {72, 0.35, 0.3}, {68, 0.65, 0.3}, {70, 0.95, 0.3}, {72, 1.25, 0.2}, {70, 1.45, 0.1}, {72, 1.55, 0.8}},
                       Wave::Square, 0.4, 212, 0.3);
        filter(b, Filter::Low, constant(3500));
        // The bass plays two octaves under the tune, 48, 44 and 46 against 72, 68 and 70, and
        // changes note with it. Its last note ends at 2.35 s, as the tune's does.
        Buf low = melody({{48, 0, 0.6}, {44, 0.65, 0.3}, {46, 0.95, 0.3}, {48, 1.25, 1.1}}, Wave::Triangle, 0.5, 213);
        mix(b, low, 0, 0.6);
        return done(b);
    };
    r["SFX/over.wav"] = [] {  // defeat: a slow falling phrase
        // Four notes falling by semitones. The last ends at 2.05 s, and so does the bass line
        // under it.
        Buf b = melody({{67, 0, 0.35}, {66, 0.35, 0.35}, {65, 0.7, 0.35}, {64, 1.05, 1.0}}, Wave::Triangle, 0.5, 214);
        mix(b, melody({{55, 0, 0.7}, {52, 0.7, 1.35}}, Wave::Sine, 0.8, 215), 0, 0.6);
        return done(b);
    };
    r["SFX/fae.wav"] = [] {  // fairy dust
        Buf b = sparkle(0.9, 18, 3000, 8000, 216, 0.07);
        mix(b, bells({{96, 0, 0.8}, {91, 0.1, 0.8}, {100, 0.2, 0.8}}, 0.2, 217), 0, 0.4);
        return done(b);
    };
    r["SFX/fyell.wav"] = [] {  // the faerie calling out: a high, bright "hey-ya!"
        Buf b = voice(0.22, linSweep(700, 900, 0.2), adsr(0.02, 0.05, 0.8, 0.06, 0.22), linSweep(500, 700, 0.15), linSweep(2000, 2300, 0.15), 218);
        Buf c = voice(0.32, linSweep(950, 760, 0.3), adsr(0.02, 0.05, 0.8, 0.1, 0.32), constant(850), constant(1400), 219);
        // The second syllable begins 20 ms before the first has ended, so the two join into one
        // call.
        mix(b, c, 0.2);
        mix(b, sparkle(0.6, 6, 4000, 8000, 220), 0.1, 0.25);
        return done(b);
    };

    // --- interface ---
    r["SFX/sys_beep.wav"] = [] {
        Buf b = osc(0.07, Wave::Square, constant(1320), adsr(0.002, 0.02, 0.6, 0.02, 0.07), 230, 0.5);
        filter(b, Filter::Low, constant(5000));
        return done(b);
    };
    r["SFX/sys_equip.wav"] = [] {
        Buf b = clank(1400, 0.25, 231, 0.06);
        mix(b, melody({{76, 0.02, 0.08}, {83, 0.09, 0.15}}, Wave::Square, 0.08, 232, 0.25), 0, 0.5);
        return done(b);
    };
    r["SFX/sys_remove.wav"] = [] {
        // The same two notes as in sys_equip.wav in reverse order, so taking a thing off mirrors
        // putting it on.
        Buf b = melody({{83, 0, 0.08}, {76, 0.07, 0.15}}, Wave::Square, 0.08, 233, 0.25);
        filter(b, Filter::Low, constant(4000));
        return done(b);
    };
    r["SFX/error.wav"] = [] {  // a refusal: two low buzzes
        Buf b = melody({{50, 0, 0.12}, {46, 0.15, 0.22}}, Wave::Square, 0.2, 234, 0.5);
        // Notes may be fractional: 0.4 of a semitone above 50 is about 150.3 Hz against 146.8, so
        // the two lines rub against each other and the refusal sounds rough.
        mix(b, melody({{50.4, 0, 0.12}, {46.4, 0.15, 0.22}}, Wave::Saw, 0.2, 235), 0, 0.5);
        filter(b, Filter::Low, constant(1800));
        return done(b);
    };
    r["SFX/gold.wav"] = [] {  // coins: two bright clinks
        Buf b = partials(0.4, 2637, {1, 2.1, 3.3, 4.6}, 0.09, 236);
        // The second clink starts 70 ms later and about a fourth higher, so the ear separates two
        // coins. The tick is mixed at the same two offsets; if this start moves, the second tick
        // must move too.
        mix(b, partials(0.5, 3520, {1, 2.1, 3.3, 4.6}, 0.12, 237), 0.07);
        Buf tick = noise(0.02, env(0.0003, 0.004), 238);
        filter(tick, Filter::High, constant(5000));
        mix(b, tick, 0, 0.5);
        mix(b, tick, 0.07, 0.5);
        return done(b);
    };
    r["SFX/loot.wav"] = [] {  // a find: bright glassy notes tumbling up
        Buf b = bells({{91, 0, 0.3}, {96, 0.05, 0.3}, {100, 0.1, 0.45}}, 0.12, 239);
        mix(b, sparkle(0.35, 5, 5000, 9000, 238, 0.03), 0.05, 0.4);
        return done(b);
    };
    r["SFX/lootequip.wav"] = [] {  // a piece of gear taken: a pack's low clunk, then a two-note nod
        Buf b = knock(190, 0.14, 241);
        mix(b, clank(700, 0.25, 242, 0.06), 0.005, 0.3);
        mix(b, melody({{64, 0.11, 0.1}, {69, 0.2, 0.2}}, Wave::Square, 0.08, 240, 0.25), 0, 0.45);
        // Rounds off knock, clank and notes alike, because it runs after the last mix.
        filter(b, Filter::Low, constant(4500));
        return done(b);
    };
    r["SFX/click.wav"] = [] {  // a crisp tick with a little ring, so it reads over music
        Buf b = osc(0.05, Wave::Sine, expSweep(2600, 2200, 0.01), env(0.0008, 0.014), 243);
        Buf tick = noise(0.02, env(0.0003, 0.003), 242);
        filter(tick, Filter::Band, constant(3500), 1.5);
        mix(b, tick, 0, 0.5);
        return done(b);
    };
    r["SFX/text.wav"] = [] {  // the typing blip: short, soft, even
        Buf b = osc(0.05, Wave::Square, constant(880), adsr(0.002, 0.015, 0.6, 0.015, 0.05), 243, 0.5);
        filter(b, Filter::Low, constant(2500));
        return done(b);
    };
    // Skips done because there is nothing to fade: a quarter of a second of zero samples.
    r["SFX/silence.wav"] = [] { return Buf(frames(0.25), 0.0f); };

    // --- fishing ---
    r["SFX/plop.wav"] = [] { return done(splash(0.35, 0.8, 244)); };
    r["SFX/caught.wav"] = [] {
        Buf b = splash(0.5, 1.2, 245);
        // The tune holds back until 0.15 s so that the splash is heard first, and ends at 0.8 s.
        mix(b, melody({{72, 0.15, 0.1}, {76, 0.25, 0.1}, {79, 0.35, 0.1}, {84, 0.45, 0.35}}, Wave::Triangle, 0.12, 246), 0, 0.6);
        return done(b);
    };
    r["SFX/pull.wav"] = [] {  // the reel ratchet
        Buf b;
        // Clicks of 20 ms every 45 ms, about 22 a second, with gaps that keep the ratchet's teeth
        // distinct. The last ends at 0.335 s, and the hum below carries the sound on to 0.4 s.
        for (int i = 0; i < 8; ++i) {
            Buf c = noise(0.02, env(0.0003, 0.004), 247 + i);
            filter(c, Filter::Band, constant(2500), 3);
            mix(b, c, i * 0.045);
        }
        mix(b, osc(0.4, Wave::Sine, constant(180), env(0.01, 0.15), 260), 0, 0.2);
        return done(b);
    };

    // --- the editor ---
    r["SFX/snap.mp3"] = [] {  // a tile settling into place
        Buf b = noise(0.05, env(0.0005, 0.008), 261);
        filter(b, Filter::Band, constant(2600), 1.2);
        mix(b, knock(600, 0.08, 262), 0, 0.8);
        // As in shieldslam.wav, the level is fixed first so that the drive does not depend on how
        // the two layers add up.
        normalize(b, 1);
        distort(b, 1.5);
        return done(b);
    };

    return r;
}

}  // namespace soundgen
