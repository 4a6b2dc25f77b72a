/*
 * Builds a sheet image from a descriptor and its frame roles, two lists matched by index. Each
 * distinct rectangle gets a FrameJob, is painted in an untrimmed cell of its own by its family's
 * painter, and only its stored part is copied to the sheet. The same part is kept, labelled, for
 * contact sheets.
 */
#include "tools/artgen/SheetArt.h"

#include <map>
#include <stdexcept>
#include <tuple>

#include "game/data/FrameRoles.h"
#include "game/data/SheetDescriptor.h"
#include "tools/artgen/FrameJob.h"

namespace artgen {

// There is no default case, so a family not listed here leaves the cell as it came.
void paintFrame(Canvas& cell, const FrameJob& job) {
    using F = game::SheetFamily;
    switch (job.family) {
    case F::Armor: paintArmorFrame(cell, job); break;
    case F::Weapon: paintWeaponFrame(cell, job); break;
    case F::Shield: paintShieldFrame(cell, job); break;
    case F::Monster: paintMonsterFrame(cell, job); break;
    case F::Character: paintCharacterFrame(cell, job); break;
    case F::Skill: case F::Effect: case F::Ambient: paintEffectFrame(cell, job); break;
    case F::Fish: paintFishFrame(cell, job); break;
    case F::Water: paintWaterFrame(cell, job); break;
    case F::Tile: paintTileFrame(cell, job); break;
    }
}

DrawnSheet drawSheet(const std::string& name) {
    const game::SheetDescriptor* d = game::DATA::load(name);
    const game::SheetLayout* layout = game::DATA::layout(name);
    if (!d || !layout || layout->frames.size() != d->sheet.frames.size())
        throw std::runtime_error("no descriptor or frame roles for " + name);
    DrawnSheet out;
    out.name = name;
    out.imagePath = d->imagePath();
    out.family = game::familyName(layout->family);
    out.image = Canvas(d->sheet.sheetContentWidth, d->sheet.sheetContentHeight);

    std::map<std::string, int> groupSizes;
    // The highest step in a group serves as its length: steps 1, 2 and 3 give 3.
    for (const auto& r : layout->frames) groupSizes[r.group] = std::max(groupSizes[r.group], r.step);

    const auto& frames = d->sheet.frames;
    auto boxOf = [](const game::SheetFrame& f) {
        // A frame with no source offset sits at the cell's top left corner.
        return Box{f.sourceX.value_or(0), f.sourceY.value_or(0), f.width, f.height};
    };
    // A rectangle is one picture however many frames show it: draw it once.
    std::map<std::tuple<int, int, int, int>, bool> drawn;
    for (size_t i = 0; i < frames.size(); ++i) {
        const game::SheetFrame& f = frames[i];
        const game::FrameRole& role = layout->frames[i];
        // Skipped frames still advance i, so the frame numbers stay those of the descriptor.
        if (role.empty || (f.width == 1 && f.height == 1)) continue;
        auto key = std::make_tuple(f.x, f.y, f.width, f.height);
        // The first frame to use a rectangle decides its role, label and number.
        if (drawn.count(key)) continue;
        drawn[key] = true;
        Box box = boxOf(f);
        // The cell widens when the box would overrun it: source width 40 with a box at x 10, 34
        // wide, gives 44.
        int cw = std::max(f.sourceWidth.value_or(f.width), box.x + box.w);
        int ch = std::max(f.sourceHeight.value_or(f.height), box.y + box.h);
        Canvas cell(cw, ch);
        // Frame numbers count from 1, and every job also gets the first frame's box.
        FrameJob job{name, layout->family, &role, static_cast<int>(i) + 1, static_cast<int>(frames.size()),
                     groupSizes[role.group], box, boxOf(frames.front())};
        paintFrame(cell, job);
        for (int y = 0; y < box.h; ++y)
            for (int x = 0; x < box.w; ++x) out.image.set(f.x + x, f.y + y, cell.at(box.x + x, box.y + y));
        // Without a label of its own, step 2 of group "walk" reads "walk 2".
        std::string label = role.label.empty() ? role.group + " " + std::to_string(role.step) : role.label;
        // What the game shows of the cell: the stored rectangle only.
        Canvas shown(cw, ch);
        for (int y = 0; y < box.h; ++y)
            for (int x = 0; x < box.w; ++x) shown.set(box.x + x, box.y + y, cell.at(box.x + x, box.y + y));
        out.frames.push_back({static_cast<int>(i) + 1, label, std::move(shown), box});
    }
    return out;
}

}  // namespace artgen
