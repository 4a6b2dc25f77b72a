// How each kind of awake monster is steered toward the hero, one frame at a time
// on a floor: the force it gets on each axis and the side it turns to.
#include <cmath>

#include "engine/physics/Body.h"
#include "game/combat/Empowerment.h"
#include "tests/game/combat/MonsterOnFloor.h"

namespace {

using namespace game;

class MonsterSteering : public dctest::MonsterOnFloor {};

// Signs of the velocity one frame of steering gives a monster at rest; the
// sequence it shows afterwards ("" where it keeps "Ready2", which it showed before).
TEST_F(MonsterSteering, EachKindIsSteeredByItsOwnRule) {
    enum class Kind { Zombie, Caster, Luck, Flier };
    struct Case {
        Kind kind;
        float dx, dy;  // from the hero
        int vx, vy;
        const char* shows;
    };
    const Case cases[] = {
        {Kind::Zombie, -50, 0, +1, 0, "Ready2"},
        {Kind::Zombie, 50, 0, -1, 0, "Ready"},
        {Kind::Zombie, 0, 50, 0, -1, ""},
        {Kind::Zombie, 2, -2, 0, 0, ""},  // within 2 px on both axes: no force at all
        {Kind::Caster, -50, 0, +1, 0, "Ready2"},
        {Kind::Caster, 1, 0, -1, 0, "Ready"},
        {Kind::Caster, -1, 0, -1, 0, "Ready"},  // 1 px to either side still walks left
        {Kind::Caster, -2, 0, 0, 0, ""},
        {Kind::Caster, 0, 1, 0, -1, ""},        // no band on y
        {Kind::Luck, -50, 50, 0, 0, ""},        // never pushed toward the hero
        {Kind::Flier, -50, -50, +1, +1, "Ready2"},
    };
    heroWithoutBody();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " at " + std::to_string(c.dx) + ", " +
                     std::to_string(c.dy));
        const char* name = c.kind == Kind::Caster ? "Imp" : c.kind == Kind::Flier ? "Bat" : "Slime";
        MonsterPtr m = awakeAt(name, 100, 100, false);
        m->Data.Hp = 100000;
        if (c.kind == Kind::Luck) EmpowerMonster(*m, Empowerment::Luk);
        putBack(m, c.dx, c.dy);
        m->sprite->setSequence("Ready2");
        m->sprite->play();
        stepFrames(1);
        const auto v = engine::Body::of(*m->sprite)->getLinearVelocity();
        const auto sign = [](float f) { return std::abs(f) < 1e-4f ? 0 : (f > 0 ? 1 : -1); };
        EXPECT_EQ(sign(v.x), c.vx);
        EXPECT_EQ(sign(v.y), c.vy);
        EXPECT_EQ(m->sprite->sequence(), *c.shows ? c.shows : "Ready2");
        EXPECT_EQ(engine::Body::of(*m->sprite)->isSensor(), c.kind == Kind::Flier);
        m->sprite->removeSelf();
        floor().state().AggroList.clear();
    }
}

}  // namespace
