#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/JsonFields.h"

namespace game {

struct PaletteSheetRecord {
    std::string Name = "Tess Sheet 1";
    double X = 0, Y = 20;
    nlohmann::json extra = nlohmann::json::object();
};

// The map editor's settings ("EditorSettings.json"). Defaults are the first-run values.
struct EditorSettingsRecord {
    std::string BGM = "Off";  // "On" or "Off"
    std::vector<PaletteSheetRecord> Sheets = {PaletteSheetRecord{}};
    nlohmann::json extra = nlohmann::json::object();
};

nlohmann::json toJson(const EditorSettingsRecord& e);
EditorSettingsRecord editorSettingsFromJson(const nlohmann::json& j, RepairNotes& notes);

}  // namespace game
