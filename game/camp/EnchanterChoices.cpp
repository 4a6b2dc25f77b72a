/*
 * Decides what a tap on a worn piece leads to, without touching the player's data or the screen.
 * Each choice starts as a refusal with no sound and is filled in only once the slot is known to be
 * worn; the result then carries either the slot's own record with its flag raised, or an error
 * sound.
 */
#include "game/camp/EnchanterChoices.h"

#include "engine/core/Log.h"
#include "game/combat/ItemKind.h"

namespace game {

namespace {

struct TierCap {
    double tier, cap;
};
// Tier 110 caps below tier 107, and tier 10 above both: these are the game's values.
constexpr TierCap kItemWorldCaps[] = {
    {1, 20},   {2, 30},   {3, 40},   {4, 50},    {5, 70},     {6, 100},    {7, 200},
    {8, 300},  {9, 500},  {10, 9999}, {99, 999}, {100, 999}, {107, 3000}, {110, 2500},
};

std::string levelText(const ItemRecord& piece) { return piece.Level ? piece.Level->str() : std::string("1"); }

}  // namespace

std::optional<double> ItemWorldLevelCap(double tier) {
    // The match is exact, with no rounding or nearest tier: 10 gives 9999, while 11 gives nothing.
    for (const TierCap& t : kItemWorldCaps)
        if (t.tier == tier) return t.cap;
    return std::nullopt;
}

bool AtItemWorldCap(const ItemRecord& piece) {
    const std::optional<double> cap = piece.Tier ? ItemWorldLevelCap(*piece.Tier) : std::nullopt;
    // Reaching the cap already closes the world: a tier 3 piece may enter at level 39 but not at
    // 40. A piece without a Tier has no cap to compare and counts as closed.
    return !cap || *cap <= piece.level();
}

std::vector<StripCard> EquippedStrip(const PlayerDataRecord& player) {
    std::vector<StripCard> cards;
    for (EquipSlot slot : {EquipSlot::Weapon, EquipSlot::Shield, EquipSlot::Armor}) {
        // This test must come first, because the piece is dereferenced below without a null check.
        if (!isWorn(player, slot)) continue;
        const ItemPtr& piece = slotPiece(player, slot);
        cards.push_back({slot, piece, "Lv. " + levelText(*piece) + "  " + piece->Name});
    }
    return cards;
}

std::string FloorsCaption(const ItemRecord& piece) { return "Floors : " + levelText(piece); }

ItemWorldChoice ItemWorldChoose(const PlayerDataRecord& player, EquipSlot slot) {
    ItemWorldChoice c;
    if (!isWorn(player, slot)) return c;
    const ItemPtr& piece = slotPiece(player, slot);
    if (AtItemWorldCap(*piece)) {
        c.sound = CampSound::Error;
        c.dialogue.lines.push_back({"Enchanter", kPinnacleLine});
        return c;
    }
    c.ItemChosen = piece;
    c.ItemWorld = true;
    return c;
}

StatResetChoice StatResetChoose(const PlayerDataRecord& player, EquipSlot slot, const CompendiumDB& db) {
    StatResetChoice c;
    if (!isWorn(player, slot)) return c;
    const ItemPtr& piece = slotPiece(player, slot);
    const ItemRecord* entry = db.findItem(piece->Name);
    // The name alone is not enough: an entry of another kind would put, say, a shield in the
    // weapon's slot.
    if (!entry || itemKind(entry->Type) != itemKind(piece->Type)) {
        engine::Log::line("stat reset: the item database holds no " + piece->Type.value_or("piece") + " named " +
                          piece->Name + ", the piece is kept as it is");
        c.sound = CampSound::Error;
        return c;
    }
    c.ItemToReset = piece;
    c.ItemReset = true;
    return c;
}

}  // namespace game
