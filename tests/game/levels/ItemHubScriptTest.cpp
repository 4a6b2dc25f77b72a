/*
 * Runs the level scripts of the exit floor, the race maps and the intro camp on layers built by
 * hand, and checks the music, embers and flags they leave. The fixture passes its board and
 * effects group to the script through LevelArgs, and start() makes the script by map name,
 * initializes it and then hands it the hero with Update. From there stepping frames drives the
 * embers, which depend on the board's mode, the hero and the state of the typed text. Unload,
 * Return or the hero's death ends them, and the tests count embers and frame listeners to prove
 * that nothing stays behind.
 */
#include <gtest/gtest.h>

#include "engine/display/Shapes.h"
#include "game/core/Constants.h"
#include "game/core/sound/Music.h"
#include "game/levels/ItemHubScript.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace {

using namespace game;
using dctest::SceneEntryFixture;

// The exit floor's script on a board of its own, driven frame by frame.
class ItemHubScriptTest : public SceneEntryFixture {
protected:
    // The board and the effects group are each reachable in two ways, through the arguments and
    // through the board itself, and both must lead to the same object. Hp is set above zero
    // because a hero at 0 counts as dead and ends the embers.
    void SetUp() override {
        SceneEntryFixture::SetUp();
        board = GameBoard::create(eng().stage());
        effects = engine::Group::create(eng().stage());
        board->WorldSkill = effects;
        args.uiGroup = board;
        args.board = board.get();
        args.WorldSkill = effects;
        hero = std::make_shared<HeroFocus>();
        PlayerData.Hp = PlayerData.MaxHp = 10;
    }
    // The script is destroyed first, while the layers it worked on are still in place.
    void TearDown() override {
        hub.reset();
        board->removeSelf();
        effects->removeSelf();
        SceneEntryFixture::TearDown();
    }
    // Embers are direct children of the board and are known by name. Each comparison adds 1 or 0
    // to the count.
    int embersOnBoard() const {
        int n = 0;
        for (int i = 0; i < board->numChildren(); ++i) n += board->child(i)->name() == "ember";
        return n;
    }
    // Without a hero, Update is skipped and the script never receives one. A second call replaces
    // the earlier script.
    void start(bool withHero = true) {
        hub = LevelScripts().make("map_itemhub");
        ASSERT_NE(hub, nullptr);
        hub->Initialize(args);
        if (withHero) hub->Update(hero);
    }

    GameBoardPtr board;
    engine::GroupPtr effects;
    LevelArgs args;
    HeroFocusPtr hero;
    std::unique_ptr<LevelInfo> hub;
};

TEST_F(ItemHubScriptTest, EnteringRestartsTheCaveAndWindLoopsAndTagsThem) {
    // Channel 3 and the tag start with other values, so the test shows that both are overwritten
    // and not merely filled when empty.
    PlayMusic(3, "BGM/camp.mp3");
    WorldState.WorldMusic = "camp";
    start();
    EXPECT_EQ(MusicOn(1), "BGM/cave.mp3");
    EXPECT_EQ(MusicOn(2), "BGM/windy2.mp3");
    EXPECT_EQ(MusicOn(3), "BGM/windy2.mp3");
    EXPECT_EQ(WorldState.WorldMusic, "itemworldexit");
}

TEST_F(ItemHubScriptTest, EmbersComeOnlyWhilePlayRunsWithAHeroOrALineIsBeingTyped) {
    struct Case {
        const char* mode;
        bool hero;
        // Three states matter: no value when no text is running, false while a line is being
        // typed, and true once it is complete. Only false brings embers by itself, even in Pause
        // or without a hero.
        std::optional<bool> finished;
        bool embers;
    };
    for (const Case& c : {Case{"Action", true, true, true}, Case{"Action", true, std::nullopt, true},
                          Case{"Pause", true, true, false}, Case{"Pause", true, std::nullopt, false},
                          Case{"Pause", true, false, true}, Case{"Action", false, true, false},
                          Case{"Action", false, false, true}}) {
        SCOPED_TRACE(std::string(c.mode) + (c.hero ? " hero" : " no hero"));
        start(c.hero);
        // Set after start() in each case, because the Unload of the case before put the mode back
        // to Action.
        board->mode = c.mode;
        TypeText().Finished = c.finished;
        stepFrames(20);
        // One ember comes every second frame, so 20 frames give 10.
        EXPECT_EQ(embersOnBoard(), c.embers ? 10 : 0);
        hub->Unload();
        EXPECT_EQ(embersOnBoard(), 0);
    }
}

TEST_F(ItemHubScriptTest, AnEmberRisesFlickersInsideTheScreenAndEndsAfterItsLife) {
    start();
    // Two frames are just enough for the first ember, which makes the search below unambiguous.
    stepFrames(2);
    ASSERT_EQ(embersOnBoard(), 1);
    std::shared_ptr<engine::DisplayObject> ember;
    for (int i = 0; i < board->numChildren(); ++i)
        if (board->child(i)->name() == "ember") ember = board->child(i);
    const float y0 = ember->y();
    EXPECT_GE(ember->x(), W - 300);
    EXPECT_LE(ember->x(), W + 300);
    // A quarter of its 400 frames: the ember must have moved up and still be visible.
    stepFrames(100);
    EXPECT_LT(ember->y(), y0);
    EXPECT_GT(ember->alpha(), 0.f);
    EXPECT_LE(ember->alpha(), 1.f);
    // 500 frames have now passed since the ember was found, well beyond its life of 400.
    stepFrames(400);
    EXPECT_TRUE(ember->removed());
    // Steady state: one ember every second frame, each for 400 frames.
    EXPECT_NEAR(embersOnBoard(), 200, 2);
}

TEST_F(ItemHubScriptTest, ReturnEndsTheEmittersAndEveryEmber) {
    start();
    stepFrames(30);
    ASSERT_GT(embersOnBoard(), 0);
    board->Return = true;
    stepFrames(1);
    EXPECT_EQ(embersOnBoard(), 0);
    // Lowering the flag must not start the embers again: Return ends them for good, it does not
    // pause them.
    board->Return = false;
    stepFrames(30);
    EXPECT_EQ(embersOnBoard(), 0);
}

TEST_F(ItemHubScriptTest, AHeroWhoDiesOnTheFloorLeavesNoEmberNorListenerBehind) {
    start();
    stepFrames(30);
    const std::size_t listeners = eng().frames().count();
    PlayerData.Hp = 0;
    stepFrames(1);
    EXPECT_EQ(embersOnBoard(), 0);
    // Death removes exactly one frame listener. Destroying the script afterwards must not take
    // away another, so the count is the same below.
    EXPECT_EQ(eng().frames().count(), listeners - 1);
    // The board gone without an Unload: nothing steps on it.
    hub.reset();
    EXPECT_EQ(eng().frames().count(), listeners - 1);
}

TEST_F(ItemHubScriptTest, UnloadClearsTheEffectsAndGivesPlayBack) {
    start();
    // Two plain shapes stand for skill effects left over from play. The pause and the hero's two
    // flags are likewise set only so that Unload has something to undo.
    engine::Rect::create(effects, 0, 0, 4, 4);
    engine::Rect::create(effects, 0, 0, 4, 4);
    board->mode = "Pause";
    hero->Blocking = hero->Attacking = true;
    stepFrames(10);
    const std::size_t listeners = eng().frames().count();
    hub->Unload();
    EXPECT_EQ(effects->numChildren(), 0);
    EXPECT_TRUE(board->CheckScreen);
    EXPECT_TRUE(board->ClearMobs);
    EXPECT_EQ(board->mode, "Action");
    EXPECT_FALSE(hero->Blocking);
    EXPECT_FALSE(hero->Attacking);
    EXPECT_FALSE(WorldState.WorldMusic.has_value());
    EXPECT_EQ(embersOnBoard(), 0);
    EXPECT_EQ(eng().frames().count(), listeners - 1);
}

TEST_F(ItemHubScriptTest, TheHeroFacesUpTowardTheItem) {
    auto sprite = makeSprite(eng().stage(), *LoadAnim.find("raredav"));
    // The sprite is playing beforehand, so finding it stopped shows that the script did it.
    sprite->play();
    hero->sprite = sprite;
    start();
    EXPECT_EQ(sprite->sequence(), "WalkUp");
    EXPECT_FALSE(sprite->isPlaying());
    // The sprite sits directly on the stage and not under the board, so TearDown would not remove
    // it.
    sprite->removeSelf();
}

// No fixture is needed, since title and chests are already filled in when the script is made,
// before Initialize.
TEST(RaceMapScripts, EachCourseHasItsTitleAndTheSameChests) {
    const char* titles[] = {"Rerir I Challenge 1", "Rerir I Challenge 2", "Rerir I Challenge 3", "Rerir I Challenge 4",
                            "Challenge 5...how did you get here?"};
    for (int n = 1; n <= 5; ++n) {
        auto race = LevelScripts().make("map_run_" + std::to_string(n));
        ASSERT_NE(race, nullptr) << n;
        EXPECT_EQ(race->MapName, titles[n - 1]);
        EXPECT_EQ(race->ItemList, (std::vector<std::string>{"Potion", "Bocobo Feather"}));
        EXPECT_EQ(race->RareItemList, std::vector<std::string>{"Warrior Armor"});
    }
    // The numbers just outside 1 to 5 give no script at all.
    EXPECT_EQ(LevelScripts().make("map_run_6"), nullptr);
    EXPECT_EQ(LevelScripts().make("map_run_0"), nullptr);
}

TEST_F(ItemHubScriptTest, TheRaceMusicStartsOnceAndRunsOnThroughARetry) {
    auto race = LevelScripts().make("map_run_1");
    StopMusic();
    PlayMusic(2, "BGM/forest.mp3");
    race->Initialize(args);
    EXPECT_EQ(MusicOn(1), "BGM/race.mp3");
    EXPECT_EQ(MusicOn(2), "");
    EXPECT_EQ(WorldState.WorldMusic, "Race");
    // The forest track on channel 2 is a marker. The first race stopped it, but the second finds
    // the tag already at "Race" and leaves the channels alone.
    PlayMusic(2, "BGM/forest.mp3");
    LevelScripts().make("map_run_2")->Initialize(args);
    EXPECT_EQ(MusicOn(2), "BGM/forest.mp3");  // nothing stopped
}

TEST_F(ItemHubScriptTest, TheIntroCampAddsTheFireAndTheRainToWhatPlays) {
    StopMusic();
    PlayMusic(1, "BGM/intro.mp3");
    // This script gets its own world and tile layers in place of the fixture's arguments, so they
    // are also removed by hand at the end.
    auto world = WorldLayer::create(eng().stage());
    auto tiles = engine::Group::create(world);
    LevelArgs a;
    a.World = world;
    a.WorldTiles = tiles;
    a.PstartX = 100;
    a.PstartY = 200;
    LevelScripts().make("intro")->Initialize(a);
    EXPECT_EQ(MusicOn(1), "BGM/intro.mp3");
    EXPECT_EQ(MusicOn(2), "BGM/fire.wav");
    EXPECT_EQ(MusicOn(3), "BGM/rain.mp3");
    ASSERT_EQ(tiles->numChildren(), 1);
    // The single object is placed relative to the player's start: 100 - 1 = 99 across and 200 -
    // 147 = 53 down.
    EXPECT_FLOAT_EQ(tiles->child(0)->x(), 99);
    EXPECT_FLOAT_EQ(tiles->child(0)->y(), 53);
    world->removeSelf();
}

}  // namespace
