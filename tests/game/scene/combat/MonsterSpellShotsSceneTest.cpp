// What the casters' spells make on a real floor, frame by frame: the Frost Slime's
// ice spike, the Skeleton's bone and the Frost Elemental's permafrost; and how
// each of their shots hurts the hero, or is stopped by his shield.
#include <cmath>
#include <ostream>
#include <span>
#include <string>

#include "engine/display/Image.h"
#include "game/combat/HeroActions.h"
#include "game/combat/MonsterContacts.h"
#include "tests/game/scene/combat/MonsterSpellSceneFixture.h"

namespace {

using namespace game;

class SpellShots : public dctest::MonsterSpellScene {};

TEST_F(SpellShots, AnIceSpikeSquashesItsCasterThenFliesAtTheHeroForTwoHundredFramesOfPlay) {
    GameScene& s = floor();
    heroWithoutBody(s);
    MonsterPtr m = caster(s, "Frost Slime", {-120, 0});
    const float y0 = m->sprite->y();
    cast(s, m);
    // The squash: down to half height, up past full, back.
    float least = 1, most = 1;
    const int windUp = framesFor(SquashWindUp::kMs);
    for (int f = 1; f < windUp; ++f) {
        stepFrames(1);
        least = std::min(least, m->sprite->yScale());
        most = std::max(most, m->sprite->yScale());
        ASSERT_TRUE(shots(s).empty()) << "no shot before the squash ends, frame " << f;
        ASSERT_TRUE(m->isCasting);
    }
    EXPECT_NEAR(least, 0.5, 0.05);
    EXPECT_NEAR(most, 1.25, 0.05);
    EXPECT_EQ(plays(systemSound.Jiggle), 0);
    stepFrames(1);
    EXPECT_EQ(plays(systemSound.Jiggle), 1);
    EXPECT_FALSE(m->isCasting) << "free when the squash ends";
    EXPECT_EQ(m->Data.CT.value_or(-1), 0);
    EXPECT_FLOAT_EQ(m->sprite->yScale(), 1);
    EXPECT_NEAR(m->sprite->y(), y0 + 1, 0.01) << "8 down, 12 up, 5 down";

    const auto made = shots(s);
    ASSERT_EQ(made.size(), 1u);
    const auto& [look, shot] = made[0];
    EXPECT_TRUE(invisibleSquare(look, 15));
    EXPECT_EQ(look->parent(), m->sprite->parent()) << "in its caster's layer";
    EXPECT_NEAR(look->x(), m->sprite->x(), 2);
    EXPECT_EQ(shot->Data.Name, "Frost Slime");
    EXPECT_FALSE(shot->blocked);
    auto body = engine::Body::of(*look);
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->isSensor());
    // At the hero, 100 px a second (the squash left its caster a px lower).
    const engine::Point v = body->getLinearVelocity();
    const Point aim = Hcalc.scale(Hcalc.normalize(Hcalc.sub({look->x(), look->y()}, heroAt(s))), IceShotSpec::kSpeed);
    EXPECT_NEAR(v.x, aim.x, 0.01);
    EXPECT_NEAR(v.y, aim.y, 0.01);
    EXPECT_GT(v.x, 99.9);
    EXPECT_EQ(shot->alive.value_or(-1), 1) << "its first frame of play";
    EXPECT_EQ(effects(look->parent(), "fx_icespike").size(), 1u) << "the first burst, in the shot's own layer";
    EXPECT_EQ(plays(systemSound.Splode1), 1);

    // 30 frames of flight: 50 px.
    const float x0 = look->x();
    stepFrames(30);
    EXPECT_NEAR(look->x() - x0, 50, 2);
    EXPECT_EQ(shot->alive.value_or(-1), 31);
    EXPECT_EQ(effects(s.layers().WorldSkill, "fx_icespike").size(), 3u) << "a burst every 10th frame";

    // Paused, it stands and its life does not run.
    s.layers().uiGroup->mode = "Pause";
    const float xPaused = look->x();
    stepFrames(60);
    EXPECT_FLOAT_EQ(look->x(), xPaused);
    EXPECT_EQ(shot->alive.value_or(-1), 31);
    s.layers().uiGroup->mode = "Action";
    stepFrames(1);
    EXPECT_EQ(shot->alive.value_or(-1), 32);
    EXPECT_NEAR(body->getLinearVelocity().x, IceShotSpec::kSpeed, 0.5) << "and flies on as fast";

    // 200 frames of play in all, then it is gone: 21 bursts with their sound.
    stepFrames(200 - 32);
    EXPECT_FALSE(look->removed());
    EXPECT_EQ(shot->alive.value_or(-1), 200);
    EXPECT_EQ(plays(systemSound.Splode1), 21);
    stepFrames(1);
    EXPECT_TRUE(look->removed());
    EXPECT_TRUE(shots(s).empty());
    EXPECT_EQ(s.monsters().liveShots(), 0u);
    stepFrames(framesFor(IceShotSpec::kBurstMs) + 1);
    EXPECT_TRUE(effects(s.layers().WorldSkill, "fx_icespike").empty()) << "each burst goes after 700 ms";
}

TEST_F(SpellShots, ABoneIsThrownSpinningAtTheHeroAndFliesForItsTime) {
    GameScene& s = floor();
    heroWithoutBody(s);
    // The hero 120 to the right and 90 below: the bone flies along (0.8, 0.6).
    MonsterPtr m = caster(s, "Skeleton", {-120, -90});
    cast(s, m);
    EXPECT_EQ(m->sprite->sequence(), "Bone");
    const int throwAt = framesFor(BoneSpec::kThrowAtMs);
    stepFrames(throwAt - 1);
    EXPECT_TRUE(shots(s).empty());
    EXPECT_TRUE(m->isCasting);
    stepFrames(1);
    EXPECT_EQ(plays(systemSound.Throw2), 1);
    EXPECT_FALSE(m->isCasting) << "free once it throws";
    const auto made = shots(s);
    ASSERT_EQ(made.size(), 1u);
    const auto& [look, shot] = made[0];
    auto bone = std::dynamic_pointer_cast<engine::Image>(look);
    ASSERT_TRUE(bone);
    EXPECT_EQ(bone->path(), BoneSpec::kImage);
    EXPECT_TRUE(bone->isVisible());
    EXPECT_EQ(look->parent(), m->sprite->parent());
    EXPECT_EQ(shot->Data.Name, "Skeleton");
    EXPECT_FALSE(shot->alive) << "a bone does not count frames";

    // The caster shows Ready again 700 ms after the call.
    const float x0 = look->x(), y0 = look->y(), r0 = look->rotation();
    const int readyAt = framesFor(BoneSpec::kReadyAgainMs);
    stepFrames(readyAt - throwAt - 1);
    EXPECT_EQ(m->sprite->sequence(), "Bone");
    stepFrames(1);
    EXPECT_EQ(m->sprite->sequence(), "Ready");
    // Half a second of flight: 125 px toward the hero, turned 250 degrees.
    stepFrames(30 - (readyAt - throwAt));
    EXPECT_NEAR(look->x() - x0, 100, 3);
    EXPECT_NEAR(look->y() - y0, 75, 3);
    EXPECT_NEAR(look->rotation() - r0, 250, 5);

    // It lives 1500 ms after the throw, then is gone, never having met the hero.
    stepFrames(framesFor(BoneSpec::kLifeMs) - 30 - 1);
    EXPECT_FALSE(look->removed());
    stepFrames(1);
    EXPECT_TRUE(look->removed());
    EXPECT_EQ(s.monsters().liveShots(), 0u);
}

TEST_F(SpellShots, ABoneStandsWhileTheGameIsPaused) {
    GameScene& s = floor();
    heroWithoutBody(s);
    MonsterPtr m = caster(s, "Skeleton", {-120, 0});
    cast(s, m);
    stepFrames(framesFor(BoneSpec::kThrowAtMs) + 10);
    const auto made = shots(s);
    ASSERT_EQ(made.size(), 1u);
    const auto& look = made[0].look;
    s.layers().uiGroup->mode = "Pause";
    stepFrames(1);
    const float x = look->x(), r = look->rotation();
    stepFrames(20);
    EXPECT_FLOAT_EQ(look->x(), x);
    EXPECT_FLOAT_EQ(look->rotation(), r);
    s.layers().uiGroup->mode = "Action";
    stepFrames(12);
    EXPECT_NEAR(look->x() - x, 50, 5) << "and flies on as it flew";
    EXPECT_GT(look->rotation() - r, 50);
}

TEST_F(SpellShots, ASkeletonThatFallsInItsWindUpThrowsNoBone) {
    GameScene& s = floor();
    heroWithoutBody(s);
    MonsterPtr m = caster(s, "Skeleton", {-120, 0});
    cast(s, m);
    stepFrames(5);
    s.monsters().damage(m, std::nullopt, false, 10000.0);
    ASSERT_TRUE(m->dying());
    stepFrames(60);
    EXPECT_TRUE(shots(s).empty());
    EXPECT_EQ(plays(systemSound.Throw2), 0);
}

TEST_F(SpellShots, PermafrostMarksWhereTheHeroStandsAtHalfASecondAndStrikesThereLater) {
    GameScene& s = floor();
    heroWithoutBody(s);
    MonsterPtr m = caster(s, "Frost Elemental", {-100, 60});
    keepOnly(m, "Permafrost");
    cast(s, m);
    EXPECT_EQ(m->sprite->sequence(), "Attack");
    // The hero steps aside before the mark is made: it is made where he is then.
    stepFrames(10);
    moveHero(s, kHeroX + 40, kHeroY - 20);
    const int markAt = framesFor(PermafrostSpec::kSpriteAtMs);
    stepFrames(markAt - 10 - 1);
    EXPECT_EQ(plays(systemSound.Icelance), 0);
    EXPECT_TRUE(effects(s.layers().WorldSkill, "fx_permafrost").empty());
    stepFrames(1);
    EXPECT_EQ(plays(systemSound.Icelance), 1);
    EXPECT_EQ(m->sprite->sequence(), "Ready");
    const auto marks = effects(s.layers().WorldSkill, "fx_permafrost");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_FLOAT_EQ(marks[0]->x(), kHeroX + 40);
    EXPECT_FLOAT_EQ(marks[0]->y(), kHeroY - 20);
    EXPECT_TRUE(m->isCasting) << "it stands until 1500 ms";

    // Then he walks on; the spike comes 700 ms after the mark, on the mark.
    moveHero(s, kHeroX - 60, kHeroY + 60);
    const int spikeAt = framesFor(PermafrostSpec::kShotAtMs);
    stepFrames(spikeAt - markAt - 1);
    EXPECT_TRUE(shots(s).empty());
    EXPECT_EQ(plays(systemSound.Splode2), 0);
    stepFrames(1);
    EXPECT_EQ(plays(systemSound.Splode2), 1);
    const auto made = shots(s);
    ASSERT_EQ(made.size(), 1u);
    const auto& [look, shot] = made[0];
    EXPECT_TRUE(invisibleSquare(look, 15));
    EXPECT_FLOAT_EQ(look->x(), kHeroX + 40);
    EXPECT_FLOAT_EQ(look->y(), kHeroY - 20);
    EXPECT_EQ(look->parent(), m->sprite->parent());
    EXPECT_EQ(shot->Data.Name, "Frost Elemental");
    EXPECT_FALSE(shot->alive);

    // The spike stays put for 300 ms; the mark and the caster's stand end at 1500 ms.
    stepFrames(framesFor(PermafrostSpec::kShotLifeMs) - 2);
    EXPECT_FALSE(look->removed());
    EXPECT_FLOAT_EQ(look->x(), kHeroX + 40);
    EXPECT_TRUE(m->isCasting);
    EXPECT_EQ(marks[0]->removed(), false);
    stepFrames(2);
    EXPECT_TRUE(look->removed());
    EXPECT_TRUE(marks[0]->removed());
    EXPECT_FALSE(m->isCasting);
    EXPECT_EQ(m->Data.CT.value_or(-1), 0);
    EXPECT_EQ(PlayerData.Hp, 1000) << "he had walked away";
}

// Each spell's shot on a hero who stands in its way: spent on him with a spark,
// his own contact pushes him off it and, 100 ms later, hurts him by the caster's
// Str + Int through his defence (the caster's ArmorPen deciding how much of it
// counts), whatever the spell record's own Damage says.
struct Hurt {
    const char* spell;
    const char* monster;
    Point offset;
    int hurt;  // at defence 20
    int withinFrames;
};
std::ostream& operator<<(std::ostream& os, const Hurt& h) { return os << h.spell; }

const Hurt kHurts[] = {
    // Str 5 + Int 5, ArmorPen 0: 10 x (1 - 20 x 0.01).
    {"Ice Spike", "Frost Slime", {-60, 0}, 8, 70},
    // Str 30 + Int 1, ArmorPen 1: 31 x (1 - 20 x 0.005) = 27.9.
    {"Bone Throw", "Skeleton", {-100, 0}, 28, 60},
    // Str 10 + Int 10, ArmorPen 1: 20 x 0.9.
    {"Permafrost", "Frost Elemental", {-100, 60}, 18, 80},
};

class SpellShotOnHero : public dctest::MonsterSpellScene, public ::testing::WithParamInterface<Hurt> {};

TEST_P(SpellShotOnHero, HurtsByItsCastersStrAndIntAHundredMsAfterTheContact) {
    const Hurt& h = GetParam();
    GameScene& s = floor(20);
    MonsterPtr m = caster(s, h.monster, h.offset);
    keepOnly(m, h.spell);
    (*m->Data.Spells)[0].Damage = 500;
    cast(s, m);
    const auto& hero = s.hero().Object->sprite;
    int spentAt = -1;
    for (int f = 1; f <= h.withinFrames && spentAt < 0; ++f) {
        stepFrames(1);
        // The shot carries the caster's record as it was when the shot was made.
        if (!shots(s).empty()) m->Data.Str = 1000;
        if (!effects(hero->parent(), "fx_hit").empty()) spentAt = f;
    }
    ASSERT_GT(spentAt, 0) << "the shot reached the hero";
    const float heroX = hero->x();
    EXPECT_EQ(PlayerData.Hp, 1000) << "not yet";
    stepFrames(1);
    EXPECT_TRUE(shots(s).empty()) << "spent on him";
    EXPECT_EQ(s.monsters().liveShots(), 0u);
    stepFrames(framesFor(100) - 2);
    EXPECT_EQ(PlayerData.Hp, 1000);
    EXPECT_EQ(plays(systemSound.Damaged2), 0);
    stepFrames(1);
    EXPECT_EQ(PlayerData.Hp, 1000 - h.hurt);
    EXPECT_GT(plays(systemSound.Damaged2), 0);
    if (h.offset.x < 0 && std::string(h.spell) != "Permafrost") {
        EXPECT_GT(hero->x(), heroX) << "pushed away from the shot";
    }
    stepFrames(30);
    EXPECT_EQ(PlayerData.Hp, 1000 - h.hurt) << "once";
}

INSTANTIATE_TEST_SUITE_P(Spells, SpellShotOnHero, ::testing::ValuesIn(kHurts), [](const auto& info) {
    std::string n = info.param.spell;
    std::erase(n, ' ');
    return n;
});

// The moving shots meet the block box before the hero behind it: stopped once,
// with a spark on the box and the shield's block sound, and nobody is hurt.
class SpellShotOnShield : public dctest::MonsterSpellScene, public ::testing::WithParamInterface<Hurt> {};

TEST_P(SpellShotOnShield, IsStoppedByTheHerosBlock) {
    const Hurt& h = GetParam();
    PlayerData.Shield = Compendium.copyItem("Wood Shield");
    GameScene& s = floor(20);
    MonsterPtr m = caster(s, h.monster, h.offset);
    keepOnly(m, h.spell);
    s.hero().Object->sprite->setSequence("WalkLeft");
    engine::TouchEvent press;
    press.phase = engine::TouchPhase::Began;
    s.heroActions().Block(press);
    const HitBoxPtr block = s.heroActions().BlockPhysics();
    ASSERT_TRUE(block);
    cast(s, m);
    EnemyShotPtr shot;
    for (int f = 1; f <= h.withinFrames && !(shot && shot->blocked); ++f) {
        stepFrames(1);
        if (auto made = shots(s); !made.empty()) shot = made[0].shot;
    }
    ASSERT_TRUE(shot && shot->blocked);
    EXPECT_EQ(effects(block->object->parent(), "fx_hit").size(), 1u) << "a spark on the box";
    const int blocks = plays(BlockSound(*PlayerData.Shield));
    stepFrames(1);
    EXPECT_TRUE(shots(s).empty());
    EXPECT_EQ(plays(BlockSound(*PlayerData.Shield)), blocks + 1);
    stepFrames(20);
    EXPECT_EQ(PlayerData.Hp, 1000);
    EXPECT_EQ(plays(systemSound.Damaged2), 0);
    EXPECT_TRUE(s.hero().Object->Blocking);
}

INSTANTIATE_TEST_SUITE_P(MovingShots, SpellShotOnShield, ::testing::ValuesIn(std::span(kHurts).first(2)),
                         [](const auto& info) {
                             std::string n = info.param.spell;
                             std::erase(n, ' ');
                             return n;
                         });

}  // namespace

namespace {

using namespace game;

// The hero's own side of a bone that reaches him: Feedback turns it away with the
// block sound and nothing else; Iron armor stands its push but not its hurt.
struct Wearing {
    const char* what;
    const char* armor;  // nullptr: the bare body
    bool feedback;
    bool hurt, pushed;
};
std::ostream& operator<<(std::ostream& os, const Wearing& w) { return os << w.what; }

const Wearing kWearing[] = {
    {"bare", nullptr, false, true, true},
    {"Feedback", nullptr, true, false, false},
    {"IronArmor", "Iron Armor", false, true, false},
};

class BoneOnHero : public dctest::MonsterSpellScene, public ::testing::WithParamInterface<Wearing> {};

TEST_P(BoneOnHero, TheHerosContactDecidesPushAndHurt) {
    const Wearing& w = GetParam();
    if (w.armor) PlayerData.Armor = Compendium.copyItem(w.armor);
    GameScene& s = floor(20);
    if (w.feedback) PlayerData.Buffs.push_back({"Feedback", 1000});
    MonsterPtr m = caster(s, "Skeleton", {-100, 0});
    const int blocks = plays(systemSound.Block);
    cast(s, m);
    const auto& hero = s.hero().Object->sprite;
    ASSERT_TRUE(runUntil([&] { return !effects(hero->parent(), "fx_hit").empty(); }, 60)) << "the bone reached him";
    const float x = hero->x();
    stepFrames(framesFor(100) + 10);
    EXPECT_TRUE(shots(s).empty()) << "spent on him either way";
    EXPECT_EQ(PlayerData.Hp, w.hurt ? 1000 - 28 : 1000);
    EXPECT_EQ(hero->x() > x, w.pushed);
    if (!w.pushed) EXPECT_FLOAT_EQ(hero->x(), x);
    EXPECT_EQ(plays(systemSound.Block) > blocks, w.feedback);
}

INSTANTIATE_TEST_SUITE_P(Wearing, BoneOnHero, ::testing::ValuesIn(kWearing),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
