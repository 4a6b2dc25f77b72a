/*
 * Reverses the stat bonuses of a worn piece and puts a placeholder record in its slot. Everything
 * reaches the slot through slotPiece, and isWorn tells a real piece from a placeholder by name.
 */
#include "game/combat/TakeOffPiece.h"

namespace game {

namespace {
constexpr double kLeastMaxHp = 10;
}

ItemPtr& slotPiece(PlayerDataRecord& p, EquipSlot slot) {
    switch (slot) {
        case EquipSlot::Weapon: return p.Weapon;
        case EquipSlot::Shield: return p.Shield;
        case EquipSlot::Armor: break;
    }
    return p.Armor;
}

const ItemPtr& slotPiece(const PlayerDataRecord& p, EquipSlot slot) {
    // The cast only lets both overloads share one switch; the result goes back out as const.
    return slotPiece(const_cast<PlayerDataRecord&>(p), slot);
}

bool isWorn(const PlayerDataRecord& p, EquipSlot slot) {
    const ItemPtr& piece = slotPiece(p, slot);
    if (!piece) return false;
    // Armor has its own placeholder name; weapon and shield share "None".
    return piece->Name != (slot == EquipSlot::Armor ? "Bday" : "None");
}

ItemPtr TakeOffPiece(PlayerDataRecord& p, EquipSlot slot) {
    if (!isWorn(p, slot)) return nullptr;
    // Held in its own pointer because the slot is overwritten before the piece is returned.
    ItemPtr piece = slotPiece(p, slot);
    if (piece->Stats) {
        for (const StatRecord& s : *piece->Stats) {
            if (s.Stat == "Hp") {
                p.MaxHp -= s.Val;
                // The floor comes before the Hp cap: MaxHp 14 and Hp 12 losing 6 give 8, raised to
                // 10, and Hp then drops to 10.
                if (p.MaxHp < kLeastMaxHp) p.MaxHp = kLeastMaxHp;
                if (p.Hp > p.MaxHp) p.Hp = p.MaxHp;
            } else if (s.Stat == "Str") {
                p.Str -= s.Val;
            } else if (s.Stat == "Def") {
                p.Def -= s.Val;
            } else if (s.Stat == "Agi") {
                p.Agi -= s.Val;
            } else if (s.Stat == "Int") {
                p.Int -= s.Val;
            } else if (s.Stat == "Luk") {
                p.Luk -= s.Val;
            }
        }
    }
    slotPiece(p, slot) = slot == EquipSlot::Armor ? PlayerDataRecord::emptyArmor()
                                                  : PlayerDataRecord::emptyWeapon();
    return piece;
}

}  // namespace game
