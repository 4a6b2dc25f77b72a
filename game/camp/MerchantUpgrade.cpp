#include "game/camp/MerchantUpgrade.h"

#include "game/combat/ItemKind.h"
#include "game/core/FieldDomain.h"
#include "game/core/SaveFiles.h"
#include "game/menu/WornBonuses.h"

namespace game {

namespace {

// The raised piece's bonuses rejoin the totals. A hero at full health before
// the upgrade stays at full even when the floor of 10 kept MaxHp above Hp while
// the piece was off; one who was left at full by taking it off ends at full too.
void putStatsBack(PlayerDataRecord& p, const ItemRecord& piece, bool fullBefore) {
    const bool full = fullBefore || p.Hp == p.MaxHp;
    AddWornBonuses(p, piece);
    if (full) p.Hp = p.MaxHp;
}

void raise(ItemRecord& piece) {
    if (itemKind(piece.Type) == ItemKind::Weapon && piece.Dmg) *piece.Dmg += 1;
    piece.setLevel(piece.level() + 1);
    if (piece.Stats)
        for (StatRecord& s : *piece.Stats)
            if (s.Val > 0) s.Val += 1;
}

}  // namespace

std::optional<double> UpgradeLevelCap(double tier) {
    if (tier >= 99) return 200;
    if (tier == 1) return 20;
    if (tier == 2) return 30;
    if (tier == 3) return 40;
    if (tier >= 4 && tier <= 10 && tier == static_cast<double>(static_cast<int>(tier))) return 50;
    return std::nullopt;
}

double UpgradePrice(double level) {
    const double n = level + 1;
    if (n < 10) return n * 100;
    if (n >= 80) return n * 1000;
    // 10-19 at 200 a level, 20-29 at 300, ... 70-79 at 800.
    const double band = static_cast<double>(static_cast<long long>(n / 10));
    return n * (band + 1) * 100;
}

bool AtUpgradeCap(const ItemRecord& piece) {
    const std::optional<double> cap = piece.Tier ? UpgradeLevelCap(*piece.Tier) : std::nullopt;
    return !cap || *cap <= piece.level();
}

UpgradeResult UpgradePiece(PlayerDataRecord& player, EquipSlot slot) {
    UpgradeResult r;
    if (!isWorn(player, slot)) return r;
    ItemPtr piece = slotPiece(player, slot);
    r.price = UpgradePrice(piece->level());
    if (AtUpgradeCap(*piece)) {
        r.sound = CampSound::Error;
        r.dialogue.lines.push_back({"", kUpgradeCapLine});
        return r;
    }
    if (player.Gold < r.price) {
        r.sound = CampSound::Error;
        return r;
    }
    player.Gold = addMoney(player.Gold, -r.price);
    const bool fullBefore = player.Hp == player.MaxHp;
    TakeOffPiece(player, slot);  // the stats come off as for any piece taken off
    raise(*piece);
    slotPiece(player, slot) = piece;
    putStatsBack(player, *piece, fullBefore);
    saveTable(player, "PlayerData.json");
    r.upgraded = true;
    r.sound = CampSound::Gold;
    return r;
}

}  // namespace game
