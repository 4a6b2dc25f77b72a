// The enchanter's "Enchant" service in the camp, played by touches: the worn
// pieces with their skills, the stone list and a stone's details, the prompt's
// request with the tapped stone itself, the effect after the gem is paid, and
// the effect going quiet once the enchanter's screen has gone.
#include <gtest/gtest.h>

#include "game/camp/Enchant.h"
#include "game/camp/EnchantEffect.h"
#include "game/camp/EnchantModule.h"
#include "game/camp/EnchantStones.h"
#include "game/camp/SkillStone.h"
#include "game/core/dialogue/TypeText.h"
#include "tests/game/campscreens/CampScreensFixture.h"

namespace {

using namespace game;
using campscreens_test::CampScreensTest;

constexpr const char* kResultLine = "Success young man! Here is your newly empowered item!";

class EnchantStones : public CampScreensTest {
protected:
    void openShop() {
        PlayerData.EnchanterIntro = true;
        talkTo(CampObjectType::Enchanter);
        readLines();
        ASSERT_TRUE(showsText("Enchanter's Shop"));
    }
    static ItemPtr piece(const std::string& name, const std::string& skill = "None") {
        ItemPtr p = CampScreensTest::piece(name);
        if (p) p->Skill = skill;
        return p;
    }
    // Every object of that name on the board, drawn and not removed.
    static void collect(const engine::GroupPtr& g, const std::string& name, std::vector<engine::DisplayObjectPtr>& out) {
        if (!g) return;
        for (const auto& c : g->children()) {
            if (c->removed() || !c->isVisible()) continue;
            if (c->name() == name) out.push_back(c);
            if (auto sub = std::dynamic_pointer_cast<engine::Group>(c)) collect(sub, name, out);
        }
    }
    std::vector<engine::DisplayObjectPtr> all(const std::string& name) {
        std::vector<engine::DisplayObjectPtr> out;
        collect(board(), name, out);
        return out;
    }
    void tapObject(const engine::DisplayObjectPtr& o) {
        const engine::Point p = centre(o);
        tapAt(p.x, p.y);
    }
    // The sounds that started at or after `fromMs`, by file.
    std::vector<std::pair<std::string, double>> playsSince(double fromMs) const {
        std::vector<std::pair<std::string, double>> out;
        for (const auto& p : recorder->plays())
            if (p.startMs >= fromMs) out.emplace_back(p.path, p.startMs);
        return out;
    }
    double startOf(const std::string& file, double fromMs) const {
        for (const auto& [path, at] : playsSince(fromMs))
            if (path.find(file) != std::string::npos) return at;
        return -1;
    }
};

TEST_F(EnchantStones, TheEnchantScreenShowsEachWornPiecesSkillAndXGoesBackByDepth) {
    camp();
    wear(EquipSlot::Weapon, piece("Wood Sword", "Heal"));
    // A skill the skill database does not know is shown by its name alone.
    wear(EquipSlot::Armor, piece("Brown Shirt", "Zap Of Nowhere"));
    openShop();

    tapOn("Enchant");
    EXPECT_TRUE(showsText("Select Item"));
    EXPECT_FALSE(showsText("Enchanter's Shop"));
    EXPECT_TRUE(showsText("Lv. 1  Wood Sword"));
    EXPECT_TRUE(showsText("Skill : Heal"));
    EXPECT_TRUE(showsText("Skill : Zap Of Nowhere"));
    EXPECT_NE(shown("card 1"), nullptr);
    EXPECT_EQ(shown("card 2"), nullptr);  // the empty shield slot keeps its place
    EXPECT_NE(shown("card 3"), nullptr);
    EXPECT_FLOAT_EQ(textObject("Skill : Zap Of Nowhere")->x(), Enchanter().screen.cardX(2));

    // The stone list is a service screen too: X leads back to the top menu from both.
    tapOn("card 1");
    EXPECT_TRUE(showsText("Select Skill Stone"));
    EXPECT_FALSE(showsText("Skill : Heal"));
    for (int depth = 0; depth < 2; ++depth) {
        stepFrames(60);
        const int beeps = playsOf("sys_beep");
        tapOn("X");
        EXPECT_EQ(playsOf("sys_beep"), beeps + 2);
        EXPECT_TRUE(showsText("Enchanter's Shop"));
        EXPECT_EQ(Enchanter().ScreenDepth, EnchantDepth::Top);
        if (depth == 0) tapOn("Enchant");
    }
    tapOn("X");
    EXPECT_EQ(Enchanter().screen.BaseLayer(), nullptr);
    EXPECT_EQ(board()->mode, "Action");
}

TEST_F(EnchantStones, APieceWithoutASkillOrALookTheCatalogueKnowsStillHasItsCard) {
    camp();
    ItemPtr sword = piece("Wood Sword");
    sword->Skill.reset();
    sword->Skin = "no such look";
    wear(EquipSlot::Weapon, sword);
    openShop();
    tapOn("Enchant");
    EXPECT_TRUE(showsText("Skill : None"));
    ASSERT_NE(shown("card 1"), nullptr);
    tapOn("card 1");
    EXPECT_TRUE(showsText("Select Skill Stone"));
}

TEST_F(EnchantStones, TheStoneListHasARowPerStoneEntryAndEnchantAsksForTheTappedStoneItself) {
    camp();
    wear(EquipSlot::Shield, piece("Wood Shield", "Heal"));
    // Two stones of one name made by two disenchants, another stone, and a potion.
    const ItemPtr first = MakeSkillStone("Fireball", 2), second = MakeSkillStone("Fireball", 2);
    const ItemPtr other = MakeSkillStone("Thrust", 1);
    PlayerData.Inventory = {first, Compendium.copyItem("Potion"), other, second};
    useLooseBoard();
    openShop();
    tapOn("Enchant");
    tapOn("card 2");
    ASSERT_TRUE(showsText("Select Skill Stone"));

    const auto rows = all("Fireball Skill Stone");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(all("Thrust Skill Stone").size(), 1u);
    EXPECT_LT(centre(rows[0]).y, centre(all("Thrust Skill Stone")[0]).y);  // bag order
    EXPECT_LT(centre(all("Thrust Skill Stone")[0]).y, centre(rows[1]).y);
    EXPECT_FALSE(showsText("Potion"));
    EXPECT_EQ(shown("Enchant"), nullptr);  // no details before a row is tapped

    stepFrames(60);
    const int beeps = playsOf("sys_beep");
    tapObject(rows[1]);
    EXPECT_EQ(playsOf("sys_beep"), beeps + 1);
    EXPECT_TRUE(showsText("Skill Stone"));
    EXPECT_TRUE(showsText("A Skill Stone containing the skill Fireball"));
    EXPECT_TRUE(showsText("Tier 2 Skill Stone"));
    EXPECT_TRUE(showsText("Select Skill Stone"));  // the list stays beside the details
    // The list left of the centre, the details right of it, "Enchant" at the right edge.
    EXPECT_LT(rows[0]->contentBounds().xMax, 240);
    EXPECT_GT(textObject("Tier 2 Skill Stone")->contentBounds().xMin, 240);
    EXPECT_GT(shown("Enchant")->contentBounds().xMin, textObject("Tier 2 Skill Stone")->contentBounds().xMax);

    // Another row's details take the place of the first's.
    tapObject(all("Thrust Skill Stone")[0]);
    EXPECT_TRUE(showsText("A Skill Stone containing the skill Thrust"));
    EXPECT_FALSE(showsText("A Skill Stone containing the skill Fireball"));
    ASSERT_EQ(all("Enchant").size(), 1u);
    tapObject(all("Fireball Skill Stone")[1]);

    const int sounds = static_cast<int>(recorder->plays().size());
    tapOn("Enchant");
    EXPECT_EQ(static_cast<int>(recorder->plays().size()), sounds);  // no sound of its own
    EXPECT_TRUE(board()->EnchantPrompt);
    EXPECT_EQ(board()->ToEnchant, PlayerData.Shield);
    EXPECT_EQ(board()->StoneInUse, second);
    EXPECT_NE(board()->StoneInUse, first);
}

TEST_F(EnchantStones, WithoutStonesTheListIsEmptyAndAStoneOfAnUnknownSkillStillShows) {
    camp();
    wear(EquipSlot::Weapon, piece("Wood Sword"));
    PlayerData.Inventory = {Compendium.copyItem("Potion")};
    useLooseBoard();
    openShop();
    tapOn("Enchant");
    tapOn("card 1");
    EXPECT_TRUE(showsText("Select Skill Stone"));
    EXPECT_EQ(shown("Potion"), nullptr);

    PlayerData.Inventory.push_back(MakeSkillStone("Song Of Nowhere", 7));
    Enchant::SelectStone(PlayerData.Weapon);
    tapOn("Song Of Nowhere Skill Stone");
    EXPECT_TRUE(showsText("A Skill Stone containing the skill Song Of Nowhere"));
    tapOn("Enchant");
    EXPECT_TRUE(board()->EnchantPrompt);
    EXPECT_EQ(board()->StoneInUse, PlayerData.Inventory.back());
}

// The prompt's "Yes" on the scene's own board, then the whole effect by the clock.
TEST_F(EnchantStones, PayingTheGemRunsTheEffectByItsCountAndTimingsThenShowsTheNewSkill) {
    camp();
    wear(EquipSlot::Weapon, piece("Wood Sword", "Heal"));
    PlayerData.Gems = 1;
    PlayerData.Inventory = {MakeSkillStone("Fireball", 2)};
    openShop();
    tapOn("Enchant");
    tapOn("card 1");
    tapOn("Fireball Skill Stone");
    tapOn("Enchant");
    stepFrames(1);
    ASSERT_TRUE(showsText("Pay Enchanter x1 Gem to enchant this item? "));
    tapOn("Yes");
    EXPECT_EQ(PlayerData.Gems, 0);
    EXPECT_EQ(PlayerData.Weapon->Skill, "Fireball");
    EXPECT_TRUE(PlayerData.Inventory.empty());
    EXPECT_TRUE(showsText("Enchanting"));
    EXPECT_FALSE(showsText("Select Skill Stone"));
    ASSERT_NE(Effect().ScreenProtect, nullptr);

    // The piece fades in over a second; then one particle a frame.
    const double start = eng().nowMs();
    int frames = 0;
    while (Effect().ParticleCount == 0 && frames++ < 120) stepFrames(1);
    EXPECT_NEAR(eng().nowMs() - start, 1000, 40);
    EXPECT_GE(startOf("fae.wav", start), 0);
    for (int n = Effect().ParticleCount; n < 100; ++n) {
        EXPECT_EQ(static_cast<int>(all("particle").size()), n);
        stepFrames(1);
    }
    ASSERT_EQ(Effect().ParticleCount, 100);
    // Taps do nothing while the effect runs: neither X nor a card below the guard.
    tapOn("X");
    const double stopped = eng().nowMs();  // the frame at which the step stopped
    EXPECT_TRUE(showsText("Enchanting"));
    EXPECT_EQ(Effect().ParticleCount, 100);

    // The result line comes about 2350 ms after the step stopped.
    frames = 0;
    while (TypeText().Text.empty() && frames++ < 400) stepFrames(1);
    const double lineAt = eng().nowMs();
    EXPECT_EQ(Effect().ParticleCount, 100);
    const double frame = 1000.0 / 60;
    EXPECT_GE(startOf("spell_charge.wav", stopped) - stopped, 510 - frame);
    EXPECT_LE(startOf("spell_charge.wav", stopped) - stopped, 510 + 2 * frame);
    EXPECT_GE(startOf("skill_judge.wav", stopped) - stopped, 800 - frame);
    EXPECT_LE(startOf("skill_judge.wav", stopped) - stopped, 800 + 2 * frame);
    EXPECT_NEAR(lineAt - stopped, 2350, 4 * frame);
    EXPECT_GE(startOf("levelup.wav", stopped), lineAt - frame);
    EXPECT_EQ(queuedTexts(), std::vector<std::string>{kResultLine});
    EXPECT_EQ(TypeText().Text.front().Name, "Enchanter");
    EXPECT_TRUE(all("particle").empty());  // every one flew in and went
    EXPECT_EQ(shown("flash"), nullptr);

    readLines();
    EXPECT_TRUE(showsText("Select Item"));
    EXPECT_TRUE(showsText("Skill : Fireball"));
    EXPECT_EQ(Effect().ScreenProtect, nullptr);
    EXPECT_EQ(shown("ScreenProtect"), nullptr);
    EXPECT_EQ(shown("piece on show"), nullptr);
    // The screen answers touches again.
    tapOn("card 1");
    EXPECT_TRUE(showsText("Select Skill Stone"));
}

TEST_F(EnchantStones, WithoutAGemTheYesIsRefusedAndNoLeavesTheStoneListAsItWas) {
    camp();
    wear(EquipSlot::Armor, piece("Brown Shirt", "Heal"));
    PlayerData.Gems = 0;
    const ItemPtr stone = MakeSkillStone("Fireball", 2);
    PlayerData.Inventory = {stone};
    openShop();
    tapOn("Enchant");
    tapOn("card 3");
    tapOn("Fireball Skill Stone");
    tapOn("Enchant");
    stepFrames(1);
    ASSERT_TRUE(showsText("0  Gems Owned"));
    stepFrames(60);
    const int errors = playsOf("error");
    tapOn("Yes");
    EXPECT_EQ(playsOf("error"), errors + 1);
    EXPECT_EQ(PlayerData.Armor->Skill, "Heal");
    EXPECT_EQ(PlayerData.Inventory, std::vector<ItemPtr>{stone});
    EXPECT_TRUE(showsText("Pay Enchanter x1 Gem to enchant this item? "));  // up until "No"
    EXPECT_FALSE(showsText("Enchanting"));

    tapOn("No");
    stepFrames(20);
    EXPECT_FALSE(showsText("Pay Enchanter x1 Gem to enchant this item? "));
    EXPECT_TRUE(showsText("Select Skill Stone"));
    EXPECT_TRUE(showsText("A Skill Stone containing the skill Fireball"));
    EXPECT_EQ(Effect().ScreenProtect, nullptr);
    // The details' button asks again.
    tapOn("Enchant");
    stepFrames(1);
    EXPECT_TRUE(showsText("Pay Enchanter x1 Gem to enchant this item? "));
}

// Closed at any step, the effect plays, queues and shows nothing more.
TEST_F(EnchantStones, OnceTheScreenHasGoneNoDelayedStepOfTheEffectDoesAnything) {
    struct Case {
        const char* when;
        int frames;  // after EnchantGo
    };
    const Case cases[] = {
        {"while the piece fades in", 30},
        {"while the particles gather", 100},
        {"before they fly", 165},
        {"under the flash", 230},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        camp();
        wear(EquipSlot::Weapon, piece("Wood Sword", "Fireball"));
        useLooseBoard();
        openShop();
        tapOn("Enchant");
        Enchant::EnchantGo(PlayerData.Weapon);
        stepFrames(c.frames);
        Enchant::MenuClose();
        const double closed = eng().nowMs();
        stepFrames(300);
        EXPECT_TRUE(playsSince(closed).empty()) << playsSince(closed).front().first;
        EXPECT_TRUE(TypeText().Text.empty());
        for (const char* name : {"ScreenProtect", "flash", "particle", "piece on show"})
            EXPECT_EQ(shown(name), nullptr) << name;
        // The next opening is a plain one.
        board()->reset = false;
        openShop();
        EXPECT_EQ(shown("ScreenProtect"), nullptr);
        Enchant::MenuClose();
    }
}

TEST_F(EnchantStones, APieceWhoseLookIsUnknownIsEnchantedWithTheWholeEffect) {
    camp();
    ItemPtr shirt = piece("Brown Shirt", "Heal");
    shirt->Skin = "no such look";
    wear(EquipSlot::Armor, shirt);
    useLooseBoard();
    openShop();
    Enchant::EnchantGo(PlayerData.Armor);
    int frames = 0;
    while (TypeText().Text.empty() && frames++ < 600) stepFrames(1);
    EXPECT_EQ(Effect().ParticleCount, 100);
    EXPECT_EQ(queuedTexts(), std::vector<std::string>{kResultLine});
    readLines();
    EXPECT_TRUE(showsText("Skill : Heal"));
}

}  // namespace
