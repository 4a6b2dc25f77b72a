#pragma once
// What a camp service's rule asks of the screen that called it. The rules in this
// folder change the player record and the merchant's stock (and save them)
// themselves; what needs a screen — a sound, a line in the dialogue box, a flag
// on the game scene's board — they hand back, and the screen carries it out:
//
//   UpgradeResult r = UpgradePiece(PlayerData, EquipSlot::Weapon);
//   playSystemSound(soundKey(r.sound));      // "Error", "Gold", ... (nothing for None)
//   queueLines(r.dialogue, uiGroup);         // on the dialogue box, drawn in uiGroup
//   if (r.upgraded) { Upgrade(); UpgradeInfo("Weapon"); }
#include <string>
#include <vector>

namespace game {

// The system sounds the camp's rules decide on.
enum class CampSound { None, Beep, Error, Gold, Equip, LevelUp, Fae };

// The systemSound key of a sound; "" for None.
inline const char* soundKey(CampSound s) {
    switch (s) {
        case CampSound::None: break;
        case CampSound::Beep: return "Beep";
        case CampSound::Error: return "Error";
        case CampSound::Gold: return "Gold";
        case CampSound::Equip: return "Equip";
        case CampSound::LevelUp: return "LevelUp";
        case CampSound::Fae: return "Fae";
    }
    return "";
}

// One line for the dialogue box; an empty speaker shows none.
struct SpokenLine {
    std::string Name, Text;
    bool operator==(const SpokenLine&) const = default;
};

// Lines for the dialogue box, drawn on the service's board: they replace its
// queue or queue behind what is there. `restart` sets the box's Finished to
// false first, for a service that waits on these very lines being tapped away.
struct CampDialogue {
    bool replace = false;
    bool restart = false;
    std::vector<SpokenLine> lines;
    bool empty() const { return lines.empty(); }
};

}  // namespace game
