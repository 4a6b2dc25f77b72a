/*
 * Checks the files the game names in two ways: as raw bytes, by header and size, and through the
 * engine's mixer, by loading and length. The byte checks return the reason for a failure, and the
 * calling test adds the file's name. The mixer test switches the shared audio object from silent
 * to the mixer and back again at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "tests/tools/sound/DecodedSounds.h"

namespace {

using soundtest::everySoundFile;

const std::string kResources = DC_DEFAULT_RESOURCE_DIR;

// A file that cannot be opened gives an empty vector, which the caller reports as a failure.
std::vector<unsigned char> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The top byte is widened to unsigned before the shift, as a value of 128 or more would not fit a
// signed int. Bytes 10 27 00 00 in hex read as 10000.
std::uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24; }

// A well-formed PCM WAV whose data chunk holds what the file holds.
::testing::AssertionResult wavOk(const std::vector<unsigned char>& b) {
    // The size is tested first because the later checks read fixed offsets up to byte 43.
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4))
        return ::testing::AssertionFailure() << "no RIFF/WAVE header";
    if (std::memcmp(b.data() + 12, "fmt ", 4) || (b[20] | b[21] << 8) != 1) return ::testing::AssertionFailure() << "not PCM";
    // The data chunk must directly follow a 16-byte format chunk, so a WAV with another chunk in
    // between is refused.
    if (std::memcmp(b.data() + 36, "data", 4)) return ::testing::AssertionFailure() << "no data chunk";
    const std::uint32_t data = le32(b.data() + 40);
    // Header and data must fill the file exactly: 1000 bytes of data need a file of 1044, with
    // nothing after them.
    if (data == 0 || data + 44 != b.size()) return ::testing::AssertionFailure() << "data size " << data << " of " << b.size();
    return ::testing::AssertionSuccess();
}

// An MP3 starting with a tag or a frame sync.
::testing::AssertionResult mp3Ok(const std::vector<unsigned char>& b) {
    if (b.size() < 1000) return ::testing::AssertionFailure() << "too short";
    if (std::memcmp(b.data(), "ID3", 3) == 0) return ::testing::AssertionSuccess();
    // A frame sync is eleven set bits: all of the first byte and the top three of the second, so
    // FF FB passes.
    if (b[0] == 0xFF && (b[1] & 0xE0) == 0xE0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no MP3 frame at the start";
}

bool endsWith(const std::string& s, const char* tail) {
    const std::size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

TEST(SoundFiles, EveryNamedFileExistsAndIsWellFormed) {
    const auto names = everySoundFile();
    // A fixed count, to be updated whenever the game gains or loses a sound file.
    EXPECT_EQ(names.size(), 135u);
    for (const auto& name : names) {
        const auto bytes = readAll(kResources + "/" + name);
        ASSERT_FALSE(bytes.empty()) << name;
        if (endsWith(name, ".wav")) EXPECT_TRUE(wavOk(bytes)) << name;
        else if (endsWith(name, ".mp3")) EXPECT_TRUE(mp3Ok(bytes)) << name;
        else ADD_FAILURE() << "unexpected format: " << name;
    }
}

TEST(SoundFiles, TheMixerDecodesThemAndMusicLoopsLastTwentyToNinetySeconds) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto& audio = engine::Audio::get();
    audio.useMixer();
    ASSERT_FALSE(audio.silent());
    for (const auto& name : everySoundFile()) {
        auto s = audio.loadSound(kResources + "/" + name);
        ASSERT_TRUE(s) << name;
        EXPECT_GT(s->lengthMs(), 10) << name;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (name.rfind("BGM/", 0) == 0) {
            EXPECT_GE(s->lengthMs(), 20000) << name;
            EXPECT_LE(s->lengthMs(), 90500) << name;
        } else {
            EXPECT_LT(s->lengthMs(), 10000) << name;
        }
        audio.dispose(s);
    }
    audio.useSilent();
}

}  // namespace
