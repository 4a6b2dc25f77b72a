/*
 * Feeds the command-line and input-script parsers text as a user would write it and checks the
 * values, errors and log lines that come back. The two answer bad input differently: a command
 * line is refused whole through its error, while a script drops the bad line, logs it by number
 * and reads on. The script tests look into the engine's shared log, so they clear it before they
 * parse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/core/Log.h"

namespace {

// Stands in for main's arguments, with the program's name put first because parsing starts after
// it. The pointers are collected once the vector has its final size, since an insertion afterwards
// could move the strings and leave argv dangling.
engine::CommandLine parse(std::vector<std::string> args) {
    args.insert(args.begin(), "dungeoncamp");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return engine::CommandLine::parse(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, ReadsEveryOption) {
    auto cl = parse({"--headless", "--frames", "600", "--documents", "/tmp/d", "--resources", "/tmp/r", "--seed", "7",
                     "--date", "2026-03-10T12:00:00", "--input", "t.txt", "--screenshot", "300:/tmp/a.png",
                     "--screenshot", "1:b.PNG"});
    // The error comes first and ends the test if set, because the fields mean little after a
    // failed parse.
    ASSERT_EQ(cl.error, "");
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.frames, 600);
    EXPECT_EQ(cl.documents, "/tmp/d");
    EXPECT_EQ(cl.resources, "/tmp/r");
    EXPECT_EQ(cl.seed, 7u);
    EXPECT_EQ(cl.date, (engine::DateTime{2026, 3, 10, 12, 0, 0}));
    EXPECT_EQ(cl.input, "t.txt");
    // Each value is split at its colon, so "300:/tmp/a.png" gives frame 300 and the path. The
    // repeated option adds to the list in the order given, not sorted by frame, and .PNG passes as
    // well as .png.
    EXPECT_EQ(cl.screenshots, (std::vector<std::pair<long long, std::string>>{{300, "/tmp/a.png"}, {1, "b.PNG"}}));

    auto windowed = parse({});
    EXPECT_EQ(windowed.error, "");
    EXPECT_FALSE(windowed.headless);
    // No limit was given, and -1 stands for that; a windowed run may go without one, a headless
    // one may not.
    EXPECT_EQ(windowed.frames, -1);
}

TEST(CommandLine, RejectsWhatItCannotRead) {
    // Rows about a later option begin with a good "--frames 10", so the refusal must come from
    // what follows it. Numbers have to be read to their end: "10x" fails although it starts with
    // digits.
    const std::vector<std::vector<std::string>> bad = {
        {"--verbose"},
        {"game"},
        {"--headless"},  // would never end
        {"--headless", "--frames"},
        {"--headless", "--frames", "ten"},
        {"--headless", "--frames", "-5"},
        {"--headless", "--frames", "10x"},
        {"--frames", "10", "--seed", "-1"},
        {"--frames", "10", "--seed", "1.5"},
        {"--frames", "10", "--date", "2026-03-10"},
        {"--frames", "10", "--screenshot", "300"},
        {"--frames", "10", "--screenshot", "0:a.png"},
        {"--frames", "10", "--screenshot", "x:a.png"},
        {"--frames", "10", "--screenshot", "3:a.jpg"},
        {"--frames", "10", "--documents", ""},
        {"--frames=10"},
    };
    for (const auto& args : bad) {
        auto cl = parse(args);
        std::string joined;
        for (auto& a : args) joined += a + " ";
        EXPECT_NE(cl.error, "") << joined;
        EXPECT_NE(cl.error.find("usage:"), std::string::npos) << joined;
    }
}

// Options listed in the extras are taken with one value each and handed back unread as name and
// value pairs, so "3:a.json" stays one string here, unlike a screenshot's value.
TEST(CommandLine, KeepsTheProgramsOwnOptionsInOrderForItToRead) {
    std::vector<std::string> args = {"dungeoncamp", "--map", "map_a1_3", "--headless", "--frames", "5",
                                     "--dump", "3:a.json", "--dump", "5:b.json"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    const engine::CommandLineExtras extras{{"--map", "--dump"}, "[--map NAME] [--dump FRAME:FILE.json]..."};
    auto cl = engine::CommandLine::parse(static_cast<int>(argv.size()), argv.data(), extras);
    ASSERT_EQ(cl.error, "");
    EXPECT_EQ(cl.frames, 5);
    EXPECT_EQ(cl.extra, (std::vector<std::pair<std::string, std::string>>{
                            {"--map", "map_a1_3"}, {"--dump", "3:a.json"}, {"--dump", "5:b.json"}}));
    EXPECT_NE(cl.usage.find("[--map NAME]"), std::string::npos);

    // Without its value, or unknown to the program, it is refused like the engine's own.
    args.resize(2);
    // Leaves "dungeoncamp --map". Shrinking a vector moves none of its elements, so the pointers
    // kept in argv still hold.
    argv.resize(2);
    auto missing = engine::CommandLine::parse(2, argv.data(), extras);
    EXPECT_NE(missing.error.find("--map needs a value"), std::string::npos);
    EXPECT_NE(missing.error.find("[--dump FRAME:FILE.json]"), std::string::npos) << "the usage names it";
    // The helper passes no extras, so the same option is now an unknown one.
    EXPECT_NE(parse({"--map", "map_a1_3"}).error, "");
}

TEST(InputScript, ReadsLinesAndSkipsBadOnesWithALogLine) {
    engine::Log::clear();
    auto script = engine::parseInputScript(
        "# a note\n"
        "10 began 0 240 160\n"
        "\n"
        "11 moved 0 241.5 -3\r\n"
        "12 ended 0 241.5 160\n"
        "12 pressed 0 1 1\n"
        "x began 0 1 1\n"
        "13 began 0 1\n"
        "0 began 0 1 1\n"
        "14 cancelled 3 1e2 nan\n"
        "15 cancelled 3 100 100 extra\n"
        "16 cancelled 3 100 100\n");
    ASSERT_EQ(script.size(), 4u);
    EXPECT_EQ(script[0].frame, 10);
    EXPECT_EQ(script[0].phase, engine::TouchPhase::Began);
    EXPECT_FLOAT_EQ(script[1].x, 241.5f);
    // The line ended in \r\n, so the carriage return must not spoil the last number; a negative
    // coordinate is allowed.
    EXPECT_FLOAT_EQ(script[1].y, -3);
    EXPECT_EQ(script[2].phase, engine::TouchPhase::Ended);
    EXPECT_EQ(script[3].phase, engine::TouchPhase::Cancelled);
    EXPECT_EQ(script[3].id, 3);
    EXPECT_EQ(script[3].frame, 16);
    int skipped = 0;
    for (auto& l : engine::Log::lines())
        if (l.find("input script line") != std::string::npos) ++skipped;
    EXPECT_EQ(skipped, 6);
    EXPECT_TRUE(engine::Log::contains("line 6 skipped: 12 pressed 0 1 1"));
}

}  // namespace

namespace {

TEST(InputScript, KeyLinesNameKeysBySdlNamesBesideTouchLines) {
    engine::Log::clear();
    auto script = engine::parseInputScript(
        "5 key down Left\n"
        "6 began 0 240 160\n"
        "7 key up left\n"
        "8 key down Keypad Enter\n"
        "9 key down F13\n"      // stands for no control
        "9 key pressed J\n"
        "9 key down\n"
        "x key down J\n");
    ASSERT_EQ(script.size(), 4u);
    EXPECT_EQ(script[0].key, "Left");
    EXPECT_TRUE(script[0].keyDown);
    EXPECT_EQ(script[0].frame, 5);
    // An empty key is how a touch event is told from a key event in the same list.
    EXPECT_EQ(script[1].key, "");
    EXPECT_EQ(script[1].phase, engine::TouchPhase::Began);
    // The name is kept as the script spells it, in lower case here, and it runs to the end of the
    // line, so "Keypad Enter" keeps its space.
    EXPECT_EQ(script[2].key, "left");
    EXPECT_FALSE(script[2].keyDown);
    EXPECT_EQ(script[3].key, "Keypad Enter");
    EXPECT_TRUE(engine::Log::contains("line 5 skipped"));
    EXPECT_TRUE(engine::Log::contains("line 6 skipped"));
    EXPECT_TRUE(engine::Log::contains("line 7 skipped"));
    EXPECT_TRUE(engine::Log::contains("line 8 skipped"));
}

TEST(InputScript, ASkippedLineIsLoggedCutToItsFirst200Characters) {
    engine::Log::clear();
    // Two-byte characters, so a cut in the middle of one would show.
    std::string huge = "12 pressed ";
    for (int i = 0; i < 200000; ++i) huge += "\xC3\xA9";
    auto script = engine::parseInputScript(huge + "\n" + "13 pressed 0 1 1\n");
    EXPECT_TRUE(script.empty());
    std::string logged;
    for (const auto& l : engine::Log::lines())
        if (l.find("line 1 skipped") != std::string::npos) logged = l;
    ASSERT_FALSE(logged.empty());
    // The limit counts characters, not bytes: "12 pressed " is 11 one-byte characters, and 189
    // two-byte ones make up the 200, which is 389 bytes. The note after the cut gives the full
    // size, 11 + 400000 = 400011 bytes.
    const std::string shown = huge.substr(0, 11 + 189 * 2);  // 200 characters
    EXPECT_NE(logged.find(shown + "... (" + std::to_string(huge.size()) + " bytes)"), std::string::npos);
    EXPECT_LT(logged.size(), 600u);
    EXPECT_TRUE(engine::Log::contains("line 2 skipped: 13 pressed 0 1 1"));
}

}  // namespace
