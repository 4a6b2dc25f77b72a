#include "game/core/SaveFiles.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/core/FirstRunSaves.h"
#include "game/core/JsonText.h"

namespace game {

namespace {

engine::Files& files() { return engine::Engine::get().files(); }

std::string& saveFailure() {
    static std::string why;
    return why;
}

// `line` goes to the log; `why` is kept for a screen that must say it in short.
bool saveFailed(const std::string& line, const std::string& why) {
    saveFailure() = why;
    engine::Log::line(line);
    return false;
}

// `now`: written before the call returns, so its answer is the disk's; otherwise
// handed to the save thread when the game has one (engine::Files::writeFileBehind).
bool writeJson(const std::string& path, const nlohmann::json& value, bool now) {
    std::string text;
    try {
        text = value.dump();
    } catch (const nlohmann::json::exception& e) {
        // Invalid UTF-8 in a text; never write half a file for it.
        return saveFailed("save refused, the record cannot be encoded: " + path + ": " + e.what(),
                          "a text is not valid UTF-8");
    }
    if (text.size() > engine::Files::kMaxReadBytes) {
        const std::string why = "it would take " + std::to_string(text.size() >> 20) + " MiB, more than the " +
                                std::to_string(engine::Files::kMaxReadBytes >> 20) + " MiB a file may hold";
        return saveFailed("save refused, " + path + ": " + why, why);
    }
    if (now ? files().writeFileAtomic(path, text) : files().writeFileBehind(path, text)) return true;
    // The engine's error is "<path>: <reason>".
    const std::string error = files().error();
    const std::size_t cut = error.rfind(": ");
    return saveFailed("could not save " + error, cut == std::string::npos ? error : error.substr(cut + 2));
}

// One save file as read: its text and what it decodes to.
struct Document {
    std::optional<nlohmann::json> value;
    std::string text;
    bool damaged = false;  // there, but not a readable JSON text
    std::vector<std::string> duplicateKeys;  // kept with their later value
};

Document readDocument(const std::string& path, bool listDuplicates = false, ListEntryTaker* taker = nullptr) {
    Document d;
    // Anything with the name counts, a link into nothing included: there but
    // unreadable is not the same as missing, and a later save must not take it for
    // a new install and write over it.
    if (!files().present(path)) return d;
    auto text = files().readFile(path);
    if (!text) {
        engine::Log::line(path + " cannot be read: " + files().error());
        d.damaged = true;
        return d;
    }
    std::string why;
    d.value = parseJsonText(*text, why, listDuplicates ? &d.duplicateKeys : nullptr, taker);
    if (!d.value) {
        engine::Log::line(path + " " + why);
        d.damaged = true;
    }
    d.text = std::move(*text);
    return d;
}

// Keeps what is left of a damaged file so a bad save is never silently lost.
// Answers whether the name is free afterwards.
bool keepDamaged(const std::string& fileName) {
    if (auto kept = keepBeside(fileName, ".damaged")) {
        engine::Log::line(fileName + " is damaged; kept it as " + *kept);
        return true;
    }
    return !files().present(files().documentsPath(fileName));
}

// A load that mended fields is followed, sooner or later, by a save of the mended
// record; the player's original values must survive that somewhere.
void keepRepaired(const std::string& fileName, const std::string& text) {
    if (auto kept = copyBeside(fileName, ".repaired", text))
        engine::Log::line(fileName + " needed repairs; kept the file as it was as " + *kept);
}

Document loadDocument(const std::string& fileName, ListEntryTaker* taker = nullptr) {
    if (!isPlainFileName(fileName)) {
        engine::Log::line("load refused, not a plain file name: " + fileName);
        return {};
    }
    return readDocument(files().documentsPath(fileName), true, taker);
}

}  // namespace

std::optional<std::string> keepBeside(const std::string& fileName, const std::string& suffix) {
    if (!isPlainFileName(fileName)) return std::nullopt;
    const std::string from = files().documentsPath(fileName);
    if (!files().present(from)) return std::nullopt;
    std::string name = fileName + suffix;
    for (int n = 2; files().present(files().documentsPath(name)); ++n)
        name = fileName + suffix + "." + std::to_string(n);
    if (!files().renameFile(from, files().documentsPath(name))) {
        engine::Log::line("could not keep " + fileName + " as " + name + ": " + files().error());
        return std::nullopt;
    }
    return name;
}

std::optional<std::string> copyBeside(const std::string& fileName, const std::string& suffix,
                                      const std::string& text) {
    if (!isPlainFileName(fileName)) return std::nullopt;
    std::string name = fileName + suffix;
    for (int n = 2; files().present(files().documentsPath(name)); ++n) {
        // The same text kept before (a mend that no save has yet written back) is
        // kept once, not once per launch.
        if (files().readFile(files().documentsPath(name)) == text) return name;
        name = fileName + suffix + "." + std::to_string(n);
    }
    if (!files().writeFileAtomic(files().documentsPath(name), text)) {
        engine::Log::line("could not keep a copy of " + fileName + ": " + files().error());
        return std::nullopt;
    }
    return name;
}

SaveFileState checkSaveFile(const std::string& fileName, nlohmann::json::value_t kind) {
    Document d = loadDocument(fileName);
    if (d.value && d.value->type() == kind) return SaveFileState::Whole;
    if (!d.value && !d.damaged) return SaveFileState::Missing;
    return keepDamaged(fileName) ? SaveFileState::Damaged : SaveFileState::Stuck;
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

namespace {

bool saveDocument(const nlohmann::json& value, const std::string& fileName, bool now) {
    if (!isPlainFileName(fileName))
        return saveFailed("save refused, not a plain file name: " + fileName, "not a plain file name");
    return writeJson(files().documentsPath(fileName), value, now);
}

}  // namespace

bool saveTable(const nlohmann::json& value, const std::string& fileName) {
    return saveDocument(value, fileName, false);
}

bool saveTableNow(const nlohmann::json& value, const std::string& fileName) {
    return saveDocument(value, fileName, true);
}

const std::string& lastSaveFailure() { return saveFailure(); }

std::optional<nlohmann::json> loadTable(const std::string& fileName) {
    return loadDocument(fileName).value;
}

bool saveMap(const nlohmann::json& map, const std::string& fileName) {
    if (!isMapName(fileName, true)) {
        engine::Log::line("saveMap refused, not a map name: " + fileName);
        return false;
    }
    return writeJson(files().resourcePath(fileName), map, true);
}

std::optional<nlohmann::json> loadMap(const std::string& fileName) {
    if (!isMapName(fileName, true)) {
        engine::Log::line("loadMap refused, not a map name: " + fileName);
        return std::nullopt;
    }
    return readDocument(files().resourcePath(fileName)).value;
}

bool mapFileExists(const std::string& fileName) {
    if (!isMapName(fileName, true)) return false;
    const std::string path = files().resourcePath(fileName);
    return files().exists(path) && !files().isDirectory(path);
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

enum class Kept { Missing, Taken, Damaged, WrongKind };

// The keeping rules every loaded documents file follows: a damaged one (or one
// `read` refuses) is kept beside, a mended one copied beside as it was.
Kept readKept(const std::string& fileName, const std::function<bool(const nlohmann::json&, RepairNotes&)>& read,
              RepairNotes& notes, ListEntryTaker* taker = nullptr) {
    Document d = loadDocument(fileName, taker);
    if (!d.value && !d.damaged) return Kept::Missing;
    // The earlier value of a key given twice is gone with the next save.
    for (const auto& key : d.duplicateKeys)
        notes.push_back("the key \"" + key.substr(0, 60) + "\" appears twice in one record; took the later value");
    if (d.value && read(*d.value, notes)) {
        if (!notes.empty()) keepRepaired(fileName, d.text);
        return Kept::Taken;
    }
    keepDamaged(fileName);
    return d.damaged ? Kept::Damaged : Kept::WrongKind;
}

std::string damagedNote(Kept k) { return k == Kept::Damaged ? "not readable" : "the wrong kind of document"; }

// A save file: nothing when missing; a damaged one is kept beside and the
// record's first-run content answered; a mended one is copied beside as it was;
// every mend is logged. `read` answers nothing when the document has the wrong
// shape for the record as a whole.
template <class Record, class Read, class FirstRun>
std::optional<Record> loadRecord(const std::string& fileName, Read read, FirstRun firstRun,
                                 const char* firstRunName) {
    RepairNotes notes;
    std::optional<Record> r;
    const Kept k = readKept(
        fileName,
        [&](const nlohmann::json& j, RepairNotes& n) {
            r = read(j, n);
            return r.has_value();
        },
        notes);
    if (k == Kept::Missing) return std::nullopt;
    if (k != Kept::Taken) {
        notes.push_back(damagedNote(k) + ", took the first-run " + firstRunName);
        r = firstRun();
    }
    logRepairs(fileName, notes);
    return r;
}

}  // namespace

bool loadDocumentRecord(const std::string& fileName,
                        const std::function<bool(const nlohmann::json&, RepairNotes&)>& read,
                        ListEntryTaker* taker) {
    RepairNotes notes;
    const Kept k = readKept(fileName, read, notes, taker);
    if (k == Kept::Damaged || k == Kept::WrongKind) notes.push_back(damagedNote(k) + ", nothing taken from it");
    logRepairs(fileName, notes);
    return k == Kept::Taken;
}

std::optional<PlayerDataRecord> loadPlayerData(const std::string& fileName) {
    return loadRecord<PlayerDataRecord>(
        fileName,
        [](const nlohmann::json& j, RepairNotes& n) -> std::optional<PlayerDataRecord> {
            if (!j.is_object()) return std::nullopt;
            return playerDataFromJson(j, n);
        },
        [] { return FirstRunPlayerData(); }, "record");
}

std::optional<std::vector<ItemPtr>> loadRaredavInventory(const std::string& fileName) {
    return loadRecord<std::vector<ItemPtr>>(
        fileName, [](const nlohmann::json& j, RepairNotes& n) { return itemsFromJson(j, n); },
        [] { return StandardStock(); }, "standard stock");
}

std::optional<EditorSettingsRecord> loadEditorSettings(const std::string& fileName) {
    return loadRecord<EditorSettingsRecord>(
        fileName,
        [](const nlohmann::json& j, RepairNotes& n) -> std::optional<EditorSettingsRecord> {
            if (!j.is_object()) return std::nullopt;
            return editorSettingsFromJson(j, n);
        },
        [] { return EditorSettingsRecord{}; }, "settings");
}

}  // namespace game
