/*
 * Packs a canvas into RGBA bytes, has SDL_image encode them to a temporary file, and renames that
 * into place.
 */
#include "tools/artgen/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <vector>

namespace artgen {

bool savePng(const Canvas& c, const std::string& path) {
    std::error_code ec;
    // An error here does not stop the save: a folder that could not be made surfaces as a failed
    // write below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::vector<std::uint8_t> bytes(static_cast<size_t>(c.width() * c.height() * 4));
    for (size_t i = 0; i < c.pixels().size(); ++i) {
        const Rgba& p = c.pixels()[i];
        bytes[i * 4] = p.r; bytes[i * 4 + 1] = p.g; bytes[i * 4 + 2] = p.b; bytes[i * 4 + 3] = p.a;
    }
    // The surface borrows the bytes instead of copying them, so the vector must outlive it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), c.width(), c.height(), 32, c.width() * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    // Written beside the target and renamed, so a reader never sees half a file.
    std::string tmp = path + ".part";
    bool ok = IMG_SavePNG(s, tmp.c_str()) == 0;
    SDL_FreeSurface(s);
    if (ok) std::filesystem::rename(tmp, path, ec);
    return ok && !ec;
}

}  // namespace artgen
