#pragma once
// Disenchanting: a piece of gear from the inventory is given up for a chance at
// a Skill Stone. A piece with a skill always yields that skill's stone; one
// without yields, with a chance in percent equal to its level, the stone of a
// random skill of its own tier. The piece is destroyed either way.
//
//   // The tap on "Disenchant": the outcome is drawn now and shown at the end.
//   DisenchantOutcome out = DrawDisenchant(*piece, Compendium, rng);
//   ...                                            // the piece fades in
//   FinishDisenchant(PlayerData, piece, out);      // piece out, stone in, saved
//   ...                                            // the particles and the flash
//   if (out.Success) playCampSound(CampSound::LevelUp);
//   queueLines(DisenchantResultLines(out), uiGroup);
//
// The stone and the loss of the piece land together, at the end of the fade,
// so no moment holds both the piece and its stone.
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/camp/CampOutcome.h"
#include "game/core/Compendium.h"
#include "game/core/PlayerRecord.h"

namespace game {

// The chance draw (1 to 100 against the level) and the draws of a skill of the
// piece's tier that follow a passed chance.
inline constexpr long long kDisenchantChanceDraw = 100;
inline constexpr int kDisenchantSkillDraws = 999;

// The inventory's weapons, shields and armor, in inventory order; worn pieces
// are not in the inventory and are never listed.
std::vector<ItemPtr> DisenchantGear(const PlayerDataRecord& player);

// Whether the piece carries a skill: a `Skill` that is present and not "None".
bool HasSkill(const ItemRecord& piece);

// The chance the details show: "100 %" for a piece with a skill; for one
// without, "<Level> %", or "0 %" when no skill of the database has the piece's
// tier (such a piece can never yield a stone).
std::string DisenchantChance(const ItemRecord& piece, const CompendiumDB& db);

struct DisenchantOutcome {
    bool Success = false;
    std::string SuccessItem = "None";  // the stone's Name
    ItemPtr stone;                     // to be appended; nothing on a failure
};

// Draws the outcome; changes nothing. A piece with a skill takes the tier of the
// first skill of that name (0 when the database has none). Without a skill: one
// draw of 1 to 100, passed when at most the level; then up to 999 draws of a
// position in the skill database, the first skill of the piece's tier taken.
DisenchantOutcome DrawDisenchant(const ItemRecord& piece, const CompendiumDB& db, engine::Random& rng);

// Removes this very piece from the inventory (by identity), appends the stone of
// a success as an entry of its own (the bag's Limit is not consulted: the stone
// takes the piece's place) and saves the player record. Answers false, and
// changes nothing, when the inventory no longer holds the piece.
bool FinishDisenchant(PlayerDataRecord& player, const ItemPtr& piece, const DisenchantOutcome& outcome);

// The enchanter's lines after the flash, queued behind what is there.
CampDialogue DisenchantResultLines(const DisenchantOutcome& outcome);

}  // namespace game
