#include "engine/render/TexelRuns.h"

namespace engine {
namespace {
// Above one run per this many texels, spans are too short to gain on the plain
// blit: a run of one texel pays a fill or blend of its own, a run of one opacity
// only saves the texel's alpha test.
constexpr std::size_t kTexelsPerRun = 8;
constexpr std::size_t kTexelsPerOpacityRun = 4;
}  // namespace

template <class Key>
TexelRuns TexelRuns::build(const std::uint32_t* argb, int width, int height, std::size_t texelsPerRun, Key key) {
    TexelRuns r;
    if (!argb || width <= 0 || height <= 0) return r;
    const std::size_t limit = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) / texelsPerRun + 1;
    r.width_ = width;
    r.rowStart_.reserve(static_cast<std::size_t>(height) + 1);
    for (int y = 0; y < height; ++y) {
        r.rowStart_.push_back(static_cast<std::uint32_t>(r.runs_.size()));
        const std::uint32_t* row = argb + static_cast<std::size_t>(y) * width;
        std::uint32_t last = key(row[0]);
        r.runs_.push_back({0, last});
        for (int x = 1; x < width; ++x) {
            const std::uint32_t k = key(row[x]);
            if (k == last) continue;
            last = k;
            r.runs_.push_back({x, k});
            if (r.runs_.size() > limit) return TexelRuns{};
        }
    }
    r.rowStart_.push_back(static_cast<std::uint32_t>(r.runs_.size()));
    return r;
}

TexelRuns TexelRuns::of(const std::uint32_t* argb, int width, int height) {
    // Clear texels draw nothing whatever their colour: one run for all of them.
    return build(argb, width, height, kTexelsPerRun, [](std::uint32_t t) { return t >> 24 == 0 ? 0u : t; });
}

TexelRuns TexelRuns::byOpacity(const std::uint32_t* argb, int width, int height) {
    return build(argb, width, height, kTexelsPerOpacityRun, [](std::uint32_t t) {
        switch (opacity(t)) {
            case Opacity::Clear: return 0u;
            case Opacity::Opaque: return 0xFF000000u;
            case Opacity::SeeThrough: break;
        }
        return kSeeThrough;
    });
}

}  // namespace engine
