#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/sprite/BlurFilter.h"

namespace engine {

// One frame rectangle of a sheet image. A trimmed frame's pixels sit at
// (sourceX, sourceY) inside an untrimmed cell of sourceW x sourceH; an untrimmed
// frame is its own cell.
struct SheetFrameRect {
    int x = 0, y = 0, w = 1, h = 1;
    bool trimmed = false;
    int sourceX = 0, sourceY = 0, sourceW = 0, sourceH = 0;
    int cellWidth() const { return trimmed ? sourceW : w; }
    int cellHeight() const { return trimmed ? sourceH : h; }
};

// An image plus its frame rectangles. The image is loaded (and uploaded) the first
// time a frame is drawn, so building every sheet at start-up stays cheap.
class ImageSheet {
public:
    static std::shared_ptr<ImageSheet> create(const std::string& imagePath,
                                              std::vector<SheetFrameRect> frames);
    const std::string& imagePath() const { return path_; }
    int frameCount() const { return static_cast<int>(frames_.size()); }
    // 1-based, as the game counts frames; n is clamped into range.
    const SheetFrameRect& frame(int n) const;
    const std::vector<SheetFrameRect>& frames() const { return frames_; }
    // nullptr when the image cannot be loaded (logged once).
    std::shared_ptr<Texture> texture() const;
    // Frame n's stored pixels blurred along one axis, grown by radius on that axis;
    // made on first use and kept with the sheet (after-images ask for the same
    // frame every frame). nullptr when the image cannot be loaded.
    std::shared_ptr<Texture> blurredFrame(int n, BlurDirection dir, int radius) const;

private:
    std::string path_;
    std::vector<SheetFrameRect> frames_;
    mutable std::shared_ptr<Texture> tex_;
    mutable bool triedLoad_ = false;
    struct BlurKey {
        int frame, radius;
        BlurDirection dir;
        bool operator==(const BlurKey&) const = default;
    };
    mutable std::vector<std::pair<BlurKey, std::shared_ptr<Texture>>> blurred_;
};

using ImageSheetPtr = std::shared_ptr<ImageSheet>;

}  // namespace engine
