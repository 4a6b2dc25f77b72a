/*
 * Takes the engine's process-wide state back to its start: the small reset drops images and font
 * failures, and the full one runs it first, then goes on to the rest.
 */
#include "engine/core/ProcessState.h"

#include "engine/core/Log.h"
#include "engine/core/ResetList.h"
#include "engine/display/Text.h"
#include "engine/render/FontCache.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

ResetList& moduleResets() {
    static ResetList resets;
    return resets;
}

}  // namespace

ProcessReset::ProcessReset(void (*reset)()) { moduleResets().add(reset); }

void ForgetEngineRunState() {
    TextureCache::clear();
    FontCache::forgetFailures();
}

void ResetProcessState() {
    ForgetEngineRunState();
    FontCache::closeAll();
    Fonts::reset();
    moduleResets().runAll();
    Log::setEchoToStderr(true);
    // Comes last so that lines logged during the resets go too.
    Log::clear();
}

}  // namespace engine
