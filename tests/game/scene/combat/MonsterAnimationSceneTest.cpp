// What a monster's sprite shows in play: both spawners make it playing "Ready"
// from frame 1 or 2; the chase turns it to the side it walks and lets the loop run;
// a spell plays its own sequence for its time and then "Ready"; a fallen monster
// stays on frame 2 through its fade.
#include <set>

#include "tests/game/scene/combat/StrikeSceneFixture.h"
#include "tests/support/game/SummoningBoss.h"

namespace {

using namespace strike_test;

class MonsterAnimationInScene : public StrikeScene {
protected:
    // Every monster the roster makes, looked at on the frame it appears.
    struct Births {
        std::set<int> frames;
        int made = 0, wrong = 0;
    };
    void watchBirths(GameScene& s, Births& b, const std::function<bool()>& more, int limit) {
        std::set<const MonsterState*> seen;
        for (int i = 0; i < limit && more(); ++i) {
            stepFrames(1);
            for (const MonsterPtr& m : s.monsters().spawned()) {
                if (!seen.insert(m.get()).second) continue;
                ++b.made;
                b.frames.insert(m->sprite->frame());
                if (m->sprite->sequence() != "Ready" || !m->sprite->isPlaying()) ++b.wrong;
            }
        }
    }
};

TEST_F(MonsterAnimationInScene, BothSpawnersStartAMonsterOnReadyFromFrameOneOrTwo) {
    {
        SCOPED_TRACE("the floor's spawner");
        GameScene& s = floorWith("None");
        s.hero().Object->body()->setActive(false);  // nothing wakes
        s.state().SpawnBudget = 40;
        s.monsters().startEnemySpawn();
        Births b;
        watchBirths(s, b, [&] { return s.state().SpawnBudget > 0; }, 5000);
        EXPECT_EQ(b.made, 40);
        EXPECT_EQ(b.wrong, 0);
        EXPECT_EQ(b.frames, (std::set<int>{1, 2}));
    }
    {
        SCOPED_TRACE("the trap spawner");
        writeMap(room("map_a1_1", 4, 4));  // cells beside the hero come up often
        GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
        s.state().SpawnBudget = 0;
        s.hero().Object->body()->setActive(false);
        const MonsterPtr boss = dctest::summonTrapSpawns(s, 16);
        ASSERT_TRUE(boss);
        Births b;
        int after = 0;
        watchBirths(s, b, [&] { return s.state().TrapSpawnCount > 0 || ++after < 120; }, 5000);
        EXPECT_GE(b.made, 16);
        EXPECT_EQ(b.wrong, 0);
        EXPECT_EQ(b.frames, (std::set<int>{1, 2}));
    }
}

// Ready's two frames show a quarter second each: a loop that runs on shows both
// within 40 frames, one restarted every frame only the first.
TEST_F(MonsterAnimationInScene, TheChaseTurnsTheMonsterToTheSideItWalksAndItsLoopRunsOn) {
    GameScene& s = floorWith("None");
    s.hero().Object->body()->setActive(false);  // a hero who is never touched
    MonsterPtr m = awakeAt(s, "Slime", -120, 0, false);
    for (const auto& [dx, facing] : {std::pair{-120.f, "Ready2"}, std::pair{120.f, "Ready"}}) {
        SCOPED_TRACE(facing);
        putBack(s, m, dx, 0);
        stepFrames(2);
        std::set<int> shown;
        for (int f = 0; f < 40; ++f) {
            stepFrames(1);
            EXPECT_EQ(m->sprite->sequence(), facing);
            shown.insert(m->sprite->frame());
        }
        EXPECT_EQ(shown, (std::set<int>{1, 2}));
    }
}

TEST_F(MonsterAnimationInScene, ASpellPlaysItsSequenceForItsTimeThenReadyAgain) {
    struct Case {
        const char* monster;
        const char* spell;
        const char* during;  // what it shows halfway through
        int frames;          // the sequence's time
    };
    const Case cases[] = {
        {"Frost Elemental", "Teleport", "Attack", 30},
        {"Skeleton", "Bone Throw", "Bone", 42},
        {"Imp", "Teleport", "Ready2", 30},  // no "Attack" of its own: it keeps what it showed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monster);
        GameScene& s = floorWith("None");
        MonsterPtr m = awakeAt(s, c.monster, -100, -60);
        m->setAi(MonsterAi::None);  // it casts this once, when told
        m->Data.Spells = std::vector<SpellRecord>{{c.spell, 0}};
        m->sprite->setSequence("Ready2");
        m->sprite->play();
        m->isCasting = true;
        s.monsters().castSpell(m);
        stepFrames(c.frames / 2);
        EXPECT_EQ(m->sprite->sequence(), c.during);
        stepFrames(c.frames / 2 + 2);
        EXPECT_EQ(m->sprite->sequence(), "Ready");
        EXPECT_TRUE(m->sprite->isPlaying());
    }
}

TEST_F(MonsterAnimationInScene, AFallenMonsterStaysOnFrameTwoThroughItsFade) {
    GameScene& s = floorWith("None");
    MonsterPtr m = awakeAt(s, "Cold Slime", 0, 33);  // in the punch's box, 30 px ahead
    m->Data.Hp = 1;
    const std::string seq = m->sprite->sequence();
    tap(kAttack);
    stepFrames(3);
    ASSERT_EQ(m->stage, MonsterStage::Dying);
    for (int f = 0; f < 25; ++f) {
        EXPECT_EQ(m->sprite->frame(), 2);
        EXPECT_FALSE(m->sprite->isPlaying());
        EXPECT_EQ(m->sprite->sequence(), seq);
        stepFrames(1);
    }
    stepFrames(10);
    EXPECT_EQ(m->stage, MonsterStage::Gone);
}

}  // namespace
