/*
 * Decides whether a worn piece may take another look, and makes the change. One refusal test
 * serves two moments: the row turns its text into a narration line, and the confirmation runs it
 * again before the gem is spent. Only the confirmation writes to the player record; the other
 * functions read it.
 */
#include "game/menu/Transmute.h"

#include <algorithm>

#include "game/core/FieldDomain.h"
#include "game/core/SaveFiles.h"

namespace game {

namespace {
constexpr double kPrice = 1;
}

std::optional<std::string> TransmuteRefusal(const PlayerDataRecord& p, EquipSlot slot) {
    switch (slot) {
        case EquipSlot::Weapon:
            if (!isWorn(p, slot)) return "You must have a weapon equipped to use this feature.";
            break;
        case EquipSlot::Shield:
            if (!isWorn(p, slot)) return "You must have a shield equipped to use this feature.";
            break;
        case EquipSlot::Armor:
            if (!isWorn(p, slot)) return "You must have armor equipped to use this feature.";
            // Read only after isWorn has passed, so there is an armor record to look at.
            if (p.Armor->Name == kSetPieceArmor) return "You cannot transmute armor from a set piece.";
            break;
    }
    return std::nullopt;
}

MenuOutcome TransmuteRow(const PlayerDataRecord& p, EquipSlot slot) {
    MenuOutcome r;
    if (std::optional<std::string> why = TransmuteRefusal(p, slot)) {
        r.refused = true;
        r.sound = MenuSound::Error;
        r.line = NarrationLine{NarrationLine::Write::Append, *why};
    }
    return r;
}

// Refers to the record's own list, so the result is good only while that list stays unchanged.
const std::vector<SkinRecord>& OwnedLooks(const PlayerDataRecord& p, EquipSlot slot) {
    switch (slot) {
        case EquipSlot::Weapon: return p.WeaponSkins;
        case EquipSlot::Shield: return p.ShieldSkins;
        case EquipSlot::Armor: break;
    }
    return p.ArmorSkins;
}

MenuOutcome TransmuteYes(PlayerDataRecord& p, EquipSlot slot, const std::string& skin) {
    MenuOutcome r;
    const std::vector<SkinRecord>& owned = OwnedLooks(p, slot);
    const bool isOwned = std::any_of(owned.begin(), owned.end(), [&](const SkinRecord& s) { return s.Skin == skin; });
    // "owns at least one gem": a fraction of one must not buy a look and leave
    // the count below zero.
    if (p.Gems < kPrice || !isOwned || TransmuteRefusal(p, slot)) {
        // No line is set here, so a refusal at this point is told by the sound alone.
        r.refused = true;
        r.sound = MenuSound::Error;
        return r;
    }
    p.Gems = addMoney(p.Gems, -kPrice);
    // The refusal test above has made sure that the slot holds a worn piece.
    slotPiece(p, slot)->Skin = skin;
    r.board.checkequip = true;
    // Saved after both changes, so the file gets the spent gem and the new look together.
    r.saved = saveTable(p, "PlayerData.json");
    return r;
}

}  // namespace game
