// A worn weapon's own on-hit effects in play: the swing made by the Attack button
// meets a real monster, and the weapon strikes again 300 ms later (Holy, Blast)
// or flattens it (Crush). The swings are repeated until each roll has gone both
// ways, and every swing must hurt the monster by exactly what the rules give.
#include <cmath>

#include "engine/display/Text.h"
#include "tests/game/scene/combat/StrikeSceneFixture.h"

namespace {

using namespace strike_test;

// Inside the swing's box below the hero (20 px ahead, 30 px along), clear of his body.
constexpr float kBelow = 28;
constexpr int kMostSwings = 60;

class WeaponStrikesInScene : public StrikeScene {
protected:
    static bool shows(const engine::GroupPtr& layer, const std::string& text) {
        for (const auto& o : layer->children())
            if (auto t = std::dynamic_pointer_cast<engine::Text>(o); t && t->text() == text) return true;
        return false;
    }
};

// The hero's Str 50 amplifies the weapon by half; the Cold Slime's Def 20 takes a
// fifth; the follow-up's fixed value skips both.
TEST_F(WeaponStrikesInScene, HolyAndBlastStrikeAgainForTheirFixedValue300MsLaterShownBig) {
    struct Case {
        const char* weapon;
        engine::SoundPtr SystemSound::*sound;
        double hit, followUp;
    };
    const Case cases[] = {
        {"White Blade", &SystemSound::Fire4, 24, 40},      // 20 x 1.5 x 0.8; 20 x 2
        {"The Chickening", &SystemSound::Splode, 20, 26},  // 17 x 1.5 x 0.8 = 20.4; 17 x 1.5 = 25.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        GameScene& s = floorWith(c.weapon);
        MonsterPtr m = awakeAt(s, "Cold Slime", 0, kBelow);
        int fired = 0, plain = 0;
        for (int swing = 0; swing < kMostSwings && (fired < 2 || plain < 2); ++swing) {
            putBack(s, m, 0, kBelow);
            const int sounds = plays(systemSound.*c.sound);
            HpWatch hp(*m);
            tap(kAttack);
            run(30, hp);
            if (plays(systemSound.*c.sound) > sounds) {
                ++fired;
                ASSERT_EQ(hp.losses(), (std::vector<double>{c.hit, c.followUp}));
                EXPECT_NEAR(hp.frames()[1] - hp.frames()[0], 18, 1) << "300 ms after the hit";
                EXPECT_EQ(bigNumbers(s, std::to_string(static_cast<int>(c.followUp))), 1);
            } else {
                ++plain;
                ASSERT_EQ(hp.losses(), (std::vector<double>{c.hit})) << "one hit, no follow-up";
            }
        }
        EXPECT_GE(fired, 2);
        EXPECT_GE(plain, 2);
    }
}

// A follow-up that comes after the killing swing finds the monster dying: it
// changes nothing, and the monster dies once.
TEST_F(WeaponStrikesInScene, AFollowUpAfterTheKillingSwingLeavesTheDeathAsItWas) {
    GameScene& s = floorWith("White Blade");
    bool seen = false;
    for (int swing = 0; swing < kMostSwings && !seen; ++swing) {
        MonsterPtr m = awakeAt(s, "Cold Slime", 0, kBelow);
        m->Data.Hp = 24;  // the swing's own hit fells it
        const int sounds = plays(systemSound.Fire4), falls = s.monsters().fallen();
        tap(kAttack);
        stepFrames(3);
        ASSERT_EQ(m->stage, MonsterStage::Dying);
        seen = plays(systemSound.Fire4) > sounds;
        stepFrames(40);
        EXPECT_EQ(m->Data.Hp, 0);
        EXPECT_EQ(s.monsters().fallen(), falls + 1);
        EXPECT_EQ(bigNumbers(s, "40"), 0);
        EXPECT_EQ(m->stage, MonsterStage::Gone);
    }
    EXPECT_TRUE(seen);
}

// Crush: half the swings flatten the monster for 2000 ms; such a hit still hurts
// but neither squashes nor pushes it; the others squash it and push it away.
TEST_F(WeaponStrikesInScene, CrushFlattensTheMonsterWithoutSquashOrPushAndItStandsUpWhereItWas) {
    GameScene& s = floorWith("Femur");  // Dmg 13, Impact 6: a slime of Weight 1 is pushed with strength 10
    MonsterPtr m = awakeAt(s, "Cold Slime", 0, kBelow);
    const double hit = 16;  // 13 x 1.5 x 0.8 = 15.6
    int crushed = 0, plain = 0;
    for (int swing = 0; swing < kMostSwings && (crushed < 2 || plain < 2); ++swing) {
        putBack(s, m, 0, kBelow);
        const float x0 = m->sprite->x(), y0 = m->sprite->y();
        const int hammers = plays(systemSound.Hammer), plops = plays(systemSound.Plop);
        HpWatch hp(*m);
        tap(kAttack);
        float widest = 1, lowest = y0;
        for (int f = 0; f < 8; ++f) {
            stepFrames(1);
            hp.look();
            widest = std::max(widest, m->sprite->xScale());
            lowest = std::max(lowest, m->sprite->y());
        }
        ASSERT_EQ(hp.losses(), (std::vector<double>{hit}));
        if (!m->isCasting) {
            ++plain;
            EXPECT_EQ(plays(systemSound.Hammer), hammers);
            EXPECT_GT(widest, 1.3f) << "squashed";
            EXPECT_GT(lowest, y0 + 2) << "pushed along the hero's facing";
            run(22, hp);
            EXPECT_FLOAT_EQ(m->sprite->xScale(), 1);
            continue;
        }
        ++crushed;
        EXPECT_EQ(plays(systemSound.Hammer), hammers + 1);
        EXPECT_TRUE(shows(s.layers().World, "Crush"));
        EXPECT_FLOAT_EQ(widest, 1) << "a crushing hit does not squash";
        EXPECT_FLOAT_EQ(m->sprite->yScale(), 0.25f);
        EXPECT_FLOAT_EQ(m->sprite->x(), x0) << "nor push";
        EXPECT_FLOAT_EQ(m->sprite->y(), y0 + 20) << "flattened onto the floor";
        // It lies flat until 2000 ms after the hit, then gets up where it was.
        run(110, hp);
        EXPECT_TRUE(m->isCasting);
        EXPECT_EQ(plays(systemSound.Plop), plops);
        run(30, hp);
        EXPECT_EQ(plays(systemSound.Plop), plops + 1);
        EXPECT_FALSE(m->isCasting);
        EXPECT_FLOAT_EQ(m->sprite->yScale(), 1);
        EXPECT_NEAR(m->sprite->y(), y0, 0.01);
        EXPECT_EQ(hp.losses(), (std::vector<double>{hit})) << "hurt once";
    }
    EXPECT_GE(crushed, 2);
    EXPECT_GE(plain, 2);
}

}  // namespace

namespace {

using namespace strike_test;

class WeaponStrikesOnAClearedFloor : public StrikeScene {
protected:
    // Swings until the weapon's effect fires (isCasting for a Crush, the sound
    // otherwise); then the floor is cleared of its monsters and the test lets go of
    // its own handle, before the effect's later step.
    std::weak_ptr<MonsterState> firedThenCleared(GameScene& s, const engine::SoundPtr& sound) {
        for (int swing = 0; swing < 60; ++swing) {
            MonsterPtr m = awakeAt(s, "Cold Slime", 0, 28);
            const int sounds = plays(sound);
            tap(kAttack);
            stepFrames(3);
            if (plays(sound) == sounds) {
                m->sprite->removeSelf();
                s.state().AggroList.clear();
                stepFrames(30);
                continue;
            }
            std::weak_ptr<MonsterState> weak = m;
            s.layers().uiGroup->ClearMobs = true;
            stepFrames(1);
            s.layers().uiGroup->ClearMobs = false;
            return weak;
        }
        ADD_FAILURE() << "the effect never fired";
        return {};
    }
};

// The later steps of a hit (the Holy strike 300 ms on, the Crush's stand-up 2000 ms
// on) hold the monster weakly: once the floor has let it go, it is gone, and they
// do nothing.
TEST_F(WeaponStrikesOnAClearedFloor, LaterStepsOfAHitLetAClearedMonsterGo) {
    struct Case {
        const char* weapon;
        engine::SoundPtr SystemSound::*sound;
    };
    for (const Case& c : {Case{"White Blade", &SystemSound::Fire4}, Case{"Femur", &SystemSound::Hammer}}) {
        SCOPED_TRACE(c.weapon);
        GameScene& s = floorWith(c.weapon);
        const int falls = s.monsters().fallen(), plops = plays(systemSound.Plop);
        std::weak_ptr<MonsterState> weak = firedThenCleared(s, systemSound.*c.sound);
        EXPECT_TRUE(weak.expired()) << "nothing waiting holds it";
        stepFrames(150);
        EXPECT_EQ(s.monsters().fallen(), falls);
        EXPECT_EQ(bigNumbers(s, "40"), 0);
        EXPECT_EQ(plays(systemSound.Plop), plops + (std::string(c.weapon) == "Femur" ? 1 : 0))
            << "the Crush's end still sounds";
    }
}

}  // namespace
