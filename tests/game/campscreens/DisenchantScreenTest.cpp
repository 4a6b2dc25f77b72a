// The enchanter's Disenchant service in the camp, played by touches: the gear
// list and the details, the draws from the engine's seeded generator, the effect
// with its particles, flash and timings, the piece leaving only at the end of the
// fade, and a screen closed in the middle of it all.
#include <gtest/gtest.h>

#include <set>

#include "engine/display/Image.h"

#include "game/camp/DisenchantScreen.h"
#include "game/camp/Enchant.h"
#include "game/camp/EnchantEffect.h"
#include "game/camp/EnchantModule.h"
#include "game/camp/SkillStone.h"
#include "game/combat/TakeOffPiece.h"
#include "game/core/dialogue/TypeText.h"
#include "game/menu/WornBonuses.h"
#include "tests/game/campscreens/CampScreensFixture.h"

namespace {

using namespace game;
using campscreens_test::CampScreensTest;
using nlohmann::json;

// The tests compare the queued lines with these whole strings, so a change of wording in the
// service has to be made here too.
constexpr const char* kSuccess = "Success young man! Here is the stone!";
constexpr const char* kFailure =
    "I am sorry young man... The item could not handle the disenchanting process and was destroyed.";

// The helpers follow the player's path: openList reaches the gear list, disenchant picks a row and
// starts the effect, runToLines waits for the result. runToLines stops as soon as a line is
// queued, so earlier lines must have been read or cleared before it is called. The rest look at
// the inventory, the board and the recorded sounds.
class DisenchantScreens : public CampScreensTest {
protected:
    // Hides the base fixture's helper of the same name. An unknown name fails the test but yields
    // an empty record instead of null, so callers can go on to set fields.
    ItemPtr piece(const std::string& name) {
        ItemPtr p = Compendium.copyItem(name);
        EXPECT_TRUE(p) << name;
        return p ? p : std::make_shared<ItemRecord>();
    }
    // A piece without a skill of the kind, tier and level given.
    ItemPtr plain(const std::string& name, double tier, NumberOrText level) {
        // Skill "None" sends the piece to the chance draw. A piece that names a skill skips it and
        // gives that skill's stone.
        ItemPtr p = piece(name);
        p->Skill = "None";
        p->Tier = tier;
        p->Level = level;
        return p;
    }
    // Past the first visit: the greeting, the shop, then its Disenchant card.
    void openList() {
        PlayerData.EnchanterIntro = true;
        talkTo(CampObjectType::Enchanter);
        readLines();
        ASSERT_TRUE(showsText("Enchanter's Shop"));
        tapOn("Disenchant");
        ASSERT_TRUE(showsText("Select Item"));
    }
    // A seed whose first draw of 1 to 100 is `n`: the chance draw of the next disenchant.
    static std::uint64_t seedDrawing(long long n) {
        // Tries seeds from 1 upward on a throwaway generator, so the engine's own is not advanced.
        // For n = 37 it returns the lowest seed whose first draw is 37. The draws after the first
        // are whatever that seed brings.
        for (std::uint64_t seed = 1; seed < 1000000; ++seed) {
            engine::Random r(seed);
            if (r.random(kDisenchantChanceDraw) == n) return seed;
        }
        ADD_FAILURE() << "no seed draws " << n;
        return 0;
    }
    // The row of the piece, then "Disenchant", with the generator seeded just
    // before: the tap's handler is the first to draw on its frame.
    void disenchant(const ItemPtr& p, std::optional<std::uint64_t> seed = std::nullopt) {
        // The row's object carries its whole text as its name, so the piece must still have the
        // level and name it had when the list was drawn.
        tapOn(gearRow(*p));
        ASSERT_TRUE(shown("Disenchant")) << "the details show";
        // Calls without a seed suit pieces whose chance is 0 or 100 %, where the draw cannot
        // change the outcome.
        if (seed) eng().random().seed(*seed);
        tapOn("Disenchant");
        ASSERT_TRUE(showsText("Disenchanting"));
    }
    static std::string gearRow(const ItemRecord& p) {
        // A piece without a Level is listed as level 1. A level held as a number or as text reads
        // the same, 7.0 and "7" both giving "Lvl 7".
        return "Lvl " + (p.Level ? p.Level->str() : std::string("1")) + " " + p.display(CL);
    }
    bool carried(const ItemPtr& p) const {
        // Compares pointers, so this asks for this very record and not for an equal copy of it.
        return std::find(PlayerData.Inventory.begin(), PlayerData.Inventory.end(), p) != PlayerData.Inventory.end();
    }
    std::vector<ItemPtr> stones() const {
        std::vector<ItemPtr> out;
        // A stone is known by the first entry of its Display. Records with no Display, or an empty
        // one, are passed over before front() is called.
        for (const ItemPtr& it : PlayerData.Inventory)
            if (it->Display && !it->Display->empty() && it->Display->front() == kSkillStoneDisplay) out.push_back(it);
        return out;
    }
    int onBoard(const std::string& name) {
        int n = 0;
        // Counts direct children of the board, hidden ones included, while shown() also searches
        // nested groups and skips what is hidden.
        for (const auto& c : board()->children()) n += !c->removed() && c->name() == name;
        return n;
    }
    // Runs the effect until its result lines are queued.
    void runToLines() { ASSERT_TRUE(runUntil([] { return !TypeText().Text.empty(); }, 800)); }
    // Gives the start of the first matching sound strictly later than `after`. The default of -1
    // lets a sound at 0 ms count.
    std::optional<double> playedAt(const std::string& path, double after = -1) const {
        for (const auto& p : recorder->plays())
            if (p.path.find(path) != std::string::npos && p.startMs > after) return p.startMs;
        return std::nullopt;
    }
};

TEST_F(DisenchantScreens, TheListHoldsTheCarriedGearAndTheDetailsTheChance) {
    camp();
    // A worn weapon without "Luk": the details compare only the stats both have.
    const ItemPtr worn = piece("Saber");
    ASSERT_TRUE(worn->Stats);
    std::erase_if(*worn->Stats, [](const StatRecord& st) { return st.Stat == "Luk"; });
    // The old weapon comes off before the slot is overwritten, and the new one's bonuses go on
    // last, so the player's totals match what is worn.
    TakeOffPiece(PlayerData, EquipSlot::Weapon);
    PlayerData.Weapon = worn;
    AddWornBonuses(PlayerData, *worn);
    const ItemPtr scepter = piece("Fire Scepter"), sword = plain("Wood Sword", 1, "7"), shirt = piece("Brown Shirt");
    scepter->Level = 40.0;
    // The potion and the skill stone stand between the gear so that the list has something to
    // leave out.
    PlayerData.Inventory = {piece("Potion"), scepter, MakeSkillStone("Heal", 1), sword, shirt};
    openList();
    std::vector<std::string> rows;
    // rfind with position 0 matches at the start of the text alone, so this picks the row labels.
    for (const std::string& t : texts())
        if (t.rfind("Lvl ", 0) == 0) rows.push_back(t);
    EXPECT_EQ(rows, (std::vector<std::string>{"Lvl 40 Fire Scepter", "Lvl 7 Wood Sword", "Lvl 1 Brown Shirt"}))
        << "gear only, in inventory order, the worn Saber never";

    const int beeps = playsOf("sys_beep");
    tapOn("Lvl 40 Fire Scepter");
    EXPECT_EQ(playsOf("sys_beep"), beeps + 1);
    // The skill makes the stone certain. By its level alone the piece would show 40 %.
    EXPECT_TRUE(showsText("100 %"));
    EXPECT_TRUE(showsText("Level 40"));
    EXPECT_TRUE(showsText("Skill :  Fireball"));
    EXPECT_TRUE(showsText("Hp: "));
    // The worn Saber lost its "Luk" above, so the scepter's has no counterpart and is left out,
    // while "Hp" is on both.
    EXPECT_FALSE(showsText("Luk: "));
    EXPECT_TRUE(showsText("Lvl 7 Wood Sword")) << "the list stays beside the details";
    // Level held as text: the chance reads it as its number.
    tapOn("Lvl 7 Wood Sword");
    EXPECT_TRUE(showsText("7 %"));
    EXPECT_FALSE(showsText("100 %")) << "the details of one piece at a time";

    // No armor worn: every stat of the shirt, each compared with nothing.
    tapOn("Lvl 1 Brown Shirt");
    EXPECT_TRUE(showsText("Luk: "));

    // "X" from the list is back at the top menu.
    tapOn("X");
    EXPECT_TRUE(showsText("Enchanter's Shop"));
}

TEST_F(DisenchantScreens, ASkillPieceGivesItsStoneAtTheTierTheSkillDatabaseSays) {
    camp();
    // A tier-3 piece carrying the tier-2 Fireball.
    const ItemPtr scepter = piece("Fire Scepter");
    ASSERT_EQ(scepter->Skill, "Fireball");
    // The two tiers differ on purpose: a stone of tier 2 can only have taken its tier from the
    // skill, not from the piece.
    ASSERT_EQ(Compendium.findSkill("Fireball")->Tier, 2);
    ASSERT_EQ(*scepter->Tier, 3);
    // A level this low would mean 3 % for a piece without a skill, so the success below rests on
    // the skill.
    scepter->Level = 3.0;
    const ItemPtr potion = piece("Potion");
    PlayerData.Inventory = {scepter, potion};
    openList();
    disenchant(scepter, 99);
    runToLines();
    EXPECT_EQ(queuedTexts(), (std::vector<std::string>{kSuccess, "You receive a Fireball Skill Stone"}));
    EXPECT_EQ(TypeText().Text[0].Name, "Enchanter");
    EXPECT_EQ(TypeText().Text[1].Name, "");

    // The record itself is the rule's (its fields are tested there): the screen
    // grants exactly it, and the save keeps its forms.
    const json want = toJson(*MakeSkillStone("Fireball", 2));
    ASSERT_EQ(want["Amount"], "1");
    ASSERT_EQ(PlayerData.Inventory.size(), 2u);
    // The scepter stood first. It is taken out, the potion moves up to slot 0 and the stone is
    // added at the end.
    EXPECT_EQ(PlayerData.Inventory[0], potion);
    EXPECT_EQ(dctest::formDiffs(want, toJson(*PlayerData.Inventory[1])), std::vector<std::string>{});
    // Read back from the file, so this checks what was written and not what is in memory.
    const json saved = savedPlayer()["Inventory"];
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(dctest::formDiffs(want, saved[1]), std::vector<std::string>{}) << "saved as made, Amount as text";

    readLines();
    EXPECT_TRUE(showsText("Select Item"));
    EXPECT_FALSE(showsText("Lvl 3 Fire Scepter"));
    EXPECT_EQ(onBoard("ScreenProtect"), 0);
    EXPECT_FALSE(shown("stone picture")) << "the list's Clean takes the stone's picture";
}

TEST_F(DisenchantScreens, APieceWithoutASkillPassesOnlyOnTheDrawsItsLevelAllows) {
    camp();
    struct Case {
        const char* name;
        double tier;
        NumberOrText level;
        long long draw;
        bool passes;
        const char* chance;
    };
    // A draw passes when it is no higher than the level: at level 37, 37 passes and 38 fails.
    // Level 150 is shown uncapped as "150 %" and passes on 100, the highest draw. Tiers 107 and 8
    // fail even on a draw of 1.
    const Case cases[] = {
        {"level 1, draw 1", 1, "1", 1, true, "1 %"},
        {"level 1, draw 2", 1, "1", 2, false, "1 %"},
        {"level 37, draw 37", 3, 37.0, 37, true, "37 %"},
        {"level 37, draw 38", 3, 37.0, 38, false, "37 %"},
        {"level 100, draw 100", 5, 100.0, 100, true, "100 %"},
        {"level 150 as text, draw 100", 2, "150", 100, true, "150 %"},
        // No skill of the database has these tiers: never a stone, and the chance says so.
        {"tier 107, level 500", 107, 500.0, 1, false, "0 %"},
        {"tier 8, level 100", 8, 100.0, 1, false, "0 %"},
    };
    // Gathered straight from the skill database, so the tier-5 case is also checked without going
    // through findSkill.
    std::set<std::string> tier5;
    for (const SkillRecord& s : Compendium.SkillDB)
        if (s.Tier == 5) tier5.insert(s.Name);
    PlayerData.EnchanterIntro = true;
    openList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ItemPtr sword = plain("Wood Sword", c.tier, c.level);
        PlayerData.Inventory = {piece("Potion"), sword};
        // The list on screen was drawn from the earlier inventory, so it is opened again to show
        // the new piece.
        Enchant::Disenchant();
        // This tap opens the details so the chance can be read. disenchant() then taps the same
        // row again, which works because the list stays beside the details.
        tapOn(gearRow(*sword));
        EXPECT_TRUE(showsText(c.chance));
        disenchant(sword, seedDrawing(c.draw));
        runToLines();
        EXPECT_FALSE(carried(sword)) << "destroyed either way";
        const std::vector<ItemPtr> made = stones();
        if (c.passes) {
            ASSERT_EQ(made.size(), 1u);
            EXPECT_EQ(*made[0]->Tier, c.tier);
            EXPECT_EQ(*made[0]->Sell, SkillStoneSell(c.tier));
            // " Skill Stone" is 12 characters long, so "Fireball Skill Stone", 20 characters,
            // leaves "Fireball".
            const std::string skill = made[0]->Name.substr(0, made[0]->Name.size() - 12);
            const SkillRecord* rec = Compendium.findSkill(skill);
            ASSERT_TRUE(rec) << skill;
            EXPECT_EQ(rec->Tier, c.tier) << "a skill of the piece's own tier";
            if (c.tier == 5) {
                EXPECT_TRUE(tier5.count(skill));
            }
            EXPECT_EQ(queuedTexts(), (std::vector<std::string>{kSuccess, "You receive a " + made[0]->Name}));
        } else {
            EXPECT_TRUE(made.empty());
            EXPECT_EQ(PlayerData.Inventory.size(), 1u) << "the potion alone";
            EXPECT_EQ(queuedTexts(), std::vector<std::string>{kFailure});
        }
        // Checked after success and failure alike: losing the piece is saved even when no stone is
        // made.
        EXPECT_EQ(savedPlayer()["Inventory"], toJson(PlayerData.Inventory));
        // The queue must be empty before the next case, or its runToLines would return at once on
        // these lines.
        readLines();
        ASSERT_TRUE(showsText("Select Item"));
    }
}

TEST_F(DisenchantScreens, ThePieceStaysUntilTheFadeEndsAndGoesWithItsSaveAfter) {
    camp();
    const ItemPtr scepter = piece("Fire Scepter");
    PlayerData.Inventory = {scepter};
    openList();
    disenchant(scepter);
    const double tapped = eng().nowMs();
    // Removed after the tap, so a file found from here on was written by the effect itself.
    std::filesystem::remove(docPath("PlayerData.json"));  // the camp's own saves
    EXPECT_FALSE(shown("Lvl 1 Fire Scepter")) << "the list went with the effect's Clean";
    ASSERT_EQ(onBoard("ScreenProtect"), 1);
    // Keeping a reference lets the test ask the picture whether it was removed after the effect is
    // done with it.
    const engine::DisplayObjectPtr onShow = Effect().piece;
    ASSERT_TRUE(onShow);
    EXPECT_LT(onShow->alpha(), 0.1f);
    // Through the fade: the piece is carried, no stone, nothing saved.
    ASSERT_TRUE(runUntil([&] { return eng().nowMs() - tapped >= 950; }));
    // At 950 ms the fade has about 50 ms to go. A player who leaves now must still have the piece,
    // so nothing may have changed yet.
    EXPECT_TRUE(carried(scepter));
    EXPECT_TRUE(stones().empty());
    EXPECT_FALSE(readDoc("PlayerData.json"));
    EXPECT_EQ(playsOf("fae.wav"), 0);
    // Its end: the piece out, the stone in, saved, "Fae".
    ASSERT_TRUE(runUntil([&] { return !carried(scepter); }, 10));
    // The change is due 1000 ms after the tap. The 40 ms leave room for it to land on a frame.
    EXPECT_NEAR(eng().nowMs() - tapped, 1000, 40);
    EXPECT_EQ(stones().size(), 1u);
    EXPECT_EQ(savedPlayer()["Inventory"], toJson(PlayerData.Inventory));
    EXPECT_EQ(playsOf("fae.wav"), 1);
    // The picture of the piece goes 2700 ms later.
    const double faded = eng().nowMs();
    EXPECT_FALSE(onShow->removed());
    ASSERT_TRUE(runUntil([&] { return onShow->removed(); }, 400));
    // Measured from the end of the fade, so the picture goes about 3700 ms after the tap.
    EXPECT_NEAR(eng().nowMs() - faded, 2700, 40);
}

TEST_F(DisenchantScreens, TheEffectSpawnsAHundredParticlesOneAFrameThenChargesFlashesAndSpeaks) {
    camp();
    const ItemPtr scepter = piece("Fire Scepter");
    PlayerData.Inventory = {scepter};
    openList();
    disenchant(scepter);
    ASSERT_TRUE(runUntil([] { return Effect().ParticleCount > 0; }, 80));
    // Collects each particle once by its address, however many frames it stays on the board. The
    // addresses are compared and not followed.
    std::set<const engine::DisplayObject*> particles;
    auto collect = [&] {
        for (const auto& c : board()->children())
            if (c->name() == "particle") particles.insert(c.get());
    };
    collect();
    EXPECT_EQ(Effect().ParticleCount, 1);
    EXPECT_EQ(particles.size(), 1u);
    for (int n = 2; n <= 100; ++n) {
        stepFrames(1);
        collect();
        // The counter and the set are checked together, so a count that rises without a new object
        // on the board fails too.
        ASSERT_EQ(Effect().ParticleCount, n) << "one a frame";
        ASSERT_EQ(particles.size(), static_cast<std::size_t>(n));
    }
    // Each stands within 300 points of the centre on each axis, half size.
    for (const auto& c : board()->children()) {
        if (c->name() != "particle") continue;
        // Around the centre at 240 by 160 these bounds run from -60 to 540 across and from -150 to
        // 470 down.
        EXPECT_LE(std::abs(c->x() - 240), 300.f);
        EXPECT_LE(std::abs(c->y() - 160), 310.f);
        EXPECT_FLOAT_EQ(c->xScale(), 0.5f);
    }
    // The hundredth particle does not stop the step. It runs one more frame, finds the count full
    // and ends, and that frame is the zero point of the timings below.
    EXPECT_TRUE(Effect().step.active());
    stepFrames(1);
    const double stopped = eng().nowMs();
    EXPECT_FALSE(Effect().step.active()) << "the step stops on the first frame at 100";
    stepFrames(5);
    collect();
    EXPECT_EQ(particles.size(), 100u) << "no more than a hundred";
    EXPECT_EQ(Effect().ParticleCount, 100);

    ASSERT_TRUE(runUntil([] { return !TypeText().Text.empty(); }, 300));
    const double lines = eng().nowMs();
    const std::optional<double> charge = playedAt("spell_charge.wav"), judge = playedAt("skill_judge.wav");
    ASSERT_TRUE(charge && judge);
    EXPECT_NEAR(*charge - stopped, 510, 20);
    EXPECT_NEAR(*judge - stopped, 800, 20);
    EXPECT_NEAR(lines - stopped, 800 + 1000 + 50 + 500, 40);
    // Searching from the judge sound on keeps an earlier "levelup" from passing for this one.
    EXPECT_TRUE(playedAt("levelup.wav", *judge));
    EXPECT_EQ(onBoard("particle"), 0) << "every particle flew into the centre and went";
    EXPECT_EQ(onBoard("flash"), 0);
    EXPECT_TRUE(shown("stone picture"));
    EXPECT_EQ(onBoard("ScreenProtect"), 1) << "the guard stays under the result lines";
}

TEST_F(DisenchantScreens, DuringTheEffectNothingBeneathCanBeTouched) {
    camp();
    const ItemPtr shirt = plain("Brown Shirt", 1, 1.0), sword = piece("Wood Sword");
    PlayerData.Inventory = {shirt, sword};
    openList();
    // A draw of 50 against level 1 fails, so the failure line is the one expected below.
    disenchant(shirt, seedDrawing(50));
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::Image>(Effect().piece)) << "armor shows as its still picture";
    const int beeps = playsOf("sys_beep");
    // Six rounds with 30 frames between them spread the taps over different stages of the effect,
    // not just its start.
    for (int i = 0; i < 6; ++i) {
        tapAt(34, 292);  // where "X" is
        tapAt(140, 60);  // where the rows were
        stepFrames(30);
    }
    // Tapping a row sounds the beep, so an unchanged count shows that no tap got through the
    // guard.
    EXPECT_EQ(playsOf("sys_beep"), beeps);
    EXPECT_TRUE(showsText("Disenchanting"));
    runToLines();
    EXPECT_EQ(queuedTexts(), std::vector<std::string>{kFailure});
    readLines();
    EXPECT_TRUE(showsText("Lvl 1 Wood Sword"));
    EXPECT_FALSE(showsText("Lvl 1 Brown Shirt"));
    tapOn("Lvl 1 Wood Sword");
    EXPECT_TRUE(showsText("1 %")) << "the list takes taps again";
}

TEST_F(DisenchantScreens, ClosingMidEffectLeavesNothingRunningAndNothingHalfDone) {
    camp();
    struct Case {
        const char* name;
        double closeAtMs;   // after the tap
        bool boardGoes;     // the scene's board removed, instead of the enchanter's close
        bool pieceGone;     // the fade had ended
    };
    // The fade ends 1000 ms after the tap, which decides pieceGone: a close at 500 ms leaves the
    // piece, one at 1800 ms or later finds it already exchanged.
    const Case cases[] = {
        {"in the fade", 500, false, false},
        {"among the particles", 1800, false, true},
        {"before the flash", 3400, false, true},
        {"in the flash", 4000, false, true},
        {"the board goes in the fade", 500, true, false},
        {"the board goes in the flash", 4000, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypeText().Text.clear();
        std::filesystem::remove(docPath("PlayerData.json"));
        // Each case plays on its own board laid over the scene, so removing that board leaves the
        // scene's own intact for the next case.
        useLooseBoard();
        const ItemPtr scepter = piece("Fire Scepter");
        PlayerData.Inventory = {piece("Potion"), scepter};
        openList();
        disenchant(scepter);
        const double tapped = eng().nowMs();
        ASSERT_TRUE(runUntil([&] { return eng().nowMs() - tapped >= c.closeAtMs; }));
        // Held across the close, so its children can still be examined once it is off the stage.
        const game::GameBoardPtr b = board();
        if (c.boardGoes)
            b->removeSelf();
        else
            Enchant::MenuClose();
        // Marks where the sounds stood at the close, so the loop below looks at later ones alone.
        const std::size_t plays = recorder->plays().size();
        // Gives a timer or transition that outlived the close the time to act, which the checks
        // below would then notice.
        stepFrames(400);

        for (const char* name : {"ScreenProtect", "flash", "particle"}) {
            int left = 0;
            for (const auto& o : b->children()) left += !o->removed() && o->name() == name;
            EXPECT_EQ(left, 0) << name;
        }
        EXPECT_FALSE(Effect().step.active());
        EXPECT_FALSE(Effect().gather.active());
        EXPECT_FALSE(Effect().result.active());
        EXPECT_TRUE(TypeText().Text.empty()) << "no result line";
        // "levelup" belongs to the result stage, so hearing it after the close would mean the
        // effect had run on.
        for (std::size_t i = plays; i < recorder->plays().size(); ++i)
            EXPECT_EQ(recorder->plays()[i].path.find("levelup"), std::string::npos) << recorder->plays()[i].path;
        // Either the whole change, saved, or none of it.
        EXPECT_EQ(carried(scepter), !c.pieceGone);
        EXPECT_EQ(stones().size(), c.pieceGone ? 1u : 0u);
        // The file was deleted at the start of the case. It must exist again if the exchange took
        // place and stay absent if the close came first.
        if (c.pieceGone)
            EXPECT_EQ(savedPlayer()["Inventory"], toJson(PlayerData.Inventory));
        else
            EXPECT_FALSE(readDoc("PlayerData.json"));
        // The enchanter opens afresh on the next talk, nothing of the old effect in the way.
        useLooseBoard();
        openList();
        EXPECT_EQ(onBoard("ScreenProtect"), 0);
        tapOn("X");
        EXPECT_TRUE(showsText("Enchanter's Shop")) << "touches reach the screen";
        // Closes the enchanter again so that the next case's talk starts from a closed service.
        Enchant::MenuClose();
        stepFrames(1);
    }
}

TEST_F(DisenchantScreens, OddPiecesFallBackAndStillGoThroughTheWholeEffect) {
    camp();
    struct Case {
        const char* name;
        std::function<void(ItemRecord&)> make;
        const char* chance;
        std::vector<std::string> lines;
        std::optional<double> stoneTier;
    };
    // A skill the database lacks still gives its stone, at tier 0. Tier 42 has a chance of 0 %
    // even at level 100. A missing Skill counts as no skill, so level 100 gives 100 %, and since
    // the skill is then drawn at random just the first line is listed.
    const Case cases[] = {
        {"a skill the database lacks", [](ItemRecord& p) { p.Skill = "Forgotten Art"; }, "100 %",
         {kSuccess, "You receive a Forgotten Art Skill Stone"}, 0},
        {"a tier outside the cap table", [](ItemRecord& p) { p.Skill = "None"; p.Tier = 42; p.Level = 100.0; },
         "0 %", {kFailure}, std::nullopt},
        {"no Skill field, a look nobody knows", [](ItemRecord& p) { p.Skill.reset(); p.Skin = "No Such Look"; p.Level = 100.0; p.Tier = 1; },
         "100 %", {kSuccess}, 1},
    };
    PlayerData.EnchanterIntro = true;
    openList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ItemPtr sword = piece("Wood Sword");
        c.make(*sword);
        PlayerData.Inventory = {sword};
        Enchant::Disenchant();
        tapOn(gearRow(*sword));
        EXPECT_TRUE(showsText(c.chance));
        if (sword->Skill == "Forgotten Art") {
            EXPECT_TRUE(showsText("Skill :  Forgotten Art"));
            // With no database record there is no description to show, so no text on the board may
            // begin with that label.
            for (const std::string& t : texts()) EXPECT_EQ(t.rfind("Description", 0), std::string::npos) << t;
        }
        disenchant(sword);
        runToLines();
        EXPECT_EQ(queuedTexts().front(), c.lines.front());
        // A single expected line means only the first queued line is checked. Longer lists must
        // match in full.
        if (c.lines.size() > 1) {
            EXPECT_EQ(queuedTexts(), c.lines);
        }
        // This asks whether a tier is given, not whether it is zero: the tier 0 of the first case
        // still means one stone, and std::nullopt means none.
        ASSERT_EQ(stones().size(), c.stoneTier ? 1u : 0u);
        if (c.stoneTier) {
            EXPECT_EQ(*stones()[0]->Tier, *c.stoneTier);
            EXPECT_EQ(*stones()[0]->Sell, SkillStoneSell(*c.stoneTier));
        }
        EXPECT_FALSE(carried(sword));
        readLines();
        ASSERT_TRUE(showsText("Select Item"));
    }
}

}  // namespace
