#include "game/core/SaveFiles.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/core/FirstRunSaves.h"

namespace game {

namespace {

engine::Files& files() { return engine::Engine::get().files(); }

bool writeJson(const std::string& path, const nlohmann::json& value) {
    std::string text;
    try {
        text = value.dump();
    } catch (const nlohmann::json::exception& e) {
        // Invalid UTF-8 in a text; never write half a file for it.
        engine::Log::line(std::string("save refused, the record cannot be encoded: ") + e.what());
        return false;
    }
    return files().writeFileAtomic(path, text);
}

std::optional<nlohmann::json> readJson(const std::string& path, bool* damaged = nullptr) {
    if (!files().exists(path)) return std::nullopt;
    auto text = files().readFile(path);
    if (!text) {
        // There but unreadable is not the same as missing: a later save must not
        // take it for a new install and write over it.
        engine::Log::line(path + " cannot be read: " + files().error());
        if (damaged) *damaged = true;
        return std::nullopt;
    }
    auto v = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (v.is_discarded()) {
        engine::Log::line(path + " is not JSON");
        if (damaged) *damaged = true;
        return std::nullopt;
    }
    return v;
}

// Keeps what is left of a damaged file so a bad save is never silently lost.
void keepDamaged(const std::string& fileName) {
    if (auto kept = keepBeside(fileName, ".damaged"))
        engine::Log::line(fileName + " is damaged; kept it as " + *kept);
}

std::optional<nlohmann::json> loadDocument(const std::string& fileName, bool& damaged) {
    damaged = false;
    if (!isPlainFileName(fileName)) {
        engine::Log::line("load refused, not a plain file name: " + fileName);
        return std::nullopt;
    }
    return readJson(files().documentsPath(fileName), &damaged);
}

}  // namespace

std::optional<std::string> keepBeside(const std::string& fileName, const std::string& suffix) {
    if (!isPlainFileName(fileName)) return std::nullopt;
    const std::string from = files().documentsPath(fileName);
    if (!files().exists(from)) return std::nullopt;
    std::string name = fileName + suffix;
    for (int n = 2; files().exists(files().documentsPath(name)); ++n)
        name = fileName + suffix + "." + std::to_string(n);
    if (!files().renameFile(from, files().documentsPath(name))) {
        engine::Log::line("could not keep " + fileName + " as " + name + ": " + files().error());
        return std::nullopt;
    }
    return name;
}

bool isPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > 255) return false;
    if (name.front() == '.') return false;
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    return true;
}

bool isMapName(const std::string& name, bool withExtension) {
    std::string core = name;
    if (withExtension) {
        const std::string ext = ".json";
        if (core.size() <= ext.size() || core.compare(core.size() - ext.size(), ext.size(), ext) != 0)
            return false;
        core.resize(core.size() - ext.size());
    }
    if (core.size() <= 4 || core.compare(0, 4, "map_") != 0) return false;
    for (std::size_t i = 4; i < core.size(); ++i) {
        char c = core[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

bool saveTable(const nlohmann::json& value, const std::string& fileName) {
    if (!isPlainFileName(fileName)) {
        engine::Log::line("save refused, not a plain file name: " + fileName);
        return false;
    }
    return writeJson(files().documentsPath(fileName), value);
}

std::optional<nlohmann::json> loadTable(const std::string& fileName) {
    bool damaged = false;
    return loadDocument(fileName, damaged);
}

bool saveMap(const nlohmann::json& map, const std::string& fileName) {
    if (!isMapName(fileName, true)) {
        engine::Log::line("saveMap refused, not a map name: " + fileName);
        return false;
    }
    return writeJson(files().resourcePath(fileName), map);
}

std::optional<nlohmann::json> loadMap(const std::string& fileName) {
    if (!isMapName(fileName, true)) {
        engine::Log::line("loadMap refused, not a map name: " + fileName);
        return std::nullopt;
    }
    return readJson(files().resourcePath(fileName));
}

void DeleteMap(const std::string& mapName) {
    if (!isMapName(mapName, false)) {
        engine::Log::line("DeleteMap refused, not a map name: " + mapName);
        return;
    }
    const std::string fileName = mapName + ".json";
    const std::string dir = files().documentsDir();
    for (const auto& entry : files().listDirectory(dir)) {
        if (entry != fileName) continue;
        const std::string path = files().documentsPath(entry);
        if (files().isDirectory(path)) continue;
        if (files().removeFile(path)) engine::Log::line(entry + " removed");
        else engine::Log::line("Error removing file: " + entry + ":" + files().error());
    }
}

void logRepairs(const std::string& fileName, const RepairNotes& notes) {
    for (const auto& n : notes) engine::Log::line(fileName + ": " + n);
}

namespace {

// A save file holding one JSON object: nothing when missing; a damaged one is kept
// beside and the record's first-run content answered; every mend is logged.
template <class Record, class FromJson, class FirstRun>
std::optional<Record> loadObjectRecord(const std::string& fileName, FromJson fromJson,
                                       FirstRun firstRun, const char* firstRunName) {
    bool damaged = false;
    auto j = loadDocument(fileName, damaged);
    RepairNotes notes;
    if (!j) {
        if (!damaged) return std::nullopt;
        keepDamaged(fileName);
        notes.push_back(std::string("not readable, took the first-run ") + firstRunName);
        logRepairs(fileName, notes);
        return firstRun();
    }
    if (!j->is_object()) keepDamaged(fileName);
    Record r = fromJson(*j, notes);
    logRepairs(fileName, notes);
    return r;
}

}  // namespace

std::optional<PlayerDataRecord> loadPlayerData(const std::string& fileName) {
    return loadObjectRecord<PlayerDataRecord>(
        fileName, [](const nlohmann::json& j, RepairNotes& n) { return playerDataFromJson(j, n); },
        [] { return FirstRunPlayerData(); }, "record");
}

std::optional<std::vector<ItemPtr>> loadRaredavInventory(const std::string& fileName) {
    bool damaged = false;
    auto j = loadDocument(fileName, damaged);
    RepairNotes notes;
    std::optional<std::vector<ItemPtr>> items;
    if (j) items = itemsFromJson(*j, notes);
    else if (!damaged) return std::nullopt;
    if (!items) {
        keepDamaged(fileName);
        notes.push_back("not a list of items, took the standard stock");
        items = StandardStock();
    }
    logRepairs(fileName, notes);
    return items;
}

std::optional<EditorSettingsRecord> loadEditorSettings(const std::string& fileName) {
    return loadObjectRecord<EditorSettingsRecord>(
        fileName, [](const nlohmann::json& j, RepairNotes& n) { return editorSettingsFromJson(j, n); },
        [] { return EditorSettingsRecord{}; }, "settings");
}

}  // namespace game
