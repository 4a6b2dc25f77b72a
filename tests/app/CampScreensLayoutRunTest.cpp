// The camp's screens and their questions on the real executable, each visit
// walked to by touches, with the longest names of the tables worn and carried
// (and the longest bounty names on the board): from each frame's textBoxes, no
// text leaves the screen or its panel, row or card, and no two lie over each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/CampWalks.h"
#include "tests/support/LayoutRun.h"

namespace {

using dctest::Panel;
using dctest::Shots;
using dctest::TouchScript;
namespace camp = dctest::camp;

using dctest::kAboveTheButtons;

// The card slots of a strip as it opens, unscrolled: three cards stand 160
// apart, four or more 170 and scroll. A card's texts (its title above it, its
// lines below) stay in its slot.
std::vector<Panel> cardSlots(int cards) {
    const float step = cards == 3 ? 160 : 170;
    std::vector<Panel> out;
    for (int i = 0; i < std::min(cards, 3); ++i) {
        const float x = step / 2 + step * static_cast<float>(i);
        out.push_back({"card " + std::to_string(i + 1) + "'s slot", {x - step / 2, 60, x + step / 2, 284}});
    }
    return out;
}
// The face of a race card centred at x, 120 points square: every text of its
// slot is written on it.
Panel raceFace(const std::string& name, float x) {
    return {name, {x - 60, 86, x + 60, 206}, dctest::Box{x - 85, 60, x + 85, 284}};
}
std::vector<Panel> raceFaces() {
    std::vector<Panel> out;
    for (int i = 0; i < 3; ++i) out.push_back(raceFace("race card " + std::to_string(i + 1), 85 + 170.f * i));
    return out;
}
// The faces of a scrolled strip, found by their names at the cards' tops; a
// card cut by the strip's edge is left out.
std::vector<Panel> raceFacesShown(const nlohmann::json& frame) {
    std::vector<Panel> out;
    for (const dctest::TextBox& t : dctest::textBoxes(frame))
        if (t.text.rfind("Challenge ", 0) == 0 && t.box.xMin > 1 && t.box.xMax < 479)
            out.push_back(raceFace(t.text, (t.box.xMin + t.box.xMax) / 2));
    return out;
}

// The clock of every run (LayoutRun.h's --date), for a bounty list that is not due.
double runClock() {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 10;
    t.tm_hour = 12;
    return static_cast<double>(timegm(&t));
}

nlohmann::json bounty(const std::string& name, bool accepted) {
    // The fourth band, the widest figures a generated bounty has.
    return {{"Name", name},     {"Points", 4},           {"Floors", 20},        {"RewardAmount", 8000},
            {"Level", 4},       {"Monster", "Frost Elemental"}, {"Accepted", accepted}, {"Completed", false}};
}
// The longest names the board makes: its longest words before its longest
// ordinary monster.
const char* const kLongBounties[] = {"Two Fingered Frost Elemental", "Bloodthirsty Frost Elemental",
                                     "Determined Frost Elemental"};

nlohmann::json skillStone(const std::string& skill) {
    return {{"Name", skill + " Skill Stone"},
            {"Type", "Item"},
            {"SubType", "Non Consumable"},
            {"Tier", 4},
            {"Sell", 10000},
            {"Buy", 20000},
            {"Amount", "1"},
            {"Pic", "GFX/Items/item_skillstone.png"},
            {"Display", {"Skill Stone"}},
            {"Flavor", {"A Skill Stone containing the skill " + skill}},
            {"Desc", {"Tier 4 Skill Stone"}},
            {"Saved", "true"}};
}

struct Visit {
    std::string name;
    std::function<void(nlohmann::json&)> hero;  // the saved hero, made ready for the visit
    std::function<void(TouchScript&, Shots&)> play;
    std::string start = "--map map_camp";
};
void PrintTo(const Visit& v, std::ostream* os) { *os << v.name; }

std::vector<Visit> visits() {
    return {
        {"TheStashAndTransmute",
         [](nlohmann::json& p) {
             p["Stash"] = nlohmann::json::array({dctest::carriedItem("Quessaly's Angel Jacket"),
                                                 dctest::carriedItem("Rage, The Bloodletter"),
                                                 dctest::carriedItem("Assistant's Garment")});
         },
         [](TouchScript& s, Shots& shots) {
             const std::vector<Panel> columns = {dctest::kLeftColumn, dctest::kMiddleColumn, dctest::kRightColumn};
             camp::toTheStash(s);
             shots.take("stash", s, "Transmute", columns);
             s.tap(59, 58, 20);
             shots.take("stash-deposit", s, "Lvl 1 Quessaly's Angel Jacket", columns);
             s.tap(200, 48, 20);
             shots.take("stash-deposit-info", s, "Deposit", columns);
             s.tap(59, 98, 20);
             shots.take("stash-withdraw", s, "Lvl 1 Rage, The Bloodletter", columns);
             s.tap(200, 48, 20);
             shots.take("stash-withdraw-info", s, "Withdraw", columns);
             s.tap(59, 138, 20);
             shots.take("transmute", s, "Armor", columns);
             s.tap(200, 130, 20);
             shots.take("transmute-armor", s, "Armor Transmute",
                        {{"the worn look's place", {6, 64, 122, 314}}, {"the strip", {122, 64, 474, 272}}});
             s.tap(210, 140, 20);
             shots.take("transmute-confirm", s, "Transmute Armor?",
                        {{"the question's box", {120, 88, 360, 152}}, {"the gems' box", {160, 209, 320, 235}}});
         }},
        {"TheNewsBoard", nullptr,
         [](TouchScript& s, Shots& shots) {
             const Panel board{"the news panel", {118, 4, 474, 314}};
             camp::toTheNewsBoard(s);
             shots.take("news", s, "News", {board});
             s.drag(300, 280, 200).wait(40);
             shots.take("news-scrolled", s, "News", {board});
         }},
        {"TheBountyBoardItsPageOfThreeAndTheLeagueShop",
         [](nlohmann::json& p) {
             p["AdventureTime"] = runClock() - 600;
             p["AdventurePoints"] = 999999;
             p["Bounties"] = nlohmann::json::array();
             for (const char* name : kLongBounties) p["Bounties"].push_back(bounty(name, false));
         },
         [](TouchScript& s, Shots& shots) {
             // His greeting shown whole: the longest speaker's name over a line that wraps.
             s.hold(camp::kLeftX, camp::kArrowY, 120).tap(camp::kAttackX, camp::kAttackY, 20).tap(s.kFreeX, s.kFreeY);
             shots.take("emissary-greeting", s, "Ruvevezur Uzediz Emissary",
                        {{"the dialogue box", {5, 200, 435, 300}}});
             s.tap(s.kFreeX, s.kFreeY, 10);
             shots.take("board", s, "Points : 999999",
                        {{"the Bounties tile", {85, 100, 225, 240}}, {"the Shop tile", {255, 100, 395, 240}}});
             s.tap(155, 170, 25);
             shots.take("bounties", s, kLongBounties[0], cardSlots(3));
             s.tap(400, 145, 25);
             shots.take("bounty-accept", s, "Accept this bounty?");
             s.tap(310, 190, 25).tap(34, 292, 20);  // Decline, back to the board
             s.tap(325, 170, 25);
             shots.take("league-shop", s, "AP : 999999", cardSlots(14));
             for (int i = 0; i < 4; ++i) s.swipe(400, 145, -300, 0);
             s.wait(30);
             shots.take("league-shop-scrolled", s, "Quessaly's Angel Jacket");
             s.tap(245, 145, 25);
             shots.take("league-purchase", s, "Purchase Quessaly's Angel Jacket for 100 Adventure Points ?",
                        {kAboveTheButtons});
         }},
        {"RerirsRaceCards", nullptr,
         [](TouchScript& s, Shots& shots) {
             camp::toRerir(s);
             shots.take("races", s, "Rerir I Challenges", raceFaces());
             s.swipe(400, 145, -300, 0).wait(30).swipe(400, 145, -300, 0).wait(30);
             shots.take("races-scrolled", s, "Challenge 5").findingPanels(raceFacesShown);
         }},
        {"TheDungeonBoard",
         [](nlohmann::json& p) {
             for (auto& d : p["Dungeons"]) d["CanEnter"] = true;
             p["Bounties"] = nlohmann::json::array();
             for (const char* name : kLongBounties) p["Bounties"].push_back(bounty(name, true));
         },
         [](TouchScript& s, Shots& shots) {
             const Panel list{"the list's frame", {90, 100, 390, 280}};
             camp::toTheDungeonBoard(s);
             shots.take("dungeon-board", s, std::string("Bounty: ") + kLongBounties[2], {list});
             s.drag(240, 260, 160);
             shots.take("dungeon-board-scrolled", s, "G e n e s i s", {list});
         }},
        {"TheEnchantersScreensAndQuestions",
         [](nlohmann::json& p) {
             p["EnchanterIntro"] = true;
             p["Inventory"].push_back(skillStone("Vorthel Weapon Throw"));
         },
         [](TouchScript& s, Shots& shots) {
             // The details' title tab stands on their top edge.
             const Panel list{"the list", {60, 44, 228, 312}}, info{"the details", {236, 28, 386, 312}};
             camp::toTheEnchanter(s);
             shots.take("enchanter", s, "Enchanter's Shop", cardSlots(4));
             s.tap(255, 146, 20);
             shots.take("enchant", s, "Skill : Vorthel Weapon Throw", cardSlots(3));
             s.tap(80, 146, 20);
             shots.take("enchant-stones", s, "Vorthel Weapon Throw Skill Stone", {list});
             s.tap(140, 62, 20);
             shots.take("enchant-stone-info", s, "Tier 4 Skill Stone", {list, info});
             s.tap(432, 262, 25);
             shots.take("enchant-question", s, "Pay Enchanter x1 Gem to enchant this item? ", {kAboveTheButtons});
             s.tap(320, 190, 25).tap(34, 292, 20);  // No, back to the menu
             s.tap(85, 146, 20);
             shots.take("item-world", s, "Floors : 1", cardSlots(3));
             s.tap(80, 146, 20);
             shots.take("item-world-question", s, "Would you like to enter this Item World?", {kAboveTheButtons});
             s.tap(320, 190, 25).tap(34, 292, 20);
             s.tap(425, 146, 20);
             s.tap(140, 62, 20);
             shots.take("disenchant", s, "Disenchant", {list, info});
             s.tap(34, 292, 20);
             s.swipe(400, 146, -200, 0).wait(30);
             shots.take("enchanter-scrolled", s, "Stat Reset");
             s.tap(400, 146, 20);
             shots.take("stat-reset", s, "Select Item To Reset", cardSlots(3));
             s.tap(80, 146, 20);
             shots.take("stat-reset-question", s, "Restore this item to level 1 and it's original state?",
                        {kAboveTheButtons});
         }},
        {"VerosQuestion", nullptr,
         [](TouchScript& s, Shots& shots) {
             camp::toVerosQuestion(s);
             shots.take("fishing-question", s, "Would you like to go fishing?", {kAboveTheButtons});
         }},
        {"TheDarkWarning", nullptr,
         [](TouchScript& s, Shots& shots) {
             camp::toTheDark(s);
             // Wrapped in its box: its last line ends above Yes and No.
             shots.take("dark-warning", s,
                        "Enter The Dark? If you die, you will drop everything in your inventory AND equipped gear "
                        "( Stash what you want to save before entering ) . Faeries may be bribed with gems to carry "
                        "your things to the surface.",
                        {kAboveTheButtons});
         }},
        {"TheFaeriesOfferAfterADeathInTheDark",
         [](nlohmann::json& p) {
             // A poisoned hero on his last point, no faerie in a bottle to carry him out.
             p["Hp"] = 1;
             p["Debuffs"] =
                 nlohmann::json::array({{{"Name", "Poison"}, {"Duration", 600}, {"Ticker", 50}, {"Dmg", 1}}});
             auto& bag = p["Inventory"];
             for (auto it = bag.begin(); it != bag.end();)
                 it = (*it)["Name"] == "Bottled Faerie" ? bag.erase(it) : it + 1;
         },
         [](TouchScript&, Shots& shots) {
             shots.at("faerie-offer", 400, "Pay a faerie to escape with your inventory intact?", {kAboveTheButtons});
         },
         "--map map_d1_1"},
    };
}

class CampScreensLayoutRun : public dctest::LayoutRunTest, public ::testing::WithParamInterface<Visit> {};

TEST_P(CampScreensLayoutRun, EveryTextStaysOnTheScreenInItsPanelAndApart) {
    const Visit& v = GetParam();
    if (v.hero) editHero(v.hero);
    TouchScript s;
    Shots shots;
    v.play(s, shots);
    check(s, v.start, shots);
}

INSTANTIATE_TEST_SUITE_P(EachVisit, CampScreensLayoutRun, ::testing::ValuesIn(visits()),
                         [](const ::testing::TestParamInfo<Visit>& i) { return i.param.name; });

}  // namespace
