#include "game/startup/GameOptions.h"

namespace game {

const engine::CommandLineExtras& GameCommandLineExtras() {
    static const engine::CommandLineExtras extras{{"--scene"}, "[--scene NAME]"};
    return extras;
}

GameOptions ReadGameOptions(const engine::CommandLine& cl) {
    GameOptions o;
    auto fail = [&](const std::string& why) {
        o.error = why + "\n" + cl.usage;
        return o;
    };
    for (const auto& [opt, value] : cl.extra) {
        if (opt == "--scene") {
            if (value.empty()) return fail("--scene wants a scene's name");
            o.scene = value;
        }
    }
    return o;
}

std::string CheckSceneOption(const engine::SceneManager& scenes, const GameOptions& options) {
    if (!options.scene || scenes.has(*options.scene)) return {};
    return "--scene " + *options.scene + ": there is no scene of that name (the fishing scenes are \"fish\" and \"reelfish\")";
}

void StartChosenScene(engine::SceneManager& scenes, const GameOptions& options) {
    // The scene asked for last is the one built.
    if (options.scene) scenes.gotoScene(*options.scene, engine::SceneEffect::None);
}

}  // namespace game
