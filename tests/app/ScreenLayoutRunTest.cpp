// Every screen a player opens, opened by touches on the real executable with the
// longest names of the tables worn and carried: from each frame's textBoxes, no
// text leaves the screen or the panel it stands in, and no two lie over each other.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/editor/EditorLayout.h"
#include "tests/support/CampWalks.h"
#include "tests/support/LayoutRun.h"

namespace {

// The HUD's Menu, the menu's rows and lists, its right panel's foot button.
constexpr int kMenuX = 205, kMenuY = 280, kRowsX = 59, kItemsY = 58, kEquipY = 98, kOptionsY = 178;
constexpr int kListTabX = 204, kListTabY = 58, kFirstRowX = 200, kFirstRowY = 70, kCloseMenuY = 290;
// The item panel's trash icon, right of its title tab, and the discard box's "No".
constexpr int kTrashX = 436, kTrashY = 18, kDiscardNoX = 300, kDiscardNoY = 190;
// The merchant's tabs, the bag slot's "Buy", a camp question's "No" and the upgrade's first picture.
constexpr int kBagSlotBuyX = 386, kBagSlotBuyY = 128, kNoX = 320, kNoY = 190;
constexpr int kTabX = 59, kBuyTabY = 162, kSellTabY = 194, kUpgradeTabY = 226, kUpgradePicX = 156, kUpgradePicY = 92;

using dctest::kAboveTheButtons;
const std::vector<dctest::Panel> kColumns = {dctest::kLeftColumn, dctest::kMiddleColumn, dctest::kRightColumn};

class ScreenLayoutRun : public dctest::LayoutRunTest {};

TEST_F(ScreenLayoutRun, ThePauseMenuAndEachOfItsScreens) {
    dctest::TouchScript s;
    dctest::Shots shots;
    s.tap(kMenuX, kMenuY, 20);
    shots.take("menu-status", s, "Status", kColumns);
    s.tap(kRowsX, kItemsY, 20);
    shots.take("menu-items", s, "Inventory", kColumns);
    s.tap(kFirstRowX, kFirstRowY, 20);
    shots.take("menu-item-info", s, "Item Info", kColumns);
    s.tap(kTrashX, kTrashY, 20);
    shots.take("menu-discard", s, "Discard item?", {{"the question's box", {130, 108, 350, 152}}});
    s.tap(kDiscardNoX, kDiscardNoY, 40);
    s.tap(kRowsX, kEquipY, 20);
    shots.take("menu-equip", s, "Equip", kColumns);
    s.tap(kListTabX, kListTabY, 30);
    shots.take("menu-weapons", s, "Lvl 1 Sword of the Spirit", kColumns);
    s.tap(kFirstRowX, kFirstRowY, 20);
    shots.take("menu-weapon-info", s, "Item Info", kColumns);
    s.tap(kRowsX, kOptionsY, 20);
    shots.take("menu-options", s, "Dpad Locked", kColumns);
    s.tap(kRowsX, kCloseMenuY, 20);
    shots.take("hud", s, "Menu");
    check(s, "--map map_a1_1", shots);
}

TEST_F(ScreenLayoutRun, TheMerchantsThreeTabsAndTheBagSlotsQuestion) {
    dctest::TouchScript s;
    dctest::Shots shots;
    dctest::camp::toTheMerchant(s);
    s.tap(kTabX, kBuyTabY, 20);
    shots.take("merchant-buy", s, "+ 1 Bag Slot", kColumns);
    s.tap(kBagSlotBuyX, kBagSlotBuyY, 25);
    shots.take("merchant-bag-slot", s, "Pay Raredav x1 Gem for +1 inventory space?", {kAboveTheButtons});
    s.tap(kNoX, kNoY, 40);
    s.tap(kFirstRowX, 48, 20);
    shots.take("merchant-buy-info", s, "150 Gold", kColumns);
    s.tap(kTabX, kSellTabY, 20);
    shots.take("merchant-sell", s, "Lvl 1 Quessaly's Angel Jacket", kColumns);
    s.tap(kFirstRowX, 48, 20);
    shots.take("merchant-sell-info", s, "75 Gold", kColumns);
    s.tap(kTabX, kUpgradeTabY, 20);
    shots.take("merchant-upgrade", s, "Upgrade", kColumns);
    s.tap(kUpgradePicX, kUpgradePicY, 20);
    shots.take("merchant-upgrade-info", s, "Upgrade", kColumns);
    check(s, "--map map_camp", shots);
}

TEST_F(ScreenLayoutRun, TheHudOnATowersLastFloor) {
    check(dctest::TouchScript{}, "--map map_a1_10 --floor 10", dctest::Shots{}.at("hud-last-floor", 60, "Menu"));
}

// Dovuz beaten by a hero too strong to fall, with the dialogue's lines tapped
// away: "Floor Clear!" and then "Tap to return" come up where they fit.
TEST_F(ScreenLayoutRun, TheBossFloorsFloorClearAndTapToReturn) {
    editHero([](nlohmann::json& p) {
        p["MaxHp"] = p["Hp"] = 100000;
        p["Int"] = p["Str"] = 9999;
        p["Weapon"] = dctest::carriedItem("Staff");
    });
    dctest::TouchScript s;
    s.frame = 20;
    while (s.frame < 890) s.tap(240, 160, 10);  // the intro's lines
    // Attack, and a tap on the free corner for every line the fight brings.
    for (s.frame = 960; s.frame < 3000;)
        s.tap(dctest::camp::kAttackX, dctest::camp::kAttackY, 6).tap(s.kFreeX, s.kFreeY, 6);
    dctest::Shots shots;
    shots.at("floor-clear", 2800, "Floor Clear!").at("tap-to-return", 3000, "Tap to return");
    check(s, "--map map_floor1_5", shots);
}

TEST_F(ScreenLayoutRun, TheFishingTheRaceAndTheEditorScenes) {
    check(dctest::TouchScript{}, "--scene reelfish", dctest::Shots{}.at("reelfish", 90, ""));
    check(dctest::TouchScript{}, "--map map_run_1", dctest::Shots{}.at("race", 90, ""));
}

// The editor's File menu, its name keyboard with a long name typed, the map
// settings and a side's screen, the tool bar's lists, the map list.
TEST_F(ScreenLayoutRun, TheEditorsMenusKeyboardAndMapList) {
    namespace L = game::editor_layout;
    const auto at = [](engine::Point p) { return std::pair<int, int>{static_cast<int>(p.x), static_cast<int>(p.y)}; };
    const auto fileEntry = [&](int i) { return at(L::listEntry(L::kFileMenuX, L::kListTop, i)); };
    dctest::TouchScript s;
    dctest::Shots shots;
    const auto tap = [&](std::pair<int, int> p, int after) { s.tap(p.first, p.second, after); };
    tap(at(L::kFile), 20);
    shots.take("editor-file-menu", s, "New Map");
    tap(fileEntry(0), 25);
    for (char c : std::string("the_deepest_cave_under_the_hills")) tap(at(L::nameKey(c)), 3);
    s.wait(10);
    shots.take("editor-keyboard", s, "map_the_deepest_cave_under_the_hills");
    tap(at(L::kNameSave), 25);
    shots.take("editor-map-settings", s, "M a p   S e t t i n g s");
    tap(at({L::kSettingX[0], L::kSettingY[0]}), 25);
    for (char c : std::string("64")) tap(at(L::digitKey(c)), 3);
    shots.take("editor-width", s, "S e t   M a p   W i d t h");
    tap(at(L::kSideSave), 25);
    tap(at({L::kSettingX[1], L::kSettingY[0]}), 25);
    for (char c : std::string("64")) tap(at(L::digitKey(c)), 3);
    tap(at(L::kSideSave), 25);
    tap(at(L::kBack), 40);
    tap(at(L::barControl(L::kLayerX)), 15);
    shots.take("editor-layers", s, "Physics Layer");
    tap(at(L::listEntry(L::kLayerListX, L::kListTop, 0)), 20);
    tap(at(L::barControl(L::kZoomX)), 15);
    shots.take("editor-zoom", s, "Zoom Reset");
    tap(at(L::listEntry(L::kZoomListX, L::kListTop, 0)), 20);
    tap(at(L::kFile), 20);
    tap(fileEntry(2), 40);  // Save Map
    tap(at(L::kFile), 20);
    tap(fileEntry(1), 60);  // Open Map
    shots.take("editor-map-list", s, "Select Map");
    check(s, "--scene editor", shots);
}

}  // namespace
