#include "game/startup/Launch.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/startup/EngineCheckScene.h"

namespace game {

int launch(const engine::CommandLine& cl) {
    engine::EngineOptions opts;
    opts.headless = cl.headless;
    opts.documentsDir = cl.documents;
    opts.resourceDir = cl.resources;
    if (cl.seed) opts.seed = *cl.seed;
    opts.date = cl.date;
    engine::Engine eng(opts);
    if (!cl.input.empty()) {
        auto text = eng.files().readFile(cl.input);
        if (!text) {
            engine::Log::line("cannot read input script " + cl.input + ": " + eng.files().error());
        } else {
            eng.setInputScript(engine::parseInputScript(*text));
        }
    }
    registerEngineCheckScene(eng.scenes());
    eng.scenes().gotoScene("enginecheck");
    eng.run(cl.frames, cl.screenshots);
    return 0;
}

}  // namespace game
