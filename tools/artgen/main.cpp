/*
 * Reads the options, then draws and saves every sheet and static image on a pool of threads that
 * take jobs from one shared counter. When all threads have joined, it writes the optional contact
 * sheets, preview and stamp from the results. The exit status is 2 for a missing output directory,
 * 1 for a failed image or extra file, and 0 otherwise.
 */
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/data/SheetDescriptor.h"
#include "tools/artgen/ContactSheets.h"
#include "tools/artgen/PngFile.h"
#include "tools/artgen/SheetArt.h"
#include "tools/artgen/StaticArt.h"

// Draws every image the game loads: artgen --out <resources> --items <items.json>
// [--contact <dir>] [--stamp <file>] [--zoom <k>] [--preview <sheet,sheet,...>]
int main(int argc, char** argv) {
    std::string out, items, contact, stamp, preview;
    // A --zoom value that isn't a number reads as 0 and is raised to 1.
    int zoom = 1;
    // Arguments are taken in pairs. An unknown option is skipped along with its value, and a last
    // option without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--out")) out = argv[i + 1];
        else if (!std::strcmp(argv[i], "--items")) items = argv[i + 1];
        else if (!std::strcmp(argv[i], "--contact")) contact = argv[i + 1];
        else if (!std::strcmp(argv[i], "--stamp")) stamp = argv[i + 1];
        else if (!std::strcmp(argv[i], "--zoom")) zoom = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--preview")) preview = argv[i + 1];
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: artgen --out <resource dir> --items <items.json> [--contact <dir>] [--stamp <file>]\n");
        return 2;
    }
    const auto& names = game::DATA::allNames();
    std::vector<artgen::StaticImage> statics = artgen::staticImages(items);

    // Sized before the threads start, so each worker fills its own element without a lock and
    // nothing is moved.
    std::vector<artgen::DrawnSheet> sheets(names.size());
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex logMutex;
    const size_t total = names.size() + statics.size();
    auto worker = [&] {
        // The atomic increment gives each index to one worker. Indices below names.size() are
        // sheets and the rest are static images: with 100 sheets, index 104 is statics[4].
        for (size_t i; (i = next++) < total;) {
            // An exception that left a thread would end the program, so each failure is reported
            // and counted here, and the worker goes on to the next image.
            try {
                if (i < names.size()) {
                    sheets[i] = artgen::drawSheet(names[i]);
                    if (!artgen::savePng(sheets[i].image, out + "/" + sheets[i].imagePath)) throw std::runtime_error("cannot write " + sheets[i].imagePath);
                } else {
                    const artgen::StaticImage& s = statics[i - names.size()];
                    artgen::Canvas c = artgen::drawStatic(s);
                    if (!artgen::savePng(c, out + "/" + s.path)) throw std::runtime_error("cannot write " + s.path);
                }
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(logMutex);
                std::fprintf(stderr, "artgen: %s\n", e.what());
                ++failures;
            }
        }
    };
    // hardware_concurrency may return 0 when it can't tell; the lower bound still gives two
    // threads.
    unsigned n = std::max(2u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned k = 0; k < n; ++k) pool.emplace_back(worker);
    // The sheets and the failure count are complete only after this point.
    for (auto& t : pool) t.join();
    // Images already saved stay on disk, but no stamp is written for a run with failures.
    if (failures) return 1;

    if (!contact.empty() && !artgen::writeContactSheets(sheets, statics, contact, zoom)) {
        std::fprintf(stderr, "artgen: cannot write contact sheets to %s\n", contact.c_str());
        return 1;
    }
    if (!preview.empty() && !contact.empty()) {
        // --preview a,b,c: those sheets alone, magnified, in <contact>/preview.png.
        std::vector<std::string> names;
        // A trailing comma yields one last empty name, as the loop still runs when at equals the
        // length. For "a,b" it starts at 0 and 2 and ends at 4.
        for (size_t at = 0; at <= preview.size();) {
            size_t comma = preview.find(',', at);
            if (comma == std::string::npos) comma = preview.size();
            names.push_back(preview.substr(at, comma - at));
            at = comma + 1;
        }
        if (!artgen::writePreview(sheets, names, contact + "/preview.png", std::max(zoom, 2))) return 1;
    }
    // Written last, so a new stamp means that every step before it succeeded.
    if (!stamp.empty()) {
        std::FILE* f = std::fopen(stamp.c_str(), "w");
        if (!f) return 1;
        std::fprintf(f, "%zu sheets, %zu images\n", sheets.size(), statics.size());
        std::fclose(f);
    }
    std::printf("artgen: %zu sheets and %zu images written\n", sheets.size(), statics.size());
    return 0;
}
