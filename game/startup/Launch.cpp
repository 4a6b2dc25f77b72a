#include "game/startup/Launch.h"

#include <cstdio>
#include <cstdlib>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameState.h"
#include "game/startup/DumpWriter.h"
#include "game/startup/EngineCheckScene.h"
#include "game/startup/GameScenes.h"
#include "game/startup/MapStart.h"
#include "game/startup/StartUp.h"

namespace game {

int launch(const engine::CommandLine& cl, const GameOptions& options) {
    // Headless runs never need a sound card; without this SDL would try ALSA first.
    if (cl.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::EngineOptions opts;
    opts.headless = cl.headless;
    opts.documentsDir = cl.documents;
    opts.resourceDir = cl.resources;
    if (cl.seed) opts.seed = *cl.seed;
    opts.date = cl.date;
    engine::Engine eng(opts);
    // A frame that saves must not wait for the disk's flushes.
    eng.files().setWriteBehind(true);
    if (!cl.input.empty()) {
        auto text = eng.files().readFile(cl.input);
        // A run that was asked to replay touches and cannot is not the run asked for.
        if (!text) {
            engine::Log::line("cannot read input script " + cl.input + ": " + eng.files().error());
            return 2;
        }
        eng.setInputScript(engine::parseInputScript(*text));
    }
    registerEngineCheckScene(eng.scenes());
    RegisterGameScenes(eng.scenes());
    // A scene that does not exist is a bad option: nothing of the player's is touched.
    if (const std::string bad = CheckSceneOption(eng.scenes(), options); !bad.empty()) {
        std::fprintf(stderr, "dungeoncamp: %s\n", bad.c_str());
        return 2;
    }
    RunStartUp(eng);
    if (options.map) {
        // Straight onto the map: the scene asked for last is the one built.
        SetWorldForMap(*options.map, options.floor);
        eng.scenes().gotoScene(SceneForMap(*options.map), engine::SceneEffect::Fade);
    }
    StartChosenScene(eng.scenes(), options);
    int status;
    {
        DumpWriter dumps(eng, options.dumps);
        // A screenshot or a dump that could not be saved fails the run, so scripts notice.
        const bool shots = eng.run(cl.frames, cl.screenshots);
        status = shots && dumps.allWritten() ? 0 : 1;
    }
    // Every save is on disk, or logged as failed, before the run is over.
    eng.files().setWriteBehind(false);
    // Nothing of the game may reach the engine once it is gone.
    ResetGameState();
    return status;
}

}  // namespace game
