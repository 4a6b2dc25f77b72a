// The save repairs and patches that every entry of the game scene runs first.
#include "game/combat/TakeOffPiece.h"
#include "game/core/FirstRunSaves.h"
#include "game/core/SaveFiles.h"
#include "game/scene/SavePatches.h"
#include "tests/support/game/GameFixture.h"

namespace {

using namespace game;
using dctest::GameFixture;

// Dungeon records as one line each, for comparisons that read well when they fail.
std::vector<std::string> rows(const std::vector<DungeonRecord>& list) {
    // Only these four fields enter the comparison; a difference in another field of a record would
    // go unnoticed by the tests that use rows().
    std::vector<std::string> out;
    for (const auto& d : list)
        out.push_back(d.Name + " | " + d.Type + " | clear " + (d.Clear ? "yes" : "no") + " | open " +
                      (d.CanEnter ? "yes" : "no"));
    return out;
}

// In the settings "false" means that a fix is still due and "true" that it is done. These three
// repairs and four patches make up the seven entries expected in FixesRun.
const char* const kRepairKeys[] = {"Quest Bug Fix", "Quest Level Fix", "New Raredav Inventory"};
const char* const kPatchKeys[] = {"Patch 1.2", "Patch 1.3", "Patch 1.4", "Patch 1.5"};

// Fixture for the repairs and patches. It starts from loaded content, an initialised propertyBag
// and a first-run PlayerData. A test chooses the settings, changes the record, calls runBoth() and
// then checks the record, the keys and the log. Whether a fix runs depends on two things together:
// its key in the settings and the list of fixes kept in the save.
class SavePatches : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadContent();
        propertyBag.init();
        PlayerData = FirstRunPlayerData();
    }
    // The settings of a new install: the three repairs due, the patches not.
    void newInstallSettings() {
        for (const char* k : kRepairKeys) propertyBag.setProperty(k, "false");
        for (const char* k : kPatchKeys) propertyBag.setProperty(k, "true");
    }
    // What the start-up makes of a lost settings file: every key "false".
    void lostSettings() {
        // Everything goes first, so keys outside the two lists are lost as well;
        // newInstallSettings() leaves such keys alone.
        propertyBag.clear();
        for (const char* k : kRepairKeys) propertyBag.setProperty(k, "false");
        for (const char* k : kPatchKeys) propertyBag.setProperty(k, "false");
    }
    void runBoth() {
        // The repairs run before the patches, and only the repairs give back a report.
        report = BugCatcher();
        Patcher();
    }
    ItemPtr item(const std::string& name) {
        // The name has to exist in the Compendium: EXPECT_TRUE records a miss but does not stop
        // the test, and wear() dereferences the result.
        ItemPtr it = Compendium.copyItem(name);
        EXPECT_TRUE(it) << name;
        return it;
    }
    // Puts a piece on together with its Hp, Str and Def, so that taking it off has something to
    // subtract. Hp raises only the maximum; a test that wants a full hero sets Hp itself.
    void wear(EquipSlot slot, const std::string& name) {
        ItemPtr it = item(name);
        for (const auto& s : *it->Stats) {
            if (s.Stat == "Hp") PlayerData.MaxHp += s.Val;
            if (s.Stat == "Str") PlayerData.Str += s.Val;
            if (s.Stat == "Def") PlayerData.Def += s.Val;
        }
        // What the slot held before is replaced without its stats being subtracted, so wear() is
        // meant for a slot whose piece adds nothing.
        slotPiece(PlayerData, slot) = it;
    }
    std::vector<std::string> inventoryNames() const {
        std::vector<std::string> out;
        for (const auto& it : PlayerData.Inventory) out.push_back(it->Name);
        return out;
    }
    SaveFixReport report;
};

TEST_F(SavePatches, ANewInstallsFirstEntryRunsTheThreeRepairsOnceAndRestocks) {
    newInstallSettings();
    PlayerData.Inventory = {item("Potion"), item("Wood Sword")};
    runBoth();
    EXPECT_FALSE(report.bugItemsRemoved);
    EXPECT_EQ(inventoryNames(), (std::vector<std::string>{"Potion", "Wood Sword"}));
    EXPECT_EQ(PlayerData.AdventureLevel, 1);
    EXPECT_EQ(RaredavInventory.size(), 16u) << "restocked";
    EXPECT_EQ(logCount("Updating Raredav's Inventory"), 1);
    for (const char* k : kRepairKeys) EXPECT_EQ(propertyBag.getProperty(k), "true") << k;
    EXPECT_EQ(rows(PlayerData.Dungeons), rows(PlayerDataRecord::firstRunDungeons()));
    // Both files hold the result, the record with its list of fixes.
    auto saved = docJson("PlayerData.json");
    // Three repairs and four patches: a patch whose key already said "true" is entered in the list
    // too, although it had nothing to do.
    EXPECT_EQ(saved["FixesRun"].size(), 7u) << saved["FixesRun"];
    EXPECT_NE(readDoc("defaults").value_or("").find("Quest Bug Fix=true"), std::string::npos);

    // The next entry runs nothing again.
    runBoth();
    // The log count adds up over the whole test, so 1 here means that the second entry did not
    // restock.
    EXPECT_EQ(logCount("Updating Raredav's Inventory"), 1);
}

TEST_F(SavePatches, QuestBugFixRemovesListedItemsAndTakesOffListedPiecesWithTheirStats) {
    struct Case {
        const char* what;
        std::vector<std::string> inventory;
        bool noticeShown;
        std::vector<std::string> left;
    };
    // The first case holds the listed shield twice, since all copies must go. Both cases also wear
    // a listed sword, yet only the first expects the notice: it is raised for items in the pack,
    // not for a worn piece.
    const Case cases[] = {
        {"a listed shield in the pack", {"Potion", "Kite Shield", "Kite Shield", "Wood Sword"}, true,
         {"Potion", "Wood Sword"}},
        {"nothing listed in the pack", {"Potion"}, false, {"Potion"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerData = FirstRunPlayerData();
        newInstallSettings();
        PlayerData.Inventory.clear();
        for (const auto& n : c.inventory) PlayerData.Inventory.push_back(item(n));
        wear(EquipSlot::Shield, "Wood Shield");  // not listed
        // The baseline is taken with the shield on and the sword not yet, so it is just what must
        // remain once the sword is gone.
        const double maxHp = PlayerData.MaxHp, str = PlayerData.Str;
        wear(EquipSlot::Weapon, "Long Sword");  // Hp 2, Str 1
        // Hp is filled up to the maximum that includes the sword's 2, so the repair has to lower
        // Hp along with MaxHp.
        PlayerData.Hp = PlayerData.MaxHp;
        runBoth();
        EXPECT_EQ(report.bugItemsRemoved, c.noticeShown);
        EXPECT_EQ(inventoryNames(), c.left);
        EXPECT_EQ(PlayerData.Weapon->Name, "None") << "the sword is gone, not put back";
        EXPECT_EQ(PlayerData.Shield->Name, "Wood Shield");
        EXPECT_EQ(PlayerData.MaxHp, maxHp);
        EXPECT_EQ(PlayerData.Hp, maxHp);
        EXPECT_EQ(PlayerData.Str, str);
    }
}

TEST_F(SavePatches, QuestLevelFixLowersAnAdventureLevelNotEarned) {
    struct Case {
        double level, completed, want;
    };
    // Level 3 with two bounties completed falls to 1, the same level with five is kept, and level
    // 1 has nowhere to fall.
    for (const Case& c : {Case{3, 2, 1}, Case{3, 5, 3}, Case{1, 0, 1}}) {
        PlayerData.AdventureLevel = c.level;
        PlayerData.AdventureCompleted = c.completed;
        // A fix on this list is not run again even when its key says "false"; without the clearing
        // only the first case would test it.
        PlayerData.FixesRun.clear();
        newInstallSettings();
        runBoth();
        EXPECT_EQ(PlayerData.AdventureLevel, c.want) << c.level << " with " << c.completed << " completed";
    }
}

TEST_F(SavePatches, OldPatchesResetTheTowersButASecondTowerClearedKeepsTheThirdOpen) {
    for (bool cleared : {true, false}) {
        SCOPED_TRACE(cleared ? "second tower cleared" : "second tower not cleared");
        // A first-run record carries no trace of the previous pass, so the patches run in both
        // passes.
        PlayerData = FirstRunPlayerData();
        PlayerData.Dungeons[1].Clear = cleared;
        PlayerData.Dungeons[1].CanEnter = true;
        // An outdated map name, so that the value written by the patch can be told from one that
        // was already there.
        PlayerData.Dungeons[2].Type = "map_old.json";
        PlayerData.ActionButton.Name = "Potion";
        for (const char* k : kRepairKeys) propertyBag.setProperty(k, "true");
        for (const char* k : kPatchKeys) propertyBag.setProperty(k, "false");
        runBoth();
        const auto fresh = PlayerDataRecord::firstRunDungeons();
        EXPECT_EQ(rows({PlayerData.Dungeons[1]}), rows({fresh[1]}));
        EXPECT_EQ(PlayerData.Dungeons[2].Type, "map_a3_1.json");
        EXPECT_FALSE(PlayerData.Dungeons[2].Clear);
        // The second tower loses its cleared mark in either case, but what it was before decides
        // about the third: cleared leaves the third open, not cleared shuts it.
        EXPECT_EQ(PlayerData.Dungeons[2].CanEnter, cleared);
        EXPECT_EQ(PlayerData.ActionButton.Name, "None");
        for (const char* k : kPatchKeys) EXPECT_EQ(propertyBag.getProperty(k), "true") << k;
    }
    EXPECT_EQ(logCount("Updating Raredav's Inventory"), 2) << "Patch 1.4 restocks, once per run of it";
}

TEST_F(SavePatches, AShortDungeonListIsPaddedBeforeThePatchesWriteIntoIt) {
    // The patches write to the second and third towers, so a list of one record has to grow before
    // they index it.
    PlayerData.Dungeons.resize(1);
    for (const char* k : kRepairKeys) propertyBag.setProperty(k, "true");
    for (const char* k : kPatchKeys) propertyBag.setProperty(k, "false");
    runBoth();
    EXPECT_EQ(rows(PlayerData.Dungeons), rows(PlayerDataRecord::firstRunDungeons()));
}

TEST_F(SavePatches, ALostSettingsFileDoesNotRunTheFixesAgainOverTheLiveSave) {
    // This run fills the save's list of fixes, which is what protects the record later.
    newInstallSettings();
    runBoth();  // the first entry of a new install
    ASSERT_TRUE(saveTable(PlayerData, "PlayerData.json"));
    // Play since then: a Kite Shield found, the second tower cleared and the third
    // opened, a level earned without five bounties.
    PlayerData = *loadPlayerData("PlayerData.json");
    PlayerData.Inventory.push_back(item("Kite Shield"));
    PlayerData.Dungeons[1].Clear = true;
    PlayerData.Dungeons[1].CanEnter = true;
    PlayerData.Dungeons[2].CanEnter = true;
    PlayerData.AdventureLevel = 2;
    // A copy made before the fixes are offered again, to compare with afterwards.
    const auto dungeons = PlayerData.Dungeons;
    ASSERT_TRUE(saveTable(PlayerData, "PlayerData.json"));
    // Reading the record back shows that the list of fixes survives the file; a list held only in
    // memory would not help after a restart.
    PlayerData = *loadPlayerData("PlayerData.json");

    // Every key now claims that its fix is due. The list in the save must win, and the keys are
    // then set back to "true" to agree with it.
    lostSettings();
    // The first entry has already logged a restock, so the check is against this count and not
    // against zero.
    const auto restocks = logCount("Updating Raredav's Inventory");
    runBoth();
    EXPECT_FALSE(report.bugItemsRemoved);
    EXPECT_EQ(inventoryNames(), (std::vector<std::string>{"Kite Shield"}));
    EXPECT_EQ(rows(PlayerData.Dungeons), rows(dungeons));
    EXPECT_EQ(PlayerData.AdventureLevel, 2);
    EXPECT_EQ(logCount("Updating Raredav's Inventory"), restocks);
    for (const char* k : kRepairKeys) EXPECT_EQ(propertyBag.getProperty(k), "true") << k;
    for (const char* k : kPatchKeys) EXPECT_EQ(propertyBag.getProperty(k), "true") << k;
    EXPECT_GE(logCount("already ran on this save"), 7);
}

TEST_F(SavePatches, ASaveWithoutARecordOfItsFixesIsPatchedAsAnOldSave) {
    // An old save: no list of fixes, and its settings say nothing ran yet.
    lostSettings();
    // The settings are those of the test above, but this record has no list of fixes, so the
    // listed item is removed.
    PlayerData.Inventory = {item("Aspis")};
    runBoth();
    EXPECT_TRUE(report.bugItemsRemoved);
    EXPECT_TRUE(PlayerData.Inventory.empty());
    EXPECT_EQ(PlayerData.FixesRun.size(), 7u);
}

TEST_F(SavePatches, AKeyThatIsNeitherTrueNorFalseRunsNothingAndIsNotRecorded) {
    newInstallSettings();
    propertyBag.setProperty("Quest Level Fix", "maybe");
    // Raised so that a run of the level fix could show as a drop.
    PlayerData.AdventureLevel = 4;
    runBoth();
    EXPECT_EQ(PlayerData.AdventureLevel, 4);
    EXPECT_EQ(propertyBag.getProperty("Quest Level Fix"), "maybe");
    // Only this key is bad. Leaving the fix off the list keeps it from being taken as done.
    EXPECT_FALSE(PlayerData.hasRunFix("Quest Level Fix"));
}

}  // namespace
