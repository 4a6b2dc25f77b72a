/*
 * Keeps one process-wide table from font names to file paths, where a later registration replaces
 * an earlier one and an unknown name gives an empty path.
 */
#include <filesystem>
#include <map>

#include "engine/display/Text.h"

namespace engine {

namespace {
constexpr const char* kSystemDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void registerDefault(std::map<std::string, std::string>& m) {
    std::error_code ec;
    // With ec, a failed check counts as absent instead of throwing, and the relative path is used.
    m["default"] = std::filesystem::exists(kSystemDejaVu, ec) ? kSystemDejaVu : "fonts/DejaVuSans.ttf";
}

std::map<std::string, std::string>& registry() {
    // Never deleted, so destructors running at exit can still look fonts up.
    static auto* map = [] {
        auto* m = new std::map<std::string, std::string>;
        registerDefault(*m);
        return m;
    }();
    return *map;
}
}  // namespace

void Fonts::reset() {
    registry().clear();
    registerDefault(registry());
}

void Fonts::registerFont(const std::string& name, const std::string& path) {
    if (name.empty() || path.empty()) return;
    registry()[name] = path;
}

bool Fonts::has(const std::string& name) { return registry().count(name) != 0; }

std::string Fonts::pathOf(const std::string& name) {
    auto& r = registry();
    auto it = r.find(name);
    return it == r.end() ? std::string() : it->second;
}

}  // namespace engine
