#pragma once
// Whether a race course can be run to its finish: a plain model of the race's
// hero (a 30 x 30 box pushed 5 px right each frame, gravity 60 m/s² at 60 px to the
// metre, the jump and hold forces of the race) searched over when to jump and for
// how long to hold. Crumbling ground counts as gone the moment it is touched, and
// chest spots as always holding a chest, so a course that passes is no easier in
// the game.
#include "game/map/MapFile.h"

namespace maptest {

struct RaceResult {
    bool finished = false;
    int frames = 0;      // frames to the finish on the run found
    int jumps = 0;
    double finishX = 0;
};

RaceResult runRace(const game::MapFile& map);

}  // namespace maptest
