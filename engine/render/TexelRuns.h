#pragma once
// An image as rows of runs of one texel each: the prepared form of an image that is
// mostly a few flat areas, like the vision shadow (one colour in a handful of
// alpha rings around a clear hole). A blit of it works out each run's colour once
// and fills or blends whole spans, instead of looking up and weighing every texel;
// a clear run costs nothing at all.
//
//   TexelRuns runs = TexelRuns::of(argb.data(), width, height);
//   if (!runs.empty()) source.runs = &runs;   // blitAffine takes the short way
#include <cstdint>
#include <vector>

namespace engine {

class TexelRuns {
public:
    struct Run {
        int x;                // first texel; the run ends where the next one starts
        std::uint32_t texel;  // ARGB
    };

    // The runs of an ARGB image, or an empty form when the image has too many runs
    // for it to pay (detailed art: the plain blit is as quick).
    static TexelRuns of(const std::uint32_t* argb, int width, int height);

    bool empty() const { return rowStart_.empty(); }
    int width() const { return width_; }
    // The runs of row y: [begin, end), in order of x.
    const Run* begin(int y) const { return runs_.data() + rowStart_[static_cast<std::size_t>(y)]; }
    const Run* end(int y) const { return runs_.data() + rowStart_[static_cast<std::size_t>(y) + 1]; }

private:
    int width_ = 0;
    std::vector<Run> runs_;
    std::vector<std::uint32_t> rowStart_;  // height + 1 entries
};

}  // namespace engine
