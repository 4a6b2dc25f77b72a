// A monster's status on a floor, frame by frame: its tint, a tick every 60
// frames of play with the small box the damaging ones drop on it (hurting it and
// pushing it along the hero's facing), and its end on the frame after the last.
#include <ostream>
#include <vector>

#include "tests/game/combat/MonsterOnFloor.h"

namespace {

using namespace game;

struct Status {
    const char* what;
    MonsterDebuff debuff;
    int ticks;
    engine::Color tint;
    int hurts;        // ticks that cost it hit points
    bool boxVisible;  // the tick box is seen
};
std::ostream& operator<<(std::ostream& os, const Status& s) { return os << s.what; }

const Status kStatuses[] = {
    {"Curse", MonsterDebuff::Curse, 5, {1, 0, 1, 1}, 5, true},
    {"Poison", MonsterDebuff::Poison, 5, {0, 1, 0, 1}, 5, true},
    {"Burn", MonsterDebuff::Burn, 3, {1, 0, 0, 1}, 3, false},
    {"DeepWounds", MonsterDebuff::DeepWounds, 5, {1, 0.5f, 0.5f, 1}, 0, false},
    {"Silence", MonsterDebuff::Silence, 5, {0.5f, 0.5f, 1, 1}, 0, false},
};

class MonsterStatus : public dctest::MonsterOnFloor, public ::testing::WithParamInterface<Status> {
protected:
    // The status's tick box on the monster, if one stands there this frame.
    std::shared_ptr<HitObject> tickBox() {
        for (const auto& o : floor().layers().WorldFront->children())
            if (auto b = engine::Body::of(*o))
                if (auto box = b->owner<HitObject>(); box && box->NotSkill) return box;
        return nullptr;
    }
};

TEST_P(MonsterStatus, TintsTicksEverySixtyFramesAndEndsAfterTheLast) {
    const Status& st = GetParam();
    heroWithoutBody();
    heroSprite().setSequence("WalkRight");
    MonsterPtr m = awakeAt("Slime", -150, 0);
    m->setAi(MonsterAi::None);
    m->Data.Hp = 1000;
    m->setDebuff(st.debuff, st.ticks, 2.0);
    std::vector<int> hurtAt, boxAt;
    double hp = m->Data.Hp;
    float x = m->sprite->x();
    int endedAt = -1, pushed = 0;
    for (int f = 1; f <= 320 && endedAt < 0; ++f) {
        stepFrames(1);
        if (auto box = tickBox()) {
            boxAt.push_back(f);
            EXPECT_EQ(box->object->isVisible(), st.boxVisible) << "frame " << f;
            EXPECT_EQ(box->SkillDmg, std::optional<double>(2.0));
            EXPECT_FALSE(box->KnockBack);
        }
        if (m->Data.Hp < hp) hurtAt.push_back(f);
        if (m->sprite->x() > x + 0.5f) ++pushed;
        hp = m->Data.Hp;
        x = m->sprite->x();
        if (m->Debuff == MonsterDebuff::None) endedAt = f;
        else EXPECT_EQ(m->sprite->tint(), st.tint) << "frame " << f;
    }
    // 60 frames after it was set, then every 60; the box made on a tick's frame
    // hurts on the next.
    std::vector<int> ticks, hurts;
    for (int i = 1; i <= st.hurts; ++i) {
        ticks.push_back(60 * i);
        hurts.push_back(60 * i + 1);
    }
    EXPECT_EQ(boxAt, ticks);
    EXPECT_EQ(hurtAt, hurts);
    EXPECT_EQ(pushed > 0, st.hurts > 0) << "a tick pushes it along the hero's facing";
    EXPECT_EQ(endedAt, 60 * st.ticks + 1);
    EXPECT_EQ(m->sprite->tint(), (engine::Color{1, 1, 1, 1}));
}

INSTANTIATE_TEST_SUITE_P(Statuses, MonsterStatus, ::testing::ValuesIn(kStatuses),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
