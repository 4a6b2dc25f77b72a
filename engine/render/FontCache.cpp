/*
 * Opens fonts through SDL_ttf on demand and returns the same handle for the same resolved path and
 * whole pixel size. A request passes the library, the registered name, the path and the earlier
 * failures before a file is opened, and each refusal gives nullptr. All calls share one state, and
 * closeAll() ends the handles given out before it.
 */
#include "engine/render/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/display/Text.h"
#include "engine/render/ResourcePath.h"

namespace engine {
namespace {

// Never destroyed: fonts may still be asked for while statics go at exit.
struct FontState {
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    // Holds "name:" plus an unregistered name, a refused path or a resolved file that would not
    // open; a successful insert is what lets the first two be logged once.
    std::set<std::string> failed;
    bool systemFailLogged = false;
};

FontState& state() {
    static auto* s = new FontState;
    return *s;
}

}  // namespace

void FontCache::forgetFailures() {
    state().failed.clear();
    state().systemFailLogged = false;
}

void FontCache::closeAll() {
    auto& fonts = state().fonts;
    // Once SDL_ttf has shut down its fonts can no longer be closed, so the handles are then only
    // dropped.
    if (TTF_WasInit())
        for (auto& [key, font] : fonts) TTF_CloseFont(font);
    fonts.clear();
}

TTF_Font* FontCache::get(const std::string& name, float sizePx) {
    auto* fonts = &state().fonts;
    auto* failed = &state().failed;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (!state().systemFailLogged) Log::line(std::string("font system failed: ") + TTF_GetError());
        state().systemFailLogged = true;
        return nullptr;
    }
    if (!Fonts::has(name)) {
        if (failed->insert("name:" + name).second) Log::line("font not registered: " + name);
        return nullptr;
    }
    std::string path = Fonts::pathOf(name);
    // Fonts are registered by code, never named by data: a system font's absolute
    // path is taken as it is.
    auto full = std::filesystem::path(path).is_absolute() ? std::optional<std::string>(path)
                                                          : resolveResourcePath(path);
    if (!full) {
        if (failed->insert(path).second) Log::line("font path refused: " + path);
        return nullptr;
    }
    // The size is not part of this entry: a file that failed at one size is refused at every size
    // until forgetFailures().
    if (failed->count(*full)) return nullptr;
    // 11.6 and 12.4 both give 12 and share a font; 0.2 gives 1.
    int px = std::max(1, static_cast<int>(std::lround(sizePx)));
    auto key = std::make_pair(*full, px);
    if (auto it = fonts->find(key); it != fonts->end()) return it->second;
    TTF_Font* f = TTF_OpenFont(full->c_str(), px);
    if (!f) {
        failed->insert(*full);
        Log::line("font not found: " + path);
        return nullptr;
    }
    fonts->emplace(key, f);
    return f;
}

}  // namespace engine
