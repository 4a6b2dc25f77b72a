#include "engine/core/ProcessState.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/display/Text.h"
#include "engine/render/FontCache.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

std::vector<void (*)()>& moduleResets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

ProcessReset::ProcessReset(void (*reset)()) { moduleResets().push_back(reset); }

void ForgetEngineRunState() {
    TextureCache::clear();
    FontCache::forgetFailures();
}

void ResetProcessState() {
    ForgetEngineRunState();
    FontCache::closeAll();
    Fonts::reset();
    for (auto* reset : moduleResets()) reset();
    Log::setEchoToStderr(true);
    Log::clear();
}

}  // namespace engine
