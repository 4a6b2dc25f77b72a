#pragma once
// What a camp service's rule asks of the screen that called it. The rules in this
// folder change the player record and the merchant's stock (and save them)
// themselves; what needs a screen — a sound, a line in the dialogue box, a flag
// on the game scene's board — they hand back, and the screen carries it out:
//
//   UpgradeResult r = UpgradePiece(PlayerData, EquipSlot::Weapon);
//   playCampSound(r.sound);                  // silent for None
//   queueLines(r.dialogue, uiGroup);         // on the dialogue box, drawn in uiGroup
//   if (r.upgraded) { Upgrade(); UpgradeInfo("Weapon"); }
#include <string>
#include <vector>

#include "engine/audio/Sound.h"
#include "game/core/ui/FlagBoard.h"

namespace game {

// The system sounds the camp's rules decide on.
enum class CampSound { None, Beep, Error, Gold, Equip, LevelUp, Fae, SpellCharge, Judge };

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

// The loaded system sound; nothing for None or before the tables are loaded.
engine::SoundPtr soundFor(CampSound s);
// Plays it once; None and unloaded sounds stay silent.
void playCampSound(CampSound s);
// Puts the lines on the dialogue box, each drawn in `group`.
void queueLines(const CampDialogue& dialogue, const FlagBoardPtr& group);

}  // namespace game
