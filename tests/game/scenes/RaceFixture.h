#pragma once
// The race scene entered on a course: the side scenes' set-up (SideSceneFixture.h)
// and the five generated race maps beside the test's own.
//
//   class MyTest : public scenes_test::RaceFixture {};
//   TEST_F(MyTest, Something) {
//       game::RaceScene& race = enterRace("map_run_1");
//       runUntil([&] { return race.state().RunStarted; });
//   }
#include <filesystem>
#include <functional>
#include <string>

#include "game/map/MapPainting.h"
#include "game/scenes/RaceScene.h"
#include "tests/game/scenes/SideSceneFixture.h"

namespace scenes_test {

class RaceFixture : public SideSceneFixture {
protected:
    void SetUp() override {
        SideSceneFixture::SetUp();
        namespace fs = std::filesystem;
        for (int k = 1; k <= 5; ++k) {
            const std::string name = "map_run_" + std::to_string(k) + ".json";
            fs::copy_file(fs::path(DC_DEFAULT_RESOURCE_DIR) / name, resDir() / name);
        }
    }

    // The world set to the course, the scene entered and built (its first frame run).
    game::RaceScene& enterRace(const std::string& name) {
        game::WorldState.setCampKinds();
        setMap(name);
        eng().scenes().gotoScene("run");
        stepFrames(1);
        return race();
    }
    game::RaceScene& race() {
        auto* s = dynamic_cast<game::RaceScene*>(eng().scenes().current());
        EXPECT_TRUE(s) << "the race scene is not current";
        return *s;
    }
    // A flat course: `blocks` solid blocks 31 px apart from x 0 at y 300, their floor
    // tiles on them, and the start tile above the third (or at `startX`).
    static game::MapFile flatCourse(const std::string& name, int blocks, double startX = 62) {
        game::MapFile m = game::newMap(name);
        for (int i = 0; i < blocks; ++i) {
            const double x = 31.0 * i;
            m.Layer1.push_back(game::paintedTile(17, x, kGroundY, game::MapLayer::Layer1, 1, "tile_" + std::to_string(i)));
            m.PhysicsLayer.push_back(
                game::paintedMarker(game::MarkerKind::Front, x, kGroundY, "marker_" + std::to_string(i)));
        }
        game::TileRecord start = game::paintedTile(17, startX, kGroundY - 31, game::MapLayer::Layer1, 1, "start");
        start.PlayerStart = true;
        m.Layer1.push_back(start);
        return m;
    }
    // Turns the marker at block i into another kind.
    static void setMarker(game::MapFile& m, int i, game::MarkerKind kind) {
        m.PhysicsLayer[static_cast<std::size_t>(i)].Tile = game::CodedText<game::MarkerKind>(kind);
    }

    static constexpr double kGroundY = 300;
    // Where the runner's centre rests on that ground: the block's top, then half the runner.
    static constexpr float kRestY = static_cast<float>(kGroundY) - 16 - 15;

};

}  // namespace scenes_test
