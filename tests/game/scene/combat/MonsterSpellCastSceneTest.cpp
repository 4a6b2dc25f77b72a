// A caster's own count on a real floor, with the scene's loop answering the board:
// it counts frames of play to its cast time and casts; a paused game holds it.
// (Which casts are let through at all is tested on a floor alone: MonsterSpellCastTest.)
#include "tests/game/scene/combat/MonsterSpellSceneFixture.h"

namespace {

using namespace game;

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
