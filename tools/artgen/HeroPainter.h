#pragma once
#include "tools/artgen/Anchors.h"
#include "tools/artgen/Canvas.h"
#include "tools/artgen/Looks.h"

namespace artgen {

// The story poses beyond the walk (bare hero getting up, looking up; the boss armor's cast).
enum class HeroAct { Walk, Lying, Sitting, Kneeling, Rubbing, LookUp, LookUpHigh, Cast };

struct HeroPose {
    Facing facing = Facing::Down;
    Pose pose = Pose::Stand;
    HeroAct act = HeroAct::Walk;
    float power = 0;  // for Cast: 0 gathering .. 1 full orb above the head
    Box box;          // the frame's stored rectangle in the cell; the figure keeps inside it
    bool fitBox = false;  // stand on the box's bottom (camp characters) instead of the hero's rows
    int lift = 0;     // rows off the ground (a jump)
    int rod = -1;     // fishing rod: -1 none, 0 held, 1 raised back, 2 over the head, 3 cast out, 4 tugging
};

// Draws the hero wearing `look` into a cell (96 x 96 or larger, figure about its centre),
// hands where the weapon and shield sprites put their grips.
void paintHero(Canvas& cell, const ArmorLook& look, const HeroPose& pose);

}  // namespace artgen
