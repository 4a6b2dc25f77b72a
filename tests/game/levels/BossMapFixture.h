#pragma once
// A tower's boss floor entered on its real map (the build's own, and the camp's
// for the way home), with its script reached as its own type:
//
//   class KrystalTest : public BossMapFixture<BossKrystal> {
//   protected:
//       KrystalTest() : BossMapFixture(TowerId::Reticent, "map_tower2_boss") {}
//   };
//   TEST_F(KrystalTest, Something) { toTheFight(); floor().runAttack(1); }
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Body.h"
#include "game/combat/HitObjects.h"
#include "game/levels/BossFloor.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace levels_test {

template <class Floor>
class BossMapFixture : public dctest::SceneEntryFixture {
protected:
    BossMapFixture(game::TowerId tower, std::string map) : tower_(tower), map_(std::move(map)) {}
    void SetUp() override {
        SceneEntryFixture::SetUp();
        namespace fs = std::filesystem;
        const fs::path built = DC_DEFAULT_RESOURCE_DIR;
        for (const std::string& map : {map_ + ".json", std::string("map_camp.json")})
            fs::copy_file(built / map, resDir() / map, fs::copy_options::overwrite_existing);
    }
    // Counted as the step onto the tower's last floor.
    void enterBossFloor() { enterTower(tower_, game::towerInfo(tower_).lastFloor - 1, map_); }
    // The intro, its lines read as they come, to the first frame of the fight.
    // The hero lasts the whole test: the boss's hits land now.
    void toTheFight() {
        enterBossFloor();
        game::PlayerData.MaxHp = game::PlayerData.Hp = 1e6;
        ASSERT_TRUE(runUntil([&] {
            tapAwayLines();
            return floor().fighting();
        }, 3000));
    }
    Floor& floor() {
        auto* f = dynamic_cast<Floor*>(current().state().Level.get());
        EXPECT_NE(f, nullptr);
        return *f;
    }
    game::GameBoard& board() { return *current().layers().uiGroup; }
    engine::Sprite& hero() { return *current().hero().Object->sprite; }

    // Every boss shot seen so far in the effects layer, where the game keeps them,
    // in the order they came; each must be a sensor.
    std::vector<std::shared_ptr<game::EnemyShot>> seen;
    void noteShots() {
        const engine::GroupPtr& layer = board().WorldSkill;
        for (int i = 0; i < layer->numChildren(); ++i)
            if (engine::BodyPtr b = engine::Body::of(*layer->child(i)))
                if (auto s = b->owner<game::EnemyShot>(); s && std::find(seen.begin(), seen.end(), s) == seen.end()) {
                    EXPECT_TRUE(b->isSensor());
                    seen.push_back(s);
                }
    }

private:
    game::TowerId tower_;
    std::string map_;
};

}  // namespace levels_test
