#pragma once
// The merchant's upgrade: a worn piece raised one level for gold, in its slot,
// with the hero's totals adjusted to match.
//
//   UpgradeResult r = UpgradePiece(PlayerData, EquipSlot::Shield);
//   playCampSound(r.sound);
//   queueLines(r.dialogue, uiGroup);                // the refusal of a capped piece
//   if (r.upgraded) { goldLabel->setText(...); Upgrade(); UpgradeInfo("Shield"); }
//
// The cap and the price come from the piece as it stands when the panel opens;
// after an upgrade the panel is rebuilt, so one tap pays for one level.
#include <optional>
#include <string>

#include "game/camp/CampOutcome.h"
#include "game/combat/TakeOffPiece.h"
#include "game/core/PlayerRecord.h"

namespace game {

// The highest level the merchant raises a piece of the tier to: 20, 30, 40 for
// the tiers 1 to 3, 50 for the tiers 4 to 10, 200 for 99 and above; nothing for
// any other tier (0, 11 to 98, or none), whose piece counts as capped.
std::optional<double> UpgradeLevelCap(double tier);

// The price of raising a piece from `level` to level + 1 = n: n times 100 below
// 10, then 200, 300 ... 800 per band of ten from 10 to 79, and 1000 from 80 on.
double UpgradePrice(double level);

// Whether the merchant refuses to raise it further.
bool AtUpgradeCap(const ItemRecord& piece);

inline constexpr const char* kUpgradeCapLine =
    "Unfortunately this item's materials can no longer grow in power. I apologize.";

struct UpgradeResult {
    bool upgraded = false;
    double price = 0;  // what was (or would have been) paid
    CampSound sound = CampSound::None;
    CampDialogue dialogue;  // the merchant's refusal of a capped piece
};

// A tap on the panel's "Buy", in this order:
//  1. a capped piece: Error and the merchant's line (even when gold is short);
//  2. gold below the price: Error, nothing else;
//  3. otherwise the price is taken; the piece's stats come off the totals (its
//     Hp off MaxHp, which does not fall below 10, Hp brought down to it); a
//     weapon's Dmg, the Level and every stat above 0 gain 1; the stats go back
//     on (a hero at full health stays at full health, and so does one missing
//     no more than the piece's former Hp) and the player record is saved.
// An empty slot upgrades nothing. Because of the floor of 10, putting the Hp
// back can raise MaxHp by more than one point when the totals stood below the
// worn bonuses.
UpgradeResult UpgradePiece(PlayerDataRecord& player, EquipSlot slot);

}  // namespace game
