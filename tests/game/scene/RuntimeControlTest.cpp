// The per-frame loop: what counts only on frames of play, and the board fields it
// answers on its next run.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/display/Text.h"
#include "game/combat/RunBag.h"
#include "game/core/dialogue/TypeText.h"
#include "game/core/sound/SoundTables.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace {

using namespace game;
using dctest::SceneEntryFixture;

using dctest::textOf;

// Fixture for the loop: it writes a camp and a tower room of 6 by 6, and floor() enters the tower
// one. Each test sets PlayerData, the board or the hero's state directly, advances whole frames
// with stepFrames and reads back what the loop changed. Tests that go through several cases call
// floor() again for each and take their references afresh.
class Loop : public SceneEntryFixture {
protected:
    void SetUp() override {
        SceneEntryFixture::SetUp();
        for (const char* name : {"map_camp", "map_a1_1"}) writeMap(room(name, 6, 6));
    }
    GameScene& floor() { return enterTower(TowerId::Genesis, 0, "map_a1_1"); }
};

// Every count the loop keeps, started, then one frame under each board state.
TEST_F(Loop, CountsAdvanceOnlyInActionWithoutReturn) {
    struct Case {
        const char* mode;
        bool ret;
        bool ticks;
    };
    // Only the first row ticks: the mode must be "Action" and Return must be off. The "Bogus" row
    // shows that the loop asks for "Action" itself and does not merely exclude "Pause".
    for (const Case& c : {Case{"Action", false, true}, Case{"Pause", false, false}, Case{"Action", true, false},
                          Case{"Pause", true, false}, Case{"Bogus", false, false}}) {
        PlayerData.Weapon = Compendium.copyItem("Long Sword");
        PlayerData.SkillCD.clear();
        GameScene& s = floor();
        auto& ui = *s.layers().uiGroup;
        // The records are put in after floor() has returned, so frames spent on entering cannot
        // get into the counts.
        PlayerData.Buffs = {{"Protect", 50}};
        DebuffRecord poison;
        poison.Duration = 50;
        PlayerData.Debuffs = {poison};
        PlayerData.SkillCD = {{"Thrust", 0, 300}};
        HeroState& h = s.hero().state;
        h.DashActive = h.SlamActive = h.reload = true;
        ui.mode = c.mode;
        ui.Return = c.ret;
        stepFrames(1);
        // On the ticking row the durations go from 50 to 49 and the counters from 0 to 1; on the
        // other rows all keep their starting values.
        const int step = c.ticks ? 1 : 0;
        SCOPED_TRACE(std::string(c.mode) + (c.ret ? " returning" : ""));
        EXPECT_DOUBLE_EQ(PlayerData.Buffs.at(0).Duration, 50 - step);
        EXPECT_DOUBLE_EQ(PlayerData.Debuffs.at(0).Duration, 50 - step);
        EXPECT_DOUBLE_EQ(PlayerData.Debuffs.at(0).Ticker, step);
        EXPECT_DOUBLE_EQ(PlayerData.SkillCD.at(0).timer, step);
        EXPECT_EQ(h.DashTimer, step);
        EXPECT_EQ(h.SlamTimer, step);
        EXPECT_EQ(h.reloadTimer, step);
        // The label shows what is left of the cooldown, 300 - 1 = 299. On a frozen frame it stays
        // empty, since the countdown that writes it has not run.
        EXPECT_EQ(textOf(s.hud().SkillTimer[0]), c.ticks ? "299" : "");
        // The camera follows whatever the mode.
        EXPECT_FLOAT_EQ(s.layers().World->x() + s.hero().Object->sprite->x(), 240);
    }
}

TEST_F(Loop, ABuffActsOnItsFramesAndGoesOnTheNext) {
    GameScene& s = floor();
    PlayerData.Buffs = {{"MoveSpeed", 3}};
    // The duration falls by one per frame, so after three frames it is 0 but the buff is still
    // listed and acting. The fourth frame drops it and puts speed and tint back.
    stepFrames(3);
    ASSERT_EQ(PlayerData.Buffs.size(), 1u);
    EXPECT_DOUBLE_EQ(PlayerData.MoveSpeed, 0.8);
    EXPECT_FLOAT_EQ(s.hero().Object->sprite->tint().b, 0);
    stepFrames(1);
    EXPECT_TRUE(PlayerData.Buffs.empty());
    EXPECT_DOUBLE_EQ(PlayerData.MoveSpeed, 0.5);
    EXPECT_FLOAT_EQ(s.hero().Object->sprite->tint().b, 1);
}

TEST_F(Loop, AnUncuredPoisonTakesOneHpPerTickerLimit) {
    PlayerData.MaxHp = PlayerData.Hp = 50;
    floor();
    DebuffRecord poison;
    poison.Duration = 1000;
    poison.TickerLimit = 100;
    poison.Dmg = 1;
    PlayerData.Debuffs = {poison};
    // A thousand frames with a limit of 100 give ten ticks, so Hp goes from 50 to 40. The extra
    // frame removes the spent debuff and must not take an eleventh point.
    stepFrames(1001);
    EXPECT_DOUBLE_EQ(PlayerData.Hp, 40);
    EXPECT_TRUE(PlayerData.Debuffs.empty());
    EXPECT_EQ(PlayerData.Condition, "Normal");
}

// Each tick is heard and read: the poison's sound, and its damage rising off the
// hero while it fades, gone after 700 ms.
TEST_F(Loop, APoisonTickPlaysItsSoundAndShowsItsDamageRisingOffTheHero) {
    LoadSoundTables();
    PlayerData.MaxHp = PlayerData.Hp = 50;
    GameScene& s = floor();
    DebuffRecord poison;
    poison.Duration = 1000;
    poison.TickerLimit = 60;
    // Damage of 7 is deliberately not the one Hp a tick costs: the number shown must be 7 while Hp
    // only falls from 50 to 49.
    poison.Dmg = 7;
    PlayerData.Debuffs = {poison};
    // Looks through the direct children of World at each call, so a text that has been taken off
    // the layer no longer counts even while the test still holds a pointer to it.
    auto risen = [&] {
        std::vector<std::shared_ptr<engine::Text>> out;
        for (const auto& c : s.layers().World->children())
            if (auto t = std::dynamic_pointer_cast<engine::Text>(c); t && t->text() == "7") out.push_back(t);
        return out;
    };
    // After 59 frames the ticker is one short of its limit of 60, so there is neither sound nor
    // number yet; the single frame below reaches it.
    stepFrames(59);
    EXPECT_EQ(plays(systemSound.Poison), 0);
    EXPECT_TRUE(risen().empty());
    const engine::Sprite& hero = *s.hero().Object->sprite;
    stepFrames(1);
    EXPECT_EQ(plays(systemSound.Poison), 1);
    ASSERT_EQ(risen().size(), 1u);
    // The pointer is kept so that the same number can be followed through its rise and fade.
    const auto number = risen()[0];
    EXPECT_NEAR(number->x(), hero.x(), 0.5);
    EXPECT_NEAR(number->y(), hero.y() - 10, 1);
    stepFrames(21);  // 350 ms: half way up, half faded
    EXPECT_NEAR(number->y(), hero.y() - 15, 1);
    EXPECT_NEAR(number->alpha(), 0.5, 0.1);
    stepFrames(24);  // past 700 ms
    EXPECT_TRUE(risen().empty());
    EXPECT_DOUBLE_EQ(PlayerData.Hp, 49) << "a tick still takes one Hp";
    // 60 + 21 + 24 + 15 = 120 frames, twice the limit: the ticker has started again from zero
    // after the first tick.
    stepFrames(15);
    EXPECT_EQ(plays(systemSound.Poison), 2);
}

TEST_F(Loop, TheReloadEndsWhenTheCounterReachesOrPassesTheSpeed) {
    // A whole speed, one of zero and a fractional one, because the counter moves in whole frames
    // and may step over the speed instead of meeting it.
    for (double speed : {10.0, 0.0, 2.5}) {
        PlayerData.Weapon = Compendium.copyItem("Long Sword");
        PlayerData.Weapon->Speed = speed;
        GameScene& s = floor();
        s.hero().state.reload = true;
        // Gives 10, 1 and 3 frames. A speed of 2.5 is passed when the counter gets to 3, and a
        // speed of 0 still needs one frame for the loop to see it.
        const int frames = static_cast<int>(std::max(1.0, std::ceil(speed)));
        stepFrames(frames - 1);
        // With a single frame there is no earlier moment at which the reload could still be seen
        // running.
        if (frames > 1) EXPECT_TRUE(s.hero().state.reload) << speed;
        stepFrames(1);
        EXPECT_FALSE(s.hero().state.reload) << speed;
        // The counter goes back to zero with the flag, so the next reload counts its full length.
        EXPECT_EQ(s.hero().state.reloadTimer, 0);
    }
}

TEST_F(Loop, BlindnessReplacesTheShadowOncePerDebuff) {
    GameScene& s = floor();
    DebuffRecord blind;
    blind.Name = "Blind";
    blind.Duration = 5;
    PlayerData.Debuffs = {blind};
    stepFrames(1);
    // The shadow is compared by identity: the same object three frames later means that the debuff
    // does not rebuild it on every frame.
    const auto first = s.state().Shadow;
    stepFrames(3);
    EXPECT_EQ(s.state().Shadow, first);
    EXPECT_EQ(PlayerData.Condition, "Blind");
    // Frame five brings the duration to 0, and frame six removes the debuff and replaces the
    // shadow a second time.
    stepFrames(2);
    EXPECT_NE(s.state().Shadow, first);
    EXPECT_EQ(PlayerData.Condition, "Normal");
}

TEST_F(Loop, SilenceHidesTheSkillButtonsUntilItEnds) {
    PlayerData.Weapon = Compendium.copyItem("Long Sword");
    GameScene& s = floor();
    DebuffRecord silence;
    silence.Name = "Silence";
    silence.Duration = 2;
    PlayerData.Debuffs = {silence};
    stepFrames(1);
    EXPECT_FALSE(s.hud().Skill[0]->isVisible());
    // With a duration of 2 the silence still holds on the second frame and is removed on the
    // third, which shows the buttons again.
    stepFrames(2);
    EXPECT_TRUE(s.hud().Skill[0]->isVisible());
}

// The board's one-shot rebuild fields: answered on the next run, cleared, and a
// field set twice before it runs is answered once.
TEST_F(Loop, RebuildFieldsAreAnsweredOnceAndCleared) {
    PlayerData.Weapon = Compendium.copyItem("Long Sword");
    struct Case {
        const char* name;
        // A pointer to member lets one loop body set and read each of the three flags.
        bool GameBoard::*field;
        bool rebuildsHero;
        bool heldByReturn;
    };
    // The two resets rebuild the skill buttons, leave the hero alone and wait while Return is on.
    // checkequip does the opposite on each point: it rebuilds the hero, keeps the buttons and is
    // answered even under Return.
    for (const Case& c : {Case{"reset", &GameBoard::reset, false, true},
                          Case{"skillreset", &GameBoard::skillreset, false, true},
                          Case{"checkequip", &GameBoard::checkequip, true, false}}) {
        SCOPED_TRACE(c.name);
        GameScene& s = floor();
        auto& ui = *s.layers().uiGroup;
        // These are copies of the handles, not references, so they still name the old objects
        // after a rebuild.
        const auto hero = s.hero().Object;
        const auto button = s.hud().Skill[0];
        ui.*c.field = true;
        ui.*c.field = true;
        stepFrames(1);
        EXPECT_FALSE(ui.*c.field);
        EXPECT_EQ(s.hero().Object != hero, c.rebuildsHero);
        EXPECT_EQ(s.hud().Skill[0] != button, !c.rebuildsHero);  // the skill buttons are rebuilt by the resets
        const auto rebuilt = s.hud().Skill[0];
        stepFrames(1);
        EXPECT_EQ(s.hud().Skill[0], rebuilt);  // answered once

        ui.Return = true;
        ui.*c.field = true;
        stepFrames(1);
        EXPECT_EQ(ui.*c.field, c.heldByReturn);
    }
}

// The one-shot requests: each is answered on the next run and cleared, and two of
// the same before that run give one answer.
TEST_F(Loop, OneShotFieldsAnswerOnceAndClear) {
    GameScene& s = floor();
    auto& ui = *s.layers().uiGroup;
    ui.MoveSpeed = true;
    // Setting the flag twice before a run must give one buff, as the size check below shows.
    ui.MoveSpeed = true;
    ui.DmgFlash = true;
    ui.SpawnRandom = 4;
    ui.CheckScreen = true;
    PlaceInBag(PlayerData, "Potion");
    ui.SleepingBag = true;
    stepFrames(1);
    EXPECT_FALSE(ui.MoveSpeed);
    ASSERT_EQ(PlayerData.Buffs.size(), 1u);
    // The new buff is already counted on the frame that grants it, hence 2999.
    EXPECT_DOUBLE_EQ(PlayerData.Buffs[0].Duration, 3000 - 1);
    EXPECT_FALSE(ui.DmgFlash);
    EXPECT_FLOAT_EQ(s.hero().Object->sprite->alpha(), 0);
    EXPECT_EQ(ui.SpawnRandom, 0);
    // The number asked for moves from the board into the scene's state, and the board's field
    // returns to 0.
    EXPECT_EQ(s.state().TrapSpawnCount, 4);
    EXPECT_FALSE(ui.CheckScreen);
    EXPECT_FALSE(ui.SleepingBag);
    EXPECT_DOUBLE_EQ(bagAmount(PlayerData, "Potion"), 0);
    ASSERT_FALSE(TypeText().Text.empty());
    EXPECT_EQ(TypeText().Text.back().Text, "Didn't sleep well but you stored your items securely.");
    // A running speed buff is not lengthened.
    ui.MoveSpeed = true;
    // The request finds a buff already running, so neither a second entry nor a fresh 3000
    // appears.
    stepFrames(1);
    ASSERT_EQ(PlayerData.Buffs.size(), 1u);
    // The sleeping bag's line pauses play: nothing counts until it is tapped away.
    EXPECT_EQ(ui.mode, "Pause");
    EXPECT_DOUBLE_EQ(PlayerData.Buffs[0].Duration, 3000 - 1);
    // The blink still finishes during the pause, unlike the buff's count.
    stepFrames(20);
    EXPECT_FLOAT_EQ(s.hero().Object->sprite->alpha(), 1);  // the blink ends shown
}

TEST_F(Loop, HideTakesOnlyItsThreeWords) {
    GameScene& s = floor();
    auto& ui = *s.layers().uiGroup;
    ui.hide = "true";
    // A word the loop does not know is left in the field and hides nothing, while a word it knows
    // empties the field.
    stepFrames(1);
    EXPECT_EQ(ui.hide, std::optional<std::string>("true"));
    EXPECT_TRUE(s.hud().AttackButton->isVisible());
    ui.hide = "hide";
    stepFrames(1);
    EXPECT_FALSE(ui.hide);
    EXPECT_FALSE(s.hud().AttackButton->isVisible());
    ui.hide = "show";
    stepFrames(1);
    EXPECT_TRUE(s.hud().AttackButton->isVisible());
}

TEST_F(Loop, ASideSceneIsAskedForOnceThroughTheSceneManager) {
    for (bool race : {true, false}) {
        SCOPED_TRACE(race ? "race" : "fishing");
        int built = 0;
        // All three names share one counter, so a request for any of them is counted. The
        // factories hold a reference to this pass's counter, which is why the names are registered
        // again on every pass.
        for (const char* name : {"run", "fish", "reelfish"})
            eng().scenes().registerScene(name, [&built] {
                ++built;
                return std::make_unique<engine::Scene>();
            });
        GameScene& s = floor();
        if (race) s.layers().uiGroup->StartRace = true;
        else s.layers().uiGroup->GoneFishing = true;
        // Sixty frames leave room for a repeated request to show up as a second build.
        stepFrames(60);
        EXPECT_EQ(built, 1) << "one request, answered once";
        EXPECT_NE(eng().scenes().current(), nullptr);
    }
}

TEST_F(Loop, TheDeathHandOffHappensOnce) {
    GameScene& s = floor();
    PlayerData.Hp = 0;
    stepFrames(3);
    EXPECT_TRUE(s.state().DeathHandled);
    EXPECT_TRUE(s.death().started());
    // The loop has left the frame: what it would answer stays unanswered.
    s.layers().uiGroup->skillreset = true;
    // Elsewhere one frame is enough to clear skillreset. That it is still set after two shows that
    // the loop returns before it reaches the board.
    stepFrames(2);
    EXPECT_TRUE(s.layers().uiGroup->skillreset);
}

}  // namespace
