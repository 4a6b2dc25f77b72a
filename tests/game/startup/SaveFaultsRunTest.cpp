// Start-ups on save folders that fuzzing and fault injection turned up: files in
// the wrong form, special files in a save's place, cut-short runs, full disks. Each
// runs the real executable with a time limit, so a hang fails instead of stalling.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/game/startup/StartUpRunFixture.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Runs the built game on prepared save folders and judges it by its exit status, its log and the
// files it leaves. A test makes a healthy folder with startWithHero, damages it, launches again on
// a chosen date and checks that the game recovered and that undamaged files kept their content.
// The date steers the run: repeating kDay1 is the same day to the daily reset, while moving on to
// kDay2 or kDay3 makes it restock and save. Loops over cases call TearDown and SetUp themselves,
// because the framework does so just once per test.
const char* const kDay1 = "2026-03-10T09:00:00";
const char* const kDay2 = "2026-03-11T09:00:00";
const char* const kDay3 = "2026-03-12T09:00:00";
const char* const kSaveFiles[] = {"defaults", "PlayerData.json", "RaredavInventory.json", "EditorSettings.json"};

class SaveFaultsRun : public dctest::StartUpRun {
protected:
    // A first start, then a hero with progress of his own and the intro seen.
    void startWithHero() {
        auto r = launch(kDay1);
        ASSERT_TRUE(r.exitedWith(0)) << r.describe();
        json hero = readJson("PlayerData.json");
        // The gold serves as a marker: a hero made afresh would not have exactly 4242, so heroGold
        // tells a kept record from a replaced one.
        hero["Gold"] = 4242;
        hero["Inventory"] = json::array({{{"Name", "Potion"}, {"Amount", 3}}});
        write("PlayerData.json", hero.dump());
        setSetting("Intro Seen", "true");
    }
    int heroGold() const {
        json j = readJson("PlayerData.json");
        // A record without usable gold gives -1, so a comparison fails with a readable value
        // instead of an exception. Indexing a missing key on this local copy just adds a null,
        // which is no number.
        return j.is_object() && j["Gold"].is_number() ? j["Gold"].get<int>() : -1;
    }
    bool isRegularFile(const std::string& name) const {
        // The status of the entry itself is taken, without following links, so a link to a regular
        // file does not pass.
        return fs::is_regular_file(fs::symlink_status(docs / name));
    }
    // Every save file is a regular file holding what it should.
    void expectWholeSaves() const {
        for (const char* f : kSaveFiles) EXPECT_TRUE(isRegularFile(f)) << f;
        EXPECT_TRUE(readJson("PlayerData.json").is_object());
        EXPECT_TRUE(readJson("RaredavInventory.json").is_array());
        EXPECT_TRUE(readJson("EditorSettings.json").is_object());
        // Settings are held as text, hence the word and not a boolean.
        EXPECT_EQ(settings()["FirstTimeSetup"], "false");
    }
};

// Two levels give "[[]]": balanced and legal JSON, so depth is the one thing wrong with it. It is
// built as text so that the test never has to serialise a value that deep.
std::string deeplyNested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST_F(SaveFaultsRun, DeeplyNestedValuesAreDamageKeptAsideNotACrashAtEveryLaunch) {
    struct Case {
        const char* file;
        std::function<void(json&)> plant;  // puts the marker text where the nesting goes
    };
    // The quotes belong to the marker. Replacing them along with the word turns "Unknown":"@nest@"
    // into "Unknown":[[...]], a real nested array and not a string of brackets.
    const std::string marker = "\"@nest@\"";
    const std::vector<Case> cases = {
        {"PlayerData.json", [](json& j) { j["Unknown"] = "@nest@"; }},
        {"PlayerData.json", [](json& j) { j["Inventory"][0]["Glow"] = "@nest@"; }},
        {"RaredavInventory.json", [](json& j) { j[13]["Glow"] = "@nest@"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TearDown();
        SetUp();
        startWithHero();
        json j = readJson(c.file);
        c.plant(j);
        std::string text = j.dump();
        text.replace(text.find(marker), marker.size(), deeplyNested(100000));
        write(c.file, text);

        auto r = launch(kDay2);
        ASSERT_TRUE(r.exitedWith(0)) << r.describe();
        EXPECT_NE(r.output.find(std::string(c.file) + " is nested deeper than"), std::string::npos) << r.output;
        // The kept copy must match byte for byte, so nothing may be parsed and written back on the
        // way.
        EXPECT_EQ(read(std::string(c.file) + ".damaged"), text) << "kept aside as it was";
        expectWholeSaves();
        // When the hero's own file is the damaged one, a new record takes its place and the gold
        // is gone; damage to the stock must not touch him.
        if (std::string(c.file) != "PlayerData.json") {
            EXPECT_EQ(heroGold(), 4242);
        }
        // Replaced, so the next launch is an ordinary one.
        r = launch(kDay2);
        ASSERT_TRUE(r.exitedWith(0)) << r.describe();
        EXPECT_EQ(r.output.find("damaged"), std::string::npos) << r.output;
    }
}

TEST_F(SaveFaultsRun, SpecialFilesInASavesPlaceAreKeptAsideAndTheStartGoesOn) {
    struct Kind {
        const char* what;
        std::function<void(const fs::path&)> make;
        fs::file_type type;  // what the kept entry is
    };
    // Each kind fails in its own way: opening a FIFO for reading can wait forever for a writer,
    // /dev/zero never ends, a directory can't be read as a file, a loop can't be resolved, and a
    // link to nothing looks absent although its name is taken.
    const std::vector<Kind> kinds = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, fs::file_type::fifo},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, fs::file_type::symlink},
        {"a directory", [](const fs::path& p) { fs::create_directories(p / "inside"); }, fs::file_type::directory},
        {"a link loop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }, fs::file_type::symlink},
        {"a link to nothing", [](const fs::path& p) { fs::create_symlink("nowhere", p); }, fs::file_type::symlink},
    };
    startWithHero();
    struct Case {
        std::string file, what;
        fs::file_type type;
        fs::path docs;
    };
    std::vector<Case> cases;
    std::vector<std::vector<std::string>> runs;
    for (const char* file : kSaveFiles) {
        for (const auto& k : kinds) {
            // The number of cases so far names the folder, so the 4 files times 5 kinds get 20
            // separate folders and can run side by side.
            Case c{file, k.what, k.type, root / ("case" + std::to_string(cases.size()))};
            fs::copy(docs, c.docs);
            // The healthy file has to go first, since mkfifo and the link calls fail on a name
            // that exists.
            fs::remove(c.docs / file);
            k.make(c.docs / file);
            runs.push_back(launchArgs(c.docs, kDay2));
            cases.push_back(c);
        }
    }
    dctest::GameProcessOptions opts;
    opts.limit = std::chrono::seconds(20);
    // Results come back in the order of the runs, whichever ends first, so results[i] belongs to
    // cases[i].
    const auto results = dctest::runGamesLimited(runs, opts, 8);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const auto& r = results[i];
        SCOPED_TRACE(c.file + " as " + c.what);
        // The fixture's readers look in docs, so it is pointed at this case's folder before they
        // are used.
        docs = c.docs;
        ASSERT_TRUE(r.exitedWith(0)) << r.describe();
        const std::string kept = c.file + ".damaged";
        EXPECT_NE(r.output.find(c.file + " is damaged; kept it as " + kept), std::string::npos) << r.output;
        // Links are not followed here; otherwise the kept link to /dev/zero would be reported as a
        // character device.
        EXPECT_EQ(fs::symlink_status(docs / kept).type(), c.type);
        expectWholeSaves();
        if (c.file != "PlayerData.json") {
            EXPECT_EQ(heroGold(), 4242) << r.output;
        }
    }
}

TEST_F(SaveFaultsRun, AFileBeyondTheSizeCapIsRefusedWithoutReadingIt) {
    startWithHero();
    // Legal JSON, just far larger than any save: a hero with a 65 MiB unknown text.
    std::string text = readJson("PlayerData.json").dump();
    // Position 1 is just behind the opening brace, and the trailing comma joins the new member to
    // those already there. The text alone is 65 MiB, one more than the cap, so the total is over
    // it whatever the hero holds.
    text.insert(1, "\"Unknown\":\"" + std::string(65u << 20, 'x') + "\",");
    write("PlayerData.json", text);
    auto r = launch(kDay2);
    ASSERT_TRUE(r.exitedWith(0)) << r.describe();
    EXPECT_NE(r.output.find("larger than 64 MiB"), std::string::npos) << r.output;
    // The size is compared instead of the content, which is enough to show that the file was moved
    // whole.
    EXPECT_EQ(fs::file_size(docs / "PlayerData.json.damaged"), text.size());
    expectWholeSaves();
}

TEST_F(SaveFaultsRun, AMendedHeroIsKeptAsItWasBeforeTheFirstSaveOverIt) {
    struct Case {
        const char* what;
        std::function<void(json&)> damage;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"gold as a word", [](json& j) { j["Gold"] = "lots"; }, "PlayerData.json: Gold"},
        {"the inventory as a record", [](json& j) { j["Inventory"] = {{"Potion", 3}}; }, "PlayerData.json: Inventory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        startWithHero();
        json hero = readJson("PlayerData.json");
        c.damage(hero);
        write("PlayerData.json", hero.dump());

        auto r = launch(kDay2);  // a new day: the reset saves the mended record
        ASSERT_TRUE(r.exitedWith(0)) << r.describe();
        EXPECT_NE(r.output.find(c.logged), std::string::npos) << r.output;
        EXPECT_NE(read("PlayerData.json"), hero.dump()) << "the mended record was saved";
        EXPECT_EQ(read("PlayerData.json.repaired"), hero.dump()) << "the player's own values survive beside it";
        // Nothing more to mend: no second copy.
        r = launch(kDay3);
        ASSERT_TRUE(r.exitedWith(0)) << r.describe();
        // Another new day makes the reset save again. The list must still hold that single copy,
        // so a record without damage isn't copied a second time.
        EXPECT_EQ(besides("PlayerData.json"), std::vector<std::string>{"PlayerData.json.repaired"});
    }
}

TEST_F(SaveFaultsRun, ADamagedOrLostSettingsFileKeepsTheHeroAndTheWholeFiles) {
    struct Case {
        const char* what;
        std::function<void()> damage;
        bool survivorsKept;  // settings that were still readable keep their values
    };
    const std::vector<Case> cases = {
        {"empty", [this] { write("defaults", ""); }, false},
        {"cut short before FirstTimeSetup",
         [this] {
             // The value set here differs from the default "true", so the check at the end can
             // tell a setting that was read back from one made anew.
             setSetting("Dpad Locked", "false");  // a line the cut leaves
             std::string s = read("defaults");
             // The cut leaves "First" as the last line, a piece of a name without a value. The
             // mark of a finished first run is lost with it, so the start must notice the hero's
             // file and not write over it.
             write("defaults", s.substr(0, s.find("FirstTimeSetup")) + "First");
         },
         true},
        {"garbage", [this] { write("defaults", std::string("\x01\x02\xff garbage\n\n\x7f", 14)); }, false},
        {"a directory",
         [this] {
             fs::remove(docs / "defaults");
             fs::create_directories(docs / "defaults" / "inside");
         },
         false},
        {"a link loop",
         [this] {
             fs::remove(docs / "defaults");
             fs::create_symlink("defaults", docs / "defaults");
         },
         false},
        {"lost", [this] { fs::remove(docs / "defaults"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        startWithHero();
        const std::string stock = read("RaredavInventory.json"), editor = read("EditorSettings.json");
        c.damage();

        // The same day is used again, which keeps the daily reset from adding changes of its own
        // to the files compared.
        auto r = launch(kDay1);
        ASSERT_TRUE(r.exitedWith(0)) << r.describe();
        EXPECT_EQ(heroGold(), 4242) << r.output;
        EXPECT_EQ(read("EditorSettings.json"), editor);
        EXPECT_TRUE(besides("PlayerData.json").empty()) << "nothing moved out of the hero's way";
        expectWholeSaves();
        EXPECT_EQ(settings()["Dpad Locked"], c.survivorsKept ? "false" : "true");
        // The settings are whole again: the next start is an ordinary one.
        r = launch(kDay1);
        ASSERT_TRUE(r.exitedWith(0)) << r.describe();
        // If the repaired settings had not been saved, this start would take itself for a first
        // run once more.
        EXPECT_EQ(r.output.find("first run"), std::string::npos) << r.output;
        EXPECT_EQ(heroGold(), 4242);
    }
}

TEST_F(SaveFaultsRun, SaveFilesAnInterruptedFirstRunNeverWroteAreWrittenAtTheNextStart) {
    for (const char* file : {"EditorSettings.json", "RaredavInventory.json", "PlayerData.json"}) {
        SCOPED_TRACE(file);
        TearDown();
        SetUp();
        startWithHero();
        // The settings say the first run is done, but the run died before this file.
        fs::remove(docs / file);
        auto r = launch(kDay1);
        ASSERT_TRUE(r.exitedWith(0)) << r.describe();
        EXPECT_NE(r.output.find(std::string(file) + " was missing; wrote its first-run content"), std::string::npos)
            << r.output;
        expectWholeSaves();
        if (std::string(file) == "EditorSettings.json") {
            EXPECT_EQ(readJson(file), json::parse(std::ifstream(std::string(DC_GOLDEN_DIR) + "/" + file)));
        }
        if (std::string(file) == "RaredavInventory.json") {
            // Twelve entries are the first-run stock. A restock would bring it to 16, so the
            // number also shows that no daily reset ran on this repeated day.
            EXPECT_EQ(readJson(file).size(), 12u);
        }
        if (std::string(file) != "PlayerData.json") {
            EXPECT_EQ(heroGold(), 4242);
        }
    }
}

TEST_F(SaveFaultsRun, AClockThatRanAheadOnceDoesNotStopTheDailyRestock) {
    startWithHero();
    auto r = launch("9999-12-31T09:00:00");
    ASSERT_TRUE(r.exitedWith(0)) << r.describe();
    EXPECT_EQ(settings()["PrevYear"], "9999");
    // Both days lie before the stored 9999-12-31. A test for "later than the stored date" would
    // never restock again; a date that merely differs counts as new, and the first launch brings
    // the stored year back to 2026.
    for (const char* day : {kDay2, kDay3}) {
        SCOPED_TRACE(day);
        r = launch(day);
        ASSERT_TRUE(r.exitedWith(0)) << r.describe();
        EXPECT_EQ(count(r.output, "Updating Raredav's Inventory"), 1) << r.output;
        EXPECT_EQ(settings()["PrevYear"], "2026");
    }
    EXPECT_EQ(settings()["PrevDay"], "12");
}

TEST_F(SaveFaultsRun, TemporariesOfInterruptedSavesAreRemovedAtStartUp) {
    startWithHero();
    // A leftover is known by ".tmp-" and exactly six letters or digits at the end of its name.
    const std::vector<std::string> stale = {"PlayerData.json.tmp-Ab12Cd", "defaults.tmp-000000",
                                            "RaredavInventory.json.tmp-zzzzzz"};
    // These are near misses that belong to the player: five characters, six with a "!" among them,
    // and seven.
    const std::vector<std::string> others = {"notes.tmp-12345", "notes.tmp-abc!ef", "x.tmp-1234567"};
    for (const auto& n : stale) write(n, "{\"Gold\": 1");
    for (const auto& n : others) write(n, "mine");
    // The suffix fits the pattern, but this is a directory, and those must stay.
    fs::create_directory(docs / "folder.tmp-ABCDEF");
    auto r = launch(kDay1);
    ASSERT_TRUE(r.exitedWith(0)) << r.describe();
    for (const auto& n : stale) {
        EXPECT_FALSE(fs::exists(docs / n)) << n;
        EXPECT_NE(r.output.find("removed " + n), std::string::npos) << n;
    }
    for (const auto& n : others) EXPECT_EQ(read(n), "mine") << n;
    EXPECT_TRUE(fs::is_directory(docs / "folder.tmp-ABCDEF"));
}

TEST_F(SaveFaultsRun, SavesThatFailAreLoggedWithTheReasonAndLeaveTheOldFiles) {
    struct Case {
        const char* what;
        std::function<bool(dctest::GameProcessOptions&)> arrange;  // false: cannot be arranged here
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a full disk",
         [](dctest::GameProcessOptions& o) {
             o.fileSizeLimit = 64;  // every save file is larger
             return true;
         },
         "File too large"},
        {"a read-only folder",
         [this](dctest::GameProcessOptions&) {
             if (::geteuid() == 0) return false;  // root writes anyway
             // Only the write permission goes, so the saves can still be read. Without it no file
             // can be created or renamed in the folder, although the files themselves are
             // writable.
             fs::permissions(docs, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                             fs::perm_options::remove);
             return true;
         },
         "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        startWithHero();
        std::map<std::string, std::string> before;
        for (const char* f : kSaveFiles) before[f] = read(f);
        dctest::GameProcessOptions opts;
        if (!c.arrange(opts)) {
            std::cout << "note: " << c.what << " cannot be arranged for root, left out\n";
            // This leaves out the one case and lets the loop finish, where a skip would end the
            // whole test.
            continue;
        }
        auto r = launch(kDay2, 5, opts);  // a new day: the reset saves everything
        ASSERT_TRUE(r.exitedWith(0)) << r.describe();
        // EditorSettings.json is absent from this list because the daily reset doesn't save it;
        // below it is still checked for being unchanged.
        for (const char* f : {"PlayerData.json", "RaredavInventory.json", "defaults"}) {
            SCOPED_TRACE(f);
            EXPECT_NE(r.output.find("could not save " + (docs / f).string() + ": " + c.reason), std::string::npos)
                << r.output;
        }
        EXPECT_NE(r.output.find("Error occurred\ncould not save " + (docs / "defaults").string()), std::string::npos)
            << "the settings' own line stays, the reason follows it";
        // The folder is made writable again so that it can be cleared away before the next case.
        fs::permissions(docs, fs::perms::owner_all, fs::perm_options::add);
        // A failed save must not have touched the old file, which rules out writing straight over
        // it, and the loop after this one makes sure that no half-written temporary stays behind.
        for (const char* f : kSaveFiles) EXPECT_EQ(read(f), before[f]) << f;
        for (const auto& e : fs::directory_iterator(docs))
            EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
    }
}

TEST_F(SaveFaultsRun, BadSettingsLinesAreLoggedOnceAndAVolumeThatIsNoNumberReadsAsFifty) {
    startWithHero();
    std::string s = read("defaults");
    s += "just some words\nx\n\nGame Volume=nan\n";
    write("defaults", s);
    const int wordsLine = count(s, "\n") - 3, xLine = wordsLine + 1;
    auto r = launch(kDay1);
    ASSERT_TRUE(r.exitedWith(0)) << r.describe();
    // The start reads the file three times; each bad line is reported once.
    EXPECT_EQ(count(r.output, "defaults: line " + std::to_string(wordsLine) + " holds no setting, dropped: \"just some words\""), 1)
        << r.output;
    EXPECT_EQ(count(r.output, "defaults: line " + std::to_string(xLine) + " holds no setting, dropped: \"x\""), 1)
        << r.output;
    EXPECT_EQ(count(r.output, "holds no setting"), 2) << "an empty line loses nothing";
    // Number parsers such as strtod accept "nan", so the value has to be refused explicitly; 50 is
    // used in its place.
    EXPECT_EQ(count(r.output, "defaults: Game Volume holds \"nan\", not a number; took 50"), 1) << r.output;
}

}  // namespace
