// The game decodes its saves and maps with a reader of its own (faster on a map
// of 40 MB); it must take and refuse what the JSON library takes and refuses,
// with the same values down to the kind of each number.
#include <cmath>

#include "game/core/JsonEvents.h"
#include "game/core/JsonText.h"
#include "tests/support/TextVariants.h"
#include "tests/support/game/GameFixture.h"

namespace {

using namespace game;
using dctest::GameFixture;
using nlohmann::json;

class JsonText : public GameFixture {};

// Equal values of the same kinds: 5 read as signed is not 5 read as unsigned.
::testing::AssertionResult sameDocument(const json& a, const json& b, const std::string& at = "") {
    if (a.type() != b.type())
        return ::testing::AssertionFailure() << at << ": " << a.type_name() << " against " << b.type_name()
                                             << (a.is_number() ? " (number kinds)" : "");
    if (a.is_array() || a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": sizes differ";
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
            const std::string here = at + "/" + (a.is_object() ? i.key() : "");
            if (a.is_object() && i.key() != j.key()) return ::testing::AssertionFailure() << here << ": keys differ";
            if (auto r = sameDocument(*i, *j, here); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a != b) return ::testing::AssertionFailure() << at << ": " << a.dump() << " against " << b.dump();
    return ::testing::AssertionSuccess();
}

void expectDecodedAsTheLibraryDoes(const std::string& text) {
    std::string why;
    const auto ours = parseJsonText(text, why);
    const json theirs = json::parse(text, nullptr, false);
    const std::string shown = json(text).dump(-1, ' ', false, json::error_handler_t::replace);
    ASSERT_EQ(ours.has_value(), !theirs.is_discarded()) << shown << " " << why;
    if (ours) {
        EXPECT_TRUE(sameDocument(*ours, theirs)) << shown;
    }
}

TEST_F(JsonText, EveryTextOneEditFromAGoodOneIsTakenOrRefusedAsTheLibraryDoes) {
    const std::string seeds[] = {
        R"({"a": [1, -2, 3.5e2, 1E+2, 0.1, true, false, null], "b": {"c": -0, "d": -0.0, "e": ""}})",
        R"(["x\u00e9\ud83d\ude00\n\t\"\\\/\b\f\r", "\u0000"])",
        "[\"\xC3\xA9\xE2\x82\xAC\xED\x9F\xBF\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\"]",
        "\xEF\xBB\xBF{\"bom\": 1}",
        std::string("{\"nul\": 1}\0 then anything", 25),
        R"([18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809])",
        R"([123456789012345678901234567890, 1e308, 1e309, -1e400, 1e-400, 2e-310, 4.9e-324])",
        R"(["\uD83D\uDE00", "\u00FF"])",
        R"(["\ud800"])",
        R"(["\udc00"])",
        R"(["\ud800\u0041"])",
        R"("\u12G4")",
        // Overlong, surrogate, past U+10FFFF, stray and cut UTF-8.
        "[\"\xC0\x80\", \"\xC1\xBF\"]", "[\"\xE0\x9F\xBF\"]", "[\"\xED\xA0\x80\"]", "[\"\xF0\x8F\xBF\xBF\"]",
        "[\"\xF4\x90\x80\x80\"]", "[\"\xF5\x80\x80\x80\"]", "[\"\xBF\"]", "[\"\xE2\x82\"]",
    };
    for (const std::string& seed : seeds)
        for (const std::string& text : dctest::textVariants(seed)) {
            expectDecodedAsTheLibraryDoes(text);
            if (HasFatalFailure()) return;
        }
}

TEST_F(JsonText, TextsTooDeepAreRefusedBeforeTheyAreRead) {
    std::string why;
    const std::string deep = std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']');
    EXPECT_FALSE(parseJsonText(deep, why));
    EXPECT_EQ(why, "is nested deeper than 64 levels");
    const std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    EXPECT_TRUE(parseJsonText(deepest, why));
    EXPECT_FALSE(parseJsonText("[1,]", why));
    EXPECT_EQ(why, "is not JSON");
}

}  // namespace

namespace {

// The browser reads doubles by strtod; the desktop by from_chars. Both must give
// the same bits for every number the grammar lets through, to the last place and
// at the ends of the doubles' range.
TEST(JsonNumbers, TheBrowsersWayOfReadingADoubleGivesTheDesktopsBits) {
    const std::vector<std::string> tokens = {
        "0.1", "-0.0", "1e308", "1.7976931348623157e308", "1.7976931348623159e308", "2e308",
        "4.9e-324", "2.4703282292062327e-324", "1e-400", "-1e-400", "123456789012345678901234567890",
        "3.141592653589793238462643383279", "0.30000000000000004", "9007199254740993", "1E+2", "5e-1",
        "1.00000000000000011102230246251565404236316680908203125",
        "1.00000000000000011102230246251565404236316680908203124", "7.2057594037927933e16"};
    for (const std::string& t : tokens) {
        SCOPED_TRACE(t);
        double desktop = 0, browser = 0;
        const bool a = game::json_events_detail::readDouble(t.data(), t.data() + t.size(), desktop);
        const bool b = game::json_events_detail::readDoubleByStrtod(t.data(), t.data() + t.size(), browser);
        ASSERT_EQ(a, b);
        EXPECT_EQ(std::signbit(desktop), std::signbit(browser));
        if (std::isfinite(desktop) || std::isfinite(browser)) {
            EXPECT_EQ(desktop, browser);
        }
    }
}

}  // namespace
