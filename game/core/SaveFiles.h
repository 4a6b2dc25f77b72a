#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/EditorSettingsRecord.h"
#include "game/core/ItemRecord.h"
#include "game/core/PlayerRecord.h"

namespace game {

class ListEntryTaker;

// Save files are one JSON text each, written atomically: a failed save leaves the
// old file whole. The documents directory holds the player's files; the resource
// directory the game's maps.

// A bare file name ("PlayerData.json"): no directory part, not hidden, nothing
// that could step outside the directory.
bool isPlainFileName(const std::string& name);
// "map_" followed by lower-case letters, digits and underscores; with
// `withExtension` the name must end in ".json" after that.
bool isMapName(const std::string& name, bool withExtension);

// A save larger than a load takes (engine::Files::kMaxReadBytes) is refused: it
// could be written, but never read back. While the game plays, the file itself is
// written behind it (engine::Files::writeFileBehind): true then means handed over,
// and a write that fails later is logged. Loads see the new text at once.
bool saveTable(const nlohmann::json& value, const std::string& fileName);
// The same, on disk before it returns, for the few callers that act on whether
// the save reached the disk (an item kept before its chest is marked open, a map
// the editor says is saved).
bool saveTableNow(const nlohmann::json& value, const std::string& fileName);
inline bool saveTableNow(const PlayerDataRecord& p, const std::string& fileName) {
    return saveTableNow(toJson(p), fileName);
}
// Why the last save that failed did so, as its log line says it.
const std::string& lastSaveFailure();
inline bool saveTable(const PlayerDataRecord& p, const std::string& fileName) {
    return saveTable(toJson(p), fileName);
}
inline bool saveTable(const std::vector<ItemPtr>& items, const std::string& fileName) {
    return saveTable(toJson(items), fileName);
}
inline bool saveTable(const EditorSettingsRecord& e, const std::string& fileName) {
    return saveTable(toJson(e), fileName);
}
// The decoded file, or nothing when it cannot be read or is not JSON.
std::optional<nlohmann::json> loadTable(const std::string& fileName);

// The same on the resource directory; names must pass isMapName(name, true).
// Only build tools and tests write there: the running game never does, since an
// installed game's resources are read-only.
bool saveMap(const nlohmann::json& map, const std::string& fileName);
std::optional<nlohmann::json> loadMap(const std::string& fileName);
// Whether the resources hold a file of that map name that is no directory: all a
// floor's doors ask while it is built, since decoding every neighbour's map then
// would be decoded again when the door is taken.
bool mapFileExists(const std::string& fileName);
// Removes "<mapName>.json" from the documents directory when it is a file there.
void DeleteMap(const std::string& mapName);

// Typed loads of the three documents files. Nothing when the file does not
// exist. A file that is damaged (not a readable regular file, not JSON, nested too
// deeply, or the wrong shape) is kept beside as "<name>.damaged" and its first-run
// content is answered. A file whose fields had to be mended is copied, as it was,
// to "<name>.repaired" before anything can save over it. Every mend is logged.
std::optional<PlayerDataRecord> loadPlayerData(const std::string& fileName = "PlayerData.json");
std::optional<std::vector<ItemPtr>> loadRaredavInventory(
    const std::string& fileName = "RaredavInventory.json");
std::optional<EditorSettingsRecord> loadEditorSettings(
    const std::string& fileName = "EditorSettings.json");

// A documents file with no first-run content (an editor's map), read by `read`
// under the same rules: false when it is missing; damaged, or refused by `read`
// (false), it is kept beside as "<name>.damaged" (logged) and false answered;
// mended (notes left by `read`), it is copied as it was to "<name>.repaired".
// `taker` takes the entries of the lists it names while the text is decoded.
bool loadDocumentRecord(const std::string& fileName,
                        const std::function<bool(const nlohmann::json&, RepairNotes&)>& read,
                        ListEntryTaker* taker = nullptr);

// What a documents file holds, for code that must not write over a player's save.
enum class SaveFileState {
    Missing,  // nothing has the name
    Whole,    // a JSON document of the expected kind (its fields may still need mends)
    Damaged,  // anything else; it has been kept beside as "<name>.damaged" (logged)
    Stuck,    // damaged, and it could not be moved aside: nothing may write over it
};
// `kind` is the JSON kind the file must hold (object or array).
SaveFileState checkSaveFile(const std::string& fileName, nlohmann::json::value_t kind);

// Moves a documents file aside to the first free "<name><suffix>", then
// "<name><suffix>.2" and so on, so nothing kept earlier is overwritten. Answers the
// name it took, or nothing when there was no such file or it could not be moved.
std::optional<std::string> keepBeside(const std::string& fileName, const std::string& suffix);

// Writes `text` to the first free "<name><suffix>", "<name><suffix>.2"... unless one
// of those already holds exactly that text; the original stays where it is. Answers
// the name that holds the text, or nothing when it could not be written.
std::optional<std::string> copyBeside(const std::string& fileName, const std::string& suffix,
                                      const std::string& text);

// Logs one line per note, prefixed with the file's name.
void logRepairs(const std::string& fileName, const RepairNotes& notes);

}  // namespace game
