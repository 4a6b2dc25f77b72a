#pragma once
// What is said on the third tower's boss floor, stage by stage. A line whose text
// is "SOUND" is the faerie's chime, not shown.
#include <vector>

#include "game/levels/BossFloor.h"

namespace game::zuro_lines {

const std::vector<BossLine>& sensed();        // stage 1: the faerie senses her
const std::vector<BossLine>& demon();         // stage 3: the demon in the way
const std::vector<BossLine>& struck();        // stage 4, after the beam
const std::vector<BossLine>& descended();     // stage 5, once she stands
const std::vector<BossLine>& accused();       // stage 6: her account and her name
const std::vector<BossLine>& closing();       // after the floor is cleared

}  // namespace game::zuro_lines
