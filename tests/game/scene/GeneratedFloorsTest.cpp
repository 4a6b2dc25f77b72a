// Every map the build makes, entered as the game enters it: each builds, with its
// start, its tiles and its markers, and the floors with a way on get their stairs.
#include <filesystem>

#include "game/startup/MapStart.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace {

using namespace game;
using dctest::SceneEntryFixture;

class GeneratedFloors : public SceneEntryFixture {
protected:
    void SetUp() override {
        SceneEntryFixture::SetUp();
        namespace fs = std::filesystem;
        for (const auto& e : fs::directory_iterator(DC_DEFAULT_RESOURCE_DIR)) {
            const std::string name = e.path().filename().string();
            if (!isMapName(name, true)) continue;
            fs::create_symlink(e.path(), resDir() / name);
            maps.push_back(name.substr(0, name.size() - 5));
        }
        std::sort(maps.begin(), maps.end());
    }
    std::vector<std::string> maps;
};

TEST_F(GeneratedFloors, EveryMapOfEveryFamilyBuildsAFloorWithItsStartAndItsStairsWhereDue) {
    ASSERT_GE(maps.size(), 130u);
    for (const std::string& name : maps) {
        SCOPED_TRACE(name);
        engine::Log::clear();
        PlayerData = FirstRunPlayerData();
        SetWorldForMap(name, std::nullopt);
        const bool stairsDue = name.rfind("map_a", 0) == 0 || name.rfind("map_d1_", 0) == 0 ||
                               name.rfind("map_q_", 0) == 0 || name.rfind("map_item_", 0) == 0;
        GameScene& s = enter();
        EXPECT_EQ(s.builtMapName(), name + ".json") << "no fall-back to the camp";
        EXPECT_GT(s.layers().WorldTiles->numChildren(), 0);
        EXPECT_TRUE(s.state().PstartX);
        int walls = 0;
        for (const auto& p : s.pieces().all()) walls += p->Type == "Wall";
        EXPECT_GT(walls, 0);
        // Stairs that land beside the hero would take him on: this is about the floor.
        if (s.hero().Object && s.hero().Object->sprite) s.physics().removeBody(*s.hero().Object->sprite);
        stepFrames(30);
        // Stairs placed under the hero in the entry's first frames take him on.
        if (WorldState.WorldMapName == name + ".json") EXPECT_EQ(current().state().StairsPlaced, stairsDue);
        else EXPECT_TRUE(stairsDue);
        EXPECT_EQ(logCount("does not load"), 0) << "every door and stairs leads to a map";
        EXPECT_EQ(logCount("no body"), 0);
        eng().scenes().shutdown();
    }
}

}  // namespace
