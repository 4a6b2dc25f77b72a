// A monster walking into the hero on a floor: he is hurt, the board asks for his
// blink (the scene's loop answers it), the screen shakes (harder for a big hit),
// and both are pushed apart, unless his armor holds him: the bare body and "Iron"
// armor do not budge, the monster is pushed all the same.
#include <cmath>
#include <ostream>

#include "engine/physics/Body.h"
#include "tests/game/combat/MonsterOnFloor.h"

namespace {

using namespace game;

constexpr double kHeroHp = 100000;

struct Touch {
    const char* armor;
    double maxHp;
    bool heroPushed;
};
std::ostream& operator<<(std::ostream& os, const Touch& t) { return os << t.armor << " " << t.maxHp; }

const Touch kTouches[] = {
    {"Burlap Sack", kHeroHp, true},  // Physical
    {"Burlap Sack", 30, true},       // the same touch is a big hit
    {"Bday", kHeroHp, false},
    {"Titan Plate", kHeroHp, false},  // Iron
};

class MonsterTouch : public dctest::MonsterOnFloor, public ::testing::WithParamInterface<Touch> {};

TEST_P(MonsterTouch, HurtsFlashesShakesAndPushesBothApartUnlessTheArmorHoldsTheHero) {
    const Touch& c = GetParam();
    const std::string armor = c.armor;
    PlayerData.Armor = armor == "Bday" ? PlayerDataRecord::emptyArmor() : Compendium.copyItem(armor);
    ASSERT_TRUE(PlayerData.Armor) << armor;
    PlayerData.MaxHp = PlayerData.Hp = c.maxHp;
    MonsterPtr m = awakeAt("Cold Slime", 0, 30, false);
    m->Data.Hp = 100000;  // many touches, no death
    Point was = heroAt();
    float monsterY = m->sprite->y();
    for (int f = 0; f < 120 && PlayerData.Hp == c.maxHp; ++f) {
        was = heroAt();
        monsterY = m->sprite->y();
        stepFrames(1);
    }
    ASSERT_LT(PlayerData.Hp, c.maxHp) << "it reached him and hurt him";
    const double taken = c.maxHp - PlayerData.Hp;
    const bool big = taken > c.maxHp / 10;
    EXPECT_EQ(big, c.maxHp < kHeroHp);
    EXPECT_TRUE(floor().layers().uiGroup->DmgFlash) << "he is to blink";
    EXPECT_TRUE(floor().layers().uiGroup->QuakeOn);
    EXPECT_EQ(floor().state().QuakeStrength, big ? 10 : 5);
    EXPECT_GE(host.hpShown, 1) << "the scene's label is told";
    stepFrames(2);
    EXPECT_GT(m->sprite->y(), monsterY + 5) << "the monster is pushed away";
    if (c.heroPushed) {
        EXPECT_LT(heroAt().y, was.y - 5) << "and the hero the other way";
    } else {
        EXPECT_NEAR(heroAt().y, was.y, 2) << "the armor holds him";
    }
}

INSTANTIATE_TEST_SUITE_P(Armors, MonsterTouch, ::testing::ValuesIn(kTouches));

}  // namespace
