// The shield on real monsters, through the Block button: a held block nudges a
// monster that walks into it; a second press within 300 ms is the Shield Slam,
// which throws the monster back three times as hard and stuns it for 2000 ms.
// Neither hurts it.
#include <cmath>

#include "engine/physics/Body.h"
#include "game/combat/Empowerment.h"
#include "game/combat/HeroActions.h"
#include "tests/game/scene/combat/StrikeSceneFixture.h"

namespace {

using namespace strike_test;

class ShieldInScene : public StrikeScene {
protected:
    GameScene& shielded() { return floorWith("None", "Slime Shield"); }
    // Frames until the monster's chase force is taken away (the stun), at most `limit`.
    int untilStunned(const MonsterState& m, HpWatch& hp, int limit) {
        int f = 0;
        while (m.Data.Speed != 0 && f < limit) {
            stepFrames(1);
            hp.look();
            ++f;
        }
        return f;
    }
    const engine::SoundPtr blockSound() const { return SystemLoad.SFX("Block6"); }
};

// The slam on three kinds of monster: an ordinary one, a boss (pushed and stunned
// too) and an item world's defence beast, whose defence the slam breaks.
TEST_F(ShieldInScene, TheSlamThrowsTheMonsterBackAndStunsItOnceWithoutHurtingIt) {
    enum class Kind { Plain, Boss, DefenceBeast };
    for (const Kind kind : {Kind::Plain, Kind::Boss, Kind::DefenceBeast}) {
        SCOPED_TRACE(static_cast<int>(kind));
        GameScene& s = shielded();
        MonsterPtr m = awakeAt(s, "Cold Slime", 0, 32);
        if (kind == Kind::Boss) m->isBoss = true;
        if (kind == Kind::DefenceBeast) EmpowerMonster(*m, Empowerment::Def);
        m->Data.Speed = 3;
        putBack(s, m, 0, 32);
        const double speed = m->Data.Speed;
        const int blocks = plays(blockSound()), splodes = plays(systemSound.Splode2);
        HpWatch hp(*m);
        tap(kBlock);
        stepFrames(2);
        tap(kBlock);
        stepFrames(1);
        ASSERT_TRUE(s.hero().state.SlamActive);
        const float y0 = m->sprite->y();
        const int f = untilStunned(*m, hp, 20);
        ASSERT_EQ(m->Data.Speed, 0) << "stunned by the slam's box";
        EXPECT_GE(f, 5) << "the box comes at the top of the hero's 100 ms rise";
        run(2, hp);
        EXPECT_GT(m->sprite->y(), y0 + 10) << "thrown back along the hero's facing";
        EXPECT_NEAR(m->sprite->x(), heroAt(s).x, 0.5);
        run(10, hp);
        EXPECT_EQ(plays(blockSound()), blocks + 1) << "the shield's sound, 100 ms later, once";
        EXPECT_EQ(plays(systemSound.Splode2), splodes + (kind == Kind::DefenceBeast ? 1 : 0));
        if (kind == Kind::DefenceBeast) {
            EXPECT_EQ(m->Data.Def, 0);
        }
        // Stunned for 2000 ms from the slam's contact, then its force comes back.
        run(100, hp);
        EXPECT_EQ(m->Data.Speed, 0);
        run(20, hp);
        EXPECT_EQ(m->Data.Speed, speed);
        EXPECT_TRUE(hp.losses().empty()) << "the slam hurts nothing";
    }
}

// A plain block: the box stays while the button is held, and a monster walking
// into it is nudged back each time it comes in, so it never reaches the hero. No
// stun, no hurt.
TEST_F(ShieldInScene, AHeldBlockKeepsAWalkingMonsterOffTheHero) {
    GameScene& s = shielded();
    MonsterPtr m = awakeAt(s, "Cold Slime", 0, 45);
    m->Data.Speed = 3;
    const double heroHp = PlayerData.Hp;
    const int blocks = plays(blockSound());
    HpWatch hp(*m);
    touch(engine::TouchPhase::Began, kBlock.x, kBlock.y, 4);
    stepFrames(1);
    ASSERT_TRUE(s.heroActions().BlockPhysics());
    float closest = m->sprite->y();
    for (int f = 0; f < 90; ++f) {
        stepFrames(1);
        hp.look();
        closest = std::min(closest, m->sprite->y());
    }
    EXPECT_GT(plays(blockSound()), blocks) << "it met the block";
    EXPECT_GT(closest - heroAt(s).y, 23) << "and never touched the hero";
    EXPECT_EQ(PlayerData.Hp, heroHp);
    EXPECT_TRUE(s.heroActions().BlockPhysics()) << "so the block held";
    EXPECT_EQ(m->Data.Speed, 3);
    EXPECT_TRUE(hp.losses().empty());
    touch(engine::TouchPhase::Ended, kBlock.x, kBlock.y, 4);
}

}  // namespace
