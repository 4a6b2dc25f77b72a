// A monster's status clock: tints, ticks every 60 frames of play, the end on the
// frame after the last tick, and tick boxes whose damage lands although the box is
// gone before its contact's reaction runs.
#include "engine/core/Scope.h"
#include <functional>
#include <memory>
#include <vector>

#include "engine/time/Timers.h"
#include "game/combat/DebuffTicks.h"
#include "game/combat/PendingHit.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using namespace game;
using combat_test::CombatTest;
using combat_test::makeMonster;
using D = MonsterDebuff;

struct TintCase {
    const char* name;
    MonsterDebuff debuff;
    engine::Color tint;
    int ticks;
    bool box, visible;
};
void PrintTo(const TintCase& c, std::ostream* os) { *os << c.name; }
class DebuffTable : public ::testing::TestWithParam<TintCase> {};

// Every status runs its ticks; only the damaging ones drop a box at each.
TEST_P(DebuffTable, TintTicksAndBoxes) {
    const TintCase& c = GetParam();
    ASSERT_EQ(debuffTickSpec(c.debuff)->ticks, c.ticks);
    MonsterState m = makeMonster();
    m.setDebuff(c.debuff, c.ticks, 1.5);
    std::vector<int> tickFrames;
    int boxes = 0, endFrame = 0;
    for (int frame = 1; frame <= 400 && !endFrame; ++frame) {
        const DebuffFrame f = MonsterDebuffCheck(m, false, true, 1, PlayFrame{});
        ASSERT_TRUE(f.tint);
        if (f.ended) {
            endFrame = frame;
            EXPECT_EQ(*f.tint, engine::Color{}) << "white again";
            continue;
        }
        EXPECT_EQ(*f.tint, c.tint);
        if (f.ticked) tickFrames.push_back(frame);
        if (f.tick) {
            ++boxes;
            EXPECT_EQ(f.tick->visible, c.visible);
            EXPECT_EQ(f.tick->box.Type, HitObjectType::Skill);
            EXPECT_TRUE(f.tick->box.NotSkill);
            EXPECT_FALSE(f.tick->box.KnockBack);
            EXPECT_EQ(f.tick->box.SkillDmg, 1.5);
        }
    }
    std::vector<int> want;
    for (int i = 1; i <= c.ticks; ++i) want.push_back(60 * i);
    EXPECT_EQ(tickFrames, want);
    EXPECT_EQ(endFrame, 60 * c.ticks + 1);
    EXPECT_EQ(boxes, c.box ? c.ticks : 0);
    EXPECT_EQ(m.Debuff, D::None);
    EXPECT_FALSE(MonsterDebuffCheck(m, false, true, 1, PlayFrame{}).tint) << "nothing runs: nothing tints";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DebuffTable,
    ::testing::Values(TintCase{"curse", D::Curse, {1, 0, 1, 1}, 5, true, true},
                      TintCase{"poison", D::Poison, {0, 1, 0, 1}, 5, true, true},
                      TintCase{"burn", D::Burn, {1, 0, 0, 1}, 3, true, false},
                      TintCase{"deep_wounds", D::DeepWounds, {1, 0.5f, 0.5f, 1}, 5, false, false},
                      TintCase{"silence", D::Silence, {0.5f, 0.5f, 1, 1}, 5, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DebuffTicks, PausedFramesDoNotCount) {
    MonsterState m = makeMonster();
    m.setDebuff(D::Poison, 5, std::nullopt);
    const PlayFrame paused{PlayMode::Pause};
    int play = 0, ticks = 0, firstTickAtPlay = 0;
    for (int frame = 0; m.Debuff != D::None; ++frame) {
        const bool pausedFrame = frame % 2 == 1;
        const DebuffFrame f = MonsterDebuffCheck(m, false, true, 1, pausedFrame ? paused : PlayFrame{});
        if (pausedFrame) {
            EXPECT_FALSE(f.tint || f.ticked);
            continue;
        }
        ++play;
        if (f.ticked && ++ticks == 1) firstTickAtPlay = play;
        ASSERT_LT(frame, 2000);
    }
    EXPECT_EQ(firstTickAtPlay, 60);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(play, 301);
}

TEST(DebuffTicks, AnAwakeMonsterIsMadeOpaqueButABossOfTheBoardKeepsItsAlpha) {
    MonsterState m = makeMonster();
    EXPECT_TRUE(MonsterDebuffCheck(m, false, true, 0.4, PlayFrame{}).alphaToOne);
    EXPECT_FALSE(MonsterDebuffCheck(m, true, true, 0.4, PlayFrame{}).alphaToOne);
    EXPECT_FALSE(MonsterDebuffCheck(m, false, false, 0.4, PlayFrame{}).alphaToOne) << "a teleporting caster";
    EXPECT_FALSE(MonsterDebuffCheck(m, false, true, 1, PlayFrame{}).alphaToOne);
}

TEST(DebuffTicks, ANewStatusRestartsTheCount) {
    MonsterState m = makeMonster();
    m.setDebuff(D::Burn, 3, 1);
    for (int i = 0; i < 100; ++i) MonsterDebuffCheck(m, false, true, 1, PlayFrame{});
    m.setDebuff(D::Poison, 5, 1);
    int first = 0;
    for (int i = 1; !first; ++i)
        if (MonsterDebuffCheck(m, false, true, 1, PlayFrame{}).ticked) first = i;
    EXPECT_EQ(first, 60);
}

// ---- Tick boxes on a clock that moves a frame at a time ----------------------
//
// One frame as the engine runs it: due timers, then the frame listeners (the
// status clock, which drops the box and gives it its 1 ms life), then the physics
// step, whose contacts are handed to the monster's listener, which sets the 1 ms
// reaction. Both timers come due on the next frame, the removal first.
class TickBoxFrames : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        monster = std::make_shared<MonsterState>(makeMonster(1000));
        monster->Data.Speed = 0;
    }

    // The contact handler: called when the contact begins with the box's owner link,
    // it answers the reaction to run 1 ms later.
    using Reaction = std::function<std::optional<HitBoxContact>()>;
    using Handler = std::function<Reaction(std::weak_ptr<HitObject>)>;

    // Runs frames of play until the status ends; answers the frames on which a
    // tick's damage landed.
    std::vector<int> run(const Handler& onBegin) {
        std::vector<int> hits;
        engine::Timers timers;
        engine::Scope scope;  // goes before the timers it holds calls of
        std::vector<std::shared_ptr<HitObject>> worldFront;  // the only owner of a box in play
        int frame = 0;
        while (monster->Debuff != D::None && frame < 1000) {
            ++frame;
            timers.update(frame * 1000.0 / 60);
            const DebuffFrame f = MonsterDebuffCheck(*monster, false, true, 1, PlayFrame{});
            std::vector<std::weak_ptr<HitObject>> begun;
            if (f.tick) {
                auto box = std::make_shared<HitObject>(f.tick->box);
                worldFront.push_back(box);
                scope += timers.performWithDelay(TickBox::kLifeMs, [&worldFront, w = std::weak_ptr(box)](engine::TimerEvent&) {
                    std::erase_if(worldFront, [&](const auto& b) { return b == w.lock(); });
                });
                begun.push_back(box);  // it lies on the monster: the contact begins in this step
            }
            for (auto& owner : begun)
                scope += timers.performWithDelay(kContactReactionMs, [&, react = onBegin(owner), at = frame](engine::TimerEvent&) {
                    if (auto c = react(); c && c->damage && c->damage->resolved) hits.push_back(at + 1);
                });
        }
        return hits;
    }

    MonsterPtr monster;
};

TEST_F(TickBoxFrames, EveryTickDealsItsDamageThoughItsBoxIsGoneFirst) {
    monster->setDebuff(D::Poison, 5, 2.0);
    const double hpBefore = monster->Data.Hp;
    // The contact handler takes the box when the contact begins.
    const std::vector<int> hits = run([&](std::weak_ptr<HitObject> owner) -> Reaction {
        return [&, hit = PendingHit(owner.lock(), monster)] { return hit.resolve(ctx, Facing::Down); };
    });
    EXPECT_EQ(hits, (std::vector<int>{61, 121, 181, 241, 301}));
    EXPECT_LT(monster->Data.Hp, hpBefore - 4);
}

TEST_F(TickBoxFrames, LookingTheBoxUpAgainAtTheReactionFindsItGone) {
    // The harness reproduces the order that lost every tick: a reaction that asks
    // whether the box still exists by its life finds the removal already done.
    monster->setDebuff(D::Burn, 3, 2.0);
    const std::vector<int> hits = run([&](std::weak_ptr<HitObject> owner) -> Reaction {
        return [&, owner]() -> std::optional<HitBoxContact> {
            if (auto box = owner.lock()) return ResolveHitBoxContact(ctx, *monster, *box, Facing::Down);
            return std::nullopt;
        };
    });
    EXPECT_TRUE(hits.empty());
}

TEST_F(TickBoxFrames, AConsumedBoxDealsNothing) {
    // A hero shot that met two monsters in one step: spent on the first.
    auto shot = std::make_shared<HitObject>();
    shot->Type = HitObjectType::Ranged;
    auto other = std::make_shared<MonsterState>(makeMonster(1000));
    const PendingHit first(shot, other), second(shot, monster);
    ASSERT_TRUE(first.resolve(ctx, Facing::Left)->spentShot);
    EXPECT_TRUE(second.consumed());
    EXPECT_FALSE(second.resolve(ctx, Facing::Left));
    EXPECT_EQ(monster->Data.Hp, 1000);
}

TEST_F(TickBoxFrames, AMonsterGoneOrDyingBeforeTheReactionIsLeftAlone) {
    auto box = std::make_shared<HitObject>(HitObject{});
    {
        auto passing = std::make_shared<MonsterState>(makeMonster());
        const PendingHit hit(box, passing);
        passing.reset();
        EXPECT_FALSE(hit.resolve(ctx, Facing::Up));
    }
    monster->beginDying();
    EXPECT_FALSE(PendingHit(box, monster).resolve(ctx, Facing::Up));
}

}  // namespace
