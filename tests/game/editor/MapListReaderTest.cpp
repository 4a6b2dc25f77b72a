// The editor reads a map's tile and marker lists into records while the file is
// decoded, without the whole decoded document: the records, the mends and the
// keys given twice must be those of the map read from the whole document.
#include "game/core/JsonText.h"
#include "game/map/MapListReader.h"
#include "tests/support/TextVariants.h"
#include "tests/support/game/GameFixture.h"

namespace {

using namespace game;
using dctest::GameFixture;

class MapListReading : public GameFixture {};

struct Read {
    bool decoded = false;
    std::string why;
    std::vector<std::string> twice;
    RepairNotes notes;
    MapFile map;
};

Read readWhole(const std::string& text) {
    Read r;
    const auto j = parseJsonText(text, r.why, &r.twice);
    r.decoded = j.has_value();
    if (j && j->is_object()) r.map = mapFromJson(*j, r.notes);
    return r;
}

Read readStreamed(const std::string& text) {
    Read r;
    MapListReader lists;
    const auto j = parseJsonText(text, r.why, &r.twice, &lists);
    r.decoded = j.has_value();
    if (j && j->is_object()) r.map = mapFromJson(*j, r.notes, &lists);
    return r;
}

void expectTheSameMap(const std::string& text) {
    const Read whole = readWhole(text), streamed = readStreamed(text);
    const std::string shown = nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    ASSERT_EQ(streamed.decoded, whole.decoded) << shown;
    EXPECT_EQ(streamed.why, whole.why) << shown;
    EXPECT_EQ(streamed.twice, whole.twice) << shown;
    EXPECT_EQ(streamed.notes, whole.notes) << shown;
    EXPECT_TRUE(streamed.map == whole.map) << shown;
}

const char* kTile = R"({"Name": "tile_1", "Ox": 16, "Oy": 16, "Rotation": 0, "Sheet": "Tess1Sheet", "Table": "Layer 1", "Tile": 3, "X": 16, "Xscale": 1, "Y": 16, "Yscale": 1})";
const char* kMarker = R"({"Event": "Loot", "Item": "none", "LootItem": "Long Sword", "LootType": "Once", "Map": "none", "Name": "marker_1", "Ox": 8, "Oy": 8, "Switch": "none", "Table": "Physics", "Text": "none", "Tile": "Front", "X": 8, "Y": 8})";

std::string map(const std::string& lists) {
    return R"({"Name": "map_t", "Settings": {"Width": 4, "Height": 3, "BGM": "none", "CombatZone": false, "CombatBGM": "none", "CombatLevel": "none"}, "EventLocation": [], )" +
           lists + "}";
}

TEST_F(MapListReading, GoodAndMendedMapsGiveTheRecordsAndNotesOfTheWholeDocument) {
    const std::string t = kTile, m = kMarker;
    const std::string cases[] = {
        map(R"("Layer1": [)" + t + ", " + t + R"(], "Layer2": [], "Layer3": [)" + t + R"(], "PhysicsLayer": [)" + m + "]"),
        // Mends inside the records, in every list, and entries that are no records.
        map(R"("Layer1": [{"Tile": "7", "X": true, "Extra": {"deep": [1, {"x": 2}]}}, 5, [], null, {}], "Layer2": [{"Tile": 1, "PlayerStart": {"a": [1]}, "Y": "2", "Rotation": 18446744073709551615}], "Layer3": ["tile"], "PhysicsLayer": [{"Looted": "true", "Event": 3}, "m"])"),
        // Keys given twice: a record's field, a list, a list after a non-list and before one.
        map(R"("Layer1": [{"X": 1, "X": 2, "Name": "a"}], "Layer1": [)" + t + R"(], "Layer2": 7, "Layer2": [{"Y": 1}], "Layer3": [{"Y": 1}], "Layer3": {"Layer1": [1]}, "PhysicsLayer": [], "PhysicsLayer": [)" + m + "]"),
        // The lists out of order, before the settings, and missing.
        R"({"PhysicsLayer": [)" + m + R"(], "Layer3": [)" + t + R"(], "Name": 5, "Layer1": [)" + t + "]}",
        // A list of lists, and lists deeper down that are not the map's.
        map(R"("Layer1": [[)" + t + R"(]], "Layer2": [{"Layer1": [)" + t + R"(]}], "Extra": {"Layer3": [)" + t + "]}"),
        R"([{"Layer1": [1]}])",
        R"("map")",
        "{}",
    };
    for (const std::string& text : cases) expectTheSameMap(text);
    const Read read = readStreamed(cases[0]);
    EXPECT_EQ(read.map.Layer1.size(), 2u);
    EXPECT_EQ(read.map.PhysicsLayer.size(), 1u);
    EXPECT_TRUE(read.notes.empty());
}

TEST_F(MapListReading, EveryMapTextOneEditFromAGoodOneGivesTheSameRecordsNotesAndRefusals) {
    const std::string text = map(std::string(R"("Layer1": [)") + kTile + R"(], "PhysicsLayer": [)" + kMarker + "]");
    for (const std::string& variant : dctest::textVariants(text)) {
        expectTheSameMap(variant);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
