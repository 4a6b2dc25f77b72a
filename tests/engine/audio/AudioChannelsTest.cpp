#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"

namespace {

using engine::Audio;
using engine::PlayOptions;
using engine::RecordingBackend;

class AudioChannels : public ::testing::Test {
protected:
    void SetUp() override {
        rec = &Audio::get().useRecorder();
        rec->setLength("music1", 30000);
        rec->setLength("music2", 20000);
        rec->setLength("music3", 25000);
        rec->setLength("hit", 200);
        rec->setLength("long", 5000);
    }
    void TearDown() override { Audio::get().useSilent(); }

    Audio& audio = Audio::get();
    RecordingBackend* rec = nullptr;
};

TEST_F(AudioChannels, EffectsNeverTakeReservedChannelsAndMusicLayersOnThem) {
    audio.reserveChannels(4);
    auto m1 = audio.loadStream("music1"), m2 = audio.loadStream("music2"), m3 = audio.loadStream("music3");
    auto hit = audio.loadSound("hit");
    ASSERT_TRUE(m1 && m2 && m3 && hit);

    EXPECT_EQ(audio.play(m1, {1, -1}), 1);
    EXPECT_EQ(audio.play(m2, {2, -1}), 2);
    EXPECT_EQ(audio.play(m3, {3, -1}), 3);
    // Five effects at once spread over the first free channels above the reserved four.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(audio.play(hit), 5 + i);

    // When they have run out their channels are free again, from the lowest.
    rec->advance(250);
    EXPECT_FALSE(audio.isPlaying(5));
    EXPECT_EQ(audio.play(hit), 5);

    // A music loop never ends by itself, and no effect ever interrupted one.
    rec->advance(120000);
    for (int c = 1; c <= 3; ++c) {
        auto now = rec->current(c);
        ASSERT_TRUE(now) << c;
        EXPECT_EQ(now->loops, -1);
        EXPECT_FALSE(now->endMs);
    }
    for (const auto& p : rec->plays())
        if (p.path == "hit") {
            EXPECT_GT(p.channel, 4);
        }
    EXPECT_FALSE(audio.isPlaying(4));

    // Playing on a busy channel by number replaces what was there.
    EXPECT_EQ(audio.play(hit, {1, 0}), 1);
    EXPECT_EQ(rec->playsOn(1).front().endedBy, "replaced");
}

TEST_F(AudioChannels, NoFreeChannelOrNoSoundPlaysNothing) {
    audio.setChannelCount(6);
    audio.reserveChannels(4);
    auto hit = audio.loadSound("long");
    EXPECT_EQ(audio.play(hit), 5);
    EXPECT_EQ(audio.play(hit), 6);
    EXPECT_EQ(audio.play(hit), 0);
    EXPECT_EQ(audio.play(nullptr), 0);
    EXPECT_EQ(audio.play(hit, {7, 0}), 0);  // past the last channel

    // Handles from an earlier backend name data the new one never loaded.
    rec = &audio.useRecorder();
    EXPECT_EQ(audio.play(hit), 0);
    EXPECT_TRUE(rec->plays().empty());
}

TEST_F(AudioChannels, VolumesClampAndCombine) {
    struct Case {
        float master, volume, max, expected;
    };
    const Case cases[] = {
        {1, 1, 1, 1},     {0.5f, 0.8f, 0.6f, 0.3f}, {0.5f, 0.4f, 0.6f, 0.2f}, {2, 1.5f, 3, 1},
        {-1, 1, 1, 0},    {1, -0.5f, 1, 0},        {1, 1, NAN, 0},           {NAN, 1, 1, 0},
    };
    auto s = audio.loadSound("long");
    for (const auto& c : cases) {
        audio.setMasterVolume(c.master);
        audio.setVolume(c.volume, 1);
        audio.setMaxVolume(c.max);
        EXPECT_NEAR(audio.effectiveVolume(1), c.expected, 1e-6) << c.master << " " << c.volume << " " << c.max;
        EXPECT_GE(audio.masterVolume(), 0);
        EXPECT_LE(audio.masterVolume(), 1);
        ASSERT_EQ(audio.play(s, {1, 0}), 1);
        EXPECT_NEAR(rec->current(1)->volume, c.expected, 1e-6);
    }
    // A change reaches a channel that is already playing.
    audio.setMasterVolume(1);
    audio.setMaxVolume(1);
    audio.setVolume(0.25f, 0);
    EXPECT_NEAR(rec->channelVolume(1), 0.25f, 1e-6);
    EXPECT_NEAR(rec->channelVolume(9), 0.25f, 1e-6);
}

TEST_F(AudioChannels, FadeStopPauseAndDispose) {
    auto m = audio.loadStream("music1");
    auto e = audio.loadSound("long");
    rec->setNow(1000);
    audio.play(m, {1, -1});
    audio.play(m, {2, -1});
    audio.play(e, {5, 0});

    // The opening's fade: channel 1 over 3 s, channel 2 over 4 s.
    audio.fadeOut(1, 3000);
    audio.fadeOut(2, 4000);
    rec->advance(2999);
    EXPECT_TRUE(audio.isPlaying(1));
    rec->advance(1);
    EXPECT_FALSE(audio.isPlaying(1));
    EXPECT_EQ(rec->playsOn(1)[0].endedBy, "fade");
    EXPECT_DOUBLE_EQ(*rec->playsOn(1)[0].endMs, 4000);
    rec->advance(1000);
    EXPECT_EQ(rec->playsOn(2)[0].endedBy, "fade");
    EXPECT_DOUBLE_EQ(*rec->playsOn(2)[0].endMs, 5000);
    // A fade leaves the channel's volume as set, for the next music.
    EXPECT_FLOAT_EQ(audio.volume(1), 1);
    // The 5 s effect ran out on its own at 6000.
    rec->advance(2000);
    EXPECT_EQ(rec->playsOn(5)[0].endedBy, "finished");
    EXPECT_DOUBLE_EQ(*rec->playsOn(5)[0].endMs, 6000);

    // Paused time does not count towards a sound's end.
    audio.play(e, {5, 0});  // at 7000, ends at 12000 unpaused
    rec->advance(1000);
    audio.pause();
    EXPECT_TRUE(audio.isPaused(5));
    rec->advance(10000);
    audio.resume();
    EXPECT_TRUE(audio.isPlaying(5));
    rec->advance(3999);
    EXPECT_TRUE(audio.isPlaying(5));
    rec->advance(1);
    EXPECT_FALSE(audio.isPlaying(5));

    // Stop with no channel stops them all; disposing a sound stops its channel.
    audio.play(m, {1, -1});
    audio.play(m, {3, -1});
    audio.stop();
    EXPECT_FALSE(audio.isPlaying(1));
    EXPECT_FALSE(audio.isPlaying(3));
    audio.play(m, {2, -1});
    audio.dispose(m);
    EXPECT_FALSE(m);
    EXPECT_FALSE(audio.isPlaying(2));
    EXPECT_EQ(rec->playsOn(2).back().endedBy, "released");
}

}  // namespace
