/*
 * Turns a Song into one seamless loop of samples. renderSong walks the form bar by bar, letting
 * bass, arpeggio, pad and drums each mix into a buffer of their own, then renders the melody in
 * one pass over the whole form. Pitches stay scale degrees until degreeNote turns them into midi
 * notes as they are played. The parts are then levelled by measured loudness and summed with
 * reverb, and the ringing end is folded onto the start. Random draws come in a fixed order from
 * generators seeded by the song, so adding or dropping a draw changes everything drawn after it.
 */
#include "tools/soundgen/Sequencer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "tools/soundgen/Levels.h"
#include "tools/soundgen/Loudness.h"

namespace soundgen {
namespace {

// Degrees may be negative or run past the scale. The division rounds down, not towards zero, so
// the index stays inside the scale: with seven notes, degree -1 gives o = -1 and index 6, the top
// note an octave lower. The scale must not be empty.
double degreeNote(const Song& s, int degree, int octave) {
    const int n = static_cast<int>(s.scale.size());
    const int o = degree >= 0 ? degree / n : (degree - n + 1) / n;
    return s.root + 12 * (octave + o) + s.scale[degree - o * n];
}

// The chord on `degree`, as scale degrees: a triad, or a seventh chord.
std::vector<int> chordTones(const Song& s, int degree) {
    std::vector<int> t{degree, degree + 2, degree + 4};
    if (s.sevenths) t.push_back(degree + 6);
    return t;
}

// The i-th chord tone counted up from the root, into the octaves above.
int chordStep(const Song& s, int degree, int i) {
    // The octave step of 7 counts scale degrees, so this expects a seven-note scale. For a triad
    // on 0, i = 4 gives t[1] + 7 = 9, the third an octave up.
    const auto t = chordTones(s, degree);
    const int n = static_cast<int>(t.size());
    return t[i % n] + 7 * (i / n);
}

// Rests and unknown characters both give 0, which renderDrums skips.
double stepVelocity(char c) {
    switch (c) {
        case 'X': return 1.0;
        case 'x': return 0.75;
        case 'o': return 0.5;
        case '-': return 0.25;
        default: return 0;
    }
}

struct Timing {
    double beat, bar;
    double swing;
    // Where a step of `perBeat` steps a beat falls; the off-beat eighths swing late.
    double at(int bar0, int step, int perBeat) const {
        // The delay is a fraction of an eighth: at beat = 0.5 s and swing = 0.2 it is 0.05 s. At
        // four steps a beat only steps 2, 6, 10 and 14 move; the sixteenths between them stay put.
        // At one step a beat `eighths` is 0 and nothing swings.
        double t = bar0 * bar + step * beat / perBeat;
        const int eighths = perBeat / 2;
        if (eighths > 0 && step % eighths == 0 && (step / eighths) % 2 == 1) t += swing * beat / 2;
        return t;
    }
};

// --- melody -------------------------------------------------------------------

struct Step {
    int at;  // eighths from the phrase's start
    int len;
    int degree;
};
using Phrase = std::vector<Step>;

// Tries the chord's tones from two octaves down to three up. The comparison is strict and runs
// upwards, so on a tie the first one found stays: degree 1 over a triad on 0 becomes 0, not 2.
int nearestChordTone(const Song& s, int chord, int degree) {
    int best = degree, dist = 99;
    for (int o = -2; o <= 3; ++o)
        for (int c : chordTones(s, chord)) {
            const int cand = c + 7 * o;
            if (std::abs(cand - degree) < dist) {
                dist = std::abs(cand - degree);
                best = cand;
            }
        }
    return best;
}

// A phrase of two bars: a rhythm of its own and a contour that leans on chord tones on
// the strong beats and walks between them.
Phrase makePhrase(const Song& s, const std::vector<int>& chords, Rng& rng, bool closing) {
    Phrase p;
    int degree = nearestChordTone(s, chords[0], 7 + rng.below(5));
    // Stops at eighth 13 to leave room for the resting note added below.
    for (int e = 0; e < 14; ++e) {
        const bool strong = e % 4 == 0;
        // With leadDensity 0.5 the chances are 0.8 on beats one and three, 0.5 on the other beats
        // and 0.35 on the off-beats. The first eighth gets 1.0, because the ending reads p.back()
        // and needs a note there.
        const double chance = e == 0 ? 1.0 : strong ? s.leadDensity + 0.3 : e % 2 == 0 ? s.leadDensity : s.leadDensity - 0.15;
        if (rng.uni() >= chance) continue;
        if (!p.empty() && e == 8 && rng.uni() < 0.3) continue;  // a breath in the middle
        const int chord = chords[std::min<std::size_t>(e / 8, chords.size() - 1)];
        if (strong) {
            // The nudge by one before snapping lets the line move on to another chord tone instead
            // of always landing on the same one.
            degree = nearestChordTone(s, chord, degree + (rng.uni() < 0.5 ? 1 : -1));
        } else {
            // Repeated entries make single steps likelier than leaps. The 11 passed to below()
            // must match the length of this table.
            const int moves[] = {-2, -1, -1, 1, 1, 2, 0, 3, -3, -1, 1};
            degree += moves[rng.below(11)];
        }
        degree = std::clamp(degree, 3, 14);
        p.push_back({e, 1, degree});
    }
    // The phrase comes to rest on the last chord: its root when it closes a section,
    // another of its tones when more is to come.
    const int last = chords.back();
    const int goal = closing ? nearestChordTone(s, last, last + 7) : chordStep(s, last, 1 + rng.below(2)) + 7;
    // The rest falls on eighth 12, or on 14 when a note already sits on 12 or 13, so the notes
    // stay in rising order.
    p.push_back({p.back().at < 12 ? 12 : 14, 2, std::clamp(goal, 3, 15)});
    // Each note lasts until the next one starts, and the last fills up to eighth 16, so a phrase
    // has no gaps of its own.
    for (std::size_t i = 0; i + 1 < p.size(); ++i) p[i].len = std::max(1, p[i + 1].at - p[i].at);
    p.back().len = 16 - p.back().at;
    return p;
}

// The same phrase with a new ending: the last two notes go elsewhere.
Phrase varyEnding(const Song& s, Phrase p, const std::vector<int>& chords, Rng& rng) {
    // The phrase is passed by value, so the stored one keeps its ending. With fewer than three
    // notes, changing two would leave almost nothing to recognise.
    if (p.size() < 3) return p;
    auto& tail = p[p.size() - 2];
    tail.degree = std::clamp(tail.degree + (rng.uni() < 0.5 ? 2 : -2), 3, 14);
    p.back().degree = nearestChordTone(s, chords.back(), p.back().degree + (rng.uni() < 0.5 ? 3 : -3));
    return p;
}

// A phrase heard again over other chords keeps its rhythm and contour, and moves its
// strong-beat notes to the nearest tones of the chords under them now.
Phrase fitToChords(const Song& s, Phrase p, const std::vector<int>& chords) {
    for (auto& st : p)
        if (st.at % 4 == 0) st.degree = nearestChordTone(s, chords[std::min<std::size_t>(st.at / 8, chords.size() - 1)], st.degree);
    return p;
}

void renderMelody(const Song& s, Buf& out, const Timing& tm) {
    std::map<char, Phrase> phrases;
    // The melody has a generator of its own, so switching other parts off does not change the
    // tune.
    Rng rng(s.seed * 131 + 7);
    int bar0 = 0;
    for (std::size_t si = 0; si < s.form.size(); ++si) {
        const Section& sec = s.form[si];
        for (std::size_t k = 0; k < sec.melody.size(); ++k) {
            const char letter = sec.melody[k];
            const int bar = bar0 + static_cast<int>(k) * 2;
            const std::size_t inSection = k * 2;
            // A letter covers two bars, so letter k needs a chord at 2k; letters beyond the
            // section's chords are ignored. In a section of odd length the last chord also serves
            // as the phrase's second.
            if (letter == '-' || inSection >= sec.chords.size()) continue;
            std::vector<int> chords{sec.chords[inSection], sec.chords[std::min(inSection + 1, sec.chords.size() - 1)]};
            // Phrases are stored under the lower-case letter and shared by all sections. A capital
            // heard first still creates and stores the plain phrase, then plays a varied copy.
            // Whether a phrase closes is settled when it is made, not when it is repeated.
            const char base = static_cast<char>(std::tolower(letter));
            const bool closing = k + 1 == sec.melody.size();
            Phrase p;
            if (!phrases.count(base)) {
                phrases[base] = makePhrase(s, chords, rng, closing);
                p = phrases[base];
            } else {
                p = fitToChords(s, phrases[base], chords);
            }
            if (letter != base) p = varyEnding(s, p, chords, rng);
            for (const auto& st : p) {
                const double at = tm.at(bar, st.at, 2) + 0.004 * rng.bi();
                const double len = st.len * tm.beat / 2 * 0.92;
                const double vel = (st.at % 4 == 0 ? 0.95 : 0.8) * (0.92 + 0.08 * rng.uni());
                // Phrase degrees already lie around an octave above the root, hence leadOctave -
                // 1: degree 7 with leadOctave 2 is root + 24. The start time is held at zero or
                // later because mix turns it into an unsigned index, and the random shift could
                // pull the first note below zero.
                mix(out, playNote(sec.lead, midiHz(degreeNote(s, st.degree, s.leadOctave - 1)), len, vel, s.seed + st.at),
                    std::max(0.0, at));
            }
        }
        bar0 += static_cast<int>(sec.chords.size());
    }
}

// --- accompaniment -----------------------------------------------------------

void renderBass(const Song& s, const Section& sec, int bar, int inSection, Buf& out, const Timing& tm, int nextChord) {
    const int chord = sec.chords[inSection];
    const std::string& pat = sec.bass;
    const int steps = static_cast<int>(pat.size());
    if (steps == 0) return;
    // Eight characters a bar give two steps a beat, sixteen give four.
    const int perBeat = std::max(1, steps / 4);
    for (int i = 0; i < steps; ++i) {
        const char c = pat[i];
        int degree;
        switch (c) {
            case 'r': degree = chord; break;
            case 'f': degree = chord + 4; break;
            case 'o': degree = chord + 7; break;
            case 't': degree = chord + 2; break;
            case 'l': degree = chord - 3; break;
            // Comes from below when the next root is higher and from above otherwise, also when
            // the chord repeats: from 0 to 3 it plays 2.
            case 'a': degree = nextChord + (nextChord > chord ? -1 : 1); break;
            default: continue;
        }
        // Holds lengthen the note before them, so the 'r' in "r...f..." lasts four eighths. A hold
        // cannot reach into the next bar, and one after a rest stays silent.
        int len = 1;
        while (i + len < steps && pat[i + len] == '.') ++len;
        const double hz = midiHz(degreeNote(s, degree, 0));
        const double vel = i == 0 ? 1.0 : 0.85;
        mix(out, playNote(s.bassVoice, hz, len * tm.beat / perBeat * 0.95, vel, s.seed + 40), tm.at(bar, i, perBeat));
    }
}

void renderArp(const Song& s, const Section& sec, int bar, int inSection, Buf& out, const Timing& tm, Rng& rng) {
    if (sec.arp.empty() || sec.arpLevel <= 0) return;
    const int chord = sec.chords[inSection];
    const int n = 4 * sec.arpPerBeat;
    for (int i = 0; i < n; ++i) {
        // The position runs on from bar to bar, so a pattern may be longer or shorter than a bar.
        // With 8 steps a bar and 16 characters, the section's second bar starts at character 8.
        const char c = sec.arp[(inSection * n + i) % sec.arp.size()];
        if (c < '0' || c > '9') continue;
        const double hz = midiHz(degreeNote(s, chordStep(s, chord, c - '0'), s.arpOctave));
        const double vel = (i % sec.arpPerBeat == 0 ? 0.9 : 0.7) * (0.9 + 0.1 * rng.uni());
        mix(out, playNote(s.arpVoice, hz, tm.beat / sec.arpPerBeat * 0.9, vel, s.seed + 100 + i), tm.at(bar, i, sec.arpPerBeat),
            sec.arpLevel);
    }
}

void renderPad(const Song& s, const Section& sec, int bar, int inSection, Buf& out, const Timing& tm) {
    if (sec.pad <= 0) return;
    const int chord = sec.chords[inSection];
    for (int t : chordTones(s, chord))
        mix(out, playNote(s.padVoice, midiHz(degreeNote(s, t, s.padOctave)), tm.bar, 0.8, s.seed + bar * 7 + t), tm.at(bar, 0, 1),
            sec.pad);
}

void renderDrums(const Song& s, const Section& sec, int bar, int inSection, Buf& out, const Timing& tm,
                 std::map<Drum, Buf>& hits, Rng& rng) {
    // Each drum is rendered once a song and then reused from `hits`; map entries do not move, so
    // the returned reference outlives later insertions.
    auto hit = [&](Drum d) -> const Buf& {
        auto it = hits.find(d);
        if (it == hits.end()) it = hits.emplace(d, drumHit(s.kit, d)).first;
        return it->second;
    };
    const bool last = inSection + 1 == static_cast<int>(sec.chords.size());
    const Groove& g = last && !sec.fill.empty() ? sec.fill : sec.drums;
    for (const auto& line : g) {
        const int len = static_cast<int>(line.steps.size());
        if (len == 0) continue;
        const int barsInLine = std::max(1, len / 16);
        // A line of 32 steps alternates its two halves: bar 3 of the section, counted from 0,
        // starts at step 16. Lines under 16 steps leave the rest of the bar silent.
        const int offset = (inSection % barsInLine) * 16;
        for (int i = 0; i < 16 && offset + i < len; ++i) {
            const double v = stepVelocity(line.steps[offset + i]);
            if (v <= 0) continue;
            // The fixed 2 ms offsets the random shift, which keeps a hit on the song's first step
            // from starting before zero while bi() stays within -1 to 1.
            mix(out, hit(line.drum), tm.at(bar, i, 4) + 0.002 * rng.bi() + 0.002, v * (0.93 + 0.07 * rng.uni()));
        }
    }
    if (sec.crash && inSection == 0) mix(out, hit(Drum::Crash), tm.at(bar, 0, 1), 0.6);
}

}  // namespace

int songBars(const Song& s) {
    int bars = 0;
    for (const auto& sec : s.form) bars += static_cast<int>(sec.chords.size());
    return bars;
}

Buf renderSong(const Song& s) {
    const Timing tm{60.0 / s.bpm, 4 * 60.0 / s.bpm, s.swing};
    const int bars = songBars(s);
    const int loop = frames(bars * tm.bar);
    // Room for notes and reverb that ring past the last bar, before wrapTail folds them back.
    const int tail = frames(4.0);
    // This order must match `levels` below; Parts is the count.
    enum Part { Lead, Pad, Arp, Bass, Drums, Parts };
    std::vector<Buf> parts(Parts, Buf(loop + tail, 0.0f));
    // Arpeggio and drums draw from this generator in turn, so leaving one out shifts the small
    // variations of the other.
    Rng rng(s.seed * 977 + 3);
    std::map<Drum, Buf> hits;

    int bar = 0;
    for (std::size_t si = 0; si < s.form.size(); ++si) {
        const Section& sec = s.form[si];
        // After the last section comes the first again, so the bass leads into the loop's restart.
        // Every section needs at least one chord for next.chords[0].
        const Section& next = s.form[(si + 1) % s.form.size()];
        for (int b = 0; b < static_cast<int>(sec.chords.size()); ++b, ++bar) {
            const int nextChord = b + 1 < static_cast<int>(sec.chords.size()) ? sec.chords[b + 1] : next.chords[0];
            if (s.bass > Song::kOff) renderBass(s, sec, bar, b, parts[Bass], tm, nextChord);
            if (s.arp > Song::kOff) renderArp(s, sec, bar, b, parts[Arp], tm, rng);
            if (s.pad > Song::kOff) renderPad(s, sec, bar, b, parts[Pad], tm);
            if (s.drums > Song::kOff) renderDrums(s, sec, bar, b, parts[Drums], tm, hits, rng);
        }
    }
    if (s.lead > Song::kOff) renderMelody(s, parts[Lead], tm);

    // Every part to its loudness against the melody (or against -20 LUFS when a song has none).
    const double levels[Parts] = {s.lead, s.pad, s.arp, s.bass, s.drums};
    for (int p = 0; p < Parts; ++p) {
        // mix lengthens a buffer when a note runs over its end; cutting back makes all parts
        // equally long.
        parts[p].resize(loop + tail);
        const double now = measureLoudness(parts[p], kRate, false).integrated;
        // A part measured at -26 with level -5 has to reach -25, a gain of 1 dB or about 1.12. A
        // reading that is not finite gives no usable gain, so that part is filled with silence.
        if (std::isfinite(now) && levels[p] > Song::kOff) gain(parts[p], std::pow(10.0, (-20 + levels[p] - now) / 20));
        else std::fill(parts[p].begin(), parts[p].end(), 0.0f);
    }
    Buf send = parts[Lead];
    mix(send, parts[Pad]);
    mix(send, parts[Arp]);
    // Copied before the drums join the send at 0.3, so that share feeds only the reverb. The bass
    // never enters the send and stays dry.
    Buf out = send;
    mix(out, parts[Bass]);
    mix(out, parts[Drums]);
    if (s.reverb > 0) {
        mix(send, parts[Drums], 0, 0.3);
        mix(out, reverb(send, s.roomSize, s.roomDecay, 0.35, 0), 0, s.reverb);
    }
    out.resize(loop + tail);
    // Folding comes after the reverb, so its ringing also carries over the seam, and before the
    // levelling, which then works on the finished loop.
    wrapTail(out, loop);
    // A song is heard at one level: its loudest moments are held near it.
    compressLoudMoments(out, 0.5, 4, true);
    return out;
}

}  // namespace soundgen
