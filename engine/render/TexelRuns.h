#pragma once
// An image as rows of runs of texels, in one of two forms a blit draws spans from
// instead of weighing every texel on its own:
//
// - of(): runs of one texel each, the prepared form of an image that is mostly a
//   few flat areas, like the vision shadow (one colour in a handful of alpha rings
//   around a clear hole). Each run's colour is worked out once and whole spans are
//   filled or blended; a clear run costs nothing at all.
// - byOpacity(): runs of clear, opaque and see-through texels, for detailed art
//   (floor tiles, the editor's grid cells): clear runs are skipped, opaque ones
//   copied texel by texel with no blending, and only see-through ones blended.
//
//   TexelRuns runs = TexelRuns::of(argb.data(), width, height);
//   if (!runs.empty()) source.runs = &runs;   // blitAffine takes the short way
//   if (source.runs.opacity(run->texel) == TexelRuns::Opacity::Opaque) ...
#include <cstdint>
#include <vector>

namespace engine {

class TexelRuns {
public:
    struct Run {
        int x;                // first texel; the run ends where the next one starts
        std::uint32_t texel;  // ARGB; in the byOpacity form, only its alpha: 0, 255 or kSeeThrough
    };
    enum class Opacity { Clear, Opaque, SeeThrough };
    static constexpr std::uint32_t kSeeThrough = 0x80000000u;

    // The runs of an ARGB image, or an empty form when the image has too many runs
    // for it to pay (detailed art: the plain blit is as quick).
    static TexelRuns of(const std::uint32_t* argb, int width, int height);
    // Its runs of equal opacity, or an empty form for an image whose opacity
    // changes every few texels.
    static TexelRuns byOpacity(const std::uint32_t* argb, int width, int height);

    static Opacity opacity(std::uint32_t texel) {
        const std::uint32_t a = texel >> 24;
        return a == 0 ? Opacity::Clear : a == 255 ? Opacity::Opaque : Opacity::SeeThrough;
    }

    bool empty() const { return rowStart_.empty(); }
    int width() const { return width_; }
    // The runs of row y: [begin, end), in order of x.
    const Run* begin(int y) const { return runs_.data() + rowStart_[static_cast<std::size_t>(y)]; }
    const Run* end(int y) const { return runs_.data() + rowStart_[static_cast<std::size_t>(y) + 1]; }

private:
    template <class Key>
    static TexelRuns build(const std::uint32_t* argb, int width, int height, std::size_t texelsPerRun, Key key);

    int width_ = 0;
    std::vector<Run> runs_;
    std::vector<std::uint32_t> rowStart_;  // height + 1 entries
};

}  // namespace engine
