// The camp services' yes/no prompts as the game scene asks them: the question,
// "Yes" with enough to pay, "Yes" without, "No", and the item world's end.
#include "engine/display/Text.h"
#include "game/camp/CampEvents.h"
#include "game/camp/SkillStone.h"
#include "game/core/Constants.h"
#include "game/core/sound/SoundTables.h"
#include "game/scene/CampPromptRules.h"
#include "game/floor/MapPiece.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace {

using namespace game;
using dctest::SceneEntryFixture;

// Drives the questions the way the game does: a test fills in the request fields on the scene's
// board, raises a flag and steps one frame so that the scene turns the flag into a prompt. It then
// touches "Yes" or "No" and steps on until the prompt closes or another scene is built. Results
// are read from the shared PlayerData and WorldState tables, from the recorded sounds and from the
// saved JSON. Those tables outlive a single loop pass, so a case sets the values it depends on
// before it asks.
class CampPrompts : public SceneEntryFixture {
protected:
    // The base fixture is set up first because the sounds, the events and the map files below rely
    // on the engine it provides.
    void SetUp() override {
        SceneEntryFixture::SetUp();
        LoadSoundTables();
        Event.Initiate(eng());
        for (const char* name : {"map_camp", "map_itemhub", "map_a1_1"}) writeMap(room(name, 6, 6));
        // Twenty floors are written because the tests do not fix which one an item world starts
        // on; they check just the "map_item_" prefix.
        for (int i = 1; i <= 20; ++i) writeMap(room("map_item_" + std::to_string(i), 6, 6));
    }
    GameScene& camp() { return enterCamp(); }
    // The item world's exit floor of the worn `piece`, reached from floor `floor`.
    GameScene& exitFloor(const ItemPtr& piece, int floor) {
        // The item fields are written after setCampKinds so that nothing it sets can overwrite
        // them, and before enter() so that the scene is built from them.
        WorldState.setCampKinds();
        WorldState.WorldisItem = true;
        WorldState.WorldItem = piece;
        WorldState.ItemFloor = floor;
        setMap("map_itemhub");
        return enter();
    }
    GameBoard& board() { return *current().layers().uiGroup; }

    // The yes/no answer, as a finger gives it.
    void answer(bool yes) {
        // The buttons sit on either side of W: "Yes" is touched at W - 80 and "No" at W + 80, both
        // at H + 30. Moving the prompt's buttons means moving these numbers too.
        const float x = static_cast<float>(W) + (yes ? -80.f : 80.f), y = static_cast<float>(H) + 30;
        touch(engine::TouchPhase::Began, x, y);
        touch(engine::TouchPhase::Ended, x, y);
        stepFrames(1);
    }
    // Counts the plays recorded so far whose path contains the name. Earlier loop passes are
    // included, so a test that repeats must compare with a count taken before the action.
    int played(const std::string& file) const {
        int n = 0;
        for (const auto& p : recorder->plays())
            if (p.path.find(file) != std::string::npos) ++n;
        return n;
    }
    // Collects the texts that are direct children of the board; a text nested in a deeper group is
    // not found. The const_cast is there because board() is not const, and nothing is changed
    // through it.
    std::vector<std::string> promptTexts() const {
        std::vector<std::string> out;
        for (const auto& c : const_cast<CampPrompts*>(this)->board().children())
            if (auto t = std::dynamic_pointer_cast<engine::Text>(c)) out.push_back(t->text());
        return out;
    }
    // Compares whole strings, so spaces count, such as the one that ends the enchanter's question.
    bool showsText(const std::string& s) const {
        const auto texts = promptTexts();
        return std::find(texts.begin(), texts.end(), s) != texts.end();
    }
    // Reads the file and not the table in memory, so a check through it passes only once the
    // change has been written out.
    double savedField(const std::string& key) const { return docJson("PlayerData.json")[key].get<double>(); }
};

TEST_F(CampPrompts, TheLeagueShopTakesThePointsOnlyWhenThereAreEnoughAndTheRewardIsKnown) {
    struct Case {
        const char* name;
        double cost, points;
        bool bought;
    };
    // The cases stand at the edges of the rule: 5 points exactly cover a cost of 5, 4 are one
    // short, 100 are plenty but the reward is unknown, and 151 leave 1 after a cost of 150.
    for (const Case& c : {Case{"x1 Gem", 5, 5, true}, Case{"x1 Gem", 5, 4, false}, Case{"Hero Boots", 5, 100, false},
                          Case{"Hero Sword", 150, 151, true}}) {
        SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(c.points));
        PlayerData.AdventurePoints = c.points;
        PlayerData.Gems = 0;
        GameScene& s = camp();
        int updated = 0;
        // Counts the calls that tell the shop to refresh its points: one after a purchase, none
        // after a refusal.
        Event.services.UpdatePoints = [&updated] { ++updated; };
        const std::size_t items = PlayerData.Inventory.size();
        board().ShopItemToBuy = LeagueShopItem{c.name, "", c.cost};
        board().BuyShopItem = true;
        stepFrames(1);
        EXPECT_FALSE(board().BuyShopItem);
        ASSERT_TRUE(s.promptOpen());
        EXPECT_TRUE(showsText(std::string("Purchase ") + c.name + " for " + formatNumber(c.cost) +
                              " Adventure Points ?"));
        // Taken just before the answer, since the refused cases earlier in the loop have already
        // played this sound.
        const int errors = played("error.wav");
        answer(true);
        EXPECT_EQ(PlayerData.AdventurePoints, c.bought ? c.points - c.cost : c.points);
        EXPECT_EQ(updated, c.bought ? 1 : 0);
        EXPECT_EQ(played("error.wav"), errors + (c.bought ? 0 : 1));
        if (c.bought) {
            EXPECT_DOUBLE_EQ(savedField("AdventurePoints"), c.points - c.cost);
            // A gem reward goes to the gem count, which was set to 0 above, while a piece of
            // equipment becomes one more inventory entry.
            if (std::string(c.name) == "x1 Gem") EXPECT_DOUBLE_EQ(PlayerData.Gems, 1);
            else EXPECT_EQ(PlayerData.Inventory.size(), items + 1);
            stepFrames(16);  // closes after 250 ms
            EXPECT_FALSE(s.promptOpen());
        } else {
            // Thirty frames are about half a second, twice the delay after which a paid prompt
            // closes, so a late close would be noticed.
            stepFrames(30);
            EXPECT_TRUE(s.promptOpen()) << "a refusal leaves the question up";
            // "No" takes the refused question down before the next case enters the camp.
            answer(false);
            stepFrames(16);
            EXPECT_FALSE(s.promptOpen());
        }
    }
}

TEST_F(CampPrompts, ABagSlotIsPaidWithAGemAndThanked) {
    for (double gems : {1.0, 0.0}) {
        SCOPED_TRACE(gems);
        PlayerData.Gems = gems;
        PlayerData.Limit = 20;
        GameScene& s = camp();
        TypeText().Text.clear();
        board().BuyBag = true;
        board().BuyBag = true;  // asked twice before the loop runs: one question
        stepFrames(1);
        EXPECT_FALSE(board().BuyBag);
        EXPECT_TRUE(showsText("Pay Raredav x1 Gem for +1 inventory space?"));
        EXPECT_TRUE(showsText(formatNumber(gems) + "  Gems Owned"));
        const auto texts = promptTexts();
        // Two prompts laid over each other would show the same question, so the "Yes" labels are
        // counted to prove that there is one.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Yes"), 1);
        answer(true);
        EXPECT_DOUBLE_EQ(PlayerData.Limit, gems > 0 ? 21 : 20);
        // Both cases end at 0 gems: one gem is spent, or there was none to spend and the count
        // must not go negative.
        EXPECT_DOUBLE_EQ(PlayerData.Gems, 0);
        EXPECT_EQ(TypeText().Text.empty(), gems == 0) << "the merchant thanks for the gem";
        if (gems > 0) {
            EXPECT_DOUBLE_EQ(savedField("Limit"), 21);
            answer(true);  // before the close: the answer is given
            EXPECT_DOUBLE_EQ(PlayerData.Limit, 21);
            stepFrames(16);
            EXPECT_FALSE(s.promptOpen());
        } else {
            EXPECT_TRUE(s.promptOpen());
        }
    }
}

TEST_F(CampPrompts, NoPlaysABeepAndChangesNothing) {
    PlayerData.Gems = 3;
    GameScene& s = camp();
    board().BuyBag = true;
    stepFrames(1);
    // Opening the prompt may have beeped already, so the count starts here and the answer must add
    // exactly one.
    const int beeps = played("sys_beep.wav");
    answer(false);
    EXPECT_EQ(played("sys_beep.wav"), beeps + 1);
    EXPECT_DOUBLE_EQ(PlayerData.Gems, 3);
    // With a frame of about 16.7 ms, ten frames are some 170 ms, still short of the delay; the six
    // below bring the total past 250 ms.
    stepFrames(10);
    EXPECT_TRUE(s.promptOpen()) << "it closes 250 ms after the answer";
    stepFrames(6);
    EXPECT_FALSE(s.promptOpen());
}

TEST_F(CampPrompts, EnchantingFusesTheStoneIntoTheWornPieceOnly) {
    struct Case {
        const char* what;
        double gems;
        bool worn;
        bool done;
    };
    // Each refusal breaks one condition alone: the second case lacks the gem, the third has the
    // gem but names a piece that is not worn.
    for (const Case& c : {Case{"paid", 1, true, true}, Case{"no gem", 0, true, false},
                          Case{"a piece not worn", 1, false, false}}) {
        SCOPED_TRACE(c.what);
        PlayerData.Weapon = Compendium.copyItem("Long Sword");
        PlayerData.Gems = c.gems;
        ItemPtr stone = MakeSkillStone("Fireball", 1);
        PlayerData.Inventory = {stone};
        GameScene& s = camp();
        ItemPtr told;
        Event.services.EnchantGo = [&told](const ItemPtr& p) { told = p; };
        // The copy matches the worn weapon in content but is another object, so this case passes
        // only if the rule compares identity and not names or values.
        board().ToEnchant = c.worn ? PlayerData.Weapon : Copy(PlayerData.Weapon);
        board().StoneInUse = stone;
        board().EnchantPrompt = true;
        stepFrames(1);
        EXPECT_TRUE(showsText("Pay Enchanter x1 Gem to enchant this item? "));
        answer(true);
        // "Thrust" is the skill a fresh Long Sword carries, so a refusal must leave it there,
        // along with the stone and the gem.
        EXPECT_EQ(*PlayerData.Weapon->Skill, c.done ? "Fireball" : "Thrust");
        EXPECT_EQ(PlayerData.Inventory.empty(), c.done);
        EXPECT_DOUBLE_EQ(PlayerData.Gems, c.done ? 0 : c.gems);
        EXPECT_EQ(told, c.done ? PlayerData.Weapon : nullptr);
        stepFrames(1);
        EXPECT_EQ(s.promptOpen(), !c.done) << "closed 1 ms after the fusion, kept up after a refusal";
        if (c.done) EXPECT_EQ(docJson("PlayerData.json")["Weapon"]["Skill"], "Fireball");
    }
}

TEST_F(CampPrompts, YesToAnItemWorldEntersItAtTheFloorItWasLeftOn) {
    // A saved floor of 0 means nothing to resume and leads to floor 1; a saved floor of 3 leads
    // straight back to floor 3.
    for (double levelSaved : {0.0, 3.0}) {
        SCOPED_TRACE(levelSaved);
        PlayerData.Armor = Compendium.copyItem("Leather Armor");
        PlayerData.Armor->setLevel(7);
        PlayerData.Armor->LevelSaved = levelSaved;
        camp();
        board().ItemChosen = PlayerData.Armor;
        board().ItemWorld = true;
        stepFrames(1);
        EXPECT_TRUE(showsText("Would you like to enter this Item World?"));
        answer(true);
        // Forty frames, about two thirds of a second, let the scene change finish; the new scene
        // is fetched afterwards because the camp's reference no longer describes what is on
        // screen.
        stepFrames(40);
        GameScene& world = current();
        EXPECT_EQ(world.builtMapName().rfind("map_item_", 0), 0u) << world.builtMapName();
        EXPECT_TRUE(WorldState.WorldisItem);
        EXPECT_EQ(WorldState.WorldItem, PlayerData.Armor);
        EXPECT_EQ(WorldState.ItemFloor, levelSaved > 0 ? levelSaved : 1);
        EXPECT_FALSE(world.promptOpen());
    }
}

TEST_F(CampPrompts, NoToAnItemWorldStaysAtTheCamp) {
    PlayerData.Armor = Compendium.copyItem("Leather Armor");
    GameScene& s = camp();
    board().ItemChosen = PlayerData.Armor;
    board().ItemWorld = true;
    stepFrames(1);
    answer(false);
    stepFrames(40);
    // The addresses are compared because a camp built anew would have the same map name; staying
    // means the very same scene.
    EXPECT_EQ(&current(), &s);
    EXPECT_FALSE(WorldState.WorldisItem);
}

TEST_F(CampPrompts, AResetRestoresThePieceFlashesAndRedrawsTheList) {
    PlayerData.Weapon = Compendium.copyItem("Long Sword");
    PlayerData.Weapon->setLevel(4);
    PlayerData.Weapon->Skill = "Fireball";
    GameScene& s = camp();
    int redrawn = 0;
    Event.services.StatMenu = [&redrawn] { ++redrawn; };
    // Holding the old piece keeps it alive, so the replacement cannot reuse its address and the
    // inequality below is a real one.
    const ItemPtr old = PlayerData.Weapon;
    board().ItemToReset = old;
    board().ItemReset = true;
    stepFrames(1);
    EXPECT_TRUE(showsText("Restore this item to level 1 and it's original state?"));
    const auto hero = s.hero().Object;
    answer(true);
    EXPECT_EQ(played("teleport.wav"), 1);
    EXPECT_NE(PlayerData.Weapon, old);
    EXPECT_EQ(PlayerData.Weapon->level(), 1);
    EXPECT_EQ(*PlayerData.Weapon->Skill, "Thrust");
    EXPECT_EQ(docJson("PlayerData.json")["Weapon"]["Skill"], "Thrust");
    // The piece is replaced and saved at the answer, but the list waits for the flash and is
    // redrawn once.
    EXPECT_EQ(redrawn, 0);
    stepFrames(70);  // 250 in, 500 held, 250 out
    EXPECT_EQ(redrawn, 1);
    EXPECT_NE(s.hero().Object, hero) << "the hero is rebuilt in the reset piece";
    EXPECT_FALSE(s.promptOpen());
    for (const auto& c : board().children()) EXPECT_NE(c->name(), "flash");
}

// The item world's end: the line is read, the piece gains its level and the hero
// goes home, where the world remembers nothing of a floor to resume.
TEST_F(CampPrompts, TheLevelUpRaisesTheWorldItemAndSendsTheHeroHome) {
    PlayerData.Weapon = Compendium.copyItem("Long Sword");
    ItemPtr sword = PlayerData.Weapon;
    sword->setLevel(3);
    // A saved floor of 3 would make a later visit resume there, so the return below has to clear
    // it.
    GameScene& s = exitFloor(sword, 3);
    ASSERT_EQ(s.builtMapName(), "map_itemhub.json");
    board().ItemUpgrade = true;
    stepFrames(1);
    EXPECT_FALSE(board().ItemUpgrade);
    EXPECT_EQ(sword->level(), 4);
    EXPECT_DOUBLE_EQ(*sword->Dmg, 9);
    EXPECT_TRUE(board().Return);
    EXPECT_TRUE(s.state().ItemCompleted);
    EXPECT_TRUE(s.state().ChangeScene) << "the return starts in the same frame";
    EXPECT_EQ(played("item_return.wav"), 1);
    stepFrames(90);
    EXPECT_EQ(current().builtMapName(), "map_camp.json");
    // Zero is the value that makes the next entry start at floor 1 instead of resuming.
    EXPECT_EQ(sword->LevelSaved, 0);
    EXPECT_EQ(docJson("PlayerData.json")["Weapon"]["Level"], 4);
}

// The whole end of an item world: the hero reaches the piece over the exit floor,
// the line that it gained a level is read, and the level-up sends him home.
TEST_F(CampPrompts, ReachingTheItemWorldsExitRaisesThePieceOnceItsLineIsRead) {
    PlayerData.Shield = Compendium.copyItem("Hero Shield");
    ItemPtr shield = PlayerData.Shield;
    GameScene& s = exitFloor(shield, 1);
    const auto target = s.state().Item;
    ASSERT_TRUE(target);
    // The touched piece is built by hand around the object the exit floor already shows, so the
    // contact takes the same route as a real one.
    auto piece = std::make_shared<MapPiece>();
    piece->Type = "ItemWorldWin";
    piece->object = target;
    heroTouches(s, target, piece);
    EXPECT_FALSE(target->removed()) << "the end comes 1 ms after the contact";
    stepFrames(1);
    EXPECT_TRUE(target->removed());
    EXPECT_FALSE(s.hud().AttackButton->isVisible());
    EXPECT_EQ(played("levelup.wav"), 1);
    ASSERT_FALSE(TypeText().Text.empty());
    EXPECT_NE(TypeText().Text.front().Text.find("has gained a new level in power!"), std::string::npos);
    EXPECT_EQ(shield->level(), 1) << "not before the line is read";
    stepFrames(200);
    // Taps until the queue is empty, whatever number of taps and frames a line needs; the level-up
    // waits for this.
    while (!TypeText().Text.empty()) {
        TypeText().Tap();
        TypeText().Tap();
        stepFrames(1);
    }
    stepFrames(3);
    EXPECT_EQ(shield->level(), 2);
    EXPECT_TRUE(board().Return);
    stepFrames(90);
    EXPECT_EQ(current().builtMapName(), "map_camp.json");
    EXPECT_EQ(shield->LevelSaved, 0);
}

}  // namespace
