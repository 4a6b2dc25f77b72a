#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// RGBA8 pixels in memory, row-major, 0xAABBGGRR little-endian order (byte order R, G, B, A).
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4
    std::uint8_t alphaAt(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

// An image ready to draw. Pixels are kept on the CPU side and uploaded to the
// renderer the first time the texture is drawn.
class Texture {
public:
    virtual ~Texture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The CPU copy (for outlines and filters).
    virtual const Pixels& pixels() const = 0;
    static std::shared_ptr<Texture> fromPixels(Pixels px);
};

// Loaded images by resource path; one Texture per path for the whole run.
class TextureCache {
public:
    // nullptr (and one log line per path) when the file is missing or unreadable.
    static std::shared_ptr<Texture> get(const std::string& resourcePath);
    static void clear();
    // Reads an image file into pixels without caching; false when unreadable.
    static bool loadPixels(const std::string& fullPath, Pixels& out);
    static bool savePng(const std::string& fullPath, const Pixels& px);
};

}  // namespace engine
