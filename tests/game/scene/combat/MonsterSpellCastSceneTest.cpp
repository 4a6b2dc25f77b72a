// When a caster's spell is cast on a real floor: only while play runs, nobody is
// being sent home and the scene stays, and only within 150 px of the hero on both
// axes; otherwise the caster is freed at once and nothing of the spell happens.
#include <ostream>
#include <tuple>

#include "tests/game/scene/combat/MonsterSpellSceneFixture.h"

namespace {

using namespace game;

struct Spell {
    const char* name;
    const char* monster;
    // What the spell makes can be seen within this many frames of the call.
    int shotWithinFrames;
    const engine::SoundPtr SystemSound::*sound;
};
std::ostream& operator<<(std::ostream& os, const Spell& s) { return os << s.name; }

const Spell kSpells[] = {
    {"Ice Spike", "Frost Slime", 30, &SystemSound::Jiggle},
    {"Bone Throw", "Skeleton", 30, &SystemSound::Throw2},
    {"Permafrost", "Frost Elemental", 80, &SystemSound::Icelance},
};

enum class Hold { None, Pause, Return, ChangeScene, Silence };

struct Case {
    const char* what;
    Hold hold;
    Point offset;  // the caster from the hero
    bool casts;
};
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.what; }

const Case kCases[] = {
    {"100 aside and 150 above", Hold::None, {-100, -150}, true},
    {"150 on both axes", Hold::None, {150, 150}, true},
    {"paused", Hold::Pause, {-100, 0}, false},
    {"hero being sent home", Hold::Return, {-100, 0}, false},
    {"scene being left", Hold::ChangeScene, {-100, 0}, false},
    {"silenced", Hold::Silence, {-100, 0}, false},
    {"100 aside but 200 above", Hold::None, {100, -200}, false},
    {"151 aside", Hold::None, {-151, 0}, false},
    {"151 below", Hold::None, {0, 151}, false},
};

class SpellCastGate : public dctest::MonsterSpellScene,
                      public ::testing::WithParamInterface<std::tuple<Spell, Case>> {};

TEST_P(SpellCastGate, CastsOnlyInPlayAndWithinReachOnBothAxes) {
    const auto& [spell, c] = GetParam();
    GameScene& s = floor();
    heroWithoutBody(s);
    MonsterPtr m = caster(s, spell.monster, c.offset);
    ASSERT_TRUE(m);
    keepOnly(m, spell.name);
    if (c.hold == Hold::Silence) m->setDebuff(MonsterDebuff::Silence, 5, std::nullopt);
    m->Data.CT = 250;
    const float y = m->sprite->y();
    const std::string sequence = m->sprite->sequence();

    // The board and the scene as the case holds them for the call, as they are
    // again for the frames after, so nothing but the call itself can stop the spell.
    auto& ui = *s.layers().uiGroup;
    if (c.hold == Hold::Pause) ui.mode = "Pause";
    if (c.hold == Hold::Return) ui.Return = true;
    if (c.hold == Hold::ChangeScene) s.state().ChangeScene = true;
    cast(s, m);
    ui.mode = "Action";
    ui.Return = false;
    s.state().ChangeScene = false;

    if (!c.casts) {
        EXPECT_FALSE(m->isCasting) << "freed at once";
        EXPECT_EQ(m->Data.CT.value_or(-1), 0) << "its count starts again";
    } else {
        EXPECT_TRUE(m->isCasting) << "it stands while it casts";
    }
    bool made = false, woundUp = false;
    for (int i = 0; i < spell.shotWithinFrames; ++i) {
        stepFrames(1);
        made = made || !shots(s).empty();
        woundUp = woundUp || m->sprite->y() != y || m->sprite->sequence() != sequence;
    }
    EXPECT_EQ(made, c.casts);
    EXPECT_EQ(woundUp, c.casts) << "a spell not cast has no wind-up either";
    EXPECT_EQ(plays(systemSound.*spell.sound) > 0, c.casts);
}

INSTANTIATE_TEST_SUITE_P(Spells, SpellCastGate, ::testing::Combine(::testing::ValuesIn(kSpells), ::testing::ValuesIn(kCases)),
                         [](const auto& info) {
                             std::string n = std::string(std::get<0>(info.param).name) + "_" +
                                             std::get<1>(info.param).what;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

class CasterCount : public dctest::MonsterSpellScene {};

// The AI's own count: it counts frames of play to a cast time drawn from 100 to
// 400, stops the caster and casts; a paused game holds the count.
TEST_F(CasterCount, ASkeletonThrowsWhenItsCountRunsOutAndNotWhilePaused) {
    GameScene& s = floor();
    heroWithoutBody(s);
    MonsterPtr m = caster(s, "Skeleton", {-120, 40});
    m->setAi(MonsterAi::MeleeCaster);
    s.layers().uiGroup->mode = "Pause";
    stepFrames(450);
    EXPECT_EQ(m->Data.CT.value_or(0), 0) << "no count while paused";
    EXPECT_TRUE(shots(s).empty());
    s.layers().uiGroup->mode = "Action";
    int castAt = -1;
    for (int f = 1; f <= 401 && castAt < 0; ++f) {
        stepFrames(1);
        if (m->isCasting) castAt = f;
    }
    ASSERT_GE(castAt, 100) << "it casts once its count reaches its cast time";
    EXPECT_EQ(m->sprite->sequence(), "Bone");
    EXPECT_EQ(castAt, static_cast<int>(m->AT));
    stepFrames(framesFor(BoneSpec::kThrowAtMs) + 1);
    EXPECT_EQ(shots(s).size(), 1u);
    EXPECT_FALSE(m->isCasting);
    EXPECT_LE(m->Data.CT.value_or(-1), 2) << "freed with its count started again";
}

}  // namespace
