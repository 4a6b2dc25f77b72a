#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/StreamVoice.h"
#include "tests/engine/audio/ToneFile.h"

namespace {

using engine::StreamVoice;

// The mixer's device: 44.1 kHz, 16-bit stereo; the tone files are 22.05 kHz mono.
constexpr int kRate = 44100, kChannels = 2, kFrameBytes = 4;
// A steady level: a wave's crossings through zero would read as silence.
constexpr int kLevel = 8000, kSteady = 0;

std::unique_ptr<StreamVoice> openTone(double seconds, int loops) {
    std::string error;
    auto voice = StreamVoice::open(writeTone(seconds, kLevel, kSteady), kRate, AUDIO_S16SYS, kChannels, loops, error);
    EXPECT_TRUE(voice) << error;
    return voice;
}

// What the mixer's call hands out: frames that are not silence, in one call of
// `frames` frames, as the audio thread asks for them.
int heardFrames(StreamVoice& voice, int frames) {
    std::vector<std::int16_t> block(static_cast<std::size_t>(frames * kChannels), 12345);
    StreamVoice::fill(0, block.data(), frames * kFrameBytes, &voice);
    int heard = 0;
    for (int f = 0; f < frames; ++f) heard += block[f * kChannels] != 0 || block[f * kChannels + 1] != 0;
    return heard;
}

// The audio thread's call only copies what was decoded ahead: the song's first
// blocks are there when it opens, and past them it hears silence (and counts the
// shortfall) until the decoder tops the ring up again.
TEST(StreamVoice, TheMixersCallOnlyCopiesWhatWasDecodedAheadStartingWithTheSongsFirstBlocks) {
    auto voice = openTone(2.0, -1);
    ASSERT_TRUE(voice);
    for (int block = 0; block < 4; ++block) EXPECT_EQ(heardFrames(*voice, 1024), 1024) << "block " << block;
    EXPECT_EQ(voice->underruns(), 0u);
    EXPECT_EQ(heardFrames(*voice, 1024), 0) << "nothing decoded in the mixer's call";
    EXPECT_EQ(voice->underruns(), 1u);
    EXPECT_FALSE(voice->ended()) << "behind is not over";

    voice->topUp();
    for (int block = 0; block < 16; ++block) EXPECT_EQ(heardFrames(*voice, 1024), 1024) << "block " << block;
    EXPECT_EQ(heardFrames(*voice, 1024), 0) << "a ring holds 16 blocks";
}

// A song ends only once its last pass has been handed out, however the mixer's
// calls fall; a looping one never does, past its end and its start again.
TEST(StreamVoice, ASongEndsOnceItsLastPassIsHandedOutAndALoopingOneNever) {
    struct Case {
        double seconds;
        int loops, frames;  // frames heard before the end, -1 never ends
    };
    const Case cases[] = {{0.1, 0, 4410}, {0.1, 2, 3 * 4410}, {0.05, 0, 2205}, {0.1, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s, loops " << c.loops);
        auto voice = openTone(c.seconds, c.loops);
        ASSERT_TRUE(voice);
        int heard = 0;
        for (int call = 0; call < 60 && !voice->ended(); ++call) {
            voice->topUp();
            heard += heardFrames(*voice, 700);
        }
        if (c.frames < 0) {
            EXPECT_FALSE(voice->ended());
            EXPECT_EQ(heard, 60 * 700);
        } else {
            EXPECT_TRUE(voice->ended());
            EXPECT_NEAR(heard, c.frames, 8);  // the resampler's edge
        }
        EXPECT_EQ(voice->underruns(), 0u);
    }
}

}  // namespace
