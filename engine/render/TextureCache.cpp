#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <unordered_map>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// A path that failed stays in the map as nullptr, so it is logged once only.
std::unordered_map<std::string, std::shared_ptr<Texture>>& cache() {
    static auto* map = new std::unordered_map<std::string, std::shared_ptr<Texture>>;
    return *map;
}

void initImageLoaders() {
    static bool done = false;
    if (done) return;
    done = true;
    IMG_Init(IMG_INIT_PNG);
}

}  // namespace

std::shared_ptr<Texture> TextureCache::get(const std::string& resourcePath) {
    if (resourcePath.empty()) return nullptr;  // no file asked for: nothing to report
    auto& map = cache();
    if (auto it = map.find(resourcePath); it != map.end()) return it->second;
    auto full = resolveResourcePath(resourcePath);
    std::shared_ptr<Texture> tex;
    Pixels px;
    if (!full) {
        Log::line("image path refused: " + resourcePath);
    } else if (!loadPixels(*full, px)) {
        // A name that is there but no regular file (a FIFO, a device, a folder) is refused.
        std::error_code ec;
        const auto kind = std::filesystem::status(*full, ec).type();
        if (kind != std::filesystem::file_type::not_found && kind != std::filesystem::file_type::regular)
            Log::line("image path refused, not a regular file: " + resourcePath);
        else
            Log::line("image not found: " + resourcePath);
    } else {
        tex = Texture::fromPixels(std::move(px));
    }
    map.emplace(resourcePath, tex);
    return tex;
}

void TextureCache::clear() { cache().clear(); }

bool TextureCache::loadPixels(const std::string& fullPath, Pixels& out) {
    initImageLoaders();
    // Read first, as every file of the game is: only a regular file, opened without
    // blocking, so a FIFO or a device under a picture's name cannot stall a start.
    std::string error;
    const std::optional<std::string> bytes = readRegularFile(fullPath, error);
    if (!bytes) return false;
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool TextureCache::savePng(const std::string& fullPath, const Pixels& px) {
    if (px.width <= 0 || px.height <= 0 || px.rgba.size() != static_cast<size_t>(px.width) * px.height * 4)
        return false;
    initImageLoaders();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(px.rgba.data()), px.width,
                                                        px.height, 32, px.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, fullPath.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
