/*
 * Carries out the camp's changes on the player record in memory. Enchanting, resetting and
 * levelling first turn the given record into a worn slot through WornSlotOf, and stop there if it
 * has none. Resetting and levelling then take the old bonuses off, change the piece and put its
 * bonuses on again, in that order, so the hero's totals keep matching what he wears.
 */
#include "game/scene/CampPromptRules.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/camp/SkillStone.h"
#include "game/combat/ItemKind.h"
#include "game/core/FieldDomain.h"
#include "game/menu/WornBonuses.h"

namespace game {

std::optional<EquipSlot> WornSlotOf(const PlayerDataRecord& player, const ItemPtr& piece) {
    if (!piece) return std::nullopt;
    for (EquipSlot slot : {EquipSlot::Weapon, EquipSlot::Shield, EquipSlot::Armor})
        if (slotPiece(player, slot) == piece && isWorn(player, slot)) return slot;
    return std::nullopt;
}

bool BuyBagSlot(PlayerDataRecord& player) {
    if (player.Gems <= 0) return false;
    player.Gems = addMoney(player.Gems, -1);
    player.Limit += 1;
    return true;
}

EnchantResult EnchantPiece(PlayerDataRecord& player, const ItemPtr& toEnchant, const ItemPtr& stoneInUse) {
    if (player.Gems <= 0) return EnchantResult::NoGem;
    const std::optional<EquipSlot> slot = WornSlotOf(player, toEnchant);
    if (!slot) return EnchantResult::NotWorn;
    const std::string suffix = kSkillStoneSuffix;
    // The length test comes first because the sizes are unsigned: a shorter name would wrap the
    // subtraction. It also refuses a name that is only the suffix, which would leave an empty
    // skill.
    if (!stoneInUse || stoneInUse->Name.size() <= suffix.size() ||
        stoneInUse->Name.compare(stoneInUse->Name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return EnchantResult::NoStone;
    auto& inv = player.Inventory;
    // Matched by name, not by pointer, so the stone in use may be a different record from the
    // stack that pays.
    const auto stack = std::find_if(inv.begin(), inv.end(),
                                    [&](const ItemPtr& i) { return i && i->Name == stoneInUse->Name; });
    if (stack == inv.end()) return EnchantResult::NoStone;

    // Every refusal has returned by now, so a gem is spent only on a fusion that happens.
    player.Gems = addMoney(player.Gems, -1);
    slotPiece(player, *slot)->Skill = stoneInUse->Name.substr(0, stoneInUse->Name.size() - suffix.size());
    // A withdrawn stack holds several stones; the fusion uses one of them.
    const double left = (*stack)->amount() - 1;
    // A stack of 3 stays as 2; a stack of 1 would reach 0, so its entry is erased.
    if (left >= 1) (*stack)->setAmount(left);
    else inv.erase(stack);
    return EnchantResult::Enchanted;
}

void TakeStatsOff(PlayerDataRecord& player, EquipSlot slot) {
    ItemPtr piece = TakeOffPiece(player, slot);
    // Taking the piece off is only a means to remove its bonuses, so the same record goes back
    // into its slot.
    if (piece) slotPiece(player, slot) = piece;
}

ResetResult ResetPiece(PlayerDataRecord& player, const CompendiumDB& db, const ItemPtr& piece, bool atCamp) {
    const std::optional<EquipSlot> slot = WornSlotOf(player, piece);
    if (!slot) return ResetResult::NotWorn;
    const ItemRecord* entry = db.findItem(piece->Name);
    // The kind is compared too, so that an entry sharing the name cannot put, say, a shield in the
    // weapon slot. This runs before any bonus comes off, leaving the totals untouched on refusal.
    if (!entry || itemKind(entry->Type) != itemKind(piece->Type)) {
        engine::Log::line("stat reset: the item database holds no " + piece->Type.value_or("piece") + " named " +
                          piece->Name + "; the piece is kept as it is");
        return ResetResult::NotInDatabase;
    }
    TakeStatsOff(player, *slot);
    // Worn as a copy, so later levels or enchants do not alter the database entry.
    ItemPtr fresh = Copy(*entry);
    fresh->Saved = "true";
    slotPiece(player, *slot) = fresh;
    AddWornBonuses(player, *fresh);
    if (atCamp) player.Hp = player.MaxHp;
    return ResetResult::Reset;
}

bool LevelUpWorldItem(PlayerDataRecord& player, const ItemPtr& worldItem) {
    const std::optional<EquipSlot> slot = WornSlotOf(player, worldItem);
    if (!slot) return false;
    // Must precede the raise: a Str of 5 comes off as 5 and returns as 6, a net gain of 1.
    TakeStatsOff(player, *slot);
    ItemRecord& piece = *worldItem;
    if (*slot == EquipSlot::Weapon) piece.Dmg = piece.Dmg.value_or(0) + 1;
    piece.setLevel(piece.level() + 1);
    if (piece.Stats)
        for (StatRecord& s : *piece.Stats)
            if (s.Val > 0) s.Val += 1;
    // Noted before the new bonus goes on, since AddWornBonuses raises MaxHp but not Hp: 90 of 90
    // with an Hp bonus of 11 would otherwise end at 90 of 101.
    const bool full = player.Hp == player.MaxHp;
    AddWornBonuses(player, piece);
    if (full) player.Hp = player.MaxHp;
    return true;
}

}  // namespace game
