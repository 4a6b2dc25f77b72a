/*
 * Turns the extra options kept by the engine's parser into a GameOptions, stopping at the first
 * bad value with a message and the usage text in error. The --scene name is checked separately,
 * since that needs the scenes to be registered first.
 */
#include "game/startup/GameOptions.h"

#include <charconv>

#include "game/core/SaveFiles.h"

namespace game {
namespace {

// Succeeds only if the number uses up the whole string: "12" passes, while "12x", "+12", an empty
// string and a value too large for T are refused.
template <class T>
bool parseWhole(const std::string& s, T& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

const engine::CommandLineExtras& GameCommandLineExtras() {
    static const engine::CommandLineExtras extras{
        {"--map", "--floor", "--dump", "--scene"},
        "[--map NAME [--floor K]] [--dump FRAME:FILE.json]... [--scene NAME]"};
    return extras;
}

GameOptions ReadGameOptions(const engine::CommandLine& cl) {
    GameOptions o;
    // The returned copy still holds the options read before the bad one, so callers must look at
    // error first.
    auto fail = [&](const std::string& why) {
        o.error = why + "\n" + cl.usage;
        return o;
    };
    for (const auto& [opt, value] : cl.extra) {
        if (opt == "--map") {
            // "map_a1_3.json" and "map_a1_3" both give map_a1_3.
            std::string name = endsWith(value, ".json") ? value.substr(0, value.size() - 5) : value;
            // The name becomes a file name: only a map's own form is taken.
            if (!isMapName(name, false)) return fail("--map wants a map name (map_ and a-z, 0-9, _), not " + value);
            o.map = name;
        } else if (opt == "--floor") {
            int k;
            if (!parseWhole(value, k) || k < 1) return fail("--floor wants a floor from 1, not " + value);
            o.floor = k;
        } else if (opt == "--dump") {
            // The first colon splits the value, so "120:out.json" asks for frame 120 in out.json,
            // and later colons stay in the file name.
            const auto colon = value.find(':');
            DumpRequest d;
            if (colon == std::string::npos || !parseWhole(value.substr(0, colon), d.frame) || d.frame < 1)
                return fail("--dump wants FRAME:FILE.json with a frame from 1, not " + value);
            d.file = value.substr(colon + 1);
            if (!endsWith(d.file, ".json") || d.file.size() <= 5)
                return fail("--dump wants a .json file, not " + value);
            o.dumps.push_back(d);
        } else if (opt == "--scene") {
            if (value.empty()) return fail("--scene wants a scene's name");
            o.scene = value;
        }
    }
    // Checked after the loop so that --floor may come before --map.
    if (o.floor && !o.map) return fail("--floor goes with --map");
    return o;
}

std::string CheckSceneOption(const engine::SceneManager& scenes, const GameOptions& options) {
    if (!options.scene || scenes.has(*options.scene)) return {};
    return "--scene " + *options.scene + ": there is no scene of that name (the map editor is \"editor\")";
}

void StartChosenScene(engine::SceneManager& scenes, const GameOptions& options) {
    // The scene asked for last is the one built.
    if (options.scene) scenes.gotoScene(*options.scene, engine::SceneEffect::None);
}

}  // namespace game
