// How the boss floors read on screen while the fight runs: what blows across the
// screen stays under the HUD the player taps.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/levels/BossKrystal.h"
#include "tests/game/levels/BossFightFixture.h"

namespace {

using namespace game;

class KrystalLooks : public levels_test::BossFightFixture<BossKrystal> {
protected:
    KrystalLooks() : BossFightFixture(TowerId::Reticent, "map_tower2_boss") {}
};

TEST_F(KrystalLooks, TheSnowBlowsUnderTheHud) {
    toTheFight();
    stepFrames(30);
    BossKrystal& f = floor();
    ASSERT_FALSE(f.snow().empty());
    const auto& ui = board();
    const auto& hud = current().hud();
    int topFlake = -1;
    for (const auto& flake : f.snow()) topFlake = std::max(topFlake, ui.indexOf(flake.view.get()));
    for (const engine::DisplayObjectPtr& widget : {hud.AttackButton, hud.BlockButton, hud.Status}) {
        ASSERT_TRUE(widget);
        ASSERT_EQ(widget->parent().get(), &ui);
        EXPECT_LT(topFlake, ui.indexOf(widget.get())) << widget->name();
    }
}

}  // namespace
