// The first-run files and the forms every save keeps.
#include <algorithm>
#include <functional>

#include "game/core/FirstRunSaves.h"
#include "game/core/SaveFiles.h"
#include "tests/support/game/GameFixture.h"

namespace {

using namespace game;
using dctest::GameFixture;
using nlohmann::json;

// These cases call RunFirstRunBlock and then judge what reached the disk: the save files are read
// back with docJson or readDoc, and the settings through a new PropertyBag instead of the global
// one, so a value left only in memory cannot satisfy them.
class FirstRunSaves : public GameFixture {};

TEST_F(FirstRunSaves, FilesMatchTheGoldenFilesFieldForFieldAndInForm) {
    RunFirstRunBlock();
    for (const char* name : {"PlayerData.json", "RaredavInventory.json", "EditorSettings.json"}) {
        SCOPED_TRACE(name);
        json want = json::parse(dctest::readText(dctest::goldenPath(name)));
        auto diffs = dctest::formDiffs(want, docJson(name));
        EXPECT_TRUE(diffs.empty()) << ::testing::PrintToString(diffs);
    }
    // Every setting of the first run is written, and the setup is marked done.
    PropertyBag back;
    back.init("defaults");
    EXPECT_EQ(back.getProperty("FirstTimeSetup"), "false");
    for (const auto& [key, value] : FirstRunSettings()) EXPECT_EQ(back.getProperty(key), value) << key;
    // These two keys must be absent altogether, which is why has() is asked: a key stored with an
    // empty or "false" value would fail here.
    EXPECT_FALSE(back.has("First Run Of The Day"));
    EXPECT_FALSE(back.has("Current Map"));
}

TEST_F(FirstRunSaves, ALoadedFirstRunRecordWritesBackTheSameFile) {
    RunFirstRunBlock();
    const json first = docJson("PlayerData.json");
    auto p = loadPlayerData();
    ASSERT_TRUE(p);
    EXPECT_EQ(logCount("PlayerData.json:"), 0) << "a first-run file needs no repair";
    // A failed save has to stop the test. The file from the first run would still be there, and
    // the comparison below would pass by comparing it with itself.
    ASSERT_TRUE(saveTable(*p, "PlayerData.json"));
    EXPECT_TRUE(dctest::formDiffs(first, docJson("PlayerData.json")).empty());

    auto stock = loadRaredavInventory();
    ASSERT_TRUE(stock);
    // The size is asserted before entry 0 is touched, so a short list ends the test instead of
    // being read past its end.
    ASSERT_EQ(stock->size(), 12u);
    EXPECT_FALSE((*stock)[0]->Tier) << "the merchant's Potion has no Tier";
    EXPECT_TRUE(dctest::formDiffs(docJson("RaredavInventory.json"), toJson(*stock)).empty());
}

// Puts each of the three files through each of the four states while the other two stay whole,
// twelve cases in all, so that replacing one file can be told from replacing its neighbours.
TEST_F(FirstRunSaves, WholeFilesAreKeptAndOnlyMissingOrDamagedOnesWritten) {
    const char* const names[] = {"EditorSettings.json", "RaredavInventory.json", "PlayerData.json"};
    struct State {
        const char* what;
        std::function<std::optional<std::string>(const std::string&)> text;  // nothing: no file
        bool kept, keptAside;
    };
    // The merchant's file is a JSON array and the other two are objects, so "whole" and "the wrong
    // kind" swap brackets by name. The "not JSON" text is an object cut off before its closing
    // brace. A missing file is rewritten like a damaged one, but has nothing to keep aside.
    const std::vector<State> states = {
        {"whole", [](const std::string& f) { return std::optional<std::string>(f == "RaredavInventory.json" ? "[]" : "{\"Gold\":4242}"); }, true, false},
        {"missing", [](const std::string&) { return std::optional<std::string>(); }, false, false},
        {"not JSON", [](const std::string&) { return std::optional<std::string>("{\"Gold\": 42"); }, false, true},
        {"the wrong kind", [](const std::string& f) { return std::optional<std::string>(f == "RaredavInventory.json" ? "{}" : "[]"); }, false, true},
    };
    for (const char* name : names) {
        for (const auto& st : states) {
            SCOPED_TRACE(std::string(name) + " " + st.what);
            ResetGameState();
            // All cases share one directory. Without this, a ".damaged" file left by "not JSON"
            // would still be lying there for the next case.
            for (const auto& e : dctest::fs::directory_iterator(docsDir())) dctest::fs::remove_all(e.path());
            // Every other file whole, this one in the state of the case.
            for (const char* other : names)
                if (std::string(other) != name) writeDoc(other, std::string(other) == "RaredavInventory.json" ? "[]" : "{}");
            const auto text = st.text(name);
            if (text) writeDoc(name, *text);
            // What survived of the settings.
            writeDoc("defaults", "Intro Seen=true\n");
            // Must follow the writing of "defaults", since this is what brings "Intro Seen" into
            // memory. The log is cleared afterwards so that the counts below cover
            // RunFirstRunBlock alone.
            propertyBag.init();
            engine::Log::clear();

            RunFirstRunBlock();
            const json golden = json::parse(dctest::readText(dctest::goldenPath(name)));
            if (st.kept) {
                // Compared as raw text, so even a rewrite with the same meaning but other spacing
                // would fail.
                EXPECT_EQ(readDoc(name), text);
            } else {
                EXPECT_TRUE(dctest::formDiffs(golden, docJson(name)).empty());
            }
            // Where nothing was set aside, the expected value is nullopt: the ".damaged" file must
            // not exist, not merely be empty.
            EXPECT_EQ(readDoc(std::string(name) + ".damaged"), st.keptAside ? text : std::nullopt);
            EXPECT_EQ(logCount(std::string(name) + " was"), st.kept ? 0 : 1);
            // A hero that was there keeps what is left of his settings; a new one
            // starts from the first-run settings.
            const bool heroKept = std::string(name) != "PlayerData.json" || st.kept;
            PropertyBag back;
            back.init();
            EXPECT_EQ(back.getProperty("FirstTimeSetup"), "false");
            // With EditorSettings.json missing the hero is kept and "Intro Seen" stays "true";
            // with PlayerData.json missing it goes back to "false". "Patch 1.3" was not in the
            // file written above, so its "true" shows that absent settings are filled in for a
            // kept hero too.
            EXPECT_EQ(back.getProperty("Intro Seen"), heroKept ? "true" : "false");
            EXPECT_EQ(back.getProperty("Patch 1.3"), "true");
        }
    }
}

TEST_F(FirstRunSaves, AFirstRunKilledAtAnyPointIsFinishedByTheNextStart) {
    // What a start does with the save files, in its order.
    auto start = [] {
        // Stands in for a new process: the state in memory is dropped, and the settings are then
        // read again from whatever the last start left on disk.
        ResetGameState();
        propertyBag.init();
        // An absent flag counts as "true", so an empty directory runs the setup. Once "false" is
        // stored, only WriteMissingSaveFiles is left to restore a file.
        if (propertyBag.getProperty("FirstTimeSetup", "true") == "true") RunFirstRunBlock();
        WriteMissingSaveFiles();
    };
    // n is the number of file changes let through before the rest are stopped. At 0 the first
    // start can write nothing and the second does all the work; each round then lets one more
    // through, until a start gets by without a failure.
    for (int n = 0;; ++n) {
        SCOPED_TRACE("killed after " + std::to_string(n) + " changes");
        for (const auto& e : dctest::fs::directory_iterator(docsDir())) dctest::fs::remove_all(e.path());
        eng().files().stopChangesAfter(n);
        engine::Log::clear();
        start();
        // Read before the second start, whose own messages would otherwise be counted as well.
        const bool finished = logCount("could not save") == 0 && logCount("Error occurred") == 0;
        // Lifts the limit, so the second start can write freely.
        eng().files().stopChangesAfter(-1);

        start();
        for (const char* name : {"EditorSettings.json", "RaredavInventory.json", "PlayerData.json"}) {
            const json golden = json::parse(dctest::readText(dctest::goldenPath(name)));
            EXPECT_TRUE(dctest::formDiffs(golden, docJson(name)).empty()) << name;
        }
        PropertyBag back;
        back.init();
        EXPECT_EQ(back.getProperty("FirstTimeSetup"), "false");
        for (const auto& [key, value] : FirstRunSettings()) EXPECT_EQ(back.getProperty(key), value) << key;
        // A file left half written by the first start would be set aside by the second, so finding
        // no ".damaged" file means no interrupted write left a broken save behind.
        for (const auto& e : dctest::fs::directory_iterator(docsDir()))
            EXPECT_EQ(e.path().filename().string().find(".damaged"), std::string::npos) << e.path();
        // Leaves only after the checks, so the uninterrupted run is verified too. The limit below
        // turns a start that never finishes into a failure instead of an endless loop.
        if (finished) break;
        ASSERT_LT(n, 20);
    }
}

class RecordForms : public GameFixture {};

TEST_F(RecordForms, CountsStayTextUntilArithmeticMakesThemNumbers) {
    loadContent();
    PlayerData.Inventory.push_back(Compendium.copyItem("Potion"));
    PlayerData.Inventory.push_back(Compendium.copyItem("Wood Sword"));
    PlayerData.Inventory.push_back(Compendium.copyItem("Hi Potion"));
    ASSERT_TRUE(PlayerData.Inventory[0] && PlayerData.Inventory[1] && PlayerData.Inventory[2]);
    // One more potion picked up; the sword completes an item world.
    auto& potion = *PlayerData.Inventory[0];
    // amount() reads the text "1" as the number 1, and setAmount stores the sum as a number, so
    // the field changes from "1" to 2.
    potion.setAmount(potion.amount() + 1);
    auto& sword = *PlayerData.Inventory[1];
    sword.setLevel(sword.level() + 1);
    sword.Saved = "false";
    ASSERT_TRUE(saveTable(PlayerData, "PlayerData.json"));

    json saved = docJson("PlayerData.json");
    EXPECT_EQ(saved["Inventory"][0]["Amount"], json(2));
    // Needed beside the comparison above, because nlohmann::json holds 2 and 2.0 to be equal; only
    // the type check catches a count written as 2.0.
    EXPECT_TRUE(saved["Inventory"][0]["Amount"].is_number_integer());
    EXPECT_EQ(saved["Inventory"][1]["Level"], json(2));
    EXPECT_EQ(saved["Inventory"][1]["Saved"], json("false"));
    EXPECT_EQ(saved["Inventory"][2]["Amount"], json("1")) << "untouched count keeps its text form";
    // Text "false" and boolean false are different JSON values, and both forms occur within this
    // one Race entry, so neither may be turned into the other.
    EXPECT_EQ(saved["Race"][0]["Completed"], json("false"));
    EXPECT_EQ(saved["Race"][0]["Locked"], json(false));
    EXPECT_EQ(saved["Dungeons"][0]["CanEnter"], json(true));
    EXPECT_EQ(saved["MoveSpeed"], json(0.5));

    auto back = loadPlayerData();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Inventory[0]->amount(), 2);
    EXPECT_EQ(back->Inventory[2]->amount(), 1);
    // amount() gives 1 for either form, so the form itself has to be asked for.
    EXPECT_TRUE(back->Inventory[2]->Amount->isText());
    EXPECT_EQ(back->Inventory[1]->level(), 2);
    EXPECT_TRUE(dctest::formDiffs(saved, toJson(*back)).empty());
}

TEST_F(RecordForms, FieldsThisBuildDoesNotKnowSurviveALoadAndASave) {
    json j = toJson(FirstRunPlayerData());
    // Unknown keys are planted at three depths: "FutureFlag" in the record, "Glow" in an item and
    // "Pinned" in a bounty. Each reader has to carry its own leftovers through.
    j["FutureFlag"] = {{"a", 1}};
    j["Inventory"] = json::array({{{"Name", "Potion"}, {"Amount", "3"}, {"Glow", "blue"}}});
    j["Bounties"] = json::array({{{"Name", "Hungry Skeleton"}, {"Points", 2}, {"Floors", 10},
                                  {"RewardAmount", 4000}, {"Level", 2}, {"Monster", "Skeleton"},
                                  {"Accepted", true}, {"Completed", false}, {"Pinned", "top"}}});
    writeDoc("PlayerData.json", j.dump());
    auto p = loadPlayerData();
    ASSERT_TRUE(p);
    EXPECT_TRUE(dctest::formDiffs(j, toJson(*p)).empty()) << ::testing::PrintToString(dctest::formDiffs(j, toJson(*p)));
}

TEST_F(RecordForms, HeldItemsAreToldApartByIdentity) {
    loadContent();
    PlayerData.Inventory.push_back(Compendium.copyItem("Wood Sword"));
    PlayerData.Inventory.push_back(Compendium.copyItem("Wood Sword"));
    saveTable(PlayerData, "PlayerData.json");
    // Going through the file rebuilds both swords from equal JSON, so nothing but the pointers can
    // tell them apart.
    PlayerData = *loadPlayerData();

    auto& inv = PlayerData.Inventory;
    ASSERT_EQ(inv.size(), 2u);
    EXPECT_EQ(*inv[0], *inv[1]) << "equal in every field";
    EXPECT_NE(inv[0], inv[1]) << "yet two records";
    // Equipping the second one takes that very record out of the list.
    ItemPtr chosen = inv[1];
    PlayerData.Weapon = chosen;
    // std::find compares the pointers, not the records. A search by content would stop at the
    // first sword and leave the equipped one in the list as well.
    inv.erase(std::find(inv.begin(), inv.end(), chosen));
    ASSERT_EQ(inv.size(), 1u);
    EXPECT_NE(inv[0], PlayerData.Weapon);

    // A copy of the record holds records of its own.
    PlayerDataRecord copy = Copy(PlayerData);
    // One change goes through the list and one through the weapon slot, since a copy that shared
    // either pointer would alter the original.
    copy.Inventory[0]->Name = "Changed";
    copy.Weapon->setLevel(9);
    EXPECT_EQ(PlayerData.Inventory[0]->Name, "Wood Sword");
    EXPECT_EQ(PlayerData.Weapon->level(), 1);
    // The database entry never changes through a copy.
    EXPECT_EQ(Compendium.findItem("Wood Sword")->level(), 1);
}

}  // namespace
