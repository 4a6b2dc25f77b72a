#pragma once
// The editor's maps: one file "<Name>.json" each in the documents folder.
//
//   for (const std::string& file : ListEditorMaps()) ...   // "map_cave.json", in listing order
//   if (!AcceptMapName(name, "save")) return;             // refused: logged, Error sound
//   std::optional<MapFile> map = LoadEditorMap("map_cave.json");
//   std::string why;
//   if (!SaveEditorMap(*map, why)) show(why);             // to "<map.Name>.json"
//
// Every name that becomes a path here must be a map's own name ("map_" and
// a-z, 0-9, _): a map whose Name says "PlayerData" or "../x" must never write
// over, or delete, a file that is not an editor map.
#include <optional>
#include <string>
#include <vector>

#include "game/map/MapFile.h"

namespace game {

// The editor's grid is never built larger than this many columns or rows.
inline constexpr int kMaxMapSide = 512;

// The map files of the documents folder: regular files whose whole name is a
// map name followed by ".json", in the order the listing gives them.
std::vector<std::string> ListEditorMaps();

// Whether `name` (without ".json") may become a file name. A refusal is logged,
// naming what was refused ("save", "delete", ...), and sounds `Error`.
bool AcceptMapName(const std::string& name, const std::string& what);

// Whether the documents folder holds "<name>.json".
bool EditorMapExists(const std::string& name);

// The map of a documents file, named after the file whatever its stored Name
// says; nothing when it is missing, cannot be read or is not a map record. As
// with every save, a damaged file is kept beside as ".damaged" and a mended one
// copied as ".repaired"; what was mended is logged.
std::optional<MapFile> LoadEditorMap(const std::string& fileName);
// Writes the map whole to "<Name>.json"; false, with the reason in `why` (and
// the log), for a Name that is not a map name or a file that cannot be written.
bool SaveEditorMap(const MapFile& map, std::string& why);
// Removes "<name>.json" from the documents folder, after the same check.
void DeleteEditorMap(const std::string& name);

// A side of the grid as the editor builds it: the stored whole number, capped
// to 0..kMaxMapSide.
int GridSide(double stored);

// The file name without its ".json".
std::string MapNameOf(const std::string& fileName);

}  // namespace game
