#pragma once
// The numbered dialogues: short fixed sets of lines that the race scene, the game
// scene and the combat code ask for by a code, through Event.Activate. They only
// tell of a reward or a change; the caller has already made it.
//
//   1 to 5      a race challenge won for the first time (Rerir I hands over the reward)
//   101         the first tower cleared, the second opened (the hero remembers)
//   201 to 203  the item world's end: the worn weapon, shield or armor levels up
//   301 to 304  an empowered monster appeared (Strength, Agility, Intelligence, Defense)
//   400         an empowered monster's power found the item at its limit
//   401 to 404  ...and went into it (Strength, Intelligence, Agility, Defense)
//   900         a bag slot bought from Raredav
//
//   if (auto d = NumberedDialogueFor(code, PlayerData)) queueLines(d->dialogue, group);
#include <optional>
#include <vector>

#include "game/camp/CampOutcome.h"
#include "game/core/PlayerRecord.h"

namespace game {

struct NumberedDialogue {
    CampDialogue dialogue;  // every code restarts the box's finish; only code 1 appends
    bool levelUp = false;   // 201 to 203: the item world's end waits on it
};

// The lines of `code`; nothing for a code that is not in the table. 201 to 203
// name the worn piece as it is now, before its level rises.
std::optional<NumberedDialogue> NumberedDialogueFor(int code, const PlayerDataRecord& player);

// Every code of the table, in order.
const std::vector<int>& NumberedDialogueCodes();

}  // namespace game
