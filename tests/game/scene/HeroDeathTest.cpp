// The hero's death: the fall outside the Dark with its losses and its timing, the
// Dark's bottle rescue and the faerie's gem prompt, and the camp afterwards.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/physics/Body.h"
#include "engine/sprite/Sprite.h"
#include "game/combat/GemPrompt.h"
#include "game/combat/RunBag.h"
#include "game/core/sound/Music.h"
#include "game/core/sound/SoundTables.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace {

using namespace game;
using dctest::SceneEntryFixture;

// No blow is struck in these tests: each sets Hp to 0 and lets the next stepped frame notice it
// and hand the hero over to the death code. Sounds and pictures are then checked by counting
// frames, at 60 to the second.
class HeroDeathTest : public SceneEntryFixture {
protected:
    void SetUp() override {
        SceneEntryFixture::SetUp();
        LoadSoundTables();  // the rules' sounds land on the recorder
        for (const char* name : {"map_camp", "map_a1_1", "map_d1_1", "map_item_1"}) writeMap(room(name, 6, 6));
    }
    // Works on a copy, so that a test can change the item without touching the compendium's
    // record. Saved is the text "true" or "false" and is set only on equipment. "false" means not
    // yet banked, which a fall outside the Dark takes away. The name must be one the compendium
    // has.
    static ItemPtr item(const std::string& name, const std::string& saved = "true") {
        ItemPtr it = Copy(*Compendium.findItem(name));
        if (it->isEquipment()) it->Saved = saved;
        return it;
    }
    static ItemPtr potions(double n) {
        ItemPtr it = item("Potion");
        it->setAmount(n);
        return it;
    }
    // Wears `piece` with its stats, as equipping does.
    static void wear(ItemPtr& slot, const ItemPtr& piece) {
        slot = piece;
        for (const StatRecord& s : *piece->Stats) {
            // An Hp stat raises both the maximum and the current points. The stats have to be
            // added here because the death takes a lost piece's stats off again; without this the
            // expected totals would come out too low.
            if (s.Stat == "Hp") PlayerData.MaxHp += s.Val, PlayerData.Hp += s.Val;
            else if (s.Stat == "Str") PlayerData.Str += s.Val;
            else if (s.Stat == "Def") PlayerData.Def += s.Val;
            else if (s.Stat == "Agi") PlayerData.Agi += s.Val;
            else if (s.Stat == "Int") PlayerData.Int += s.Val;
            else if (s.Stat == "Luk") PlayerData.Luk += s.Val;
        }
    }
    // The kinds are set back to the camp's first and then the Dark's flag is raised, so that no
    // flag from an earlier floor stays on beside it.
    GameScene& enterDark() {
        WorldState.setCampKinds();
        WorldState.WorldisDark = true;
        WorldState.DarkFloor = 0;
        setMap("map_d1_1");
        return enter();
    }
    // Frames stepped until `done` holds (at most `max`); -1 when it never did.
    int framesUntil(const std::function<bool()>& done, int max) {
        // The condition is tested after each frame, not before the first. One that already holds
        // therefore answers 1, and the result is the number of frames really stepped.
        for (int i = 1; i <= max; ++i) {
            stepFrames(1);
            if (done()) return i;
        }
        return -1;
    }
    // Steps until the scene has been built anew at the camp and answers it (a new
    // instance may take the old one's place in memory, so the map tells them apart).
    GameScene& campScene(int max = 400) {
        // The cast gives null when the current scene is missing or of another kind, and the loop
        // then simply goes on stepping. Waiting for initialized() keeps a half-built camp from
        // being handed out.
        const int n = framesUntil([&] {
            auto* s = dynamic_cast<GameScene*>(eng().scenes().current());
            return s && s->initialized() && s->builtMapName() == "map_camp.json";
        }, max);
        EXPECT_GT(n, 0) << "the scene was not entered again";
        return current();
    }
    // Matches any part of the path and counts everything recorded so far, not just since the last
    // check. Later counts in a test include the earlier plays.
    int plays(const std::string& path) {
        return static_cast<int>(std::count_if(recorder->plays().begin(), recorder->plays().end(),
                                              [&](const engine::PlayRecord& p) { return p.path.find(path) != std::string::npos; }));
    }
    // Lost things are found by their names, which begin with "Lost "; other children of WorldFront
    // are passed over.
    int lostPictures(GameScene& s) {
        int n = 0;
        for (const auto& o : s.layers().WorldFront->children())
            if (o->name().rfind("Lost ", 0) == 0) ++n;
        return n;
    }
    // Answers the first match, or null when there is none. The pointer leads into Inventory
    // itself, so it must not be kept across a change to that list.
    static const ItemPtr* find(const std::string& name) {
        for (const ItemPtr& it : PlayerData.Inventory)
            if (it->Name == name) return &it;
        return nullptr;
    }
};

TEST_F(HeroDeathTest, TheFallLosesWhatWasUnbankedFallsAsTimedAndWakesAtTheCamp) {
    PlayerData.Gold = 50;
    // Of these, the fall takes what was not banked: the bag lists 2 potions, so 5 become 3; the
    // staff is unsaved and goes; the saved Buckler stays.
    PlayerData.Inventory = {potions(5), item("Mage Staff", "false"), item("Buckler")};
    PlayerData.Bag = {{"Potion", 2.0}, {"Mage Staff", 1.0}};
    wear(PlayerData.Armor, item("Wood Armor", "false"));
    // Worked out after the armor is on: Wood Armor's 4 Hp, 1 Str and 3 Def have to come off again
    // when it is lost.
    const double maxHp = PlayerData.MaxHp - 4, str = PlayerData.Str - 1, def = PlayerData.Def - 3;

    GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
    // Held by its own pointer, so the dressed sprite can still be asked about after the fall has
    // replaced it with the bare one.
    const auto heroBefore = s.hero().Object->sprite;
    const float y0 = heroBefore->y();
    PlayerData.Hp = 0;
    stepFrames(1);  // the hand-off
    EXPECT_TRUE(s.state().DeathHandled);
    EXPECT_TRUE(s.death().started());
    EXPECT_EQ(lostPictures(s), 0) << "the fall begins 10 ms later";

    // The 10 ms wait is shorter than one frame of about 16.7 ms, so the fall begins in this very
    // next frame.
    stepFrames(1);
    EXPECT_FALSE(s.hero().Object->body());
    EXPECT_FALSE(s.hero().ObjectWeapon);
    EXPECT_EQ(PlayerData.Armor->Name, "Bday");
    EXPECT_NE(s.hero().Object->sprite, heroBefore) << "the bare hero falls";
    EXPECT_TRUE(heroBefore->removed());
    EXPECT_EQ(s.hero().Object->sprite->sequence(), "WalkDown");
    EXPECT_EQ(lostPictures(s), 2 + 1 + 1) << "two potions, the staff, the armor";
    EXPECT_FALSE(s.hud().AttackButton->isVisible());
    EXPECT_DOUBLE_EQ(PlayerData.MaxHp, maxHp);
    EXPECT_DOUBLE_EQ(PlayerData.Str, str);
    EXPECT_DOUBLE_EQ(PlayerData.Def, def);
    EXPECT_EQ(plays("SFX/fall.wav"), 1);

    // 800 ms up, 500 ms down, then the floor is torn down.
    stepFrames(24);
    // The lost things lie scattered around where he fell.
    for (const auto& o : s.layers().WorldFront->children()) {
        if (o->name().rfind("Lost ", 0) != 0) continue;
        EXPECT_LE(std::abs(o->x() - heroBefore->x()), 20) << o->name();
        EXPECT_LE(std::abs(o->y() - y0), 20) << o->name();
        EXPECT_FLOAT_EQ(o->rotation(), 0) << o->name();
    }
    const auto& hero = s.hero().Object->sprite;
    // A smaller y is higher up. Halfway through the rise he is above his old place by less than
    // 100 and drawn larger than life.
    EXPECT_LT(hero->y(), y0);
    EXPECT_GT(hero->y(), y0 - 100);
    EXPECT_GT(hero->xScale(), 1);
    const int landed = framesUntil([&] { return s.state().ChangeScene; }, 120);
    // 1300 ms at 60 frames a second make 78 frames. The 24 already stepped count towards them, and
    // 3 either way are allowed.
    EXPECT_NEAR(24 + landed, (800 + 500) / (1000.0 / 60), 3);
    // He comes down far below the spot where he stood, not back onto it.
    EXPECT_GT(hero->y(), y0 + 250);
    EXPECT_FALSE(s.hud().AttackButton) << "DestroyObjects ran";
    const int left = framesUntil([&] { return eng().scenes().transitioning(); }, 120);
    EXPECT_NEAR(left, 60, 2) << "a second on the floor before the scene goes";
    EXPECT_EQ(plays("SFX/hitfloor.wav"), 1);

    GameScene& camp = campScene();
    EXPECT_EQ(camp.builtMapName(), "map_camp.json");
    EXPECT_DOUBLE_EQ(PlayerData.Hp, PlayerData.MaxHp);
    EXPECT_DOUBLE_EQ(PlayerData.Gold, 50);
    // Read from the file, to show that the losses were saved and not just applied in memory. The
    // gold is untouched, and the bag is empty.
    const nlohmann::json saved = docJson("PlayerData.json");
    std::vector<std::string> names;
    for (const auto& it : saved["Inventory"]) names.push_back(it["Name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"Potion", "Buckler"}));
    EXPECT_EQ(saved["Inventory"][0]["Amount"], 3);
    EXPECT_EQ(saved["Armor"]["Name"], "Bday");
    EXPECT_EQ(saved["Gold"], 50);
    EXPECT_TRUE(saved["Bag"].empty());
}

TEST_F(HeroDeathTest, ADeathInAnItemWorldStartsItsWorldAgainFromTheFirstFloor) {
    ItemPtr staff = item("Mage Staff");
    staff->setLevel(5);
    staff->LevelSaved = 3;
    wear(PlayerData.Weapon, staff);
    WorldState.setCampKinds();
    WorldState.WorldisItem = true;
    // WorldItem and the worn weapon are the same object, so a change made through either is seen
    // in both. The staff is a saved one and is still worn after the death, which lets the test
    // read it at the end.
    WorldState.WorldItem = PlayerData.Weapon;
    WorldState.ItemFloor = 3;
    setMap("map_item_1");
    enter();
    PlayerData.Hp = 0;
    stepFrames(1);
    // LevelSaved drops from 3 to 0 in the frame that notices the death, before any fall. The
    // second check shows that the camp does not bring the old value back.
    EXPECT_EQ(PlayerData.Weapon->LevelSaved, 0);
    campScene();
    EXPECT_EQ(PlayerData.Weapon->LevelSaved, 0);
}

TEST_F(HeroDeathTest, InTheDarkABottledFaerieCarriesTheHeroOutWithEverythingHeHas) {
    ItemPtr bottle = item("Bottled Faerie");
    // The amount is given as text here, so the rescue must also recognise and use up a bottle
    // whose count is not stored as a number.
    bottle->Amount = NumberOrText(std::string("1"));
    // Staff and potions are all unbanked and would be lost in a fall elsewhere. Here the rescue
    // must bring every one of them home.
    PlayerData.Inventory = {bottle, item("Mage Staff", "false"), potions(4)};
    PlayerData.Bag = {{"Mage Staff", 1.0}, {"Potion", 4.0}};
    GameScene& s = enterDark();
    PlayerData.Hp = 0;
    stepFrames(1);
    EXPECT_EQ(MusicOn(2), "BGM/cave.mp3");
    EXPECT_FALSE(WorldState.WorldMusic);
    const auto& hero = s.hero().Object->sprite;
    // In the Dark he does not fly up: the body goes, and one still frame of WalkUp is turned by 90
    // degrees so that he lies on the ground.
    EXPECT_FALSE(s.hero().Object->body());
    EXPECT_EQ(hero->sequence(), "WalkUp");
    EXPECT_EQ(hero->frame(), 2);
    EXPECT_FALSE(hero->isPlaying());
    EXPECT_FLOAT_EQ(hero->rotation(), 90);
    EXPECT_EQ(lostPictures(s), 0) << "nothing is lost in the Dark's death";

    const int rescue = framesUntil([&] { return plays("SFX/break.wav") > 0; }, 300);
    // He lies for about 240 frames, 4 seconds, before the bottle breaks. Both break sounds are
    // already recorded in the frame where the first is found.
    EXPECT_NEAR(rescue, 240, 2);
    EXPECT_EQ(plays("SFX/break.wav"), 2);
    EXPECT_FALSE(s.death().faeriePromptOpen());
    GameScene& camp = campScene();
    EXPECT_EQ(plays("SFX/fae.wav"), 3);
    EXPECT_EQ(camp.builtMapName(), "map_camp.json");
    EXPECT_FALSE(find("Bottled Faerie")) << "the bottle is used up";
    ASSERT_TRUE(find("Mage Staff"));
    EXPECT_EQ((*find("Mage Staff"))->Saved, "true") << "the camp banked it";
    EXPECT_DOUBLE_EQ((*find("Potion"))->amount(), 4);
}

// The stacks hold 2 and 1, so 3 bottles in all, and 2 must be left whichever stack gave one up.
// The wait may run to 700 frames because it covers the 4 seconds on the ground as well as the way
// to the camp.
TEST_F(HeroDeathTest, OneBottleIsUsedWhateverTheStacksOfThem) {
    ItemPtr a = item("Bottled Faerie"), b = item("Bottled Faerie");
    a->setAmount(2);
    b->setAmount(1);
    PlayerData.Inventory = {a, b};
    enterDark();
    PlayerData.Hp = 0;
    campScene(700);
    double left = 0;
    for (const ItemPtr& it : PlayerData.Inventory)
        if (it->Name == "Bottled Faerie") left += it->amount();
    EXPECT_DOUBLE_EQ(left, 2);
}

TEST_F(HeroDeathTest, WithoutABottleTheFaerieAsksAGemAndNoLosesEverythingCarriedAndWorn) {
    PlayerData.Gems = 0;
    PlayerData.Inventory = {item("Mage Staff"), potions(3)};
    wear(PlayerData.Weapon, item("Mage Staff"));
    wear(PlayerData.Shield, item("Buckler", "false"));
    wear(PlayerData.Armor, item("Wood Armor"));
    // Taken with all three pieces on. Once they are lost MaxHp is expected to be 8 lower, but
    // never under 10.
    const double base = PlayerData.MaxHp - 8;
    GameScene& s = enterDark();
    PlayerData.Hp = 0;
    const int asked = framesUntil([&] { return s.death().faeriePromptOpen(); }, 300);
    // With no bottle the prompt opens after the same wait of about 4 seconds.
    EXPECT_NEAR(asked, 241, 2);
    EXPECT_GT(plays("SFX/sys_beep.wav"), 0);

    // Yes without a gem only sounds the error; the prompt stays.
    touch(engine::TouchPhase::Began, GemPrompt::kYesX, GemPrompt::kButtonY);
    stepFrames(2);
    EXPECT_GT(plays("SFX/error.wav"), 0);
    EXPECT_TRUE(s.death().faeriePromptOpen());
    // Both entries are still there: as long as the prompt is open, nothing has been lost.
    EXPECT_EQ(PlayerData.Inventory.size(), 2u);

    touch(engine::TouchPhase::Began, GemPrompt::kNoX, GemPrompt::kButtonY);
    stepFrames(1);
    // Being banked does not help here: the staff in the inventory was saved and is lost all the
    // same, as are the saved pieces he wears.
    EXPECT_TRUE(PlayerData.Inventory.empty());
    for (EquipSlot slot : {EquipSlot::Weapon, EquipSlot::Shield, EquipSlot::Armor})
        EXPECT_FALSE(isWorn(PlayerData, slot));
    EXPECT_DOUBLE_EQ(PlayerData.MaxHp, std::max(10.0, base));
    EXPECT_TRUE(docJson("PlayerData.json")["Inventory"].empty()) << "saved at once";
    s.death().answerFaeriePrompt(false);  // a second answer changes nothing
    GameScene& camp = campScene();
    EXPECT_EQ(camp.builtMapName(), "map_camp.json");
    EXPECT_TRUE(PlayerData.Inventory.empty());
}

// The staff, the potions and the worn armor are all unbanked, so their survival is owed to the gem
// alone. At the camp both pieces of equipment turn from "false" to "true".
TEST_F(HeroDeathTest, AGemPaysTheFaerieOnceAndNothingIsLost) {
    PlayerData.Gems = 5;
    PlayerData.Inventory = {item("Mage Staff", "false"), potions(3)};
    PlayerData.Bag = {{"Mage Staff", 1.0}, {"Potion", 3.0}};
    wear(PlayerData.Armor, item("Wood Armor", "false"));
    GameScene& s = enterDark();
    PlayerData.Hp = 0;
    ASSERT_GT(framesUntil([&] { return s.death().faeriePromptOpen(); }, 300), 0);
    s.death().answerFaeriePrompt(true);
    s.death().answerFaeriePrompt(true);  // a second tap before the scene goes
    // One gem, 5 to 4, although Yes was answered twice. The same check after the camp shows that
    // nothing on the way there charges a second one.
    EXPECT_DOUBLE_EQ(PlayerData.Gems, 4);
    campScene();
    EXPECT_DOUBLE_EQ(PlayerData.Gems, 4);
    ASSERT_EQ(PlayerData.Inventory.size(), 2u);
    EXPECT_EQ(PlayerData.Inventory[0]->Saved, "true");
    EXPECT_DOUBLE_EQ(PlayerData.Inventory[1]->amount(), 3);
    EXPECT_EQ(PlayerData.Armor->Name, "Wood Armor");
    EXPECT_EQ(PlayerData.Armor->Saved, "true");
    EXPECT_EQ(docJson("PlayerData.json")["Gems"], 4);
}

}  // namespace
