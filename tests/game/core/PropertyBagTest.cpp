// The settings file "defaults": one "key=value" line per setting.
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "game/core/PropertyBag.h"
#include "tests/support/game/GameFixture.h"

namespace {

using game::PropertyBag;
using dctest::GameFixture;

// Gives each test a bag already started on the test's own documents folder. The base SetUp has to
// run first because init reads the "defaults" file. Tests that need to see what init itself does
// write the file and then start a second bag.
class SettingsBag : public GameFixture {
protected:
    PropertyBag bag;
    void SetUp() override {
        GameFixture::SetUp();
        bag.init();
    }
};

// A line splits at its first "=", and later ones belong to the value. Spaces on both sides are
// kept, a carriage return at the end is not.
TEST_F(SettingsBag, FileLinesReadByTheSplitRules) {
    struct Case {
        const char* line;
        const char* key;
        std::optional<std::string> value;  // nothing: the key is absent afterwards
    };
    // "=orphan" is stored under the empty key, whereas a line without "=" stores nothing and
    // removes the key it names.
    const std::vector<Case> cases = {
        {"Game Volume=50", "Game Volume", "50"},
        {"Intro Seen=true=more text", "Intro Seen", "true=more text"},
        {"a=b=c=d", "a", "b=c=d"},
        {"Current Map=", "Current Map", ""},
        {"=orphan", "", "orphan"},
        {"Tutorial", "Tutorial", std::nullopt},  // no "=": the key named by the line goes
        {"x", "x", std::nullopt},                // one character
        {"Dpad Locked=true\r", "Dpad Locked", "true"},
        {"  spaced key = spaced value ", "  spaced key ", " spaced value "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        bag.clear();
        // Both keys are set beforehand so that the two removal cases have something to remove; on
        // an empty bag they would pass without any effect.
        bag.setProperty("Tutorial", "true");
        bag.setProperty("x", "1");
        bag.readLines(std::string(c.line) + "\n");
        if (c.value) {
            ASSERT_TRUE(bag.has(c.key));
            EXPECT_EQ(bag.getProperty(c.key), *c.value);
        } else {
            EXPECT_FALSE(bag.has(c.key));
        }
    }
}

// Reading merges into the bag: Game Volume goes from 10 to the file's 80, and a key the file does
// not have survives.
TEST_F(SettingsBag, ReadingTheFileOverwritesItsKeysAndKeepsTheOthers) {
    writeDoc("defaults", "Game Volume=80\nTutorial=true\n");
    bag.setProperty("Game Volume", "10");
    bag.setProperty("Only In Memory", "yes");
    ASSERT_TRUE(bag.GetFromFile());
    EXPECT_EQ(bag.getProperty("Game Volume"), "80");
    EXPECT_EQ(bag.getProperty("Tutorial"), "true");
    EXPECT_EQ(bag.getProperty("Only In Memory"), "yes");
}

// Asking for a setting also stores it: the first reader's default becomes the value, and later
// defaults are ignored. Even a reader that gives no default leaves an empty entry, which then
// appears in the saved file.
TEST_F(SettingsBag, ReadersStoreTheirDefaultsAndSavesWriteEveryKey) {
    EXPECT_EQ(bag.getProperty("Quest Bug Fix", "false"), "false");
    EXPECT_EQ(bag.getProperty("Nothing Given"), "");
    EXPECT_EQ(bag.getProperty("Quest Bug Fix", "true"), "false") << "a stored value wins over the default";
    bag.setProperty("PrevDay", 37);
    bag.setProperty("Volume Step", 0.25);
    ASSERT_TRUE(bag.SaveToFile());
    // Keys are written in sorted order, not in the order they were set, and numbers in their
    // shortest form.
    EXPECT_EQ(readDoc("defaults"), "Nothing Given=\nPrevDay=37\nQuest Bug Fix=false\nVolume Step=0.25\n");
    EXPECT_EQ(logCount("saving to file..."), 1);

    PropertyBag back;
    back.init();
    EXPECT_EQ(back.getProperty("PrevDay"), "37");
    EXPECT_TRUE(back.values().at("PrevDay").isText()) << "a number reads back as text";
    EXPECT_EQ(back.getNumber("PrevDay", 0), 37);
    // An empty value is still a value: the key came back from the file, so the default "x" is not
    // used.
    EXPECT_EQ(back.getProperty("Nothing Given", "x"), "");
}

TEST_F(SettingsBag, AnEmptyBagSavesAnEmptyFile) {
    ASSERT_TRUE(bag.SaveToFile());
    EXPECT_EQ(readDoc("defaults"), "");
    EXPECT_EQ(logCount("saving to file..."), 1);
}

TEST_F(SettingsBag, AFailedSaveLeavesTheOldFileAndTheMemory) {
    bag.setProperty("Game Volume", "50");
    ASSERT_TRUE(bag.SaveToFile());
    bag.setProperty("Game Volume", "90");
    // Set only after the first save, so there is an old file to lose. The new text never reaches
    // its final name, which is why the old file stays whole.
    eng().files().failNextWriteBeforeRename();
    engine::Log::clear();
    EXPECT_FALSE(bag.SaveToFile());
    EXPECT_EQ(readDoc("defaults"), "Game Volume=50\n");
    EXPECT_EQ(bag.getProperty("Game Volume"), "90");
    // The size is asserted before the lines are indexed. The usual saving line comes last even
    // when the save failed, so it is no proof of success; the return value is.
    ASSERT_EQ(engine::Log::lines().size(), 3u);
    EXPECT_EQ(engine::Log::lines()[0], "Error occurred");
    EXPECT_EQ(engine::Log::lines()[1], "could not save " + docPath("defaults") + ": stopped before the rename")
        << "the reason follows";
    EXPECT_EQ(engine::Log::lines()[2], "saving to file...");
}

// Every start saves the bag; a file that holds the same lines already is not
// written again (an atomic write puts a new file, a new inode, in its place), but a
// change, a file edited behind the bag's back or a removed file is.
TEST_F(SettingsBag, ASaveOfTheLinesTheFileHoldsLeavesTheFileAndAnyOtherSaveWritesIt) {
    // Gives 0 when the file is absent. The inode tells a rewrite with equal content from no write
    // at all, which reading the text could not.
    auto inode = [&] {
        struct stat st {};
        return ::stat(docPath("defaults").c_str(), &st) == 0 ? st.st_ino : 0;
    };
    writeDoc("defaults", "Game Volume=50\nTutorial=true\n");
    bag.init();
    const auto first = inode();
    ASSERT_TRUE(bag.SaveToFile());
    EXPECT_EQ(inode(), first) << "unchanged: not written";
    EXPECT_EQ(logCount("saving to file..."), 1) << "the save says so either way";

    bag.setProperty("Game Volume", "60");
    ASSERT_TRUE(bag.SaveToFile());
    EXPECT_EQ(readDoc("defaults"), "Game Volume=60\nTutorial=true\n");

    // The bag still holds what it last saved, so this passes only if the save compares with the
    // file on disk and not with a remembered copy.
    writeDoc("defaults", "Game Volume=1\n");
    ASSERT_TRUE(bag.SaveToFile());
    EXPECT_EQ(readDoc("defaults"), "Game Volume=60\nTutorial=true\n") << "edited elsewhere: the bag's lines win";

    std::filesystem::remove(docPath("defaults"));
    ASSERT_TRUE(bag.SaveToFile());
    EXPECT_EQ(readDoc("defaults"), "Game Volume=60\nTutorial=true\n");
}

TEST_F(SettingsBag, LinesThatHoldNoSettingAreLoggedOnceEach) {
    writeDoc("defaults", "Tutorial=true\njust words\n\nx\nGame Volume=50\n=\n\x01\x02 binary\n");
    ASSERT_TRUE(bag.GetFromFile());
    // The second read meets the same four bad lines, and each count below must still be 1.
    ASSERT_TRUE(bag.GetFromFile());  // the start reads the file more than once
    EXPECT_EQ(logCount("defaults: line 2 holds no setting, dropped: \"just words\""), 1);
    EXPECT_EQ(logCount("defaults: line 4 holds no setting, dropped: \"x\""), 1);
    EXPECT_EQ(logCount("defaults: line 6 holds no setting, dropped: \"=\""), 1);
    // The two control bytes are shown as question marks, so raw file content cannot garble the
    // log.
    EXPECT_EQ(logCount("defaults: line 7 holds no setting, dropped: \"?? binary\""), 1);
    EXPECT_EQ(logCount("holds no setting"), 4) << "an empty line loses nothing";
    EXPECT_EQ(bag.getProperty("Tutorial"), "true");
    EXPECT_EQ(bag.getProperty("Game Volume"), "50");

    // A file of nothing but garbage is a few lines of log, not one per line.
    engine::Log::clear();
    std::string garbage;
    for (int i = 0; i < 10000; ++i) garbage += "garbage " + std::to_string(i) + "\n";
    writeDoc("defaults", garbage);
    bag.GetFromFile();
    EXPECT_LE(engine::Log::lines().size(), 25u);
    EXPECT_EQ(logCount("defaults: 9980 more lines that hold no setting dropped"), 1);
}

TEST_F(SettingsBag, ANumericSettingThatIsNoFiniteNumberReadsAsTheFallbackOnce) {
    // Beside plain words this covers values a lenient parser might take: infinities and nan,
    // 1e999, which overflows a double, "5 0" with text after the number, and "0x" without digits.
    const std::vector<std::string> bad = {"nan", "-nan", "inf", "-inf", "1e999", "lots", "", "5 0", "0x"};
    for (const auto& value : bad) {
        SCOPED_TRACE(value);
        engine::Log::clear();
        bag.clear();
        bag.readLines("Game Volume=" + value + "\n");
        EXPECT_EQ(bag.getNumber("Game Volume", 50), 50);
        // The first call stored the fallback in place of the bad text, so the second reads a good
        // 50 and logs nothing more.
        EXPECT_EQ(bag.getNumber("Game Volume", 50), 50);
        EXPECT_EQ(logCount("defaults: Game Volume holds \"" + value + "\", not a number; took 50"), 1);
        EXPECT_EQ(bag.getProperty("Game Volume"), "50") << "the mend reaches the file with the next save";
    }
    // Spaces around a number are accepted, although the bag keeps them in the text it stores.
    for (const char* good : {"0", "75", " 12.5 ", "1e2"}) {
        engine::Log::clear();
        bag.clear();
        bag.readLines(std::string("Game Volume=") + good + "\n");
        EXPECT_EQ(bag.getNumber("Game Volume", 50), std::stod(good)) << good;
        EXPECT_TRUE(engine::Log::lines().empty()) << good;
    }
}

// None of these is a plain file that can be read to its end: opening a FIFO can wait for a writer,
// /dev/zero never ends, and a link to itself leads nowhere. The start must neither hang nor give
// up, but move the thing aside and leave the name free for a save.
TEST_F(SettingsBag, ASettingsFileThatCannotBeReadIsKeptAsideAndWrittenAnew) {
    struct Kind {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    const std::vector<Kind> kinds = {
        {"a directory", [](const std::string& p) { dctest::fs::create_directories(p + "/inside"); }},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a link to /dev/zero", [](const std::string& p) { dctest::fs::create_symlink("/dev/zero", p); }},
        {"a link loop", [](const std::string& p) { dctest::fs::create_symlink("defaults", p); }},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.what);
        engine::Log::clear();
        // Clears what the previous round kept, so that the check below proves this round's move.
        // remove_all is needed because the first kind is a directory with content.
        dctest::fs::remove_all(docPath("defaults.damaged"));
        k.make(docPath("defaults"));
        PropertyBag b;
        b.init();
        EXPECT_EQ(logCount("defaults is damaged; kept it as defaults.damaged"), 1);
        // symlink_status looks at the link itself. Following it would not find the looping link,
        // though it was kept.
        EXPECT_TRUE(dctest::fs::exists(dctest::fs::symlink_status(docPath("defaults.damaged"))));
        b.setProperty("Tutorial", "true");
        ASSERT_TRUE(b.SaveToFile());
        EXPECT_EQ(readDoc("defaults"), "Tutorial=true\n");
        dctest::fs::remove(docPath("defaults"));
    }
}

TEST_F(SettingsBag, AMissingFileIsAFirstRunAndChangesNothing) {
    bag.setProperty("Tutorial", "true");
    // A missing file returns false without touching the bag, and the note about a first run
    // appears once however often the file is asked for.
    EXPECT_FALSE(bag.GetFromFile());
    EXPECT_FALSE(bag.GetFromFile());
    EXPECT_EQ(logCount("defaults: no settings yet, a first run"), 1);
    EXPECT_EQ(logCount("err "), 0) << "no file at the first start is no error";
    EXPECT_EQ(bag.getProperty("Tutorial"), "true");
}

// The same settings whichever line ends the file was saved with, a byte-order
// mark in front or not.
TEST_F(SettingsBag, EveryLineEndAndAByteOrderMarkReadTheSameSettings) {
    // The marked file also lacks a final line break, so its last setting must be read without one.
    // Each file's last value contains an "=" of its own.
    const std::vector<std::pair<const char*, std::string>> files = {
        {"LF", "Intro Seen=true\nTutorial=true\nCurrent Map=map_a=1\n"},
        {"CRLF", "Intro Seen=true\r\nTutorial=true\r\nCurrent Map=map_a=1\r\n"},
        {"CR", "Intro Seen=true\rTutorial=true\rCurrent Map=map_a=1\r"},
        {"BOM and CRLF", "\xEF\xBB\xBFIntro Seen=true\r\nTutorial=true\r\nCurrent Map=map_a=1"},
        {"mixed", "Intro Seen=true\r\nTutorial=true\rCurrent Map=map_a=1\n"},
    };
    for (const auto& [what, text] : files) {
        SCOPED_TRACE(what);
        bag.clear();
        writeDoc("defaults", text);
        ASSERT_TRUE(bag.GetFromFile());
        // Exactly three keys: a byte-order mark or a line end left in place would change a key or
        // value, or run lines together.
        EXPECT_EQ(bag.size(), 3u);
        EXPECT_EQ(bag.getProperty("Intro Seen"), "true");
        EXPECT_EQ(bag.getProperty("Tutorial"), "true");
        EXPECT_EQ(bag.getProperty("Current Map"), "map_a=1");
    }
    EXPECT_EQ(logCount("holds no setting"), 0);
}

// What a mend changes reaches the file only with the next save; the file as it
// was is kept beside first, and every mend says what it did.
TEST_F(SettingsBag, AMendedFileIsCopiedAsRepairedBeforeTheNextSave) {
    // Three things need mending: the mark in front, a volume that is no number and a line without
    // "=". The first two lines of log come from the read, the volume only from getNumber.
    const std::string original = "\xEF\xBB\xBFGame Volume=loud\r\nTutorial\r\nIntro Seen=true\r\n";
    writeDoc("defaults", original);
    PropertyBag b;
    b.init();
    // The copy is there right after init, byte for byte and before any save, so the original text
    // cannot be lost.
    EXPECT_EQ(readDoc("defaults.repaired"), original);
    EXPECT_EQ(logCount("defaults: began with a byte-order mark; dropped it"), 1);
    EXPECT_EQ(logCount("defaults: line 2 holds no setting, dropped: \"Tutorial\""), 1);
    EXPECT_EQ(b.getNumber("Game Volume", 50), 50);
    EXPECT_EQ(logCount("defaults: Game Volume holds \"loud\", not a number; took 50"), 1);
    EXPECT_EQ(logCount("defaults needed repairs; kept the file as it was as defaults.repaired"), 1);
    ASSERT_TRUE(b.SaveToFile());
    // The save writes plain line feeds, no mark, the mended volume and no trace of the dropped
    // line.
    EXPECT_EQ(readDoc("defaults"), "Game Volume=50\nIntro Seen=true\n");
    EXPECT_EQ(readDoc("defaults.repaired"), original);
    EXPECT_FALSE(dctest::fs::exists(docPath("defaults.repaired.2"))) << "one copy of one text";

    // A file that needs nothing is never copied.
    dctest::fs::remove(docPath("defaults.repaired"));
    // Carriage returns alone do not count as damage, so this file is read without a copy being
    // made.
    writeDoc("defaults", "Intro Seen=true\r\n");
    PropertyBag clean;
    clean.init();
    ASSERT_TRUE(clean.SaveToFile());
    EXPECT_FALSE(dctest::fs::exists(docPath("defaults.repaired")));
}

TEST_F(SettingsBag, ValuesThatWouldBreakTheFileAreRefused) {
    bag.setProperty("Current Map", "map_a");
    // A line break in a value would write a second line, i.e. a setting of its own.
    EXPECT_FALSE(bag.setProperty("Current Map", "map_b\nFirstTimeSetup=true"));
    // Stricter than reading: a file line may hold "=" in its value, but setProperty refuses one. A
    // refused call returns false and leaves the old value in place.
    EXPECT_FALSE(bag.setProperty("Current Map", "a=b"));
    EXPECT_FALSE(bag.setProperty("Bad=Key", "1"));
    EXPECT_EQ(bag.getProperty("Current Map"), "map_a");
    EXPECT_FALSE(bag.has("Bad=Key"));
    EXPECT_GE(logCount("setting refused"), 3);
    bag.SaveToFile();
    EXPECT_EQ(readDoc("defaults"), "Current Map=map_a\n");
}

}  // namespace
