#pragma once
#include <string>

#include "game/data/FrameRoles.h"
#include "tools/artgen/Canvas.h"

namespace artgen {

// One distinct picture of a sheet to draw: the painter draws into the frame's whole
// cell; only `box` (the stored rectangle) is kept.
struct FrameJob {
    std::string sheet;            // base name, e.g. "monster_bat"
    game::SheetFamily family;
    const game::FrameRole* role;
    int frame = 1;                // 1-based frame number
    int frameCount = 1;
    int groupSize = 1;            // frames in the role's group
    Box box;                      // stored rectangle inside the cell
    Box firstBox;                 // box of the sheet's first frame
    // 0 at the first step of the group, 1 at the last.
    float t() const { return groupSize > 1 ? static_cast<float>(role->step - 1) / static_cast<float>(groupSize - 1) : 0.f; }
};

// Draws any sheet frame, dispatching on family and sheet name.
void paintFrame(Canvas& cell, const FrameJob& job);

// Painters per family.
void paintArmorFrame(Canvas& cell, const FrameJob& job);
void paintWeaponFrame(Canvas& cell, const FrameJob& job);
void paintShieldFrame(Canvas& cell, const FrameJob& job);
void paintMonsterFrame(Canvas& cell, const FrameJob& job);
void paintCharacterFrame(Canvas& cell, const FrameJob& job);
void paintEffectFrame(Canvas& cell, const FrameJob& job);
void paintFishFrame(Canvas& cell, const FrameJob& job);
void paintWaterFrame(Canvas& cell, const FrameJob& job);
void paintTileFrame(Canvas& cell, const FrameJob& job);

}  // namespace artgen
