#include "engine/render/TexelRuns.h"

namespace engine {
namespace {
// Above one run per this many texels, spans are too short to gain on the plain blit.
constexpr std::size_t kTexelsPerRun = 16;
}  // namespace

TexelRuns TexelRuns::of(const std::uint32_t* argb, int width, int height) {
    TexelRuns r;
    if (!argb || width <= 0 || height <= 0) return r;
    const std::size_t limit = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) / kTexelsPerRun + 1;
    r.width_ = width;
    r.rowStart_.reserve(static_cast<std::size_t>(height) + 1);
    for (int y = 0; y < height; ++y) {
        r.rowStart_.push_back(static_cast<std::uint32_t>(r.runs_.size()));
        const std::uint32_t* row = argb + static_cast<std::size_t>(y) * width;
        // Clear texels draw nothing whatever their colour: one run for all of them.
        auto texel = [row](int x) { return row[x] >> 24 == 0 ? 0u : row[x]; };
        for (int x = 0; x < width; ++x) {
            if (x > 0 && texel(x) == texel(x - 1)) continue;
            r.runs_.push_back({x, texel(x)});
            if (r.runs_.size() > limit) return TexelRuns{};
        }
    }
    r.rowStart_.push_back(static_cast<std::uint32_t>(r.runs_.size()));
    return r;
}

}  // namespace engine
