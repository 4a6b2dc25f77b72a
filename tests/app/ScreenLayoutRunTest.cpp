// Every screen a player opens, opened by touches on the real executable with the
// longest names of the tables worn and carried: from each frame's textBoxes, no
// text leaves the screen or the panel it stands in, and no two lie over each other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/RunFolder.h"
#include "tests/support/TouchScript.h"

namespace {

// The HUD's Menu, the menu's rows and lists, its right panel's foot button.
constexpr int kMenuX = 205, kMenuY = 280, kRowsX = 59, kItemsY = 58, kEquipY = 98, kOptionsY = 178;
constexpr int kListTabX = 204, kListTabY = 58, kFirstRowX = 200, kFirstRowY = 70, kCloseMenuY = 290;
// The camp: the Attack button, the locked d-pad's arrows.
constexpr int kAttackX = 387, kAttackY = 262, kLeftX = 5, kRightX = 115, kArrowY = 220, kUpX = 60, kUpY = 165;
// The merchant's tabs and the upgrade's first picture.
constexpr int kTabX = 59, kBuyTabY = 162, kSellTabY = 194, kUpgradeTabY = 226, kUpgradePicX = 156, kUpgradePicY = 92;
constexpr const char* kDate = "--date 2026-03-10T12:00:00";

// The three columns of the menu and of the merchant's counter, each with its
// title tab standing on its top edge.
const std::vector<dctest::Panel> kColumns = {
    {"the left column", {6, 4, 112, 314}}, {"the middle column", {118, 4, 290, 314}},
    {"the right column", {296, 4, 476, 314}}};

nlohmann::json carried(const std::string& name, int amount = 0) {
    nlohmann::json it = dctest::shippedItem(name);
    it["Saved"] = "true";
    if (amount > 0) it["Amount"] = amount;
    return it;
}

class ScreenLayoutRun : public dctest::RunFolderTest {
protected:
    // A first run writes the saves; then the hero wears and carries the longest
    // names the tables hold, and the longest skill sits on his weapon.
    void SetUp() override {
        RunFolderTest::SetUp();
        auto first = dctest::runGame("--headless --documents " + path("docs") + " " + kDate + " --frames 1");
        ASSERT_EQ(first.status, 0) << first.output;
        settle();
        nlohmann::json p = json("docs/PlayerData.json");
        ASSERT_TRUE(p.is_object());
        p["Weapon"] = carried("Rage, The Bloodletter");
        p["Weapon"]["Skill"] = "Vorthel Weapon Throw";
        p["Shield"] = carried("Shield of Darkness");
        p["Armor"] = carried("Quessaly's Angel Jacket");
        p["Gold"] = 99999;
        p["Gems"] = 1;
        p["Inventory"] = nlohmann::json::array({carried("Quessaly's Angel Jacket"), carried("Sword of the Spirit"),
                                                carried("Metal Slime Shield"), carried("Bottled Faerie", 3),
                                                carried("Black Headfish", 12), carried("Potion", 2)});
        std::ofstream(dir / "docs" / "PlayerData.json") << p.dump();
    }

    // Plays `s` on `map`, dumping and photographing each named frame, and checks
    // each frame's layout against `panels`.
    void check(const dctest::TouchScript& s, const std::string& start, const std::map<std::string, int>& frames,
               const std::vector<dctest::Panel>& panels = {}) {
        std::ofstream(dir / "touches.txt") << s.text();
        std::string extra;
        for (const auto& [name, f] : frames)
            extra += " --dump " + std::to_string(f) + ":" + path(name + ".json") + " --screenshot " +
                     std::to_string(f) + ":" + path(name + ".png");
        const int last = std::max(s.frame, std::max_element(frames.begin(), frames.end(), [](auto& a, auto& b) {
                                                return a.second < b.second;
                                            })->second) + 2;
        auto r = dctest::runGame("--headless --documents " + path("docs") + " " + kDate + " --seed 5 " + start +
                                 " --frames " + std::to_string(last) + " --input " + path("touches.txt") + extra);
        ASSERT_EQ(r.status, 0) << r.output;
        for (const auto& [name, f] : frames) {
            const nlohmann::json d = json(name + ".json");
            ASSERT_TRUE(d.contains("textBoxes")) << name << r.output;
            EXPECT_EQ(dctest::layoutFaults(d, name == "hud" ? std::vector<dctest::Panel>{} : panels),
                      std::vector<std::string>{})
                << name;
            if (const char* keep = std::getenv("DC_KEEP_SCREENS")) {
                std::filesystem::copy_file(dir / (name + ".png"), std::filesystem::path(keep) / (name + ".png"),
                                           std::filesystem::copy_options::overwrite_existing);
            }
        }
    }
};

TEST_F(ScreenLayoutRun, ThePauseMenuAndEachOfItsScreens) {
    dctest::TouchScript s;
    std::map<std::string, int> at;
    s.tap(kMenuX, kMenuY, 20);
    at["menu-status"] = s.frame - 2;
    s.tap(kRowsX, kItemsY, 20);
    at["menu-items"] = s.frame - 2;
    s.tap(kFirstRowX, kFirstRowY, 20);
    at["menu-item-info"] = s.frame - 2;
    s.tap(kRowsX, kEquipY, 20);
    at["menu-equip"] = s.frame - 2;
    s.tap(kListTabX, kListTabY, 30);
    at["menu-weapons"] = s.frame - 2;
    s.tap(kFirstRowX, kFirstRowY, 20);
    at["menu-weapon-info"] = s.frame - 2;
    s.tap(kRowsX, kOptionsY, 20);
    at["menu-options"] = s.frame - 2;
    s.tap(kRowsX, kCloseMenuY, 20);
    at["hud"] = s.frame - 2;
    check(s, "--map map_a1_1", at, kColumns);
}

TEST_F(ScreenLayoutRun, TheMerchantsThreeTabs) {
    dctest::TouchScript s;
    std::map<std::string, int> at;
    s.hold(kRightX, kArrowY, 110).tap(kAttackX, kAttackY, 20).read();
    s.tap(kTabX, kBuyTabY, 20);
    at["merchant-buy"] = s.frame - 2;
    s.tap(kFirstRowX, 48, 20);
    at["merchant-buy-info"] = s.frame - 2;
    s.tap(kTabX, kSellTabY, 20);
    at["merchant-sell"] = s.frame - 2;
    s.tap(kFirstRowX, 48, 20);
    at["merchant-sell-info"] = s.frame - 2;
    s.tap(kTabX, kUpgradeTabY, 20);
    at["merchant-upgrade"] = s.frame - 2;
    s.tap(kUpgradePicX, kUpgradePicY, 20);
    at["merchant-upgrade-info"] = s.frame - 2;
    check(s, "--map map_camp", at, kColumns);
}

TEST_F(ScreenLayoutRun, TheEnchantersMenuAndItsStripOfThreeWornPieces) {
    nlohmann::json p = json("docs/PlayerData.json");
    p["EnchanterIntro"] = true;
    std::ofstream(dir / "docs" / "PlayerData.json") << p.dump();
    dctest::TouchScript s;
    std::map<std::string, int> at;
    // Right to the enchanter's column, up until he stands in the way, Attack, his greeting.
    s.hold(kRightX, 220, 60).hold(kUpX, kUpY, 100).tap(kAttackX, kAttackY, 20).read(1);
    at["enchanter-menu"] = s.frame - 1;
    s.tap(85, 146, 20);  // Item World
    at["enchanter-item-world"] = s.frame - 1;
    check(s, "--map map_camp", at);
}

TEST_F(ScreenLayoutRun, TheHudOnATowersLastFloor) {
    check(dctest::TouchScript{}, "--map map_a1_10 --floor 10", {{"hud-last-floor", 60}});
}

TEST_F(ScreenLayoutRun, TheFishingTheRaceAndTheEditorScenes) {
    check(dctest::TouchScript{}, "--scene reelfish", {{"reelfish", 90}});
    check(dctest::TouchScript{}, "--map map_run_1", {{"race", 90}});
    check(dctest::TouchScript{}, "--scene editor", {{"editor", 60}});
}

}  // namespace
