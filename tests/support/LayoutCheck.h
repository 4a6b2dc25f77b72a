#pragma once
// Checks of a screen's layout from a --dump's `textBoxes`: every text on the
// 480 x 320 screen, inside the panel, row or card it stands in, and no two
// texts over each other.
//
//   const nlohmann::json d = json("menu.json");
//   EXPECT_EQ(dctest::layoutFaults(d, {{"list", {118, 18, 474, 314}}}), std::vector<std::string>{});
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/TextBoxes.h"

namespace dctest {

struct Box {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// A rectangle of the screen its texts must stay within: a text whose centre
// lies in it (or in its `reach`, when given: a card's slot around its face) lies
// wholly in it.
struct Panel {
    Panel(std::string n, Box b, std::optional<Box> r = std::nullopt) : name(std::move(n)), box(b), reach(r) {}
    std::string name;
    Box box;
    std::optional<Box> reach;
};

struct TextBox {
    std::string text;
    Box box;
};

inline std::vector<TextBox> textBoxes(const nlohmann::json& dump) {
    std::vector<TextBox> out;
    for (const auto& t : dump.value("textBoxes", nlohmann::json::array())) {
        const float x = t.value("x", 0.f), y = t.value("y", 0.f);
        out.push_back({t.value("text", ""), {x, y, x + t.value("w", 0.f), y + t.value("h", 0.f)}});
    }
    return out;
}

// What a frame drawn in-process shows, in the form of a dump: for unit tests of a
// screen (`layoutFaults(framedTexts(eng().drawnTexts()))`).
inline nlohmann::json framedTexts(const std::vector<engine::DrawnText>& drawn) {
    nlohmann::json boxes = nlohmann::json::array();
    for (const engine::DrawnText& t : drawn)
        boxes.push_back({{"text", t.text},
                         {"x", t.box.xMin},
                         {"y", t.box.yMin},
                         {"w", t.box.xMax - t.box.xMin},
                         {"h", t.box.yMax - t.box.yMin}});
    return {{"textBoxes", boxes}};
}

inline std::string describe(const TextBox& t) {
    std::ostringstream s;
    s << '"' << t.text << "\" [" << t.box.xMin << ", " << t.box.yMin << " .. " << t.box.xMax << ", " << t.box.yMax
      << ']';
    return s.str();
}

// Every fault of the frame's layout, one line each (none: an empty list). A box
// holds whole lines of the font, ascent to descent, which is more than its glyphs
// fill: lines set at the font's own pitch share up to `slack` points.
inline std::vector<std::string> layoutFaults(const nlohmann::json& dump, const std::vector<Panel>& panels = {},
                                             float slack = 1.5f) {
    std::vector<std::string> faults;
    const std::vector<TextBox> boxes = textBoxes(dump);
    if (!dump.contains("textBoxes")) faults.push_back("the dump has no textBoxes");
    const auto inside = [&](const Box& b, const Box& area) {
        return b.xMin >= area.xMin - slack && b.yMin >= area.yMin - slack && b.xMax <= area.xMax + slack &&
               b.yMax <= area.yMax + slack;
    };
    for (const TextBox& t : boxes) {
        if (!inside(t.box, {0, 0, 480, 320})) faults.push_back(describe(t) + " leaves the screen");
        const float cx = (t.box.xMin + t.box.xMax) / 2, cy = (t.box.yMin + t.box.yMax) / 2;
        for (const Panel& p : panels) {
            const Box& r = p.reach.value_or(p.box);
            if (cx >= r.xMin && cx <= r.xMax && cy >= r.yMin && cy <= r.yMax && !inside(t.box, p.box))
                faults.push_back(describe(t) + " leaves " + p.name);
        }
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box &a = boxes[i].box, &b = boxes[j].box;
            const float w = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
            const float h = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
            if (w > slack && h > slack) faults.push_back(describe(boxes[i]) + " overlaps " + describe(boxes[j]));
        }
    return faults;
}

}  // namespace dctest
