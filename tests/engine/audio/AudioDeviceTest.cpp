#include <SDL2/SDL_mixer.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/ToneFile.h"

namespace {

using engine::Audio;
using engine::Log;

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

    // The real mixer on SDL's dummy device, which mixes in real time as a card does.
    static Audio& mixerOnDummy(int reserved) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Audio& audio = Audio::get();
        audio.useMixer();
        audio.reserveChannels(reserved);
        return audio;
    }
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
    Audio& audio = mixerOnDummy(4);
    ASSERT_FALSE(audio.silent());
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

// The loudest sample the device has mixed since the last reset, read from the
// mixer's output as it leaves for the device.
std::atomic<int> loudest{0};
void measureOutput(void*, Uint8* stream, int len) {
    const auto* s = reinterpret_cast<const Sint16*>(stream);
    int peak = 0;
    for (int i = 0; i < len / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    loudest.store(std::max(loudest.load(), peak));
}

void waitMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Waits up to `ms` (a second unless told) of the device's time for `done`.
template <class F>
bool within(F done, int ms = 1000) {
    for (int i = 0; i < ms / 10 && !done(); ++i) waitMs(10);
    return done();
}

TEST_F(AudioDevice, SongsStreamFromTheirFilesOnTheirOwnChannelsAndAreHeard) {
    Audio& audio = mixerOnDummy(3);
    ASSERT_FALSE(audio.silent());
    auto theme = audio.loadStream(writeTone(2.0));
    auto ambience = audio.loadStream(writeTone(2.0));
    ASSERT_TRUE(theme && ambience);
    EXPECT_NEAR(theme->lengthMs(), 2000, 5);
    Mix_SetPostMix(measureOutput, nullptr);
    loudest = 0;
    EXPECT_EQ(audio.play(theme, {1, -1}), 1);
    EXPECT_EQ(audio.play(ambience, {2, -1}), 2);
    EXPECT_TRUE(within([] { return loudest.load() > 4000; })) << "the tone is heard: " << loudest.load();
    EXPECT_TRUE(audio.isPlaying(1));
    EXPECT_TRUE(audio.isPlaying(2));

    // Pause, volume and fade are the channel's, as for an effect.
    audio.pause(1);
    EXPECT_TRUE(audio.isPaused(1));
    audio.resume(1);
    EXPECT_FALSE(audio.isPaused(1));
    audio.fadeOut(1, 50);
    EXPECT_TRUE(within([&] { return !audio.isPlaying(1); }));
    EXPECT_TRUE(audio.isPlaying(2));
    audio.stop(2);
    EXPECT_FALSE(audio.isPlaying(2));
    waitMs(60);  // a buffer or two already mixed may still leave
    loudest = 0;
    waitMs(60);
    EXPECT_EQ(loudest.load(), 0) << "nothing sounds once both are stopped";

    // A stream played once frees its channel when its file has played out.
    auto shortOne = audio.loadStream(writeTone(0.1));
    EXPECT_EQ(audio.play(shortOne, {3, 0}), 3);
    EXPECT_TRUE(within([&] { return !audio.isPlaying(3); }));
    // Released while it plays, a stream stops.
    EXPECT_EQ(audio.play(theme, {1, -1}), 1);
    audio.dispose(theme);
    EXPECT_FALSE(audio.isPlaying(1));
    Mix_SetPostMix(nullptr, nullptr);
}

// Each block the mixer hands the device, in order: its loudest sample.
constexpr int kMaxBlocks = 4096;
std::atomic<int> blocksMixed{0};
std::array<std::atomic<int>, kMaxBlocks> blockPeaks{};
void recordBlocks(void*, Uint8* stream, int len) {
    const auto* s = reinterpret_cast<const Sint16*>(stream);
    int peak = 0;
    for (int i = 0; i < len / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    const int n = blocksMixed.load();
    if (n < kMaxBlocks) blockPeaks[static_cast<std::size_t>(n)].store(peak);
    blocksMixed.store(n + 1);
}

int threadsRunning() {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                          std::filesystem::directory_iterator{}));
}

// The first block the mixer mixes after a song starts is already the song, whether
// the channel was silent or played another song or an effect (quiet ones here), and
// so are the blocks after it while the decoder thread takes over.
TEST_F(AudioDevice, ASongIsHeardFromTheFirstBlockMixedAfterItStarts) {
    Audio& audio = mixerOnDummy(3);
    ASSERT_FALSE(audio.silent());
    auto loud = audio.loadStream(writeTone(3.0, 8000));
    auto quietSong = audio.loadStream(writeTone(3.0, 1000));
    auto quietEffect = audio.loadSound(writeTone(3.0, 1000));
    ASSERT_TRUE(loud && quietSong && quietEffect);
    blocksMixed = 0;
    Mix_SetPostMix(recordBlocks, nullptr);
    constexpr int kListened = 40;  // about 0.9 s
    const std::pair<const char*, engine::SoundPtr> before[] = {
        {"on a silent channel", nullptr}, {"over a quiet song", quietSong}, {"over a quiet effect", quietEffect}};
    for (const auto& [what, overAnother] : before) {
        SCOPED_TRACE(what);
        // The start counts only when no block was mixed while it ran: the next block
        // is then the first one mixed wholly after it.
        int first = -1;
        for (int attempt = 0; attempt < 20 && first < 0; ++attempt) {
            audio.stop(1);
            if (overAnother) {
                EXPECT_EQ(audio.play(overAnother, {1, -1}), 1);
                waitMs(50);
            }
            const int before = blocksMixed.load();
            EXPECT_EQ(audio.play(loud, {1, -1}), 1);
            if (blocksMixed.load() == before) first = before;
        }
        ASSERT_GE(first, 0) << "every start overlapped a block";
        ASSERT_LT(first + kListened, kMaxBlocks);
        ASSERT_TRUE(within([&] { return blocksMixed.load() >= first + kListened; }, 3000));
        EXPECT_GT(blockPeaks[static_cast<std::size_t>(first)].load(), 4000) << "the first block is the song";
        int heard = 0;
        for (int b = first; b < first + kListened; ++b) heard += blockPeaks[static_cast<std::size_t>(b)].load() > 4000;
        // A block or two may go missing while a very busy machine keeps the decoder off
        // a processor; without a decoder only the four decoded at the start are heard.
        EXPECT_GE(heard, kListened - 2);
    }
    audio.stop(1);
    Mix_SetPostMix(nullptr, nullptr);
}

// Closing the audio stops and joins every thread it started, the song decoder's
// among them, while songs still play.
TEST_F(AudioDevice, ClosingTheAudioLeavesNoThreadOfItsOwnRunning) {
    const int before = threadsRunning();
    Audio& audio = mixerOnDummy(3);
    ASSERT_FALSE(audio.silent());
    auto theme = audio.loadStream(writeTone(2.0));
    auto ambience = audio.loadStream(writeTone(2.0, 4000));
    EXPECT_EQ(audio.play(theme, {1, -1}), 1);
    EXPECT_EQ(audio.play(ambience, {2, -1}), 2);
    EXPECT_GT(threadsRunning(), before);
    waitMs(50);
    audio.useSilent();
    EXPECT_EQ(threadsRunning(), before);
    EXPECT_FALSE(audio.isPlaying(1));
}

TEST_F(AudioDevice, AFileThatIsNoSoundPlaysNothingAndSaysSoOnce) {
    Audio& audio = mixerOnDummy(0);
    const auto path = std::filesystem::temp_directory_path() /
                      ("dc_audio_test_not_sound_" + std::to_string(::getpid()) + ".wav");
    std::ofstream(path) << "not a sound at all";
    // Effects are decoded when they first play, so loading a file only finds it.
    auto effect = audio.loadSound(path.string());
    auto song = audio.loadStream(path.string());
    ASSERT_TRUE(effect && song);
    EXPECT_EQ(audio.play(effect), 0);
    EXPECT_EQ(audio.play(effect), 0);
    EXPECT_EQ(audio.play(song, {1, -1}), 0);
    EXPECT_FALSE(audio.isPlaying(1));
    std::size_t said = 0;
    for (const auto& l : Log::lines())
        if (l.find("dc_audio_test_not_sound_") != std::string::npos) ++said;
    EXPECT_EQ(said, 2u) << "once for the effect, once for the song's play";
    EXPECT_EQ(effect->lengthMs(), 0);
    EXPECT_EQ(audio.loadStream("/nonexistent/none.mp3"), nullptr);
}

}  // namespace
