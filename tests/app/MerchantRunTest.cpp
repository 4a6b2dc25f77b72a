// Raredav on the real executable, driven by touches alone: the hero walks up to
// him and presses Attack, buys a Wood Sword off the Buy list, puts it on through
// the menu, sells a Potion and has the sword upgraded; PlayerData.json after
// each run shows the step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/RunFolder.h"
#include "tests/support/TouchScript.h"

namespace {

namespace fs = std::filesystem;

// The Attack button and the locked d-pad's right arrow.
constexpr int kAttackX = 387, kAttackY = 262, kRightX = 115, kRightY = 220;
// The counter's tabs and "X"; the right panel's foot button; the upgrade's "Buy".
constexpr int kTabX = 59, kBuyTabY = 162, kSellTabY = 194, kUpgradeTabY = 226, kCloseY = 290;
constexpr int kFootX = 428, kFootY = 292, kUpgradeBuyX = 386, kUpgradeBuyY = 294;
// The middle list's rows: the first row's centre and their pitch.
constexpr int kRowX = 200, kFirstRowY = 48, kRowPitch = 30;
constexpr const char* kDate = "--date 2026-03-10T12:00:00";

// The merchant's own moves on top of the plain touches.
class Script : public dctest::TouchScript {
public:
    // From the camp's start, right until Raredav stops the hero, then Attack and
    // the greeting read: the counter is open.
    Script& toTheCounter() {
        hold(kRightX, kRightY, 110);
        tap(kAttackX, kAttackY, 20);
        read();
        return *this;
    }
    Script& closeCounter() {
        tap(kTabX, kCloseY);
        read();
        return *this;
    }
};

class MerchantRun : public dctest::RunFolderTest {
protected:
    std::string docs() const { return "--documents " + path("docs"); }
    nlohmann::json player() const { return json("docs/PlayerData.json"); }
    // One run at the camp playing `script`; `extra` adds screenshots and dumps.
    dctest::GameRun play(const Script& script, const std::string& extra = "") {
        std::ofstream(dir / "touches.txt") << script.text();
        return dctest::runGame("--headless " + docs() + " " + kDate + " --seed 5 --map map_camp --frames " +
                               std::to_string(script.frame + 10) + " --input " + path("touches.txt") + " " + extra);
    }
};

TEST_F(MerchantRun, ASwordBoughtPutOnAndUpgradedAndAPotionSoldByTouches) {
    // A first run writes the saves and the day's stock; then the hero gets gold and potions.
    auto first = dctest::runGame("--headless " + docs() + " " + kDate + " --frames 1");
    ASSERT_EQ(first.status, 0) << first.output;
    settle();
    nlohmann::json p = player();
    ASSERT_TRUE(p.is_object());
    nlohmann::json potions = dctest::shippedItem("Potion");
    potions["Amount"] = 2;
    potions["Saved"] = "true";
    p["Gold"] = 5000;
    p["Inventory"] = nlohmann::json::array({potions});
    std::ofstream(dir / "docs" / "PlayerData.json") << p.dump();
    const nlohmann::json stock = json("docs/RaredavInventory.json");
    ASSERT_TRUE(stock.is_array());
    int swordRow = -1;
    for (std::size_t i = 0; i < stock.size(); ++i)
        if (stock[i].value("Name", "") == "Wood Sword") swordRow = static_cast<int>(i);
    ASSERT_EQ(swordRow, 9) << "the tenth standard record";
    const nlohmann::json sword = dctest::shippedItem("Wood Sword");
    const double swordPrice = sword["Buy"].get<double>(), potionPrice = potions["Sell"].get<double>();

    // 1. The Buy tab, the list dragged up to the sword, its panel, "Buy", "X".
    {
        constexpr int kDrag = 200;
        Script s;
        s.toTheCounter().tap(kTabX, kBuyTabY).drag(kRowX, 250, kDrag);
        s.tap(kRowX, kFirstRowY + swordRow * kRowPitch - kDrag);
        const int panel = s.frame - 2;
        s.tap(kFootX, kFootY);
        s.closeCounter();
        auto r = play(s, "--screenshot " + std::to_string(panel) + ":" + path("buy.png") + " --dump " +
                             std::to_string(panel) + ":" + path("buy.json"));
        ASSERT_EQ(r.status, 0) << r.output;
        const nlohmann::json shown = json("buy.json");
        ASSERT_TRUE(shown.contains("texts")) << r.output;
        const auto& t = shown["texts"];
        for (const std::string want : {"Raredav's Wares", "Daily Deal!", "Wood Sword", "Damage: "})
            EXPECT_NE(std::find(t.begin(), t.end(), want), t.end()) << want << t.dump();
        EXPECT_EQ(shown["board"]["mode"], "Pause");
        const nlohmann::json after = player();
        EXPECT_EQ(after["Gold"], 5000 - swordPrice);
        ASSERT_EQ(after["Inventory"].size(), 2u) << after["Inventory"].dump();
        EXPECT_EQ(after["Inventory"][1]["Name"], "Wood Sword");
        EXPECT_EQ(after["Inventory"][1]["Saved"], "true");
    }
    // 2. The menu puts the sword on.
    {
        Script s;
        s.tap(205, 280).tap(59, 98).tap(204, 58, 20).tap(200, 70).tap(kFootX, kFootY).tap(59, 290);
        auto r = play(s);
        ASSERT_EQ(r.status, 0) << r.output;
        const nlohmann::json after = player();
        EXPECT_EQ(after["Weapon"]["Name"], "Wood Sword");
        ASSERT_EQ(after["Inventory"].size(), 1u) << after["Inventory"].dump();
    }
    // 3. A potion sold from the Sell list; the sword raised from the Upgrade tab.
    {
        Script s;
        s.toTheCounter().tap(kTabX, kSellTabY).tap(kRowX, kFirstRowY);
        const int sellPanel = s.frame - 2;
        s.tap(kFootX, kFootY).tap(kTabX, kUpgradeTabY).tap(156, 92);
        const int upgradePanel = s.frame - 2;
        s.tap(kUpgradeBuyX, kUpgradeBuyY);
        const int upgraded = s.frame - 2;
        s.closeCounter();
        auto r = play(s, "--screenshot " + std::to_string(sellPanel) + ":" + path("sell.png") + " --screenshot " +
                             std::to_string(upgradePanel) + ":" + path("upgrade.png") + " --dump " +
                             std::to_string(upgraded) + ":" + path("upgraded.json"));
        ASSERT_EQ(r.status, 0) << r.output;
        const nlohmann::json upgradedDump = json("upgraded.json");
        ASSERT_TRUE(upgradedDump.contains("texts")) << r.output;
        const auto& t = upgradedDump["texts"];
        EXPECT_NE(std::find(t.begin(), t.end(), "2 -> 3"), t.end()) << t.dump();
        const nlohmann::json after = player();
        EXPECT_EQ(after["Gold"], 5000 - swordPrice + potionPrice - 200);
        ASSERT_EQ(after["Inventory"].size(), 1u) << after["Inventory"].dump();
        EXPECT_EQ(after["Inventory"][0]["Name"], "Potion");
        EXPECT_EQ(after["Inventory"][0]["Amount"], 1);
        EXPECT_EQ(after["Weapon"]["Name"], "Wood Sword");
        EXPECT_EQ(after["Weapon"]["Level"], 2);
        EXPECT_EQ(after["Weapon"]["Dmg"], sword["Dmg"].get<double>() + 1);
    }
    // DC_KEEP_SHOTS names a folder that keeps the three pictures for a look by hand.
    if (const char* keep = std::getenv("DC_KEEP_SHOTS"))
        for (const char* f : {"buy.png", "sell.png", "upgrade.png"})
            fs::copy_file(dir / f, fs::path(keep) / f, fs::copy_options::overwrite_existing);
}

}  // namespace
