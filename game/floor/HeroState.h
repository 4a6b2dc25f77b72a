#pragma once
#include "game/floor/HeroCombatState.h"

namespace game {

// The hero sprite's own fields, fresh at every rebuild of the avatar: a cooldown
// of an attack, a dash or a shield slam under way ends with the rebuild, while the
// skill cooldowns, kept in the player record, go on.
struct HeroState {
    HeroCombatState combat;
    bool reload = false;
    int reloadTimer = 0;
    int BlockTap = 0;
    int SlamTimer = 0, SlamCD = 300;
    bool SlamActive = false;
    int DashTimer = 0, DashCD = 180;
    bool DashActive = false;
    int contact = 0;  // "Back" sensors the hero overlaps
    bool isMoving = false;
    bool WepEquip = false, ShiEquip = false;
};

}  // namespace game
