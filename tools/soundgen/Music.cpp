// The songs. Each theme is written as a form of sections (its own chords, phrases,
// accompaniment figures and groove per section) for its own band and drum kit; the
// sequencer plays them. Every loop is seamless: what rings past the end folds back onto
// the start.
#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Sequencer.h"

namespace soundgen {
namespace {

// Binds a finished Song to a callable that renders it later. The lambda keeps its own copy,
// because the Song passed in is a temporary from a theme function and is gone by the time the
// recipe runs. No audio is made here, and since the copy is const inside the lambda, each call
// hands renderSong the same score and the same seeds.
Recipe song(Song s) {
    return [s] { return renderSong(s); };
}

// Like the other theme functions, this only fills in a Song and returns it by value. Fields it
// leaves alone, such as padOctave and leadOctave here, keep Song's own defaults, so changing a
// default reaches each theme that doesn't set that field.
Song camp() {
    // By the fire: a folk tune in D, lilting, a guitar and a wooden flute.
    Song s;
    // The root is a MIDI note number: 50 is D3. The sections hold chord numbers, not pitches, so a
    // root of 52 would move the tune to E without touching the form. Kit frequencies are given
    // separately and don't follow the root.
    s.bpm = 84; s.root = 50; s.scale = kMajor; s.seed = 1; s.swing = 0.3;
    s.padVoice = Voice::WarmPad; s.arpVoice = Voice::Guitar; s.bassVoice = Voice::PluckBass;
    s.drums = -9; s.bass = -6; s.arp = -4; s.pad = -12;
    s.arpOctave = 1; s.leadDensity = 0.45;
    // Kit seeds run in step with the song seeds, at 1000 + 100 * seed: song 1 has 1100 here and
    // song 16 has 2600 in zuro1(). Keeping to that gives a new theme a pair no other one uses,
    // next 17 and 2700.
    s.kit.seed = 1100; s.kit.kickFrom = 110; s.kit.kickTo = 55; s.kit.kickDecay = 0.07; s.kit.kickClick = 0.05;
    s.reverb = 0.2; s.roomSize = 0.8;
    // A groove gives each drum a string of sixteen steps, one bar of sixteenth notes, and the
    // strings in this file all have that length. Beats fall on indices 0, 4, 8 and 12, so the rim
    // at 4 and 12 is the back beat, and the shaker at 2, 6, 10 and 14 plays the eighths between
    // the beats.
    const Groove brush{{Drum::Shaker, "..x...x...x...x."}, {Drum::Rim, "....o.......o..."}};
    const Groove stomp{{Drum::Kick, "x.......x......."}, {Drum::Shaker, "o.x.o.x.o.x.o.x."}, {Drum::Rim, "....x.......x..."}};
    const Groove turn{{Drum::Kick, "x.......x...x..."}, {Drum::Rim, "....x.....o.x.o."}, {Drum::Shaker, "o.x.o.x.o.x.xxxx"}};
    // A row is one section, and its values are told apart by position alone. Eight chords go with
    // four phrase letters, so a letter spans two chords; if the chord count changes, the letters
    // have to change with it. Values left off the end of a row take the section type's defaults,
    // as the first two rows here do.
    s.form = {
        {{0, 4, 5, 3, 0, 4, 3, 0}, "abac", brush, {}, "0121", 2, "r...f...", Voice::Flute, 1},
        {{3, 0, 1, 4, 3, 0, 5, 4}, "deDf", stomp, turn, "02120313", 2, "r.r.f.a.", Voice::Guitar, 1.3},
        {{5, 3, 0, 4, 5, 3, 4, 0}, "bgAc", stomp, turn, "3210", 2, "r..fo.f.", Voice::Flute, 0.8},
    };
    return s;
}

Song fish() {
    // Fishing in the sun: a marimba rocking under a celesta, a beach kit of wood and shakers.
    Song s;
    // 48 is C3, so this tune is in C major.
    s.bpm = 100; s.root = 48; s.scale = kMajor; s.seed = 2;
    s.padVoice = Voice::WarmPad; s.arpVoice = Voice::Marimba; s.bassVoice = Voice::RoundBass;
    s.drums = -7; s.bass = -6; s.arp = -4; s.pad = -13;
    s.arpOctave = 1; s.leadOctave = 3; s.leadDensity = 0.4;
    s.kit.seed = 1200; s.kit.woodHz = 1150; s.kit.kickFrom = 120; s.kit.kickTo = 60; s.kit.kickDecay = 0.08;
    // The second kick lands on index 10, an eighth after beat three at index 8, which gives the
    // beat its loose, late feel. The two grooves below keep that kick and add one at index 6.
    const Groove lazy{{Drum::Kick, "x.........x....."}, {Drum::Woodblock, "....x.......x..."}, {Drum::Shaker, "x.x.x.x.x.x.x.x."}};
    const Groove bright{{Drum::Kick, "x.....x...x....."}, {Drum::Snap, "....x.......x..."}, {Drum::Shaker, "xoxoxoxoxoxoxoxo"},
                        {Drum::Woodblock, "..o.......o...o."}};
    const Groove roll{{Drum::Kick, "x.....x...x....."}, {Drum::Woodblock, "....x...x.x.xxxx"}, {Drum::Shaker, "xoxoxoxoxoxoxoxo"}};
    // The third row repeats the first row's chords and figures under the busier groove, with the
    // second phrase written B instead of b, so a change to one row's harmony usually belongs in
    // both. The last row ends on chord 4, which the loop carries straight into the opening 0.
    s.form = {
        {{0, 5, 3, 4, 0, 5, 1, 4}, "abac", lazy, roll, "0212", 2, "r..r..f.", Voice::Celesta, 1},
        {{3, 4, 2, 5, 3, 4, 0, 0}, "dede", bright, roll, "01230123", 4, "r.f.o.f.", Voice::Flute, 1, 0.7},
        {{0, 5, 3, 4, 0, 5, 1, 4}, "aBac", bright, roll, "0212", 2, "r..r..f.", Voice::Celesta, 1},
        {{5, 2, 3, 0, 5, 2, 1, 4}, "fgFh", lazy, roll, "2.1.0...", 2, "r.......", Voice::Celesta, 1.5, 0.8},
    };
    return s;
}

Song store() {
    // The editor's shop: a swung tune on a tine piano over a walking bass and brushes.
    Song s;
    // 41 is F2, so the shop is in F major. This is the one theme that sets sevenths, and only this
    // one and camp() set a swing.
    s.bpm = 96; s.root = 41; s.scale = kMajor; s.seed = 3; s.swing = 0.33; s.sevenths = true;
    s.padVoice = Voice::Organ; s.arpVoice = Voice::EPiano; s.bassVoice = Voice::PluckBass;
    s.drums = -7; s.bass = -5; s.arp = -5; s.pad = -14;
    s.arpOctave = 2; s.leadOctave = 3; s.leadDensity = 0.5;
    s.kit.seed = 1300; s.kit.hatHz = 9000; s.kit.hatDecay = 0.03; s.kit.kickFrom = 100; s.kit.kickTo = 50; s.kit.kickClick = 0.1;
    // The hat marks the four beats and adds an eighth at indices 6 and 14, the usual ride figure.
    // The pickup groove below keeps this kick and hat and changes only the snaps, which crowd the
    // second half of the bar.
    const Groove brushes{{Drum::Kick, "x.......x......."}, {Drum::Hat, "x...x.x.x...x.x."}, {Drum::Snap, "....x.......x..."}};
    const Groove busy{{Drum::Kick, "x.....x.x......."}, {Drum::Hat, "x.x.x.x.x.x.x.x."}, {Drum::Snap, "....x.......x..o"}};
    const Groove pickup{{Drum::Kick, "x.......x......."}, {Drum::Hat, "x...x.x.x...x.x."}, {Drum::Snap, "....x...x.x.x.x."}};
    // Chords count scale degrees from 0, so 0, 5, 1, 4 are the first, sixth, second and fifth.
    // From 5 onwards each root falls a fifth to the next: 5 to 1, 1 to 4, 4 to 0. The final 4
    // therefore resolves across the loop's seam into the first chord.
    s.form = {
        {{0, 5, 1, 4, 0, 5, 1, 4}, "abac", brushes, pickup, "..0...1.", 2, "r.t.f.a.", Voice::EPiano, 1, 0.8},
        {{3, 3, 2, 5, 1, 4, 0, 0}, "dedf", busy, pickup, "0.12..2.", 2, "r.f.o.a.", Voice::Celesta, 1},
        {{0, 2, 3, 4, 0, 2, 1, 4}, "AbGc", busy, pickup, "..0...1.", 2, "r.t.f.a.", Voice::EPiano, 1, 0.8},
    };
    return s;
}

Song race() {
    // The race: a handheld console's sprint in E, square leads and a clap on every back beat.
    Song s;
    // Mixolydian is major with a lowered seventh, so chord 6 stands on D, a whole tone under E.
    // The form leans on that step, as in the opening 0, 6, 3, 0.
    s.bpm = 150; s.root = 40; s.scale = kMixolydian; s.seed = 4;
    s.padVoice = Voice::WarmPad; s.arpVoice = Voice::Chip; s.bassVoice = Voice::PulseBass;
    // Pad is given the kOff constant rather than a level, the only theme to do so, although a pad
    // voice is still named above.
    s.drums = -3; s.bass = -5; s.arp = -7; s.pad = Song::kOff;
    s.arpOctave = 2; s.leadOctave = 3; s.leadDensity = 0.65;
    // At 150 beats a minute a sixteenth step lasts 60 / 150 / 4 = 0.1 s. Longer decays on the kick
    // or hat would smear the steps into each other at this speed.
    s.kit.seed = 1400; s.kit.kickFrom = 190; s.kit.kickTo = 55; s.kit.kickDecay = 0.06; s.kit.kickClick = 0.5;
    s.kit.clapHz = 1700; s.kit.hatHz = 8500; s.kit.hatDecay = 0.01;
    s.reverb = 0.1; s.roomSize = 0.6;
    const Groove run{{Drum::Kick, "X...x...X...x..."}, {Drum::Clap, "....X.......X..."}, {Drum::Hat, "xoxoxoxoxoxoxoxo"}};
    const Groove push{{Drum::Kick, "X...x...X.x.x..."}, {Drum::Clap, "....X.......X..."}, {Drum::Hat, "x.x.x.x.x.x.x.x."},
                      {Drum::OpenHat, "..x...x...x...x."}};
    // One clap at index 8 replaces the pair at 4 and 12, so the bar seems to run at half speed
    // while the tempo stays the same.
    const Groove drop{{Drum::Kick, "X.......X......."}, {Drum::Clap, "........X......."}, {Drum::Hat, "x...x...x...x..."}};
    // The hat stops after index 7 and leaves the second half to the claps, which tighten from
    // every other step to four in a row.
    const Groove fill{{Drum::Kick, "X...x...X...x..."}, {Drum::Clap, "....X...X.X.XXXX"}, {Drum::Hat, "xoxoxoxo........"}};
    s.form = {
        {{0, 6, 3, 0, 0, 6, 4, 4}, "abac", run, fill, "01210121", 4, "r.o.r.o.", Voice::Chip, 1},
        {{3, 4, 0, 5, 3, 4, 6, 6}, "dede", push, fill, "0123", 4, "rrorrofo", Voice::SawLead, 1, 0.8},
        {{5, 3, 0, 4, 5, 3, 6, 4}, "f-fg", drop, fill, "02", 2, "r...r...", Voice::Chip, 1, 0.6},
        {{0, 6, 3, 0, 3, 4, 0, 0}, "aBDc", push, fill, "01210121", 4, "r.o.r.o.", Voice::Chip, 1},
    };
    return s;
}

Song quest2() {
    // Quest floors: an adventurer's march in D dorian, brass over strings, harp arpeggios.
    Song s;
    // Dorian has a raised sixth, B natural in D, so a triad on chord 3 is major here where the
    // plain minor of dungeon5() would make it minor. Changing the scale recolours the whole form
    // without any chord number changing.
    s.bpm = 112; s.root = 38; s.scale = kDorian; s.seed = 5;
    s.padVoice = Voice::Strings; s.arpVoice = Voice::Harp; s.bassVoice = Voice::RoundBass;
    s.drums = -4; s.bass = -5; s.arp = -6; s.pad = -8;
    s.padOctave = 2; s.arpOctave = 2; s.leadOctave = 3;
    s.kit.seed = 1500; s.kit.snareTone = 210; s.kit.snareNoiseHz = 2200; s.kit.snareDecay = 0.07;
    const Groove rock{{Drum::Kick, "X.......x.x....."}, {Drum::Snare, "....x.......x..."}, {Drum::Hat, "x.x.x.x.x.x.x.x."}};
    // The kick groups each half bar as 3 + 3 + 2 steps (0, 3, 6, then 8, 11, 14), while the hat
    // repeats an eighth and two sixteenths on each beat.
    const Groove gallop{{Drum::Kick, "X..x..x.X..x..x."}, {Drum::Snare, "....x.......x..."}, {Drum::Hat, "x.xxx.xxx.xxx.xx"}};
    const Groove fill{{Drum::Kick, "X.......X......."}, {Drum::Snare, "....x...x.xxxxXX"}, {Drum::TomHigh, "........x.x....."}};
    const Groove sparse{{Drum::Kick, "X..............."}, {Drum::TomLow, "........x...x..."}, {Drum::Hat, "x...x...x...x..."}};
    s.form = {
        {{0, 3, 6, 4, 0, 3, 2, 6}, "abac", rock, fill, "01230123", 2, "r.r.f.r.", Voice::Brass, 1, 1, true},
        {{2, 6, 3, 0, 2, 6, 4, 4}, "dEdf", gallop, fill, "0213", 2, "r..rf..r", Voice::Strings, 0.6, 1, true},
        {{5, 4, 3, 0, 5, 4, 1, 4}, "g-hg", sparse, fill, "0.2.", 2, "r.......", Voice::Flute, 1.2, 0.6},
        {{0, 3, 6, 4, 0, 3, 4, 0}, "aBac", gallop, fill, "01230123", 2, "r.r.f.r.", Voice::Brass, 1, 1, true},
    };
    return s;
}

Song item() {
    // Inside an item: a dream in E-flat lydian, glass and celesta floating on a choir.
    Song s;
    // Lydian raises the fourth, A natural in E-flat, which makes the triad on chord 1 major. The
    // moves between chords 0 and 1 in the first section are what bring that colour out.
    s.bpm = 92; s.root = 39; s.scale = kLydian; s.seed = 6;
    s.padVoice = Voice::Choir; s.arpVoice = Voice::Celesta; s.bassVoice = Voice::SubBass;
    s.drums = -10; s.bass = -7; s.arp = -4; s.pad = -6;
    s.padOctave = 2; s.arpOctave = 3; s.leadOctave = 3;
    s.leadDensity = 0.3; s.reverb = 0.45; s.roomSize = 1.4; s.roomDecay = 3.0;
    s.kit.seed = 1600; s.kit.kickFrom = 90; s.kit.kickTo = 45; s.kit.kickDecay = 0.12; s.kit.kickClick = 0;
    const Groove drift{{Drum::Kick, "x..............."}, {Drum::Snap, "........o......."}, {Drum::Shaker, "..o...o...o...o."}};
    const Groove pulse{{Drum::Kick, "x.....x........."}, {Drum::Snap, "........x......."}, {Drum::Shaker, "o.x.o.x.o.x.o.x."}};
    // The drift groove is used twice: as the main groove of the first section and in the second
    // groove slot of the last. An edit to it changes both the opening and the end of the loop.
    s.form = {
        {{0, 1, 0, 4, 0, 1, 5, 4}, "a-b-", drift, {}, "0123210.", 4, "r.......", Voice::Glass, 1},
        {{5, 1, 2, 4, 5, 1, 3, 4}, "cdcE", pulse, {}, "02130213", 4, "r...f...", Voice::Celesta, 0.8, 0.6},
        {{3, 0, 1, 2, 3, 0, 1, 4}, "fgah", pulse, drift, "3.2.1.0.", 4, "r.......", Voice::Glass, 1.2},
    };
    return s;
}

Song dungeon5() {
    // Tower 1, "Genesis": the first climb, a steady march in A minor for reed and harp.
    Song s;
    s.bpm = 96; s.root = 45; s.scale = kMinor; s.seed = 7;
    s.padVoice = Voice::Strings; s.arpVoice = Voice::Harp; s.bassVoice = Voice::PluckBass;
    s.drums = -5; s.bass = -6; s.arp = -5; s.pad = -9;
    s.arpOctave = 1; s.leadDensity = 0.4;
    s.kit.seed = 1700; s.kit.snareTone = 240; s.kit.snareNoiseHz = 3200; s.kit.snareDecay = 0.05; s.kit.tomLow = 80;
    const Groove march{{Drum::Kick, "X.......X......."}, {Drum::Snare, "....x..o....x.oo"}, {Drum::TomLow, "..............x."}};
    // The snare marks all the eighths, with x on the back beats at 4 and 12 and dashes on the
    // others, so the accents stand out of a continuous roll.
    const Groove roll{{Drum::Kick, "X.......X......."}, {Drum::Snare, "-.-.x.-.-.-.x.-."}, {Drum::Hat, "x.x.x.x.x.x.x.x."}};
    const Groove fill{{Drum::Kick, "X.......X......."}, {Drum::Snare, "....x.oox.ooxxxx"}, {Drum::TomLow, "x...........x..."}};
    s.form = {
        {{0, 5, 2, 6, 0, 5, 3, 4}, "abac", march, fill, "0212", 2, "r...r.f.", Voice::Reed, 1},
        {{3, 0, 5, 2, 3, 0, 1, 4}, "dede", roll, fill, "02130213", 2, "r.f.r.f.", Voice::Flute, 1.2},
        {{5, 6, 0, 0, 5, 6, 4, 4}, "fFgg", march, fill, "0.1.2.1.", 2, "r.......", Voice::Reed, 0.8, 1.2},
        {{0, 5, 2, 6, 3, 4, 0, 0}, "aBhc", roll, fill, "0212", 2, "r...r.f.", Voice::Reed, 1},
    };
    return s;
}

Song dungeon2() {
    // Tower 2, "Reticent": quiet and far from home, a sitar over a goblet drum in B.
    Song s;
    // The harmonic minor raises the seventh, A-sharp in B, which makes the triad on chord 4 major
    // and pulls it strongly to 0. The first two sections end on 4, while the last ends on 0.
    s.bpm = 88; s.root = 47; s.scale = kHarmonic; s.seed = 8;
    s.padVoice = Voice::DarkPad; s.arpVoice = Voice::Sitar; s.bassVoice = Voice::SubBass;
    s.drums = -3; s.bass = -7; s.arp = -5; s.pad = -9;
    s.padOctave = 0; s.arpOctave = 1; s.leadDensity = 0.35;
    s.kit.seed = 1800; s.kit.doumHz = 78; s.kit.tekHz = 560;
    // Doum strikes at 0, 6 and 12 and tek at 3, 5, 9, 13 and 15. They never share a step, as if
    // one player were trading strokes between the low and high sounds.
    const Groove maqsum{{Drum::Doum, "X.....x.....X..."}, {Drum::Tek, "...x.x...x...x.x"}};
    const Groove ayyub{{Drum::Doum, "X..x..X...X..x.."}, {Drum::Tek, "....x.......x.x."}, {Drum::Snap, "..o.......o....."}};
    const Groove fill{{Drum::Doum, "X.....x.X.X.X..."}, {Drum::Tek, "...x.x.x.x.xxxxx"}};
    s.form = {
        {{0, 0, 3, 4, 0, 5, 3, 4}, "a-b-", maqsum, fill, "0...2...", 2, "r.......", Voice::Sitar, 1, 0.5},
        {{5, 4, 3, 4, 5, 4, 1, 4}, "cdcE", ayyub, fill, "0.2.1.2.", 2, "r...f...", Voice::Reed, 1, 1},
        {{0, 1, 0, 4, 3, 1, 4, 0}, "fgfh", maqsum, fill, "02120212", 4, "r...r...", Voice::Sitar, 0.7, 0.7},
    };
    return s;
}

Song dungeon3() {
    // Tower 3, "Nightfall": slow and heavy in G phrygian, an organ and a bell over toms.
    Song s;
    // Phrygian lowers the second, so chord 1 stands on A-flat, a semitone above G. The repeated 0,
    // 1 in the form gets its weight from that narrow step.
    s.bpm = 76; s.root = 43; s.scale = kPhrygian; s.seed = 9;
    s.padVoice = Voice::Organ; s.arpVoice = Voice::Bell; s.bassVoice = Voice::SawBass;
    s.drums = -3; s.bass = -5; s.arp = -6; s.pad = -6;
    s.padOctave = 1; s.arpOctave = 2; s.leadDensity = 0.3;
    s.reverb = 0.35; s.roomSize = 1.3; s.roomDecay = 2.4;
    s.kit.seed = 1900; s.kit.tomLow = 62; s.kit.tomHigh = 98; s.kit.tomDecay = 0.22; s.kit.kickFrom = 90; s.kit.kickTo = 40;
    s.kit.kickDecay = 0.16; s.kit.boomHz = 38;
    const Groove tread{{Drum::Kick, "X.......x......."}, {Drum::TomLow, "........x...o..."}, {Drum::TomHigh, "....o.......o..."}};
    const Groove doom{{Drum::Boom, "X..............."}, {Drum::TomLow, "....x.......x.x."}, {Drum::Kick, "........X......."}};
    const Groove fill{{Drum::Kick, "X.......x......."}, {Drum::TomHigh, "........x.x.x..."}, {Drum::TomLow, "............x.xx"}};
    // The last section is half length: four chords with two phrase letters, which keeps two chords
    // to a letter. The form is therefore 8 + 8 + 4 = 20 chords, so don't assume that sections are
    // equally long. Its first figure string is empty too.
    s.form = {
        {{0, 1, 0, 6, 0, 1, 5, 6}, "ab-c", tread, fill, "0...", 1, "r...r...", Voice::Bell, 1},
        {{5, 6, 0, 1, 5, 3, 1, 1}, "dede", doom, fill, "0.1.2.1.", 2, "r.......", Voice::Choir, 0.6},
        {{3, 1, 0, 0}, "fF", doom, fill, "", 1, "r...o...", Voice::Bell, 1.4},
    };
    return s;
}

Song dungeon6() {
    // The floor turns hostile: a driving A-flat minor, saturated bass, strings stabbing.
    Song s;
    s.bpm = 104; s.root = 44; s.scale = kMinor; s.seed = 10;
    s.padVoice = Voice::DarkPad; s.arpVoice = Voice::Stab; s.bassVoice = Voice::DriveBass;
    s.drums = -3; s.bass = -4; s.arp = -5; s.pad = -10;
    s.arpOctave = 1; s.leadOctave = 2; s.leadDensity = 0.5;
    s.kit.seed = 2000; s.kit.kickFrom = 160; s.kit.kickTo = 45; s.kit.kickDrive = 2; s.kit.snareTone = 180;
    s.kit.snareNoiseHz = 1900; s.kit.snareDecay = 0.08; s.kit.tomHigh = 130; s.kit.tomLow = 85;
    const Groove drive{{Drum::Kick, "X.x.....X.x....."}, {Drum::Snare, "....X.......X..."}, {Drum::Hat, "x.x.x.x.x.x.x.x."}};
    // The high tom at 2 and 10 is answered by the low tom at 6 and 14, both in the gaps around the
    // snare at 4 and 12.
    const Groove toms{{Drum::Kick, "X.....x.X......."}, {Drum::Snare, "....X.......X..."}, {Drum::TomHigh, "..x.......x....."},
                      {Drum::TomLow, "......x.......xx"}};
    const Groove fill{{Drum::Kick, "X.......X......."}, {Drum::TomHigh, "....x.x.x......."}, {Drum::TomLow, "..........x.x.xx"}};
    // The last row opens with the first row's four chords, then turns to 3, 4, 0, 0. The first
    // ends on 6 and leads onward; the last comes to rest on the root before the loop starts again.
    s.form = {
        {{0, 6, 5, 4, 0, 6, 5, 6}, "abac", drive, fill, "0.0.1.0.", 2, "rrrrrrro", Voice::SawLead, 1, 1, true},
        {{5, 3, 0, 4, 5, 3, 1, 4}, "dEdf", toms, fill, "0..0..0.", 2, "r.r.f.ro", Voice::Brass, 1.2, 1},
        {{3, 4, 5, 4, 3, 4, 6, 6}, "g-gh", toms, fill, "", 2, "r.......", Voice::SawLead, 1.5},
        {{0, 6, 5, 4, 3, 4, 0, 0}, "aBic", drive, fill, "0.0.1.0.", 2, "rrrrrrro", Voice::SawLead, 1, 1, true},
    };
    return s;
}

Song dark1() {
    // Dark floors: dread, almost nothing: a breathing pad, a glass tone now and then, a
    // deep boom like a heart.
    Song s;
    // 40 is E2, so this is E phrygian. At 60 beats a minute a beat lasts one second and a bar of
    // sixteen steps four.
    s.bpm = 60; s.root = 40; s.scale = kPhrygian; s.seed = 11;
    s.padVoice = Voice::DarkPad; s.arpVoice = Voice::Celesta; s.bassVoice = Voice::SubBass;
    s.drums = -6; s.bass = -8; s.arp = -8; s.pad = -2;
    s.padOctave = 1; s.arpOctave = 3; s.leadOctave = 3;
    s.leadDensity = 0.12; s.reverb = 0.5; s.roomSize = 1.5; s.roomDecay = 3.5;
    s.kit.seed = 2100; s.kit.boomHz = 36;
    // Index 6 is six steps of 0.25 s, so the second stroke follows the first by 1.5 s and leaves
    // 2.5 s until the next bar.
    const Groove heart{{Drum::Boom, "X.....o........."}};
    const Groove still{{Drum::Boom, "o..............."}};
    s.form = {
        {{0, 1, 0, 6, 0, 1, 5, 1}, "a-b-", heart, {}, "2......1........", 4, "r.......", Voice::Glass, 1},
        {{5, 1, 3, 1, 5, 6, 1, 0}, "-c-d", still, {}, "", 4, "r...l...", Voice::Bell, 1.2},
    };
    return s;
}

Song bossfloor() {
    // Before the boss: a tense pulse of short strings over a timpani heartbeat.
    Song s;
    s.bpm = 80; s.root = 42; s.scale = kMinor; s.seed = 12;
    s.padVoice = Voice::Strings; s.arpVoice = Voice::Stab; s.bassVoice = Voice::SubBass;
    s.drums = -2; s.bass = -6; s.arp = -3; s.pad = -8;
    s.padOctave = 1; s.arpOctave = 1; s.leadOctave = 2;
    s.leadDensity = 0.22;
    // 46.2 Hz is close to F-sharp1 (46.25 Hz), an octave under the root, 42 or F-sharp2. The drum
    // is tuned in hertz and doesn't follow the root, so a change of key needs this number changed
    // as well.
    s.kit.seed = 2200; s.kit.timpani = 46.2; s.kit.timpaniDecay = 0.5;
    const Groove heartbeat{{Drum::Timpani, "X..x............"}, {Drum::Shaker, "..o...o...o...o."}};
    const Groove closer{{Drum::Timpani, "X..x....X..x...."}, {Drum::Shaker, "o.o.o.o.o.o.o.o."}};
    const Groove roll{{Drum::Timpani, "X..x....x.x.xxxx"}, {Drum::Shaker, "o.o.o.o.o.o.o.o."}};
    // The number after the digit figure is its steps per beat. Eight digits at 2 and sixteen
    // digits at 4 both fill a four-beat bar, so the repeated note goes from eighths to sixteenths
    // in the second section without a change of tempo.
    s.form = {
        {{0, 0, 5, 4, 0, 0, 3, 4}, "a-b-", heartbeat, roll, "00000000", 2, "r.......", Voice::Reed, 1, 0.7},
        {{3, 3, 0, 0, 5, 5, 4, 4}, "c-dc", closer, roll, "0000000000000000", 4, "r...r...", Voice::Reed, 1.2, 0.8},
        {{5, 3, 6, 4, 5, 3, 1, 4}, "eEf-", closer, roll, "0.0.2.0.", 2, "r.......", Voice::Strings, 0.6},
    };
    return s;
}

Song bossintro() {
    // The boss shows itself: brass calls over timpani, a choir holding its breath.
    Song s;
    s.bpm = 90; s.root = 45; s.scale = kHarmonic; s.seed = 13;
    s.padVoice = Voice::Choir; s.arpVoice = Voice::Stab; s.bassVoice = Voice::SawBass;
    s.drums = -2; s.bass = -6; s.arp = -5; s.pad = -4;
    s.padOctave = 1; s.arpOctave = 1; s.leadDensity = 0.35;
    s.reverb = 0.35; s.roomSize = 1.3; s.roomDecay = 2.2;
    // 55 Hz is A1, an octave under root 45 (A2, 110 Hz).
    s.kit.seed = 2300; s.kit.timpani = 55; s.kit.crashDecay = 1.4;
    const Groove hits{{Drum::Timpani, "X.......X..x...."}, {Drum::Boom, "X..............."}};
    const Groove build{{Drum::Timpani, "X...x...X...x.xx"}, {Drum::Snare, "....x.......x..."}};
    const Groove fill{{Drum::Timpani, "X.x.x.x.xxxxXXXX"}};
    s.form = {
        {{0, 0, 5, 4, 0, 0, 3, 4}, "a-bA", hits, fill, "0.......", 2, "r.......", Voice::Brass, 1, 1, true},
        {{5, 3, 4, 4, 5, 1, 4, 4}, "cdcE", build, fill, "0.0.0.0.", 2, "r.r.r.r.", Voice::Brass, 1.2, 1, true},
    };
    return s;
}

Song boss2() {
    // Boss battles: metal in A harmonic minor, double kick and a harpsichord running 16ths.
    Song s;
    // 33 is A1: the key and scale of bossintro() an octave lower, so going from that theme to this
    // one keeps the tonality. Change both if either is transposed.
    s.bpm = 144; s.root = 33; s.scale = kHarmonic; s.seed = 14;
    s.padVoice = Voice::Choir; s.arpVoice = Voice::Harpsichord; s.bassVoice = Voice::DriveBass;
    s.drums = -2; s.bass = -4; s.arp = -6; s.pad = -9;
    s.padOctave = 2; s.arpOctave = 2; s.leadOctave = 3;
    s.leadDensity = 0.6; s.reverb = 0.2;
    // The blast groove puts a kick on all sixteen steps, and at 144 beats a minute they are 60 /
    // 144 / 4, about 0.104 s, apart. The short decay and strong click keep those strokes separate.
    s.kit.seed = 2400; s.kit.kickFrom = 200; s.kit.kickTo = 50; s.kit.kickDecay = 0.05; s.kit.kickClick = 0.6;
    s.kit.snareTone = 200; s.kit.snareNoiseHz = 2800; s.kit.snareDecay = 0.09; s.kit.crashDecay = 1.1;
    const Groove blast{{Drum::Kick, "XxXxXxXxXxXxXxXx"}, {Drum::Snare, "....X.......X..."}, {Drum::Hat, "x.x.x.x.x.x.x.x."}};
    const Groove half{{Drum::Kick, "X.x.....X.x.x..."}, {Drum::Snare, "........X......."}, {Drum::Crash, "x..............."}};
    const Groove fill{{Drum::Kick, "X.X.X.X.X.X.X.X."}, {Drum::Snare, "....x.x.xxxxXXXX"}, {Drum::TomLow, "........x.x....."}};
    s.form = {
        {{0, 5, 3, 4, 0, 5, 1, 4}, "abac", blast, fill, "0121012101210121", 4, "rrrrrrrr", Voice::SawLead, 1, 1, true},
        {{5, 6, 2, 4, 5, 3, 4, 4}, "dede", half, fill, "0213", 4, "r...r.r.", Voice::Organ, 1.3, 0.8, true},
        {{3, 4, 0, 5, 3, 1, 4, 4}, "fgFh", blast, fill, "2102", 4, "rrrrffff", Voice::SawLead, 1, 1, true},
        {{0, 5, 3, 4, 0, 5, 4, 0}, "aBic", blast, fill, "0121012101210121", 4, "rrrrrrrr", Voice::SawLead, 1, 1, true},
    };
    return s;
}

Song boss3() {
    // The last bosses: G phrygian at a gallop, an organ over a broken beat and timpani.
    Song s;
    s.bpm = 160; s.root = 43; s.scale = kPhrygian; s.seed = 15;
    s.padVoice = Voice::Choir; s.arpVoice = Voice::Bell; s.bassVoice = Voice::PulseBass;
    s.drums = -3; s.bass = -5; s.arp = -5; s.pad = -8;
    s.padOctave = 1; s.arpOctave = 2; s.leadOctave = 2;
    s.leadDensity = 0.55; s.reverb = 0.25;
    s.kit.seed = 2500; s.kit.kickFrom = 140; s.kit.kickTo = 42; s.kit.kickDecay = 0.09; s.kit.snareTone = 230;
    // 49 Hz is G1, an octave under root 43 (G2, 98 Hz), so this too has to move with the key.
    s.kit.snareNoiseHz = 3500; s.kit.snareDecay = 0.05; s.kit.timpani = 49; s.kit.clapHz = 1100;
    const Groove broken{{Drum::Kick, "X..x..x...x..x.."}, {Drum::Snare, "....X..x....X..."}, {Drum::Hat, "x.xxx.x.x.xxx.x."}};
    const Groove war{{Drum::Kick, "X...X...X...X..."}, {Drum::Timpani, "X.....x...x....."}, {Drum::Clap, "....x.......x..."}};
    // The kick drops out and the timpani carries the eighths alone, while the snare enters at
    // index 8 and goes from x to X over the last two beats.
    const Groove fill{{Drum::Timpani, "X.x.x.x.X.x.x.x."}, {Drum::Snare, "........xxxxXXXX"}};
    s.form = {
        {{0, 1, 5, 4, 0, 1, 6, 0}, "abac", broken, fill, "0.1.2.1.", 2, "r.ro.rr.", Voice::Organ, 1, 1, true},
        {{5, 6, 0, 1, 5, 6, 3, 4}, "dEdE", war, fill, "02", 2, "r...f...", Voice::Brass, 1.2, 1, true},
        {{3, 1, 0, 6, 3, 1, 4, 4}, "fgfh", broken, fill, "0123", 4, "rorororo", Voice::Organ, 1, 0.8},
        {{0, 1, 5, 4, 3, 1, 0, 0}, "aBic", war, fill, "0.1.2.1.", 2, "r.ro.rr.", Voice::Organ, 1, 1, true},
    };
    return s;
}

Song zuro1() {
    // Zuro's theme: drama in B harmonic minor, strings sawing an ostinato, brass answering.
    Song s;
    s.bpm = 132; s.root = 35; s.scale = kHarmonic; s.seed = 16;
    s.padVoice = Voice::Choir; s.arpVoice = Voice::Stab; s.bassVoice = Voice::RoundBass;
    s.drums = -3; s.bass = -6; s.arp = -4; s.pad = -7;
    s.padOctave = 2; s.arpOctave = 2; s.leadOctave = 3;
    s.leadDensity = 0.5; s.reverb = 0.3; s.roomSize = 1.2; s.roomDecay = 2.0;
    // 61.7 Hz is B1, which is root 35 itself and not the octave below it as in the other timpani
    // themes, since this root already lies low.
    s.kit.seed = 2600; s.kit.timpani = 61.7; s.kit.snareTone = 250; s.kit.snareNoiseHz = 3800; s.kit.snareDecay = 0.04;
    const Groove orch{{Drum::Timpani, "X.......x......."}, {Drum::Snare, "....x..o....x.oo"}, {Drum::Kick, "X.......X......."}};
    const Groove surge{{Drum::Timpani, "X..x..x.X..x..x."}, {Drum::Snare, "-.-.x.-.-.-.x.-."}, {Drum::Crash, "x..............."}};
    const Groove fill{{Drum::Timpani, "X...X...X.x.xxxx"}, {Drum::Snare, "....x.x.x.xxXXXX"}};
    // The last row ends on two bars of chord 4, so the tension is held until the loop returns to
    // chord 0. Ending it on 0 would settle the theme before the seam.
    s.form = {
        {{0, 3, 4, 0, 0, 3, 5, 4}, "abac", orch, fill, "01020102", 4, "r.......", Voice::Strings, 1, 1, true},
        {{5, 2, 3, 4, 5, 2, 6, 4}, "dEde", surge, fill, "0.2.0.2.", 4, "r.r.f.f.", Voice::Brass, 1.3, 1, true},
        {{3, 4, 0, 5, 1, 4, 0, 0}, "fgFh", orch, fill, "0.1.", 2, "r...r...", Voice::Flute, 0.8, 0.6},
        {{0, 3, 4, 0, 3, 5, 4, 4}, "aBcE", surge, fill, "01020102", 4, "r.r.f.f.", Voice::Strings, 1, 1, true},
    };
    return s;
}

}  // namespace

// Builds all sixteen Songs at once but renders none; that happens when a recipe is called. The map
// keeps its entries in name order, so BGM/boss2.mp3 comes first whatever the order of the lines
// below. Assigning to a name already present replaces its recipe silently, so names must stay
// unique.
std::map<std::string, Recipe> musicRecipes() {
    std::map<std::string, Recipe> r;
    r["BGM/camp.mp3"] = song(camp());
    r["BGM/fish.mp3"] = song(fish());
    r["BGM/store.mp3"] = song(store());
    r["BGM/race.mp3"] = song(race());
    r["BGM/quest2.mp3"] = song(quest2());
    r["BGM/item.mp3"] = song(item());
    r["BGM/dungeon5.mp3"] = song(dungeon5());
    r["BGM/dungeon2.mp3"] = song(dungeon2());
    r["BGM/dungeon3.mp3"] = song(dungeon3());
    r["BGM/dungeon6.mp3"] = song(dungeon6());
    r["BGM/dark1.mp3"] = song(dark1());
    r["BGM/bossfloor.mp3"] = song(bossfloor());
    r["BGM/bossintro.mp3"] = song(bossintro());
    r["BGM/boss2.mp3"] = song(boss2());
    r["BGM/boss3.mp3"] = song(boss3());
    r["BGM/zuro1.mp3"] = song(zuro1());
    return r;
}

}  // namespace soundgen
