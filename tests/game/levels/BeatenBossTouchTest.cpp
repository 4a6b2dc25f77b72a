// A beaten boss stays on its floor through its death scene, its body pushed about
// by the scattered loot; the hero walking into it then takes nothing. Each tower's
// last form is beaten by the hero's own swing and then stood on, frame after frame.
#include <gtest/gtest.h>

#include "game/levels/BossDovuz.h"
#include "game/levels/BossFloor.h"
#include "tests/game/levels/BossFightFixture.h"

namespace {

using namespace game;

struct BeatenCase {
    const char* name;
    const char* map;
    TowerId tower;
};

class BeatenBossTouch : public levels_test::BossFightFixture<BossFloor>,
                        public ::testing::WithParamInterface<BeatenCase> {
protected:
    BeatenBossTouch() : BossFightFixture(GetParam().tower, GetParam().map) {}
    void SetUp() override {
        BossFightFixture::SetUp();
        PlayerData.Dungeons[static_cast<std::size_t>(GetParam().tower)].CanEnter = true;
    }
};

TEST_P(BeatenBossTouch, ItsBodyHurtsTheHeroNoMoreOnceItsHitPointsAreGone) {
    armedToTheFight(1e6);
    if (auto* dovuz = dynamic_cast<BossDovuz*>(&floor())) {
        ASSERT_TRUE(fightUntil([&] { return dovuz->secondForm(); }, 60 * 60)) << "the first form never fell";
    }
    const BossPtr boss = floor().Boss;
    ASSERT_TRUE(fightUntil([&] { return boss->Data.Hp <= 0; }, 60 * 60)) << "the last form never fell";

    const double hp = PlayerData.Hp;
    int together = 0;
    for (int f = 0; f < 120 && boss->sprite && !boss->sprite->removed(); ++f) {
        tapAwayLines();
        auto body = engine::Body::of(*boss->sprite);
        if (body && body->isActive()) {
            hero().setPosition(boss->sprite->x(), boss->sprite->y());
            ++together;
        }
        stepFrames(1);
    }
    EXPECT_GT(together, 0) << "the beaten boss kept no body to walk into";
    EXPECT_DOUBLE_EQ(PlayerData.Hp, hp) << "the beaten boss still hurt the hero";
}

INSTANTIATE_TEST_SUITE_P(Towers, BeatenBossTouch,
                         ::testing::Values(BeatenCase{"Dovuz", "map_floor1_5", TowerId::Genesis},
                                           BeatenCase{"Krystal", "map_tower2_boss", TowerId::Reticent},
                                           BeatenCase{"Zuro", "map_tower3_boss", TowerId::Nightfall}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
