#pragma once
// Screens opened by touches on the real executable, with the longest names of
// the tables worn and carried, each named frame dumped and photographed and its
// textBoxes checked (LayoutCheck.h) against the panels the frame shows.
//
//   class MyLayoutRun : public dctest::LayoutRunTest {};
//   TEST_F(MyLayoutRun, TheStash) {
//       dctest::TouchScript s;
//       dctest::Shots shots;
//       s.hold(5, 220, 54).hold(60, 165, 40).tap(387, 262, 20);
//       shots.take("stash", s, "Deposit", {{"the left column", {6, 18, 112, 314}}});
//       check(s, "--map map_camp", shots);
//   }
//
// DC_KEEP_SCREENS names a folder that keeps the pictures for a look by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/RunFolder.h"
#include "tests/support/TouchScript.h"

namespace dctest {

inline constexpr const char* kLayoutRunDate = "--date 2026-03-10T12:00:00";

// The three columns of the menu, the stash and the merchant's counter, each with
// its title tab standing on its top edge.
inline const Panel kLeftColumn{"the left column", {6, 4, 112, 314}};
inline const Panel kMiddleColumn{"the middle column", {118, 4, 290, 314}};
inline const Panel kRightColumn{"the right column", {296, 4, 476, 314}};
// A question's text stands above its Yes and No (their tops at y 165).
inline const Panel kAboveTheButtons{"the room above Yes and No", {0, 0, 480, 164}};

// The frames a run is checked at: each shows `expect` (so the script is known to
// have reached the screen) and keeps its texts to its panels.
struct Shot {
    std::string name;
    int frame = 0;
    std::string expect;
    std::vector<Panel> panels;
    // Panels only the frame itself tells, such as the cards of a strip scrolled by a drag.
    std::function<std::vector<Panel>(const nlohmann::json&)> panelsOf;
};

struct Shots {
    std::vector<Shot> list;
    // The frame just before the script's next step: what the last step opened.
    Shots& take(const std::string& name, const TouchScript& s, const std::string& expect,
                std::vector<Panel> panels = {}) {
        return at(name, s.frame - 2, expect, std::move(panels));
    }
    Shots& at(const std::string& name, int frame, const std::string& expect, std::vector<Panel> panels = {}) {
        list.push_back({name, frame, expect, std::move(panels), nullptr});
        return *this;
    }
    // The last shot's panels found in its frame.
    Shots& findingPanels(std::function<std::vector<Panel>(const nlohmann::json&)> of) {
        list.back().panelsOf = std::move(of);
        return *this;
    }
};

// A record of the shipped item table, carried or worn as a saved piece.
inline nlohmann::json carriedItem(const std::string& name, int amount = 0) {
    nlohmann::json it = shippedItem(name);
    it["Saved"] = "true";
    if (amount > 0) it["Amount"] = amount;
    return it;
}

class LayoutRunTest : public RunFolderTest {
protected:
    // A first run writes the saves; then the hero wears and carries the longest
    // names the tables hold, and the longest skill sits on his weapon.
    void SetUp() override {
        RunFolderTest::SetUp();
        auto first = runGame("--headless --documents " + path("docs") + " " + kLayoutRunDate + " --frames 1");
        ASSERT_EQ(first.status, 0) << first.output;
        settle();
        // The old quest fix takes the tower's treasures off a save at its first
        // camp visit; this save is past it, so the longest weapon names stay.
        setSetting("Quest Bug Fix", "true");
        editHero([](nlohmann::json& p) {
            p["Weapon"] = carriedItem("Rage, The Bloodletter");
            p["Weapon"]["Skill"] = "Vorthel Weapon Throw";
            p["Shield"] = carriedItem("Shield of Darkness");
            p["Armor"] = carriedItem("Quessaly's Angel Jacket");
            p["Gold"] = 99999;
            p["Gems"] = 1;
            p["Inventory"] = nlohmann::json::array(
                {carriedItem("Quessaly's Angel Jacket"), carriedItem("Sword of the Spirit"),
                 carriedItem("Metal Slime Shield"), carriedItem("Bottled Faerie", 3),
                 carriedItem("Black Headfish", 12), carriedItem("Potion", 2)});
        });
    }

    template <class Edit>
    void editHero(Edit edit) const {
        nlohmann::json p = json("docs/PlayerData.json");
        ASSERT_TRUE(p.is_object());
        edit(p);
        std::ofstream(dir / "docs" / "PlayerData.json") << p.dump();
    }

    // Plays `s` from `start`, dumping and photographing each shot's frame, and
    // checks each frame's layout against the shot's panels.
    void check(const TouchScript& s, const std::string& start, const Shots& shots) {
        std::ofstream(dir / "touches.txt") << s.text();
        std::string extra;
        int last = s.frame;
        for (const Shot& shot : shots.list) {
            const std::string f = std::to_string(shot.frame);
            extra += " --dump " + f + ":" + path(shot.name + ".json") + " --screenshot " + f + ":" +
                     path(shot.name + ".png");
            last = std::max(last, shot.frame);
        }
        auto r = runGame("--headless --documents " + path("docs") + " " + kLayoutRunDate + " --seed 5 " + start +
                         " --frames " + std::to_string(last + 2) + " --input " + path("touches.txt") + extra);
        ASSERT_EQ(r.status, 0) << r.output;
        for (const Shot& shot : shots.list) {
            const nlohmann::json d = json(shot.name + ".json");
            ASSERT_TRUE(d.contains("textBoxes")) << shot.name << r.output;
            if (!shot.expect.empty()) {
                EXPECT_TRUE(shows(shot.name, shot.expect)) << shot.name << " never opened: " << d["texts"].dump();
            }
            std::vector<Panel> panels = shot.panels;
            if (shot.panelsOf)
                for (Panel& p : shot.panelsOf(d)) panels.push_back(std::move(p));
            EXPECT_EQ(layoutFaults(d, panels), std::vector<std::string>{}) << shot.name;
            if (const char* keep = std::getenv("DC_KEEP_SCREENS"))
                std::filesystem::copy_file(dir / (shot.name + ".png"),
                                           std::filesystem::path(keep) / (shot.name + ".png"),
                                           std::filesystem::copy_options::overwrite_existing);
        }
    }

    // The texts a shot's frame shows, for checks that the script reached it.
    std::vector<std::string> shown(const std::string& shot) const {
        std::vector<std::string> out;
        for (const TextBox& t : textBoxes(json(shot + ".json"))) out.push_back(t.text);
        return out;
    }
    bool shows(const std::string& shot, const std::string& text) const {
        const std::vector<std::string> t = shown(shot);
        return std::find(t.begin(), t.end(), text) != t.end();
    }
};

}  // namespace dctest
