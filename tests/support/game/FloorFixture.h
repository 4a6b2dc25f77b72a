#pragma once
// A floor the rules play on with no game scene: the catalogue, the databases, the
// sound tables and the monsters' sprites loaded from the build's resources; the
// layers built as the scene builds them, a physics world without gravity, the
// hero's rig (a walking sprite with the hero's body in WorldFront at (kHeroX,
// kHeroY), the camera on him), the monster roster (its AI running), the loot, the
// hit boxes and the hero's actions attached, and the floor's steps run every
// frame. The host stands for the scene: it records what the rules ask of it.
//
//   class MyTest : public dctest::FloorFixture {};
//   TEST_F(MyTest, Something) {
//       game::Floor& f = floor();
//       game::MonsterPtr m = f.monsters().spawnDormant(*game::Compendium.findMonster("Slime"), 400, 200);
//       stepFrames(10);
//       EXPECT_TRUE(host.savedMarkers.empty());
//   }
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingBackend.h"
#include "engine/core/Scope.h"
#include "game/combat/HeroActions.h"
#include "game/combat/HitBoxes.h"
#include "game/combat/LootFloor.h"
#include "game/combat/MonsterRoster.h"
#include "game/floor/Floor.h"
#include "tests/support/game/GameFixture.h"

namespace dctest {

class FloorFixture : public GameFixture {
public:
    static constexpr float kHeroX = 300, kHeroY = 200;

    // The scene's side of the floor, as a test sees it.
    struct Host : game::FloorHost {
        engine::Engine* eng = nullptr;
        engine::Scope hostScope;
        std::vector<std::string> savedMarkers;
        int hpShown = 0;
        std::vector<int> events;

        engine::Engine& engine() const override { return *eng; }
        engine::Scope& scope() override { return hostScope; }
        void SaveMap(const std::string& markerName) override { savedMarkers.push_back(markerName); }
        void showHeroHp() override { ++hpShown; }
        void activateEvent(int code) override { events.push_back(code); }
    };

protected:
    void SetUp() override;
    void TearDown() override;
    // The floor's art comes from the build's resources.
    bool ownResources() const override { return false; }

    game::Floor& floor() { return *floor_; }
    // The hero's sprite.
    engine::Sprite& heroSprite() { return *floor_->hero().Object->sprite; }

    Host host;
    engine::RecordingBackend* recorder = nullptr;

private:
    std::unique_ptr<game::Floor> floor_;
    std::unique_ptr<game::MonsterRoster> monsters_;
    std::unique_ptr<game::LootFloor> loot_;
    std::unique_ptr<game::HitBoxes> hitBoxes_;
    std::unique_ptr<game::HeroActions> heroActions_;
    engine::Subscription steps_;
};

}  // namespace dctest
