// The start's volume step on whatever "Game Volume" holds.
#include "engine/audio/Audio.h"
#include "game/startup/StartUp.h"
#include "tests/support/game/GameFixture.h"

namespace {

using namespace game;

// The recorder goes in after the base set-up and comes out before the base tear-down, so the swap
// stays within the base fixture's lifetime and later tests get the silent output back.
class VolumeSetting : public dctest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Audio::get().useRecorder();
    }
    void TearDown() override {
        engine::Audio::get().useSilent();
        GameFixture::TearDown();
    }
};

TEST_F(VolumeSetting, AValueThatIsNoNumberReadsAsTheFirstRunFiftyAndOneOutOfRangeIsClamped) {
    struct Case {
        const char* stored;
        float volume;
        const char* logged;  // nothing: a plain value
    };
    // Stored values are percentages: "50" gives 0.5. "150" is clamped to 100, so 1.0, and "1e300"
    // likewise, being finite. "-inf" is not clamped to 0 but falls back to 50.
    const std::vector<Case> cases = {
        {"50", 0.5f, nullptr},     {"0", 0.0f, nullptr},          {"100", 1.0f, nullptr},
        {"nan", 0.5f, "not a number; took 50"},  {"-inf", 0.5f, "not a number; took 50"},
        {"loud", 0.5f, "not a number; took 50"}, {"150", 1.0f, "outside 0 to 100"},
        {"-5", 0.0f, "outside 0 to 100"},        {"1e300", 1.0f, "outside 0 to 100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Log and settings are emptied for each case, or a message from an earlier one would upset
        // the count of exactly one and the check for no lines.
        engine::Log::clear();
        propertyBag.clear();
        propertyBag.readLines(std::string("Game Volume=") + c.stored + "\n");
        ApplyVolumeSetting();
        EXPECT_FLOAT_EQ(engine::Audio::get().masterVolume(), c.volume);
        EXPECT_FLOAT_EQ(engine::Audio::get().volume(1), c.volume);
        if (c.logged) {
            EXPECT_EQ(logCount(c.logged), 1);
        } else {
            EXPECT_TRUE(engine::Log::lines().empty()) << ::testing::PrintToString(engine::Log::lines());
        }
    }
}

}  // namespace
