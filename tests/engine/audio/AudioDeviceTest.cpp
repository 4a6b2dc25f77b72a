#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace {

using engine::Audio;
using engine::Log;

// A short PCM WAV for the real mixer to decode.
std::string writeTone(double seconds) {
    // One file per process and length: CTest runs the cases side by side.
    const auto path = std::filesystem::temp_directory_path() /
                      ("dc_audio_test_tone_" + std::to_string(::getpid()) + "_" +
                       std::to_string(static_cast<int>(seconds * 1000)) + ".wav");
    const int rate = 22050, n = static_cast<int>(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + n * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(n * 2);
    for (int i = 0; i < n; ++i) u16(static_cast<std::uint16_t>((i / 25) % 2 ? 8000 : -8000));
    return path.string();
}

class AudioDevice : public ::testing::Test {
protected:
    void SetUp() override {
        const char* d = std::getenv("SDL_AUDIODRIVER");
        saved = d ? d : "";
        Log::setEchoToStderr(false);
        Log::clear();
    }
    void TearDown() override {
        Audio::get().useSilent();
        if (saved.empty()) unsetenv("SDL_AUDIODRIVER");
        else setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        Log::setEchoToStderr(true);
    }
    std::string saved;
};

TEST_F(AudioDevice, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
    setenv("SDL_AUDIODRIVER", "no_such_audio_driver", 1);
    Audio& audio = Audio::get();
    audio.useMixer();
    EXPECT_TRUE(audio.silent());
    std::size_t said = 0;
    for (const auto& l : Log::lines())
        if (l.find("no audio device") != std::string::npos) ++said;
    EXPECT_EQ(said, 1u);

    // Everything still answers, and nothing more is logged.
    const std::size_t before = Log::lines().size();
    auto s = audio.loadSound(writeTone(0.1));
    ASSERT_TRUE(s);
    EXPECT_EQ(audio.play(s), 0);
    audio.setVolume(0.5f, 1);
    audio.fadeOut(1, 100);
    audio.stop();
    EXPECT_FALSE(audio.isPlaying(1));
    EXPECT_EQ(Log::lines().size(), before);
}

TEST_F(AudioDevice, TheMixerDecodesAndPlaysOnTheNumberedChannel) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio& audio = Audio::get();
    audio.useMixer();
    ASSERT_FALSE(audio.silent());
    audio.reserveChannels(4);
    auto s = audio.loadSound(writeTone(2.0));
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->lengthMs(), 2000, 5);
    EXPECT_EQ(audio.play(s, {2, -1}), 2);
    EXPECT_TRUE(audio.isPlaying(2));
    EXPECT_EQ(audio.play(s), 5);  // engine channel 5 is the mixer's fifth channel, above the reserved
    audio.pause(2);
    EXPECT_TRUE(audio.isPaused(2));
    audio.resume(2);
    audio.stop(2);
    EXPECT_FALSE(audio.isPlaying(2));

    EXPECT_EQ(audio.loadSound("/nonexistent/none.wav"), nullptr);
    EXPECT_TRUE(Log::contains("none.wav"));
    audio.dispose(s);
    EXPECT_FALSE(audio.isPlaying(5));
}

}  // namespace
