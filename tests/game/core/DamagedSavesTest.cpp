// Save files that were cut short, edited by hand or written by an older build.
#include "game/core/FirstRunSaves.h"
#include "game/core/SaveFiles.h"
#include "tests/support/game/GameFixture.h"

namespace {

using namespace game;
using dctest::GameFixture;
using nlohmann::json;

class DamagedSaves : public GameFixture {};

struct FieldCase {
    const char* what;
    std::function<void(json&)> damage;
    std::function<void(const PlayerDataRecord&)> check;
    const char* logged;  // the field the repair log names
};

TEST_F(DamagedSaves, AMissingOrIllTypedFieldTakesItsFirstRunValueAndIsLogged) {
    const std::vector<FieldCase> cases = {
        {"missing number", [](json& j) { j.erase("Gold"); },
         [](const PlayerDataRecord& p) { EXPECT_EQ(p.Gold, 0); }, "Gold"},
        {"number as a list", [](json& j) { j["Limit"] = json::array({1}); },
         [](const PlayerDataRecord& p) { EXPECT_EQ(p.Limit, 15); }, "Limit"},
        {"number as numeric text", [](json& j) { j["Gems"] = "12"; },
         [](const PlayerDataRecord& p) { EXPECT_EQ(p.Gems, 12); }, "Gems"},
        {"older record without the back-filled fields",
         [](json& j) {
             for (auto k : {"CompassUnlocked", "Compass", "EnchanterIntro", "AdventurePoints"}) j.erase(k);
         },
         [](const PlayerDataRecord& p) {
             EXPECT_FALSE(p.CompassUnlocked);
             EXPECT_FALSE(p.Compass);
             EXPECT_FALSE(p.EnchanterIntro);
             EXPECT_EQ(p.AdventurePoints, 0);
         },
         "CompassUnlocked"},
        {"boolean as text", [](json& j) { j["Race"][1]["Locked"] = "false"; },
         [](const PlayerDataRecord& p) { EXPECT_FALSE(p.Race[1].Locked); }, "Race[1].Locked"},
        {"text flag stored as a boolean", [](json& j) { j["Race"][0]["Completed"] = true; },
         [](const PlayerDataRecord& p) { EXPECT_EQ(p.Race[0].Completed, "true"); }, "Race[0].Completed"},
        {"list that is not a list", [](json& j) { j["Inventory"] = "lots"; },
         [](const PlayerDataRecord& p) { EXPECT_TRUE(p.Inventory.empty()); }, "Inventory"},
        {"list entry that is not a record",
         [](json& j) { j["Inventory"] = json::array({7, {{"Name", "Potion"}, {"Amount", "1"}}}); },
         [](const PlayerDataRecord& p) {
             ASSERT_EQ(p.Inventory.size(), 1u);
             EXPECT_EQ(p.Inventory[0]->Name, "Potion");
         },
         "Inventory[0]"},
        {"count of the wrong type", [](json& j) { j["Inventory"] = json::array({{{"Name", "Potion"}, {"Amount", true}}}); },
         [](const PlayerDataRecord& p) { EXPECT_EQ(p.Inventory[0]->amount(), 1); }, "Inventory[0].Amount"},
        {"equipment slot missing", [](json& j) { j.erase("Armor"); },
         [](const PlayerDataRecord& p) { EXPECT_EQ(p.Armor->Skin, "Bday"); }, "Armor"},
        {"equipment slot of the wrong type", [](json& j) { j["Weapon"] = "Wood Sword"; },
         [](const PlayerDataRecord& p) { EXPECT_EQ(p.Weapon->Name, "None"); }, "Weapon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::clear();
        json j = toJson(FirstRunPlayerData());
        c.damage(j);
        writeDoc("PlayerData.json", j.dump());
        std::optional<PlayerDataRecord> p;
        ASSERT_NO_THROW(p = loadPlayerData());
        ASSERT_TRUE(p);
        c.check(*p);
        EXPECT_GE(logCount(std::string("PlayerData.json: ") + c.logged), 1);
    }
}

TEST_F(DamagedSaves, TextThatIsNotJsonGivesTheFirstRunContentAndKeepsTheDamagedFile) {
    const std::vector<std::string> damaged = {"", "{\"Gold\": 12", "[1, 2, 3]", "\xff\xfe garbage"};
    for (const auto& text : damaged) {
        SCOPED_TRACE(text);
        engine::Log::clear();
        for (const char* kept : {"PlayerData.json.damaged", "RaredavInventory.json.damaged", "EditorSettings.json.damaged"})
            std::filesystem::remove(docPath(kept));
        writeDoc("PlayerData.json", text);
        writeDoc("RaredavInventory.json", text == "[1, 2, 3]" ? "{}" : text);
        writeDoc("EditorSettings.json", text);

        std::optional<PlayerDataRecord> p;
        ASSERT_NO_THROW(p = loadPlayerData());
        ASSERT_TRUE(p);
        EXPECT_TRUE(dctest::formDiffs(toJson(FirstRunPlayerData()), toJson(*p)).empty());
        EXPECT_EQ(readDoc("PlayerData.json.damaged"), text) << "what was left is kept beside";

        auto stock = loadRaredavInventory();
        ASSERT_TRUE(stock);
        EXPECT_EQ(stock->size(), 12u);
        auto editor = loadEditorSettings();
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->BGM, "Off");
        EXPECT_GE(logCount("PlayerData.json"), 1);
        EXPECT_GE(logCount("RaredavInventory.json"), 1);
    }
}

TEST_F(DamagedSaves, AFileThatIsThereButUnreadableIsKeptAsideNotTakenForMissing) {
    // A directory where the record should be: it exists, and reading it fails.
    std::filesystem::create_directories(docPath("PlayerData.json"));
    auto p = loadPlayerData();
    ASSERT_TRUE(p) << "unreadable is not missing: the launch must not treat it as a new install";
    EXPECT_TRUE(std::filesystem::exists(docPath("PlayerData.json.damaged")));
    EXPECT_FALSE(std::filesystem::exists(docPath("PlayerData.json")));
}

TEST_F(DamagedSaves, WhatIsKeptAsideIsNeverOverwritten) {
    writeDoc("PlayerData.json", "first");
    EXPECT_EQ(keepBeside("PlayerData.json", ".damaged"), "PlayerData.json.damaged");
    writeDoc("PlayerData.json", "second");
    EXPECT_EQ(keepBeside("PlayerData.json", ".damaged"), "PlayerData.json.damaged.2");
    EXPECT_EQ(readDoc("PlayerData.json.damaged"), "first");
    EXPECT_EQ(readDoc("PlayerData.json.damaged.2"), "second");
    EXPECT_FALSE(keepBeside("PlayerData.json", ".damaged")) << "nothing left to keep";
    EXPECT_FALSE(keepBeside("../PlayerData.json", ".damaged"));
}

TEST_F(DamagedSaves, AMissingFileGivesNothing) {
    EXPECT_FALSE(loadPlayerData());
    EXPECT_FALSE(loadRaredavInventory());
    EXPECT_FALSE(loadEditorSettings());
    EXPECT_FALSE(loadTable("nothing.json"));
}

TEST_F(DamagedSaves, ASaveThatFailsLeavesTheOldFileWhole) {
    PlayerData.Gold = 100;
    ASSERT_TRUE(saveTable(PlayerData, "PlayerData.json"));
    const std::string before = *readDoc("PlayerData.json");
    PlayerData.Gold = 999;
    eng().files().failNextWriteBeforeRename();
    EXPECT_FALSE(saveTable(PlayerData, "PlayerData.json"));
    EXPECT_EQ(readDoc("PlayerData.json"), before);
    EXPECT_EQ(loadPlayerData()->Gold, 100);
}

TEST_F(DamagedSaves, ARecordWithATextThatIsNotUtf8IsRefusedNotHalfWritten) {
    ASSERT_TRUE(saveTable(PlayerData, "PlayerData.json"));
    const std::string before = *readDoc("PlayerData.json");
    PlayerData.Name = "\xc3\x28";
    EXPECT_FALSE(saveTable(PlayerData, "PlayerData.json"));
    EXPECT_EQ(readDoc("PlayerData.json"), before);
}

}  // namespace
