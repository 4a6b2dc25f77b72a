// Holy Strike pressed on its HUD button beside two monsters: its one box hurts
// each of them by the hit times the skill's multiplier, once, and heals the hero
// once for the box, however many it strikes.
#include "tests/game/scene/combat/StrikeSceneFixture.h"

namespace {

using namespace strike_test;

class HolyStrikeInScene : public StrikeScene {};

TEST_F(HolyStrikeInScene, OneBoxHurtsEveryMonsterItMeetsOnceAndHealsTheHeroOnce) {
    GameScene& s = floorWith("Long Sword", "None", "Holy Strike");
    // 40 across and 20 along, 25 px below the hero.
    MonsterPtr left = awakeAt(s, "Cold Slime", -12, 25), right = awakeAt(s, "Cold Slime", 12, 25);
    PlayerData.MaxHp = 1000;
    PlayerData.Hp = 500;
    HpWatch l(*left), r(*right);
    tap(kSkill1);
    run(40, l, r);
    // Long Sword 8 x 1.5 (Str 50) x 0.8 (Def 20) = 9.6, rounded to 10; x 1.5.
    EXPECT_EQ(l.losses(), (std::vector<double>{15}));
    EXPECT_EQ(r.losses(), (std::vector<double>{15}));
    EXPECT_EQ(PlayerData.Hp, 550) << "a twentieth of 1000, once for the box";
}

}  // namespace
