/*
 * Checks the game's sound tables against the audio layer: which file each entry holds, what a
 * lookup by name answers, which channels effects may take and how the game volume reaches them.
 * Each test loads the tables afresh into a recording backend, which notes loads and plays for the
 * tests to read back.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Log.h"
#include "game/core/sound/SoundTables.h"

namespace {

using engine::Audio;

bool endsWith(const std::string& s, const std::string& tail) {
    // The length test has to come first: with a tail longer than s the unsigned subtraction would
    // wrap around to a huge position.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class SoundTables : public ::testing::Test {
protected:
    // The recorder is chosen before the load, so that it sees every file the tables ask for. The
    // reset clears tables that an earlier test may have filled.
    void SetUp() override {
        rec = &Audio::get().useRecorder();
        game::ResetSoundTables();
        game::LoadSoundTables("/res");
    }
    void TearDown() override {
        game::ResetSoundTables();
        Audio::get().useSilent();
    }
    engine::RecordingBackend* rec = nullptr;
};

TEST_F(SoundTables, EveryEntryIsLoadedFromItsOwnFile) {
    // 26 + 90 loads, shared files included, each table with its own copy.
    EXPECT_EQ(rec->loaded().size(), 116u);
    EXPECT_EQ(Audio::get().reservedChannels(), 4);
    EXPECT_EQ(game::soundTable.Battle_Block1.Name, "Block1");
    // The numbers cross over: Block1 holds battle_block2.wav and Block2 holds battle_block1.wav.
    EXPECT_EQ(game::soundTable.Battle_Block1.File->path(), "/res/SFX/battle_block2.wav");
    EXPECT_EQ(game::soundTable.Battle_Block2.File->path(), "/res/SFX/battle_block1.wav");
    EXPECT_EQ(game::systemSound.Violet->path(), "/res/SFX/fyell.wav");
    EXPECT_EQ(game::systemSound.Snap->path(), "/res/SFX/snap.mp3");
    EXPECT_EQ(game::systemSound.Fire->path(), game::soundTable.Fire.File->path());
    EXPECT_NE(game::systemSound.Fire, game::soundTable.Fire.File);

    std::set<std::string> names;
    game::ForEachSoundTableEntry([&](const game::SoundTableRow& row, const game::SoundRecord& r) {
        ASSERT_TRUE(r.File) << row.key;
        EXPECT_EQ(r.Name, row.name);
        names.insert(r.Name);
    });
    EXPECT_EQ(names.size(), 26u);  // unique names
    game::ForEachSystemSound([](const game::SystemSoundRow& row, const engine::SoundPtr& s) {
        ASSERT_TRUE(s) << row.key;
        EXPECT_TRUE(endsWith(s->path(), row.file));
    });
}

// The lookup goes by the exact Name, upper and lower case included: "Block1" is found and "block1"
// is not. A miss gives a null sound and writes nothing to the log.
TEST_F(SoundTables, LookupByName) {
    struct Case {
        const char* name;
        const char* file;  // nullptr: nothing
    };
    const Case cases[] = {
        {"Block1", "SFX/battle_block2.wav"}, {"Psword", "SFX/weapon_poison.wav"}, {"Heal", "SFX/castrod.wav"},
        {"Hit1", "SFX/battle_hit1.wav"},     {"Flimsy", "SFX/weapon_flimsy.wav"}, {"Zap", "SFX/zap1.wav"},
        {"PoisonSword", nullptr},            {"block1", nullptr},                 {"", nullptr},
        {"Nothing", nullptr},
    };
    engine::Log::clear();
    for (const auto& c : cases) {
        auto s = game::SystemLoad.SFX(c.name);
        if (c.file) {
            ASSERT_TRUE(s) << c.name;
            EXPECT_TRUE(endsWith(s->path(), c.file)) << c.name;
        } else {
            EXPECT_FALSE(s) << c.name;
            // What the caller does with the answer: plays it, and nothing sounds.
            EXPECT_EQ(Audio::get().play(s), 0);
        }
    }
    EXPECT_TRUE(engine::Log::lines().empty());
    EXPECT_TRUE(rec->plays().empty());
}

TEST_F(SoundTables, EffectsStayOffTheMusicChannels) {
    auto& audio = Audio::get();
    auto music = audio.loadStream("/res/BGM/camp.mp3");
    rec->setLength("/res/BGM/camp.mp3", 40000);
    ASSERT_EQ(audio.play(music, {1, -1}), 1);
    // The music holds channel 1, and channels 2 to 4 are free but reserved. Seven effects in a row
    // must therefore all land on 5 or above.
    for (int i = 0; i < 6; ++i) EXPECT_GT(audio.play(game::systemSound.Beep), 4);
    EXPECT_GT(audio.play(game::SystemLoad.SFX("Hit1")), 4);
    ASSERT_TRUE(rec->current(1));
    EXPECT_EQ(rec->current(1)->path, "/res/BGM/camp.mp3");
    // The stream was started with -1 loops, so it has no end time although its length is set to
    // 40000 ms.
    EXPECT_FALSE(rec->current(1)->endMs);
}

TEST_F(SoundTables, GameVolumeSetsMasterReservedAndMaximum) {
    auto& audio = Audio::get();
    // Full volume comes after 0 on purpose of order: a maximum left at 0 would hold the channels
    // silent when the volume goes up again.
    for (float v : {0.5f, 0.0f, 1.0f}) {
        game::ApplyGameVolume(v);
        EXPECT_FLOAT_EQ(audio.masterVolume(), v);
        for (int c = 1; c <= 4; ++c) EXPECT_FLOAT_EQ(audio.volume(c), v) << c;
        for (int c : {1, 5, audio.channelCount()}) EXPECT_FLOAT_EQ(audio.maxVolume(c), v) << c;
    }
    game::ApplyGameVolume(0);
    for (int c : {1, 4, 5, 20}) EXPECT_FLOAT_EQ(audio.effectiveVolume(c), 0) << c;
}

}  // namespace
