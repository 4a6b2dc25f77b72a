// A monster walking into the hero in play: he is hurt and blinks, the screen
// shakes (harder for a big hit), and both are pushed apart, unless his armor holds
// him: the bare body and "Iron" armor do not budge, the monster is pushed all the same.
#include <cmath>

#include "engine/physics/Body.h"
#include "tests/game/scene/combat/StrikeSceneFixture.h"

namespace {

using namespace strike_test;

class MonsterTouchInScene : public StrikeScene {};

TEST_F(MonsterTouchInScene, ATouchHurtsShakesAndPushesBothApartUnlessTheArmorHoldsTheHero) {
    struct Case {
        const char* armor;
        double maxHp;
        bool heroPushed;
    };
    const Case cases[] = {
        {"Burlap Sack", kHeroHp, true},  // Physical
        {"Burlap Sack", 30, true},       // the same touch is a big hit
        {"Bday", kHeroHp, false},
        {"Titan Plate", kHeroHp, false},  // Iron
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.armor) + " " + std::to_string(c.maxHp));
        GameScene& s = floorWith("None", "None", "", c.armor);
        PlayerData.MaxHp = PlayerData.Hp = c.maxHp;
        MonsterPtr m = awakeAt(s, "Cold Slime", 0, 30, false);
        Point was = heroAt(s);
        float monsterY = m->sprite->y();
        int f = 0;
        for (; f < 120 && PlayerData.Hp == c.maxHp; ++f) {
            was = heroAt(s);
            monsterY = m->sprite->y();
            stepFrames(1);
        }
        ASSERT_LT(PlayerData.Hp, c.maxHp) << "it reached him and hurt him";
        const double taken = c.maxHp - PlayerData.Hp;
        const bool big = taken > c.maxHp / 10;
        EXPECT_EQ(big, c.maxHp < kHeroHp);
        EXPECT_LT(hero(s).alpha(), 0.5f) << "he blinks";
        EXPECT_TRUE(s.layers().uiGroup->QuakeOn);
        EXPECT_EQ(s.state().QuakeStrength, big ? 10 : 5);
        stepFrames(2);
        EXPECT_GT(m->sprite->y(), monsterY + 5) << "the monster is pushed away";
        if (c.heroPushed) {
            EXPECT_LT(heroAt(s).y, was.y - 5) << "and the hero the other way";
        } else {
            EXPECT_NEAR(heroAt(s).y, was.y, 2) << "the armor holds him";
        }
    }
}

}  // namespace
