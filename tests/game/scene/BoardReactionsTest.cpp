// The board's fields that change the floor or leave it, each answered on the
// loop's next run; the quake, the fishing outfit, the compass slot, the story's
// check at entry, the shots held through a pause and the gold kept safe.
#include "engine/physics/Body.h"
#include "game/camp/CampEvents.h"
#include "game/core/Constants.h"
#include "game/core/sound/SoundTables.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace {

using namespace game;
using dctest::SceneEntryFixture;

// Enters real floors and the camp on small written maps, sets a field of the board or sends a
// touch, and steps frames to see what the scene makes of it. The running and fishing scenes are
// replaced by empty ones that note their name, so a test can follow an exit to its end and see
// which scene was asked for and how often.
class BoardReactions : public SceneEntryFixture {
protected:
    void SetUp() override {
        SceneEntryFixture::SetUp();
        LoadSoundTables();
        Event.Initiate(eng());
        // With this property set, the fishing exit is expected to ask for "reelfish". "fish" is
        // registered as well, so a wrong choice would show up in the list of names.
        propertyBag.setProperty("Seen Fishing Tutorial", "true");
        for (const char* name : {"map_camp", "map_a1_1", "map_tower3_boss", "map_itemhub"})
            writeMap(room(name, 6, 6));
        for (const char* name : {"run", "fish", "reelfish"})
            eng().scenes().registerScene(name, [this, name] {
                // Noted when the scene is made, so a second request for the same exit would add a
                // second entry.
                asked.push_back(name);
                return std::make_unique<engine::Scene>();
            });
    }
    GameScene& floor() { return enterTower(TowerId::Genesis, 0, "map_a1_1"); }
    std::vector<std::string> asked;
};

// Set the field, run the loop once, see the reaction begin and whether the
// field was used up; then let the exit it started, if any, run its course.
TEST_F(BoardReactions, EachFieldIsAnsweredOnTheNextRun) {
    struct Case {
        // More than a label for the trace: the name is also looked up to tell which fields stay
        // set and which one opens no prompt.
        const char* field;
        std::function<void(GameBoard&)> set;
        // Tells whether the request was used up. For the outfit that means having moved on to
        // Continue, not back to Off.
        std::function<bool(GameBoard&)> cleared;
        bool leaves;             // ChangeScene by the end of the answering frame or soon after
        const char* sceneAfter;  // the scene asked for 40 frames later
    };
    const std::vector<Case> cases = {
        {"StartRace", [](GameBoard& b) { b.StartRace = true; }, [](GameBoard& b) { return !b.StartRace; }, true,
         "run"},
        {"GoneFishing", [](GameBoard& b) { b.GoneFishing = true; }, [](GameBoard& b) { return !b.GoneFishing; },
         true, "reelfish"},
        {"Return", [](GameBoard& b) { b.Return = true; }, [](GameBoard& b) { return !b.Return; }, true, "game"},
        {"changeMap", [](GameBoard& b) { b.changeMap = true; }, [](GameBoard& b) { return !b.changeMap; }, true,
         "game"},
        {"ItemUpgrade", [](GameBoard& b) { b.ItemUpgrade = true; }, [](GameBoard& b) { return !b.ItemUpgrade; },
         true, "game"},
        {"FishingOutfit", [](GameBoard& b) { b.FishingOutfit = FishingOutfitState::Requested; },
         [](GameBoard& b) { return b.FishingOutfit == FishingOutfitState::Continue; }, false, nullptr},
        {"BuyBag", [](GameBoard& b) { b.BuyBag = true; }, [](GameBoard& b) { return !b.BuyBag; }, false, nullptr},
        {"ItemReset", [](GameBoard& b) { b.ItemReset = true; }, [](GameBoard& b) { return !b.ItemReset; }, false,
         nullptr},
        {"EnchantPrompt", [](GameBoard& b) { b.EnchantPrompt = true; }, [](GameBoard& b) { return !b.EnchantPrompt; },
         false, nullptr},
        {"ItemWorld", [](GameBoard& b) { b.ItemWorld = true; }, [](GameBoard& b) { return !b.ItemWorld; }, false,
         nullptr},
        {"BuyShopItem",
         [](GameBoard& b) {
             // The item goes in before the flag, since the prompt that answers the flag is about
             // this item.
             b.ShopItemToBuy = LeagueShopItem{"x1 Gem", "", 5};
             b.BuyShopItem = true;
         },
         [](GameBoard& b) { return !b.BuyShopItem; }, false, nullptr},
    };
    // Only the exit fields stay set until the scene is gone.
    const std::set<std::string> staySet = {"StartRace", "Return", "changeMap"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        asked.clear();
        GameScene& s = floor();
        const GameBoardPtr board = s.layers().uiGroup;  // held, so no new scene takes its place in memory
        GameBoard& b = *board;
        c.set(b);
        c.set(b);
        stepFrames(1);
        // count gives 1 for the fields in the set, so those must still be set after the frame, and
        // the others must be used up.
        EXPECT_EQ(c.cleared(b), !staySet.count(c.field));
        stepFrames(1);
        EXPECT_EQ(s.state().ChangeScene, c.leaves);
        if (!c.leaves) {
            // Every field that does not leave the floor asks the player something first, except
            // the outfit, which is put on without a question.
            EXPECT_EQ(s.promptOpen(), std::string(c.field) != "FishingOutfit");
            continue;
        }
        stepFrames(90);
        if (std::string(c.sceneAfter) == "game") {
            EXPECT_NE(current().layers().uiGroup, board);
            EXPECT_TRUE(asked.empty());
        } else {
            EXPECT_EQ(asked, std::vector<std::string>{c.sceneAfter}) << "asked for once";
        }
    }
}

// Changing the outfit replaces the hero's object during play, so the test looks for what could get
// lost on the way: place, body, camera and the hidden HUD.
TEST_F(BoardReactions, TheFishingOutfitKeepsTheHeroWhereHeStoodWithoutWeaponOrShield) {
    PlayerData.Weapon = Compendium.copyItem("Long Sword");
    PlayerData.Shield = Compendium.copyItem("Hero Shield");
    GameScene& s = enterCamp();
    ASSERT_TRUE(s.hero().ObjectWeapon);
    // Holding the old object keeps its address in use, so the comparison further down can't be
    // fooled by a new object built in the same place.
    auto before = s.hero().Object;
    // Moved to a chosen spot, so a hero put back at the map's entry point would be noticed.
    before->sprite->setPosition(170, 150);
    stepFrames(1);
    s.layers().uiGroup->FishingOutfit = FishingOutfitState::Requested;
    stepFrames(1);
    const auto& hero = s.hero().Object;
    ASSERT_NE(hero, before);
    EXPECT_FLOAT_EQ(hero->sprite->x(), 170);
    EXPECT_FLOAT_EQ(hero->sprite->y(), 150);
    EXPECT_FALSE(s.hero().ObjectWeapon);
    EXPECT_FALSE(s.hero().ObjectShield);
    EXPECT_FALSE(s.hero().state.WepEquip);
    EXPECT_TRUE(hero->body());
    EXPECT_FALSE(s.hud().AttackButton->isVisible()) << "the HUD stays hidden";
    // The world is shifted so that the hero appears at (240, 160). For a hero at (170, 150) that
    // means a world at (70, 10).
    EXPECT_FLOAT_EQ(s.layers().World->x() + hero->sprite->x(), 240);
    EXPECT_FLOAT_EQ(s.layers().World->y() + hero->sprite->y(), 160);
    EXPECT_EQ(s.layers().uiGroup->FishingOutfit, FishingOutfitState::Continue);
    // Vero's talk sets it false; nothing more happens.
    s.layers().uiGroup->FishingOutfit = FishingOutfitState::Off;
    stepFrames(2);
    EXPECT_EQ(s.hero().Object, hero);
}

TEST_F(BoardReactions, WhileQuakeOnStaysTrueTheWorldShakesWithinTheStrength) {
    GameScene& s = floor();
    const float x0 = s.layers().World->x(), y0 = s.layers().World->y();
    s.layers().uiGroup->QuakeOn = true;
    // The largest distance from the resting place on either axis. It is measured from the start
    // and not from the frame before, so a shake that slowly drifts away would break the limit too.
    float most = 0;
    bool moved = false;
    for (int f = 0; f < 30; ++f) {
        stepFrames(1);
        const float dx = std::abs(s.layers().World->x() - x0), dy = std::abs(s.layers().World->y() - y0);
        most = std::max({most, dx, dy});
        moved = moved || dx > 0 || dy > 0;
    }
    // Needed beside the upper limit, which a world that never moved would also meet.
    EXPECT_TRUE(moved);
    EXPECT_LE(most, 5.f);
    s.layers().uiGroup->QuakeOn = false;
    stepFrames(5);
    EXPECT_FLOAT_EQ(s.layers().World->x(), x0) << "the camera comes back to the hero";
    EXPECT_FLOAT_EQ(s.layers().World->y(), y0);
}

// One slot works both ways: the first touch sends her into the world, the second calls her home.
// Her parent group shows which of the two holds.
TEST_F(BoardReactions, TheCompassSlotSendsTheFaerieOutAndBack) {
    PlayerData.CompassUnlocked = true;
    PlayerData.Compass = false;
    GameScene& s = floor();
    ASSERT_TRUE(s.hud().ActivateCompass && s.hud().Violet);
    PlayerData.Gold = 77;
    touch(engine::TouchPhase::Began, static_cast<float>(W) - 185, static_cast<float>(H) - 102);
    stepFrames(1);
    EXPECT_EQ(docJson("PlayerData.json")["Gold"], 77) << "the touch saves the player record";
    // The flag is still false just after the touch; it turns true once she has flown out.
    EXPECT_FALSE(PlayerData.Compass);
    stepFrames(45);  // 700 ms
    EXPECT_TRUE(PlayerData.Compass);
    // Once the stairs stand, she keeps 50 px from the hero toward them.
    stepFrames(30);
    // Her place depends on where the stairs are, so measuring the distance means nothing before
    // they stand.
    ASSERT_TRUE(s.state().StairsPlaced);
    const auto& hero = *s.hero().Object->sprite;
    const float dx = s.hud().Violet->x() - hero.x(), dy = s.hud().Violet->y() - hero.y();
    // The straight distance is checked, not a direction, so the test holds wherever the stairs
    // were placed; offsets of 30 and 40 would give 50 as well.
    EXPECT_NEAR(std::hypot(dx, dy), 50, 0.01);
    EXPECT_EQ(s.hud().Violet->parent(), s.layers().WorldSkill);
    touch(engine::TouchPhase::Began, static_cast<float>(W) - 185, static_cast<float>(H) - 102);
    stepFrames(1);
    // Calling her back clears the flag by the next frame, before the flight home is over, unlike
    // the way out.
    EXPECT_FALSE(PlayerData.Compass);
    stepFrames(25);
    EXPECT_EQ(s.hud().Violet->parent(), s.layers().uiGroup);
    EXPECT_FLOAT_EQ(s.hud().Violet->x(), static_cast<float>(W) - 185);
    EXPECT_FLOAT_EQ(s.hud().Violet->y(), static_cast<float>(H) - 100);
}

TEST_F(BoardReactions, TheCompassSlotDoesNothingOnTheLastBossFloor) {
    PlayerData.CompassUnlocked = true;
    GameScene& s = enterTower(TowerId::Nightfall, 19, "map_tower3_boss");
    // Makes sure the boss map itself was built, since on another floor the slot would be expected
    // to work.
    ASSERT_EQ(s.builtMapName(), "map_tower3_boss.json");
    // The slot must be there, or the touch would do nothing for the wrong reason.
    ASSERT_TRUE(s.hud().ActivateCompass);
    const auto before = readDoc("PlayerData.json");
    // The floor's own script sets the compass as its intro needs it; the slot leaves it so.
    const bool compass = PlayerData.Compass;
    // Changed in memory only. Any save after this would write 1234 and make the file differ from
    // the copy read above.
    PlayerData.Gems = 1234;
    touch(engine::TouchPhase::Began, static_cast<float>(W) - 185, static_cast<float>(H) - 102);
    // Longer than the 45 frames after which the other compass test finds the flag turned, so a
    // late change would be seen.
    stepFrames(60);
    EXPECT_EQ(PlayerData.Compass, compass);
    EXPECT_EQ(readDoc("PlayerData.json"), before) << "nothing saved";
}

// Entering the camp with the first tower cleared opens the second, saves that and queues a line of
// dialogue. The second entry finds the tower open and must stay silent.
TEST_F(BoardReactions, TheSecondTowerOpensOnceAfterTheFirstIsCleared) {
    PlayerData.Dungeons[0].Clear = true;
    PlayerData.Dungeons[1].CanEnter = false;
    enterCamp();
    stepFrames(2);
    EXPECT_TRUE(PlayerData.Dungeons[1].CanEnter);
    EXPECT_EQ(docJson("PlayerData.json")["Dungeons"][1]["CanEnter"], true);
    // Counts the queued lines that begin with these words, so other dialogue waiting in the queue
    // does not disturb the result.
    auto remembers = [] {
        return std::count_if(TypeText().Text.begin(), TypeText().Text.end(), [](const DialogueLine& l) {
            return l.Text.rfind("That mage in the first tower", 0) == 0;
        });
    };
    EXPECT_EQ(remembers(), 1) << "the hero remembers (dialogue 101)";
    // Emptied so that the next count can find only what the second entry adds.
    TypeText().Text.clear();
    enterCamp();
    stepFrames(2);
    EXPECT_EQ(remembers(), 0) << "once only";
}

TEST_F(BoardReactions, ShotsStandThroughAPauseAndFlyOnWithTheirSpeed) {
    GameScene& s = floor();
    // Two bodies with the same shape and speed: a sensor in the skill layer standing for a shot,
    // and a solid one in the front layer standing for a walker. The pause must hold the first and
    // leave the second alone.
    auto shotView = engine::Rect::create(s.layers().WorldSkill, 200, 150, 6, 6);
    auto wallView = engine::Rect::create(s.layers().WorldFront, 150, 150, 6, 6);
    auto makeBody = [&](const engine::DisplayObjectPtr& v, bool sensor) {
        engine::BodyDef def;
        def.type = engine::BodyType::Dynamic;
        engine::FixtureDef f = engine::FixtureDef::circle(3);
        if (sensor) f = f.sensor();
        def.fixtures.push_back(f);
        auto b = s.physics().addBody(v, def);
        b->setLinearVelocity(120, -60);
        return b;
    };
    auto shot = makeBody(shotView, true);
    auto walker = makeBody(wallView, false);
    stepFrames(2);
    const float x0 = shotView->x();
    // Shows that the shot was flying before the pause; otherwise standing still later would prove
    // nothing.
    EXPECT_GT(x0, 200);
    s.layers().uiGroup->mode = "Pause";
    // The pause gets two frames to take hold before the place is noted, and from there the shot
    // may not move at all.
    stepFrames(2);
    const float held = shotView->x();
    stepFrames(20);
    EXPECT_FLOAT_EQ(shotView->x(), held);
    EXPECT_FLOAT_EQ(shot->getLinearVelocity().x, 0);
    EXPECT_NE(walker->getLinearVelocity().x, 0) << "bodies that collide are their own code's";
    s.layers().uiGroup->mode = "Action";
    stepFrames(1);
    // The speed from before the pause must come back in full, although the body's own velocity
    // read 0 while it was held.
    EXPECT_NEAR(shot->getLinearVelocity().x, 120, 0.01);
    EXPECT_NEAR(shot->getLinearVelocity().y, -60, 0.01);
    stepFrames(2);
    EXPECT_GT(shotView->x(), held);
}

// The first change is saved on the next frame, later ones are gathered until a second has passed,
// and what is left over is still written when no more coins come.
TEST_F(BoardReactions, GoldPickedUpReachesTheSaveFileWithinASecondAtMostOnceASecond) {
    floor();
    const double gold = PlayerData.Gold;
    PlayerData.Gold = gold + 1;
    stepFrames(1);
    EXPECT_EQ(docJson("PlayerData.json")["Gold"], gold + 1);
    // A run of coins: the next save waits for the second to pass.
    int saves = 0;
    double lastSaved = gold + 1;
    for (int f = 1; f <= 120; ++f) {
        // The gold grows on every frame, so each save writes a number the file did not hold
        // before, and counting changes in the file counts the saves.
        PlayerData.Gold += 1;
        stepFrames(1);
        const double inFile = docJson("PlayerData.json")["Gold"].get<double>();
        if (inFile != lastSaved) {
            ++saves;
            lastSaved = inFile;
        }
    }
    EXPECT_EQ(saves, 2);
    // No coin falls in these frames, so the save that makes the file match again comes from the
    // waiting time alone, not from a new change.
    stepFrames(60);
    EXPECT_EQ(docJson("PlayerData.json")["Gold"], PlayerData.Gold) << "the last coin is saved too";
}

}  // namespace
