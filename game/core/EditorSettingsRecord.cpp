/*
 * Converts the editor's settings to and from JSON, carrying fields it does not know in `extra` so
 * that loading and saving again keeps them. A new field needs its place in the writer, the reader
 * and the list of known names.
 */
#include "game/core/EditorSettingsRecord.h"

namespace game {

nlohmann::json toJson(const EditorSettingsRecord& e) {
    // Starts from the kept unknown fields; the known ones are written afterwards and win over an
    // equal key.
    nlohmann::json j = e.extra.is_object() ? e.extra : nlohmann::json::object();
    j["BGM"] = e.BGM;
    nlohmann::json sheets = nlohmann::json::array();
    for (const auto& s : e.Sheets) {
        nlohmann::json o = s.extra.is_object() ? s.extra : nlohmann::json::object();
        o["Name"] = s.Name;
        o["X"] = jsonNumber(s.X);
        o["Y"] = jsonNumber(s.Y);
        sheets.push_back(o);
    }
    j["Sheets"] = sheets;
    return j;
}

EditorSettingsRecord editorSettingsFromJson(const nlohmann::json& j, RepairNotes& notes) {
    EditorSettingsRecord e;
    if (!j.is_object()) {
        notes.push_back("not a settings record, took the first-run settings");
        // The default-constructed record serves as the first-run settings.
        return e;
    }
    FieldReader r(j, "", notes);
    r.text("BGM", e.BGM);
    r.list<PaletteSheetRecord>("Sheets", e.Sheets, [](FieldReader& s, PaletteSheetRecord& p) {
        s.text("Name", p.Name);
        s.number("X", p.X);
        s.number("Y", p.Y);
        p.extra = s.unknownFields({"Name", "X", "Y"});
        return true;
    });
    e.extra = r.unknownFields({"BGM", "Sheets"});
    return e;
}

}  // namespace game
