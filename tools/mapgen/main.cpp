/*
 * Turns the item list into the full set of maps and stores each as JSON, draws it as a PNG, or
 * both. The arguments are read first, then the item records, which feed the list of map jobs; each
 * job is built, checked by name, then written or drawn before the next begins. The first failure
 * ends the run with exit code 1, leaving the maps already written in place and the stamp
 * untouched.
 */
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "game/core/ItemRecord.h"
#include "game/core/SaveFiles.h"
#include "tools/mapgen/Catalogue.h"
#include "tools/mapgen/Preview.h"

namespace {

// Writes beside the target and then renames over it, so a failed write leaves the earlier file at
// `path` as it was.
bool writeAtomically(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        // The flush brings out errors still held in the buffer, while the rename can still be
        // called off.
        if (!(out << text) || !out.flush()) return false;
    }
    // The stream has closed with its scope, so the rename moves a finished file.
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

// Empty pieces are dropped: "a,,b" gives a and b, and an empty list gives an empty set, which main
// takes as no filter.
std::set<std::string> splitNames(const std::string& list) {
    std::set<std::string> out;
    std::stringstream in(list);
    for (std::string n; std::getline(in, n, ',');)
        if (!n.empty()) out.insert(n);
    return out;
}

}  // namespace

// Writes every map the game asks for into the resources:
//   mapgen --out <resources> --items <items.json> [--stamp <file>]
// and, to look at them, pictures drawn from the built art:
//   mapgen --preview <dir> --art <resources> [--only map_a1_3,map_camp] [--markers]
int main(int argc, char** argv) {
    std::string out, items, stamp, preview, art, only;
    bool markers = false;
    for (int i = 1; i < argc; ++i) {
        // Steps `i` past the value so the loop doesn't read it as a flag; a flag at the very end
        // yields an empty string, as if it had not been given.
        auto value = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
        if (!std::strcmp(argv[i], "--out")) out = value();
        else if (!std::strcmp(argv[i], "--items")) items = value();
        else if (!std::strcmp(argv[i], "--stamp")) stamp = value();
        else if (!std::strcmp(argv[i], "--preview")) preview = value();
        else if (!std::strcmp(argv[i], "--art")) art = value();
        else if (!std::strcmp(argv[i], "--only")) only = value();
        else if (!std::strcmp(argv[i], "--markers")) markers = true;
    }
    // The items are needed even for pictures alone, since the jobs are made from them.
    if (items.empty() || (out.empty() && preview.empty())) {
        std::fprintf(stderr, "usage: mapgen --items <items.json> (--out <resources dir> | --preview <dir> --art <resources dir>)\n");
        return 2;
    }
    std::ifstream in(items);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad JSON comes back as a discarded value; an unreadable file gives
    // empty text and ends in the same message.
    auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
    game::RepairNotes notes;
    auto records = parsed.is_discarded() ? std::nullopt : game::itemsFromJson(parsed, notes);
    if (!records) {
        std::fprintf(stderr, "mapgen: %s is not a list of items\n", items.c_str());
        return 1;
    }
    std::vector<game::ItemRecord> db;
    for (const auto& p : *records) db.push_back(*p);

    const std::set<std::string> wanted = splitNames(only);
    int written = 0;
    for (const mapgen::MapJob& job : mapgen::allMaps(db)) {
        if (!wanted.empty() && !wanted.count(job.name)) continue;
        game::MapFile map;
        try {
            map = job.make();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        const std::string file = job.name + ".json";
        // Checked before anything is stored, because the job's name becomes the file name and must
        // agree with the name inside the map.
        if (!game::isMapName(file, true) || map.Name != job.name) {
            std::fprintf(stderr, "mapgen: %s is no map name\n", job.name.c_str());
            return 1;
        }
        // The same text the game's saveMap and the editor's saves write.
        if (!out.empty() && !writeAtomically(out + "/" + file, game::toJson(map).dump())) {
            std::fprintf(stderr, "mapgen: cannot write %s/%s\n", out.c_str(), file.c_str());
            return 1;
        }
        if (!preview.empty()) {
            std::filesystem::create_directories(preview);
            if (!mapgen::writePreview(map, art, preview + "/" + job.name + ".png", markers)) {
                std::fprintf(stderr, "mapgen: cannot draw %s (is the art under %s?)\n", job.name.c_str(), art.c_str());
                return 1;
            }
        }
        ++written;
    }
    // Reached only once every chosen map has succeeded, so a fresh stamp means a complete run.
    if (!stamp.empty()) {
        std::ofstream s(stamp, std::ios::trunc);
        s << written << " maps\n";
        if (!s) return 1;
    }
    std::printf("mapgen: %d maps\n", written);
    return 0;
}
