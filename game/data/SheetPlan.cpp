/*
 * Holds the builder that family rules use to describe a sheet frame by frame, the small grid and
 * naming helpers, and the step that derives a SheetLayout from a finished plan. Each picture added
 * gets an id that indexes both the plan's pictures and the builder's boxes, so the two lists must
 * grow together. Frames refer to pictures by id and copy the cell size current when they are
 * added, so setCell has to come before the frames it is meant for. finish() comes last: it fills
 * in missing names and moves the plan out, leaving the builder spent.
 */
#include "game/data/SheetPlan.h"

#include <algorithm>
#include <cstdio>

namespace game::sheets {

// Rounds towards minus infinity, where plain division would round towards zero: 7 gives 4, and -5
// gives -8.
int down4(int v) { return v >= 0 ? v / 4 * 4 : -((-v + 3) / 4 * 4); }
// Nearest multiple of 4, with halves going up: 5 gives 4, 6 gives 8.
int near4(int v) { return down4(v + 2); }

unsigned nameHash(const std::string& s) {
    unsigned h = 2166136261u;
    // Reading bytes as unsigned keeps characters above 127 from being sign-extended into the upper
    // bits.
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

std::string twoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

Box centredBox(int w, int h, int cx, int bottom, int cellW, int cellH) {
    // Limiting the size first keeps the upper bounds below from going negative, which std::clamp
    // requires.
    w = std::min(w, down4(cellW));
    h = std::min(h, down4(cellH));
    // Snapping down can shift the box up to 3 pixels left or up: 36 wide about 48 starts at 28,
    // not 30.
    int x = std::clamp(down4(cx - w / 2), 0, down4(cellW - w));
    int y = std::clamp(down4(bottom - h), 0, down4(cellH - h));
    return {x, y, w, h};
}

Box middleBox(int w, int h, int cellW, int cellH) {
    return centredBox(w, h, cellW / 2, cellH / 2 + h / 2, cellW, cellH);
}

PlanBuilder::PlanBuilder(std::string name, SheetFamily family, int cellW, int cellH)
    : cellW_(cellW), cellH_(cellH) {
    plan_.name = std::move(name);
    plan_.family = family;
}

int PlanBuilder::picture(Box b) {
    plan_.pictures.push_back({b.w, b.h, PictureKind::Trimmed});
    boxes_.push_back(b);
    return static_cast<int>(plan_.pictures.size()) - 1;
}

int PlanBuilder::wholePicture() {
    plan_.pictures.push_back({cellW_, cellH_, PictureKind::Whole});
    boxes_.push_back({0, 0, cellW_, cellH_});
    return static_cast<int>(plan_.pictures.size()) - 1;
}

void PlanBuilder::frameAt(int pictureId, int sourceX, int sourceY, const std::string& group,
                          int step) {
    PlannedFrame f;
    f.picture = pictureId;
    f.sourceX = sourceX;
    f.sourceY = sourceY;
    f.cellW = cellW_;
    f.cellH = cellH_;
    f.role.group = group;
    f.role.step = step;
    plan_.frames.push_back(std::move(f));
}

void PlanBuilder::frame(int pictureId, const std::string& group, int step) {
    const Box& b = boxes_[pictureId];
    frameAt(pictureId, b.x, b.y, group, step);
}

int PlanBuilder::newFrame(Box b, const std::string& group, int step) {
    int id = picture(b);
    frame(id, group, step);
    return id;
}

void PlanBuilder::repeatFrame(int earlierFrame, const std::string& group, int step) {
    const PlannedFrame& e = plan_.frames.at(earlierFrame - 1);
    // Copy before push_back, which may reallocate and leave e dangling. The copy keeps the earlier
    // frame's cell size, even if setCell has been called since.
    PlannedFrame f = e;
    f.role = FrameRole{};
    f.role.group = group;
    f.role.step = step;
    // Cleared so that the frame gets its own name; otherwise two frames would share one and lookup
    // would find only the first.
    f.name.clear();
    plan_.frames.push_back(std::move(f));
}

void PlanBuilder::emptyFrame(const std::string& group, int step) {
    plan_.pictures.push_back({1, 1, PictureKind::Empty});
    boxes_.push_back({0, 0, 1, 1});
    frameAt(static_cast<int>(plan_.pictures.size()) - 1, 0, 0, group, step);
}

// Needs at least one frame already added.
void PlanBuilder::setPose(int pose) { plan_.frames.back().role.pose = pose; }

void PlanBuilder::nameFrames(const std::vector<std::string>& names) {
    // Surplus names are ignored, and frames beyond the list keep the name they had, which finish()
    // replaces if it is empty.
    for (size_t i = 0; i < plan_.frames.size() && i < names.size(); ++i)
        plan_.frames[i].name = names[i];
}

void PlanBuilder::nameFrames(const std::function<std::string(int)>& nameOf) {
    for (size_t i = 0; i < plan_.frames.size(); ++i)
        plan_.frames[i].name = nameOf(static_cast<int>(i) + 1);
}

SheetPlan PlanBuilder::finish() {
    // Default names follow the position in the whole sheet, not the step within a group.
    for (size_t i = 0; i < plan_.frames.size(); ++i)
        if (plan_.frames[i].name.empty()) plan_.frames[i].name = twoDigits(static_cast<int>(i) + 1);
    return std::move(plan_);
}

SheetLayout layoutOf(const SheetPlan& plan) {
    SheetLayout out;
    out.family = plan.family;
    // Picture ids are renumbered in order of first use so that they read 0, 1, 2...
    std::map<int, int> renumber;
    for (const PlannedFrame& f : plan.frames) {
        FrameRole r = f.role;
        auto it = renumber.find(f.picture);
        // The map's size is read before the insertion, so it is the next unused number: pictures
        // first met as 4, 2, 4 become 0, 1, 0.
        if (it == renumber.end()) it = renumber.emplace(f.picture, static_cast<int>(renumber.size())).first;
        r.picture = it->second;
        // A plan with fixed rectangles may list no pictures, and then there is no kind to look up.
        if (!plan.pictures.empty()) {
            PictureKind k = plan.pictures[f.picture].kind;
            r.empty = k == PictureKind::Empty;
            r.whole = k == PictureKind::Whole;
        }
        if (r.label.empty()) r.label = r.group + " " + std::to_string(r.step);
        out.frames.push_back(std::move(r));
    }
    return out;
}

}  // namespace game::sheets
