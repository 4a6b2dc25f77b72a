// The first tower's boss floor on its real map: the intro with the pet's end, the
// first form's cycle of volley, summons and ring, its fall into the second form,
// the second form's first jump, and the floor cleared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/combat/HitObjects.h"
#include "game/core/sound/Music.h"
#include "game/levels/BossDovuz.h"
#include "engine/core/ProcessState.h"
#include "tests/game/levels/BossMapFixture.h"
#include "tests/support/game/GameFixture.h"

namespace {

using namespace game;

class BossDovuzTest : public levels_test::BossMapFixture<BossDovuz> {
protected:
    BossDovuzTest() : BossMapFixture(TowerId::Genesis, "map_floor1_5") {}
    // The shots in flight: bodies owned by enemy shots in the effects layer.
    std::vector<std::shared_ptr<EnemyShot>> shots() {
        std::vector<std::shared_ptr<EnemyShot>> out;
        const auto& layer = board().WorldSkill;
        for (int i = 0; i < layer->numChildren(); ++i)
            if (auto b = engine::Body::of(*layer->child(i)))
                if (auto s = b->owner<EnemyShot>()) out.push_back(s);
        return out;
    }
};

TEST_F(BossDovuzTest, TheIntroEndsThePetWithAScriptedSwingAndNamesTheBoss) {
    enterBossFloor();
    BossDovuz& f = floor();
    EXPECT_EQ(MusicOn(1), "BGM/bossintro.mp3");
    EXPECT_EQ(WorldState.WorldMusic, "floor1boss");
    const double startY = *current().state().PstartY;
    ASSERT_NE(f.Boss, nullptr);
    EXPECT_FLOAT_EQ(f.Boss->sprite->y(), startY - 840);
    auto pet = f.BossPet();
    ASSERT_NE(pet, nullptr);
    EXPECT_FLOAT_EQ(pet->y(), startY - 832);
    EXPECT_EQ(pet->parent(), hero().parent());
    EXPECT_EQ(engine::Body::of(*pet), nullptr);

    bool titled = false;
    ASSERT_TRUE(runUntil([&] {
        tapAwayLines();
        titled = titled || (f.BossTitle && f.BossTitle->text() == "Dovuz the Slimemancer");
        return f.fighting();
    }, 3000));
    EXPECT_LE(hero().y(), startY - 780);
    EXPECT_TRUE(pet->removed());
    EXPECT_TRUE(titled);
    EXPECT_EQ(MusicOn(1), "BGM/boss2.mp3");
    EXPECT_FLOAT_EQ(f.Boss->sprite->alpha(), 0) << "unseen until its first teleport";
}

TEST_F(BossDovuzTest, TheFirstFormTeleportsThroughVolleySummonsAndRingInAFixedCycle) {
    toTheFight();
    BossDovuz& f = floor();
    const BossPtr boss = f.Boss;
    // The volley: three aimed balls, fired at about 1.45, 1.95 and 2.45 s.
    ASSERT_TRUE(runUntil([&] { return boss->Teles == 1; }, 5));
    const double t0 = eng().nowMs();
    const float heroX = hero().x();
    EXPECT_GE(std::abs(boss->sprite->x() - heroX), 60 - 1);
    EXPECT_LE(std::abs(boss->sprite->x() - heroX), 200 + 1);
    std::vector<double> fired;
    // Held, so no later shot takes an old one's place; a shot that meets the hero goes.
    std::vector<std::shared_ptr<EnemyShot>> seen;
    runUntil([&] {
        for (const auto& s : shots()) {
            if (std::find(seen.begin(), seen.end(), s) != seen.end()) continue;
            seen.push_back(s);
            fired.push_back(eng().nowMs() - t0);
            const auto v = engine::Body::of(*s->object)->getLinearVelocity();
            EXPECT_NEAR(std::hypot(v.x, v.y), 400, 1) << "400 points a second";
            EXPECT_EQ(s->Data.Name, "Dovuz");
        }
        return fired.size() == 3;
    }, 300);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_NEAR(fired[0], 1450, 40);
    EXPECT_NEAR(fired[1], 1950, 40);
    EXPECT_NEAR(fired[2], 2450, 40);
    ASSERT_TRUE(runUntil([&] { return boss->Teles == 2; }, 300));
    EXPECT_NEAR(eng().nowMs() - t0, 3750, 40) << "back for the next teleport";

    // The summons: four monsters asked for at about 2.1 s.
    const double t1 = eng().nowMs();
    ASSERT_TRUE(runUntil([&] { return board().Summoner == boss->sprite; }, 300));
    EXPECT_NEAR(eng().nowMs() - t1, 2100, 40);
    ASSERT_TRUE(runUntil([&] { return boss->Teles == 3; }, 400));
    EXPECT_NEAR(eng().nowMs() - t1, 5850, 40);

    // The ring: straight above the hero, 30 balls bursting at about 1.85 s, 5 points a frame.
    EXPECT_FLOAT_EQ(boss->sprite->x(), hero().x());
    EXPECT_FLOAT_EQ(boss->sprite->y(), hero().y() - 60);
    const double t2 = eng().nowMs();
    ASSERT_TRUE(runUntil([&] { return shots().size() >= 30; }, 300));
    EXPECT_NEAR(eng().nowMs() - t2, 1850, 40);
    const auto ring = shots();
    const float bx = boss->sprite->x(), by = boss->sprite->y();
    auto dist = [&](const std::shared_ptr<EnemyShot>& s) { return std::hypot(s->object->x() - bx, s->object->y() - by); };
    const double d0 = dist(ring.front());
    stepFrames(4);
    EXPECT_NEAR(dist(ring.front()) - d0, 20, 1);
    // The fourth teleport starts the cycle again with a volley.
    ASSERT_TRUE(runUntil([&] { return boss->Phase == 2 && boss->Teles == 1; }, 600));
}

TEST_F(BossDovuzTest, TheFirstFormsFallTransformsItAndTheSecondFormJumpsFirstAndCanBeCleared) {
    toTheFight();
    BossDovuz& f = floor();
    stepFrames(30);
    f.Boss->Data.Hp = 0;
    stepFrames(1);
    EXPECT_FALSE(f.fighting());
    EXPECT_TRUE(board().ClearMobs);
    EXPECT_EQ(f.Boss->sprite->sequence(), "Hurt");
    ASSERT_TRUE(runUntil([&] { return f.transforming(); }, 400));
    ASSERT_TRUE(runUntil([&] { return TypeText().boxShown(); }, 30));
    EXPECT_EQ(TypeText().Text.front().Name, "Dovuz");
    tapAwayLines();
    ASSERT_TRUE(runUntil([&] { return board().QuakeOn; }, 10));
    EXPECT_EQ(MusicOn(1), "SFX/quake.wav");
    ASSERT_TRUE(runUntil([&] { return f.secondForm(); }, 900));
    ASSERT_NE(f.Boss, nullptr);
    EXPECT_EQ(f.Boss->Data.Name, "Dovuz Slime");
    EXPECT_EQ(f.Boss->Data.Hp, 400);
    EXPECT_EQ(board().SummonBoss, f.Boss->sprite);
    EXPECT_FALSE(board().QuakeOn);
    auto body = engine::Body::of(*f.Boss->sprite);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->type(), engine::BodyType::Kinematic);
    EXPECT_EQ(body->owner<MonsterState>(), f.Boss);
    stepFrames(2);
    EXPECT_TRUE(f.Boss->lock);
    EXPECT_FALSE(f.Boss->FirstAttack) << "the first attack is the jump";
    EXPECT_EQ(engine::Body::of(*f.Boss->sprite), nullptr) << "in the air, without a body";
    ASSERT_TRUE(runUntil([&] { return engine::Body::of(*f.Boss->sprite) != nullptr; }, 120));
    EXPECT_NEAR(f.Boss->sprite->x(), hero().x(), 100 + 1);

    f.Boss->Data.Hp = -10;
    stepFrames(1);
    EXPECT_FALSE(f.secondForm());
    ASSERT_TRUE(runUntil([&] { return f.banner() != nullptr; }, 400));
    EXPECT_EQ(docJson("PlayerData.json")["Dungeons"][0]["Clear"], true);
}

TEST_F(BossDovuzTest, TheSecondFormsWaveFiresThreeRingsAndItsRainLeavesTenPuddles) {
    toTheFight();
    BossDovuz& f = floor();
    f.Boss->Data.Hp = 0;
    ASSERT_TRUE(runUntil([&] {
        tapAwayLines();
        return f.secondForm();
    }, 2000));
    // Past the first jump; then, with play paused so the AI starts nothing of its
    // own, each attack from its start (their calls run on through a pause).
    ASSERT_TRUE(runUntil([&] { return !f.Boss->FirstAttack && engine::Body::of(*f.Boss->sprite) != nullptr; }, 400));
    board().mode = "Pause";
    ASSERT_TRUE(runUntil([&] { return !f.Boss->lock; }, 200));
    f.wave();
    const double t0 = eng().nowMs();
    std::vector<double> rings;
    std::size_t before = shots().size();
    runUntil([&] {
        const std::size_t now = shots().size();
        if (now >= before + 30) rings.push_back(eng().nowMs() - t0);
        before = now;
        return !f.Boss->lock;
    }, 400);
    ASSERT_EQ(rings.size(), 3u);
    EXPECT_NEAR(rings[0], 1350, 40);
    EXPECT_NEAR(rings[1], 2350, 40);
    EXPECT_NEAR(rings[2], 3350, 40);
    EXPECT_NEAR(eng().nowMs() - t0, 4000, 40);
    EXPECT_EQ(f.Boss->sprite->sequence(), "Ready");

    ASSERT_TRUE(runUntil([&] { return shots().empty(); }, 300));
    f.rain();
    const double t1 = eng().nowMs();
    int puddles = 0;
    std::vector<std::shared_ptr<EnemyShot>> counted;  // held, so no later shot takes an old one's place
    ASSERT_TRUE(runUntil([&] {
        for (const auto& s : shots())
            if (std::find(counted.begin(), counted.end(), s) == counted.end()) {
                counted.push_back(s);
                ++puddles;
                EXPECT_EQ(s->Data.Name, "Dovuz Slime");
                auto body = engine::Body::of(*s->object);
                EXPECT_TRUE(body->isSensor());
            }
        return !f.Boss->lock;
    }, 600));
    EXPECT_EQ(puddles, 10);
    EXPECT_NE(engine::Body::of(*f.Boss->sprite), nullptr) << "landed again, with its body";
    // Up at 2.5 s, down 3 s later, then two seconds' rest.
    EXPECT_NEAR(eng().nowMs() - t1, 1500 + 1000 + 3000 + 500 + 2000, 60);
}

// The second form's outline is traced from the art of the process it runs in: a
// test on art without the picture leaves nothing behind for the next one.
class SecondFormOutlineArt : public dctest::GameFixture {};

TEST_F(SecondFormOutlineArt, AnOutlineTracedWithoutThePictureIsNotKeptPastTheGamesReset) {
    EXPECT_TRUE(SecondFormOutline().empty()) << "this test's own art has no boss picture";
    std::filesystem::create_directories(resDir() / "GFX");
    std::filesystem::copy_file(std::filesystem::path(DC_DEFAULT_RESOURCE_DIR) / "GFX" / "boss.png",
                               resDir() / "GFX" / "boss.png");
    // What the start of the next test does.
    ResetGameState();
    engine::ResetProcessState();
    EXPECT_GT(SecondFormOutline().size(), 4u);
}

}  // namespace
