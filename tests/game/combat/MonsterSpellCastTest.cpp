// When a caster's spell is cast on a floor: only while play runs, nobody is being
// sent home and the scene stays, and only within 150 px of the hero on both axes;
// otherwise the caster is freed at once and nothing of the spell happens.
#include <algorithm>
#include <ostream>
#include <tuple>

#include "tests/game/combat/MonsterOnFloor.h"
#include "tests/game/combat/SpellHelpers.h"

namespace {

using namespace game;
using namespace dctest::spells;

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

// Casters of the database beside the hero, awake and standing, their own AI off.
class MonsterSpells : public dctest::MonsterOnFloor {
protected:
    MonsterPtr caster(const std::string& name, Point offset) {
        const MonsterRecord* r = Compendium.findMonster(name);
        EXPECT_TRUE(r) << name;
        if (!r) return nullptr;
        const Point h = heroAt();
        MonsterPtr m = floor().monsters().spawnDormant(*r, static_cast<float>(h.x + offset.x),
                                                      static_cast<float>(h.y + offset.y), false);
        floor().monsters().wake(m);
        m->Data.Speed = 0;
        m->setAi(MonsterAi::None);
        stepFrames(5);  // listed 50 ms after the wake
        return m;
    }
    int plays(const engine::SoundPtr& sound) const {
        if (!sound) return 0;
        const auto& all = recorder->plays();
        return static_cast<int>(std::count_if(all.begin(), all.end(),
                                              [&](const engine::PlayRecord& p) { return p.path == sound->path(); }));
    }
};

class SpellCastGate : public MonsterSpells,
                      public ::testing::WithParamInterface<std::tuple<Spell, Case>> {};

TEST_P(SpellCastGate, CastsOnlyInPlayAndWithinReachOnBothAxes) {
    const auto& [spell, c] = GetParam();
    Floor& s = floor();
    heroWithoutBody();
    MonsterPtr m = caster(spell.monster, c.offset);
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
        made = made || !shots(s.layers()).empty();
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

}  // namespace
