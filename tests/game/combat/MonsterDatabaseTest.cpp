// The monster database's faults mended at start-up: body outlines checked when it
// loads, sprite sets and death sounds bound once to what was loaded.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/physics/ConvexPolygon.h"
#include "game/anim/LoadAnim.h"
#include "game/core/GameState.h"
#include "game/core/sound/SoundTables.h"
#include "game/anim/MonsterBinding.h"
#include "tests/support/game/GameFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace game;

using dctest::contentDir;

// The doubled area comes back signed by winding, so its absolute value is halved and a part wound
// either way adds to a total.
double area(const std::vector<engine::Point>& p) { return std::fabs(engine::polygonSignedArea2(p)) * 0.5; }

class MonsterShapeCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is shared by the whole process. Echo is off because several cases provoke
        // messages on purpose, and TearDown turns it back on for the tests that follow.
        engine::Log::setEchoToStderr(false);
        engine::Log::clear();
        // The process id keeps test processes running side by side out of one another's directory.
        dir_ = fs::temp_directory_path() / ("dc-shapes-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        engine::Log::setEchoToStderr(true);
    }
    // Loads a database of one monster with this Shape (and Radius 9).
    MonsterRecord loadShape(const std::string& shapeJson) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before load reads it. The shape text goes in unquoted, which lets a case pass
        // something other than a list.
        std::ofstream(dir_ / "monsters.json")
            << R"([{"Name": "Blob", "Radius": 9, "Shape": )" << shapeJson << "}]";
        db_.load(dir_.string());
        EXPECT_EQ(db_.MonsterDB.size(), 1u);
        // EXPECT_EQ does not stop the test, so an empty database yields a default record here
        // instead of an index past the end.
        return db_.MonsterDB.empty() ? MonsterRecord{} : db_.MonsterDB[0];
    }
    static int shapeLogLines() {
        // A line counts when it holds both words: 0 means the outline was taken untouched, 1 that
        // it was changed and reported once.
        int n = 0;
        for (const auto& l : engine::Log::lines())
            if (l.find("Shape") != std::string::npos && l.find("Blob") != std::string::npos) ++n;
        return n;
    }

    fs::path dir_;
    CompendiumDB db_;
};

TEST_F(MonsterShapeCheck, AConvexOutlineIsTakenAsItIs) {
    const MonsterRecord m = loadShape("[7, -1, 7, 15, -7, 15, -7, -1]");
    // An ASSERT, because the next line indexes the first part.
    ASSERT_EQ(m.Body.parts.size(), 1u);
    EXPECT_EQ(m.Body.parts[0].size(), 4u);
    EXPECT_EQ(m.Shape.size(), 8u);  // the record keeps its own numbers
    EXPECT_EQ(shapeLogLines(), 0);
}

TEST_F(MonsterShapeCheck, ConcaveOrLargeOutlinesAreSplitIntoConvexParts) {
    struct Case {
        const char* name;
        const char* shape;
        // Area of the whole outline. The L is a 20 by 20 square less a 10 by 10 corner, so 300;
        // the ten corners lie on a circle of radius 10, so 5 * 100 * sin 36°, about 293.89. That
        // second outline is convex and must be split all the same.
        double area;
    } cases[] = {
        {"an L", "[0,0, 20,0, 20,10, 10,10, 10,20, 0,20]", 300},
        {"ten corners", "[10,0, 8.09,5.88, 3.09,9.51, -3.09,9.51, -8.09,5.88, -10,0, -8.09,-5.88, -3.09,-9.51, "
                        "3.09,-9.51, 8.09,-5.88]", 293.89},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the count below would include the previous case's line.
        engine::Log::clear();
        const MonsterRecord m = loadShape(c.shape);
        ASSERT_GE(m.Body.parts.size(), 2u);
        double total = 0;
        for (const auto& p : m.Body.parts) {
            EXPECT_TRUE(engine::isValidConvexPolygon(p));
            total += area(p);
        }
        // A missing part or two overlapping ones would shift the sum away from the outline's own
        // area.
        EXPECT_NEAR(total, c.area, 0.5);
        // One line for the monster, however many parts it was split into.
        EXPECT_EQ(shapeLogLines(), 1);
        EXPECT_TRUE(engine::Log::contains("split into"));
    }
}

TEST_F(MonsterShapeCheck, UnusableOutlinesBecomeTheirCircle) {
    struct Case {
        const char* name;
        const char* shape;
        // The distance of the farthest corner from the origin: (3, 4) gives 5, (10, 0) gives 10.
        // With an odd count the last number has no partner, leaving (3, 4) and (6, 0), hence 6.
        // Where no corner lies off the origin, the record's Radius of 9 stands in.
        double radius;
    } cases[] = {
        {"odd count", "[3, 4, 6, 0, 0]", 6},
        {"two points", "[3, 4, -3, -4]", 5},
        {"a line", "[0,0, 5,0, 10,0, 3,0]", 10},
        {"crosses itself", "[-10,-10, 10,10, 10,-10, -10,10]", std::hypot(10, 10)},
        {"no size: the record's radius", "[0,0, 0,0, 0,0]", 9},
        {"empty", "[]", 9},
        {"not a list", "\"square\"", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::clear();
        const MonsterRecord m = loadShape(c.shape);
        EXPECT_TRUE(m.Body.isCircle());
        EXPECT_NEAR(m.Body.circleRadius, c.radius, 1e-4);
        EXPECT_TRUE(engine::Log::contains("replaced by a circle"));
    }
}

TEST_F(MonsterShapeCheck, EveryShippedOutlineIsUsedAsItIs) {
    ASSERT_TRUE(db_.load(contentDir()));
    // An empty database would let the loop below pass without checking anything.
    ASSERT_FALSE(db_.MonsterDB.empty());
    for (const auto& m : db_.MonsterDB) {
        ASSERT_EQ(m.Body.parts.size(), 1u) << m.Name;
        EXPECT_TRUE(engine::isValidConvexPolygon(m.Body.parts[0])) << m.Name;
    }
    EXPECT_FALSE(engine::Log::contains("Shape"));
}

// Binding needs the built sheets and the loaded sounds.
class MonsterBindingTest : public dctest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Log::setEchoToStderr(false);
        ResetGameState();
        LoadAnim.reset();
        LoadAnim.Open();
        LoadSoundTables(eng().files().resourceDir());
        ASSERT_TRUE(Compendium.load(contentDir()));
        // Cleared last, so messages from loading do not count in tests that expect an empty log or
        // an exact number of lines.
        engine::Log::clear();
    }
    // Undoes SetUp in reverse: the globals are emptied while the engine still stands, and the base
    // fixture goes last.
    void TearDown() override {
        ResetGameState();
        LoadAnim.reset();
        engine::Log::setEchoToStderr(true);
        EngineFixture::TearDown();
    }
};

TEST_F(MonsterBindingTest, EveryRecordCarriesItsSetAndSoundAndSoDoesEveryCopy) {
    BindMonsterSprites();
    EXPECT_TRUE(engine::Log::lines().empty());
    for (const auto& m : Compendium.MonsterDB) {
        EXPECT_EQ(m.Sprites, LoadAnim.find(m.SpriteSet)) << m.Name;
        // Needed beside the comparison above, which two null pointers would also satisfy.
        EXPECT_NE(m.Sprites, nullptr) << m.Name;
        EXPECT_EQ(MonsterSpriteSet(m), m.Sprites);
    }
    const MonsterRecord* bat = Compendium.findMonster("Bat");
    ASSERT_TRUE(bat);
    // Guards the next comparison in the same way: an unloaded sound would equal an unbound one.
    ASSERT_NE(systemSound.BatDie, nullptr);
    EXPECT_EQ(bat->DeathSound, systemSound.BatDie);
    // Copied after the binding, so the copy must carry the bound pointers without being bound
    // itself.
    const MonsterRecord copy = *bat;
    EXPECT_EQ(copy.DeathSound, systemSound.BatDie);
    EXPECT_EQ(copy.Sprites, bat->Sprites);
}

TEST_F(MonsterBindingTest, ANameThatMatchesNothingIsLoggedAndLeftEmpty) {
    // Two separate records get one bad name each, so the two messages can be told apart and
    // counted. The indices need a database of at least six monsters.
    Compendium.MonsterDB[4].SpriteSet = "monster_nowhere";
    Compendium.MonsterDB[5].deathSFX = "BatDye";
    BindMonsterSprites();
    EXPECT_EQ(Compendium.MonsterDB[4].Sprites, nullptr);
    EXPECT_EQ(Compendium.MonsterDB[5].DeathSound, nullptr);
    EXPECT_TRUE(engine::Log::contains(": no sprite set monster_nowhere"));
    EXPECT_TRUE(engine::Log::contains(": no sound BatDye"));
    EXPECT_EQ(engine::Log::lines().size(), 2u);
}

}  // namespace
