#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/data/FrameRoles.h"
#include "game/data/SheetDescriptor.h"

// A sheet before packing: the distinct pictures with their boxes inside the cell,
// and which picture each frame shows. Packing turns a plan into a descriptor.

namespace game::sheets {

// A box inside a cell (pixels; multiples of 4 for drawn pictures).
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

enum class PictureKind { Trimmed, Whole, Empty };

struct Picture {
    int w = 1, h = 1;
    PictureKind kind = PictureKind::Trimmed;
};

struct PlannedFrame {
    int picture = 0;
    int sourceX = 0, sourceY = 0;  // placement of the picture in the cell
    int cellW = 96, cellH = 96;
    std::string name;
    FrameRole role;
};

struct SheetPlan {
    std::string name;
    SheetFamily family = SheetFamily::Effect;
    std::vector<Picture> pictures;
    std::vector<PlannedFrame> frames;
    // Set when the sheet's rectangles are fixed by hand instead of packed.
    std::vector<SheetFrame> fixedFrames;
    int fixedWidth = 0, fixedHeight = 0;
    // The image size the sheet is known by, when it has one; 0 lets the packer take
    // the smallest power-of-two image that holds the pictures.
    int imageWidth = 0, imageHeight = 0;
};

// Helps the family rules write plans: one call per frame.
class PlanBuilder {
public:
    PlanBuilder(std::string name, SheetFamily family, int cellW, int cellH);

    // A new drawn picture at box; returns its id.
    int picture(Box b);
    // A new untrimmed picture covering the whole cell.
    int wholePicture();
    // Frame showing picture id at its own box position (or at an explicit offset).
    void frame(int pictureId, const std::string& group, int step);
    void frameAt(int pictureId, int sourceX, int sourceY, const std::string& group, int step);
    // Frame with a picture of its own.
    int newFrame(Box b, const std::string& group, int step);
    // Frame showing the same picture (and offset) as an earlier frame (1-based).
    void repeatFrame(int earlierFrame, const std::string& group, int step);
    // Frame with nothing to show (each gets its own 1 x 1 rectangle).
    void emptyFrame(const std::string& group, int step);
    void setCell(int cellW, int cellH) { cellW_ = cellW; cellH_ = cellH; }
    // Packs into exactly this image (see SheetPlan::imageWidth).
    void setImage(int w, int h) { plan_.imageWidth = w; plan_.imageHeight = h; }
    void setPose(int pose);  // pose of the last frame added
    int frameCount() const { return static_cast<int>(plan_.frames.size()); }
    const Box& boxOf(int pictureId) const { return boxes_[pictureId]; }

    // Names the frames; default names are "01", "02", ...
    void nameFrames(const std::vector<std::string>& names);
    void nameFrames(const std::function<std::string(int)>& nameOf);  // 1-based
    SheetPlan finish();

private:
    SheetPlan plan_;
    std::vector<Box> boxes_;
    int cellW_, cellH_;
};

// Packs the plan's pictures into its image size, or into the smallest power-of-two
// image that holds them when it names none (or when they do not fit the one it names,
// which the descriptor tests then report).
SheetDescriptor realise(const SheetPlan& plan);
SheetLayout layoutOf(const SheetPlan& plan);

// Family rules register their members here, in catalogue order.
using PlanFn = std::function<SheetPlan()>;
using PlanTable = std::vector<std::pair<std::string, PlanFn>>;

void addTilePlans(PlanTable& t);
void addArmorPlans(PlanTable& t);
void addShieldPlans(PlanTable& t);
void addWeaponPlans(PlanTable& t);
void addMonsterPlans(PlanTable& t);
void addCharacterPlans(PlanTable& t);
void addSkillPlans(PlanTable& t);
void addEffectPlans(PlanTable& t);
void addFishPlans(PlanTable& t);

// Small helpers for the rules.
int down4(int v);
int near4(int v);
unsigned nameHash(const std::string& s);
std::string twoDigits(int n);
// A box of w x h centred on (cx, bottom-anchored at by), kept inside the cell.
Box centredBox(int w, int h, int cx, int bottom, int cellW, int cellH);
Box middleBox(int w, int h, int cellW, int cellH);

}  // namespace game::sheets
