// Divine Judgement pressed on its HUD button: the thrown sword stops at the first
// awake monster it meets, takes the hero there and is gone without a hit of its
// own; half a second later the burst around the hero strikes with the skill's
// multiplier and pushes hard.
#include <cmath>

#include "engine/physics/Body.h"
#include "game/combat/SkillCaster.h"
#include "tests/game/scene/combat/StrikeSceneFixture.h"

namespace {

using namespace strike_test;

// Long Sword: Dmg 8, x 1.5 by the hero's Str 50, less the Cold Slime's Def 20 =
// 9.6, rounded to 10; times the skill's Dmg 5.
constexpr double kBurst = 50;

class JudgementInScene : public StrikeScene {
protected:
    GameScene& armed() { return floorWith("Long Sword", "None", "Divine Judgement"); }
    static bool swordFlying(GameScene& s) {
        for (const auto& b : s.skills().liveBoxes())
            if (b->OnHit == BoxOnHit::Judgement) return true;
        return false;
    }
    static bool heroOn(GameScene& s, const MonsterState& m) {
        return std::abs(hero(s).x() - m.sprite->x()) < 0.5f && std::abs(hero(s).y() - m.sprite->y()) < 0.5f;
    }
};

TEST_F(JudgementInScene, TheSwordTakesTheHeroToTheMonsterAndTheBurstHurtsItOnceHalfASecondLater) {
    GameScene& s = armed();
    MonsterPtr m = awakeAt(s, "Cold Slime", 0, 120);
    const float mx = m->sprite->x();
    HpWatch hp(*m);
    tap(kSkill1);
    stepFrames(1);
    ASSERT_TRUE(swordFlying(s));
    int flight = 0;
    while (!heroOn(s, *m) && flight < 120) {
        stepFrames(1);
        hp.look();
        ++flight;
    }
    ASSERT_TRUE(heroOn(s, *m)) << "the hero is put onto the monster";
    EXPECT_FALSE(s.hero().Object->body()->isActive());
    EXPECT_FALSE(swordFlying(s)) << "the sword is spent on it";
    EXPECT_TRUE(hp.losses().empty()) << "the sword itself deals nothing";
    EXPECT_FLOAT_EQ(m->sprite->x(), mx) << "nor pushes";
    const float y0 = m->sprite->y();
    EXPECT_EQ(plays(systemSound.Judgement), 0);

    run(28, hp);
    EXPECT_TRUE(hp.losses().empty());
    run(4, hp);
    ASSERT_EQ(hp.losses(), (std::vector<double>{kBurst})) << "500 ms later the burst";
    EXPECT_EQ(plays(systemSound.Judgement), 1);
    EXPECT_FALSE(s.hero().Object->body()->isActive());
    run(14, hp);
    EXPECT_TRUE(s.hero().Object->body()->isActive()) << "200 ms after the burst";
    EXPECT_GT(m->sprite->y(), y0 + 40) << "pushed hard along the hero's facing";
    run(60, hp);
    EXPECT_EQ(hp.losses(), (std::vector<double>{kBurst})) << "once";
    EXPECT_EQ(plays(systemSound.Judgement), 1);
}

// Two monsters side by side meet the sword in the same step: the first reaction
// takes the sword, and the second finds it gone. One teleport, one burst, which
// strikes both once.
TEST_F(JudgementInScene, TwoMonstersMetAtOnceMakeOneJudgement) {
    GameScene& s = armed();
    MonsterPtr left = awakeAt(s, "Cold Slime", -11, 120), right = awakeAt(s, "Cold Slime", 11, 120);
    HpWatch l(*left), r(*right);
    tap(kSkill1);
    run(150, l, r);
    EXPECT_EQ(plays(systemSound.Judgement), 1);
    EXPECT_EQ(plays(systemSound.Judge), 1);
    EXPECT_EQ(l.losses(), (std::vector<double>{kBurst}));
    EXPECT_EQ(r.losses(), (std::vector<double>{kBurst}));
    EXPECT_TRUE(s.hero().Object->body()->isActive());
}

}  // namespace
