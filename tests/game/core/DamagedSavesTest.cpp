// Save files that were cut short, edited by hand or written by an older build.
#include "game/core/FirstRunSaves.h"
#include "game/core/JsonText.h"
#include "game/core/SaveFiles.h"
#include "tests/support/game/GameFixture.h"

namespace {

using namespace game;
using dctest::GameFixture;
using nlohmann::json;

// Feeds damaged files to the loaders and checks that a usable record comes back, that the log
// names the trouble and that the original text is kept beside the file. Text that cannot be read,
// parsed or is nested too deep goes to a .damaged copy and first-run content takes its place. A
// file that parses but holds bad fields is mended field by field and copied to .repaired. A
// missing file is a different outcome and loads as empty. On the writing side, a failed save must
// leave the previous file whole.
class DamagedSaves : public GameFixture {};

// damage edits the JSON of a healthy first-run record, so each case has its own fault and no
// other; check then looks at the typed record that was loaded.
struct FieldCase {
    const char* what;
    std::function<void(json&)> damage;
    std::function<void(const PlayerDataRecord&)> check;
    const char* logged;  // the field the repair log names
};

TEST_F(DamagedSaves, AMissingOrIllTypedFieldTakesItsFirstRunValueAndIsLogged) {
    // A value that can be converted is kept: the text "12" becomes 12 and "false" becomes false.
    // One that cannot takes its first-run value, such as 15 for Limit. In a list only the bad
    // entry goes: the 7 is dropped, the Potion moves up to index 0, and the log names the 7 by its
    // place in the file.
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
             // Stops here when the list is empty; indexing it below would read past its end.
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
        // The log outlives a case, so a line left by an earlier one could satisfy the count below.
        engine::Log::clear();
        json j = toJson(FirstRunPlayerData());
        c.damage(j);
        writeDoc("PlayerData.json", j.dump());
        // Declared outside the macro, which runs its statement in a block of its own; a variable
        // declared in there would be gone afterwards.
        std::optional<PlayerDataRecord> p;
        ASSERT_NO_THROW(p = loadPlayerData());
        ASSERT_TRUE(p);
        c.check(*p);
        // At least one and not exactly one, since a case may damage more fields than the one it
        // names, as the older record does with four.
        EXPECT_GE(logCount(std::string("PlayerData.json: ") + c.logged), 1);
    }
}

TEST_F(DamagedSaves, TextThatIsNotJsonGivesTheFirstRunContentAndKeepsTheDamagedFile) {
    // No text at all, an object cut short, sound JSON of the wrong shape, and bytes that are not
    // UTF-8.
    const std::vector<std::string> damaged = {"", "{\"Gold\": 12", "[1, 2, 3]", "\xff\xfe garbage"};
    for (const auto& text : damaged) {
        SCOPED_TRACE(text);
        engine::Log::clear();
        // A copy left by the case before would push this one to a numbered name, and the
        // comparison below would then read the old text.
        for (const char* kept : {"PlayerData.json.damaged", "RaredavInventory.json.damaged", "EditorSettings.json.damaged"})
            std::filesystem::remove(docPath(kept));
        writeDoc("PlayerData.json", text);
        // The stock file is itself a list, so [1, 2, 3] has the right outer shape there; an object
        // is the wrong one for it.
        writeDoc("RaredavInventory.json", text == "[1, 2, 3]" ? "{}" : text);
        writeDoc("EditorSettings.json", text);

        std::optional<PlayerDataRecord> p;
        ASSERT_NO_THROW(p = loadPlayerData());
        ASSERT_TRUE(p);
        // The whole record is compared, so nothing half read may leak through, such as the Gold of
        // 12 in the text that was cut short.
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
    // The name must be free again, or the next save would still find the directory in its way.
    EXPECT_FALSE(std::filesystem::exists(docPath("PlayerData.json")));
}

TEST_F(DamagedSaves, WhatIsKeptAsideIsNeverOverwritten) {
    writeDoc("PlayerData.json", "first");
    // keepBeside moves the file and returns the name it used. The first copy carries no number and
    // the second gets .2, so the write in between starts a new file.
    EXPECT_EQ(keepBeside("PlayerData.json", ".damaged"), "PlayerData.json.damaged");
    writeDoc("PlayerData.json", "second");
    EXPECT_EQ(keepBeside("PlayerData.json", ".damaged"), "PlayerData.json.damaged.2");
    EXPECT_EQ(readDoc("PlayerData.json.damaged"), "first");
    EXPECT_EQ(readDoc("PlayerData.json.damaged.2"), "second");
    EXPECT_FALSE(keepBeside("PlayerData.json", ".damaged")) << "nothing left to keep";
    // A name that leads out of the save folder gives the same empty result as one with nothing to
    // keep.
    EXPECT_FALSE(keepBeside("../PlayerData.json", ".damaged"));
}

// Empty stands for no file at all. A damaged file comes back with a record instead, and this is
// how a caller tells a new install from a broken save.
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
    // Arms a failure for the next write, between writing the new text and renaming it over the old
    // file. Up to the rename PlayerData.json is untouched, so the 100 must still be there and not
    // the 999.
    eng().files().failNextWriteBeforeRename();
    EXPECT_FALSE(saveTable(PlayerData, "PlayerData.json"));
    EXPECT_EQ(readDoc("PlayerData.json"), before);
    EXPECT_EQ(loadPlayerData()->Gold, 100);
}

TEST_F(DamagedSaves, ASaveThatFailsIsLoggedWithTheFilesNameAndTheReason) {
    ASSERT_TRUE(saveTable(PlayerData, "PlayerData.json"));
    engine::Log::clear();
    eng().files().failNextWriteBeforeRename();
    EXPECT_FALSE(saveTable(PlayerData, "PlayerData.json"));
    EXPECT_EQ(logCount("could not save " + docPath("PlayerData.json") + ": stopped before the rename"), 1)
        << ::testing::PrintToString(engine::Log::lines());
}

// Where a value nested this deep goes, in each kind of save file.
std::string nestedIn(const std::string& file, int levels) {
    json j;
    int around = 0;  // how deep the value sits: the file, its lists and records
    if (file == "PlayerData.json") {
        j = toJson(FirstRunPlayerData());
        j["Inventory"] = json::array({{{"Name", "Potion"}, {"Glow", "@"}}});
        around = 3;
    } else if (file == "RaredavInventory.json") {
        j = toJson(StandardStock());
        j[0]["Glow"] = "@";
        around = 2;
    } else {
        j = toJson(EditorSettingsRecord{});
        j["Sheets"][0]["Glow"] = "@";
        around = 3;
    }
    // The marker is swapped in the finished text, not in the value: the library's dump works by
    // recursion, and 100000 levels could exhaust the stack before any loader was tested.
    std::string text = j.dump();
    // Adds only the levels still wanting: for 64 in the player file, where the marker already sits
    // 3 deep, 61 pairs. levels must not be below around, as a negative count would turn into a
    // huge length.
    const std::string deep = std::string(levels - around, '[') + std::string(levels - around, ']');
    // The 3 is the length of the marker with its two quotes, which have to go as well or the
    // brackets would stay inside a text.
    text.replace(text.find("\"@\""), 3, deep);
    return text;
}

TEST_F(DamagedSaves, NestingBeyondTheLimitIsDamageKeptAsideNotACrash) {
    for (const char* file : {"PlayerData.json", "RaredavInventory.json", "EditorSettings.json"}) {
        // The limit itself, one past it, and a depth at which a parser that recurses could run out
        // of stack.
        for (int levels : {kMaxJsonDepth, kMaxJsonDepth + 1, 100000}) {
            SCOPED_TRACE(std::string(file) + " nested " + std::to_string(levels) + " levels");
            engine::Log::clear();
            dctest::fs::remove(docPath(std::string(file) + ".damaged"));
            const std::string text = nestedIn(file, levels);
            // The huge limit keeps the count from stopping early, so the depth nestedIn built is
            // proved before the loaders see it.
            ASSERT_EQ(jsonNestingDepth(text, 1 << 30), levels);
            writeDoc(file, text);
            bool fine = false;
            // fine tells whether the marked content came through. For the player file that is a
            // single inventory entry; for the other two it is the unknown field Glow, kept in
            // extra. The first-run content must show neither.
            if (std::string(file) == "PlayerData.json") fine = loadPlayerData()->Inventory.size() == 1;
            else if (std::string(file) == "RaredavInventory.json") fine = loadRaredavInventory()->front()->extra.contains("Glow");
            else fine = loadEditorSettings()->Sheets.front().extra.contains("Glow");
            if (levels <= kMaxJsonDepth) {
                EXPECT_TRUE(fine) << "as deep as the limit still loads";
                EXPECT_FALSE(readDoc(std::string(file) + ".damaged"));
            } else {
                EXPECT_FALSE(fine);
                EXPECT_EQ(readDoc(std::string(file) + ".damaged"), text);
                EXPECT_EQ(logCount(std::string(file) + " is nested deeper than 64 levels"), 1);
            }
        }
    }
}

TEST_F(DamagedSaves, DepthIsCountedOutsideTextsOnly) {
    EXPECT_EQ(jsonNestingDepth("12", 64), 0);
    // The outer list, the object and the list inside it make 3; the empty list beside them closes
    // before the object opens and adds nothing.
    EXPECT_EQ(jsonNestingDepth("[[], {\"a\": [1]}]", 64), 3);
    EXPECT_EQ(jsonNestingDepth("[\"[[[[\", \"\\\"[[\"]", 64), 1) << "brackets in texts, escaped quotes";
    // The answer past the limit is the limit plus one, 11 here, and not the true 1000, so a
    // hostile length costs no more than the first few brackets.
    EXPECT_EQ(jsonNestingDepth(std::string(1000, '['), 10), 11) << "stops once past the limit";
    std::string why;
    EXPECT_FALSE(parseJsonText("{\"a\": ", why));
    EXPECT_EQ(why, "is not JSON");
    EXPECT_TRUE(parseJsonText("[1]", why));
}

TEST_F(DamagedSaves, ADocumentDecodesAsTheLibraryDecodesItAndNotesEachKeyGivenTwice) {
    // The long number is the largest unsigned 64-bit value, which a signed integer or a double
    // could not hold exactly. The last rows are refused by both parsers: a trailing comma, a
    // missing colon, a leading zero and empty text.
    const char* texts[] = {"7", "\"x\"", "null", "[]", "{}", "[[1, [2.5, -3]], {\"a\": [true, false, null]}]",
                           "{\"b\": 18446744073709551615, \"a\": {\"c\": [{}, [], \"\\u00e9\"]}}",
                           "{\"a\": 1, \"a\": 2}", "[1, 2,]", "{\"a\" 1}", "01", ""};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        std::string why;
        const auto ours = parseJsonText(text, why);
        // The false turns exceptions off, so bad text gives a discarded value that can be set
        // against our empty optional.
        const json theirs = json::parse(text, nullptr, false);
        ASSERT_EQ(ours.has_value(), !theirs.is_discarded());
        if (ours) EXPECT_EQ(*ours, theirs);
    }
    std::string why;
    std::vector<std::string> twice;
    // Each object keeps its own keys, so the a inside b does not clash with the outer one. The
    // first a noted is the repeat inside b, the second is the outer repeat after it, and e comes
    // from the list.
    const auto j = parseJsonText(R"({"a": 1, "b": {"a": 2, "a": [3], "c": 0}, "a": {"d": 4}, "b2": [{"e": 1, "e": 2}]})",
                                 why, &twice);
    ASSERT_TRUE(j);
    EXPECT_EQ((*j)["a"], json({{"d", 4}})) << "the later value is kept";
    EXPECT_EQ((*j)["b"]["a"], json({3}));
    EXPECT_EQ((*j)["b2"][0]["e"], 2);
    EXPECT_EQ(twice, (std::vector<std::string>{"a", "a", "e"})) << "in the order they are met";
    std::string many = "{";
    // With the last one added below, k is given 51 times, which is 50 repeats; the notes stop at
    // kMaxDuplicateKeysNoted while the parse itself still succeeds.
    for (int i = 0; i < 50; ++i) many += "\"k\": " + std::to_string(i) + ",";
    many += "\"k\": 50}";
    twice.clear();
    ASSERT_TRUE(parseJsonText(many, why, &twice));
    EXPECT_EQ(twice.size(), kMaxDuplicateKeysNoted);
}

TEST_F(DamagedSaves, AFileWhoseFieldsWereMendedIsKeptAsItWasOnce) {
    struct Case {
        const char* file;
        std::function<void(json&)> damage;
    };
    // The double braces in the first case make an object with the key Potion, not a list holding a
    // pair: the library reads a list of pairs that start with a text as an object. So Inventory
    // has the wrong type as a whole.
    const std::vector<Case> cases = {
        {"PlayerData.json", [](json& j) { j["Inventory"] = {{"Potion", 3}}; }},
        {"PlayerData.json", [](json& j) { j["Gold"] = "lots"; }},
        {"PlayerData.json", [](json& j) { j["Race"][1]["Locked"] = "maybe"; }},
        {"PlayerData.json", [](json& j) { j["Weapon"] = "Wood Sword"; }},
        {"RaredavInventory.json", [](json& j) { j[3]["Name"] = 5; }},
        {"RaredavInventory.json", [](json& j) { j[10]["Stats"] = "strong"; }},
        {"EditorSettings.json", [](json& j) { j["Sheets"][0]["X"] = json::array(); }},
    };
    // Loads and saves in one go and returns whether the save worked. The player's record passes
    // through the global PlayerData, the other two are saved straight from what was loaded.
    auto load = [](const std::string& file) {
        if (file == "PlayerData.json") {
            PlayerData = *loadPlayerData();
            return saveTable(PlayerData, file);
        }
        if (file == "RaredavInventory.json") return saveTable(*loadRaredavInventory(), file);
        return saveTable(*loadEditorSettings(), file);
    };
    // Clears the files so that the first-run block has to write them anew, and the .repaired
    // copies so that one left by the case before cannot pass for this one's.
    auto firstRun = [this] {
        for (const char* f : {"PlayerData.json", "RaredavInventory.json", "EditorSettings.json"}) {
            dctest::fs::remove(docPath(f));
            dctest::fs::remove(docPath(std::string(f) + ".repaired"));
        }
        RunFirstRunBlock();
    };
    for (const auto& c : cases) {
        const std::string kept = std::string(c.file) + ".repaired";
        firstRun();
        json j = docJson(c.file);
        c.damage(j);
        // Kept as text because the copy must match it byte for byte, not merely hold equal values.
        const std::string text = j.dump();
        SCOPED_TRACE(text.substr(0, 80));
        writeDoc(c.file, text);

        engine::Log::clear();
        ASSERT_TRUE(load(c.file));  // a load and the save after it
        EXPECT_NE(readDoc(c.file), text) << "the mended record was saved";
        EXPECT_EQ(readDoc(kept), text) << "the original survives beside it";
        EXPECT_EQ(logCount(std::string(c.file) + " needed repairs; kept the file as it was as " + kept), 1);
        // Clean now: loads keep nothing more.
        ASSERT_TRUE(load(c.file));
        // The same mended file loaded again before any save (a start on the same
        // day) is kept once, not once per load.
        writeDoc(c.file, text);
        loadPlayerData(), loadRaredavInventory(), loadEditorSettings();
        loadPlayerData(), loadRaredavInventory(), loadEditorSettings();
        // These bytes have now been loaded three times, once through load and twice just above.
        // The first copy already holds them, so no numbered one may appear.
        EXPECT_FALSE(readDoc(kept + ".2"));
    }
    // A file that needs no mending is not copied.
    firstRun();
    loadPlayerData(), loadRaredavInventory(), loadEditorSettings();
    for (const char* f : {"PlayerData.json", "RaredavInventory.json", "EditorSettings.json"})
        EXPECT_FALSE(readDoc(std::string(f) + ".repaired")) << f;
}

TEST_F(DamagedSaves, AListFarLongerThanAnySaveHoldsIsCutAndTheFileKept) {
    const json entry = {{"Name", "Potion"}, {"Amount", 1}};
    struct Case {
        const char* file;
        std::function<std::size_t()> load;  // entries read
        const char* noted;
    };
    const std::vector<Case> cases = {
        {"PlayerData.json", [] { return loadPlayerData()->Inventory.size(); }, "PlayerData.json: Inventory: held"},
        {"RaredavInventory.json", [] { return loadRaredavInventory()->size(); }, "RaredavInventory.json: item list: held"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Exactly at the limit nothing is cut; one more and the last entry goes. Both loads return
        // kMaxListEntries, so only the log line and the .repaired copy tell them apart.
        for (std::size_t n : {kMaxListEntries, kMaxListEntries + 1}) {
            engine::Log::clear();
            dctest::fs::remove(docPath(std::string(c.file) + ".repaired"));
            json list = json::array();
            for (std::size_t i = 0; i < n; ++i) list.push_back(entry);
            json j = toJson(FirstRunPlayerData());
            j["Inventory"] = list;
            // The player file needs the whole record around the list, while the stock file is the
            // bare list.
            const std::string text = std::string(c.file) == "PlayerData.json" ? j.dump() : list.dump();
            writeDoc(c.file, text);
            EXPECT_EQ(c.load(), kMaxListEntries);
            const bool cut = n > kMaxListEntries;
            EXPECT_EQ(logCount(c.noted), cut ? 1 : 0);
            EXPECT_EQ(readDoc(std::string(c.file) + ".repaired"), cut ? std::optional<std::string>(text) : std::nullopt);
        }
    }
}

TEST_F(DamagedSaves, ARecordWithATextThatIsNotUtf8IsRefusedNotHalfWritten) {
    ASSERT_TRUE(saveTable(PlayerData, "PlayerData.json"));
    const std::string before = *readDoc("PlayerData.json");
    // The byte C3 opens a two-byte UTF-8 sequence, and 28 cannot continue it. The library's dump
    // throws on such text by default, so the save has to turn that into a false and leave the old
    // file as it was.
    PlayerData.Name = "\xc3\x28";
    EXPECT_FALSE(saveTable(PlayerData, "PlayerData.json"));
    EXPECT_EQ(readDoc("PlayerData.json"), before);
}

}  // namespace
