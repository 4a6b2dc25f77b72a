/*
 * Turns map names into files of the documents folder and back, and keeps anything that is not an
 * editor map out of reach. Saving and deleting pass through AcceptMapName before a path is used,
 * while listing and the existence test apply the same name rule without a log line or sound.
 * Loading makes the record's Name agree with its file, which is what lets a later save or delete
 * rely on that Name. GridSide separately limits the stored sides to what the editor can build.
 */
#include "game/editor/EditorMapFiles.h"

#include <cmath>
#include <filesystem>

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "game/core/SaveFiles.h"
#include "game/core/sound/SoundTables.h"
#include "game/map/MapListReader.h"
#include "game/map/MapStorage.h"

namespace game {
namespace {

engine::Files& files() { return engine::Engine::get().files(); }

// A link is not followed: only a file that really sits in the folder is a map.
bool isRegularFile(const std::string& path) {
    std::error_code ec;
    // A path that cannot be examined yields a type other than regular, so it is left out of the
    // list without an exception.
    return std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::regular;
}

}  // namespace

std::vector<std::string> ListEditorMaps() {
    std::vector<std::string> out;
    for (const std::string& entry : files().listDirectory(files().documentsDir())) {
        if (!isMapName(entry, true)) continue;
        if (!isRegularFile(files().documentsPath(entry))) continue;
        out.push_back(entry);
    }
    return out;
}

bool AcceptMapName(const std::string& name, const std::string& what) {
    if (isMapName(name, false)) return true;
    engine::Log::line("editor: " + what + " refused, \"" + name + "\" is not a map name (map_ and a-z, 0-9, _)");
    if (systemSound.Error) engine::Audio::get().play(systemSound.Error);
    return false;
}

bool EditorMapExists(const std::string& name) {
    return isMapName(name, false) && files().exists(files().documentsPath(name + ".json"));
}

std::optional<MapFile> LoadEditorMap(const std::string& fileName) {
    std::optional<MapFile> map;
    MapListReader lists;
    const auto read = [&](const nlohmann::json& j, RepairNotes& notes) {
        // Returning false here leaves map empty, and that is what the caller gets back.
        if (!j.is_object()) return false;
        map = mapFromJson(j, notes, &lists);
        // Save and Delete act on the map's Name: it must be the file the map came
        // from, or a copied file would write over, or delete, its original.
        const std::string own = MapNameOf(fileName);
        if (map->Name != own) {
            notes.push_back("Name: was \"" + map->Name + "\", took the file's name " + own);
            map->Name = own;
        }
        return true;
    };
    // The outcome is read from map alone: it holds a value once the callback has accepted a
    // record.
    loadDocumentRecord(fileName, read, &lists);
    return map;
}

bool SaveEditorMap(const MapFile& map, std::string& why) {
    if (!AcceptMapName(map.Name, "save")) {
        why = "\"" + map.Name + "\" is not a map name";
        return false;
    }
    if (saveTableNow(toJson(map), map.Name + ".json")) return true;
    why = lastSaveFailure();
    return false;
}

void DeleteEditorMap(const std::string& name) {
    if (!AcceptMapName(name, "delete")) return;
    DeleteMap(name);
}

int GridSide(double stored) {
    if (!(stored > 0)) return 0;  // NaN too
    // Capped before the conversion, because casting a double beyond int's range is undefined. 600
    // gives 512, and 12.9 goes on to be floored to 12.
    if (stored > kMaxMapSide) return kMaxMapSide;
    return static_cast<int>(std::floor(stored));
}

std::string MapNameOf(const std::string& fileName) {
    const std::string ext = ".json";
    // The name must be longer than the extension, so a bare ".json" comes back unchanged instead
    // of as an empty name.
    if (fileName.size() > ext.size() && fileName.compare(fileName.size() - ext.size(), ext.size(), ext) == 0)
        return fileName.substr(0, fileName.size() - ext.size());
    return fileName;
}

}  // namespace game
