// What every exit tears down: delayed calls and transitions started on the floor
// never act on the next one; the tutorial's end removes the buttons at once.
#include "game/core/TimerRegistry.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace {

using namespace game;
using dctest::SceneEntryFixture;

// Fixture with a camp and two tower floors, so that a test can leave one map and look at the scene
// built after it.
class SceneExits : public SceneEntryFixture {
protected:
    void SetUp() override {
        SceneEntryFixture::SetUp();
        for (const char* name : {"map_camp", "map_a1_1", "map_a1_2"}) writeMap(room(name, 6, 6));
    }
};

TEST_F(SceneExits, TheStairsCancelWhatTheFloorHadPending) {
    GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
    bool spellLanded = false, excludedRan = false;
    // The two calls have the same delay and differ only in the last argument, which marks the
    // second as excluded from the cancelling.
    timer2.DelayCall(100, [&spellLanded] { spellLanded = true; });
    timer2.DelayCall(100, [&excludedRan] { excludedRan = true; }, true);
    auto pushed = engine::Rect::create(s.layers().WorldFront, 0, 0, 5, 5);
    engine::TransitionParams knock;
    knock.time = 300;
    knock.x = 200.f;
    auto held = eng().transitions().to(pushed, knock);
    ExitTarget next;
    next.mapName = "map_a1_2.json";
    next.map = loadMap("map_a1_2.json").value_or(nlohmann::json());
    ASSERT_TRUE(s.LeaveScene(ExitVariant::MapChange, next));
    // Two frames are about 33 of the 300 ms, enough for a push still running to show well above 1.
    stepFrames(2);
    EXPECT_LT(pushed->x(), 1.f) << "the knock-back stopped where it was";
    // Forty frames are about 667 ms, well past both delays, so a spell that has not landed was
    // cancelled and is not merely waiting.
    stepFrames(40);
    EXPECT_EQ(current().builtMapName(), "map_a1_2.json");
    EXPECT_EQ(WorldState.TowerFloor, 2);
    EXPECT_FALSE(spellLanded);
    EXPECT_TRUE(excludedRan) << "only a call marked excluded outlives the exit";
}

TEST_F(SceneExits, TheTutorialsEndRemovesTheButtonsInTheSameFrame) {
    GameScene& s = enterCamp();
    // The pointer is copied because the board is compared with the next scene's after this one has
    // been left.
    const GameBoardPtr board = s.layers().uiGroup;
    board->changeMap = true;
    stepFrames(1);
    EXPECT_TRUE(s.state().ChangeScene);
    EXPECT_FALSE(s.hud().AttackButton);
    EXPECT_FALSE(s.hero().Object->body()) << "the hero's body is gone";
    stepFrames(40);
    EXPECT_NE(current().layers().uiGroup, board);
    EXPECT_EQ(current().builtMapName(), "map_camp.json");
}

}  // namespace
