/*
 * Trades a carried piece of gear for a possible skill stone in separate steps. DrawDisenchant
 * settles the outcome without touching the player, FinishDisenchant applies it to the inventory
 * and saves, and DisenchantResultLines words it, so the same outcome has to be passed through both
 * later steps.
 */
#include "game/camp/Disenchant.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/camp/SkillStone.h"
#include "game/combat/ItemKind.h"
#include "game/core/SaveFiles.h"

namespace game {

namespace {

const SkillRecord* firstSkillNamed(const CompendiumDB& db, const std::string& name) {
    for (const SkillRecord& s : db.SkillDB)
        if (s.Name == name) return &s;
    return nullptr;
}

bool anySkillOfTier(const CompendiumDB& db, double tier) {
    return std::any_of(db.SkillDB.begin(), db.SkillDB.end(), [&](const SkillRecord& s) { return s.Tier == tier; });
}

DisenchantOutcome stoneOf(const std::string& skill, double tier) {
    DisenchantOutcome out;
    out.stone = MakeSkillStone(skill, tier);
    out.Success = true;
    out.SuccessItem = out.stone->Name;
    return out;
}

}  // namespace

std::vector<ItemPtr> DisenchantGear(const PlayerDataRecord& player) {
    std::vector<ItemPtr> gear;
    for (const ItemPtr& it : player.Inventory)
        if (it && isEquipmentKind(itemKind(it->Type))) gear.push_back(it);
    return gear;
}

bool HasSkill(const ItemRecord& piece) { return piece.Skill && *piece.Skill != "None"; }

std::string DisenchantChance(const ItemRecord& piece, const CompendiumDB& db) {
    if (HasSkill(piece)) return "100 %";
    // Without a skill of this tier the draws in DrawDisenchant could not end in a stone, whatever
    // the level.
    if (!anySkillOfTier(db, piece.tier())) return "0 %";
    return formatNumber(piece.level()) + " %";
}

DisenchantOutcome DrawDisenchant(const ItemRecord& piece, const CompendiumDB& db, engine::Random& rng) {
    if (HasSkill(piece)) {
        const SkillRecord* skill = firstSkillNamed(db, *piece.Skill);
        return stoneOf(*piece.Skill, skill ? skill->Tier : 0);
    }
    // At level 37 a draw of 1 to 37 goes on and 38 to 100 ends in the default outcome, a failure.
    if (static_cast<double>(rng.random(kDisenchantChanceDraw)) > piece.level()) return {};
    const long long skills = static_cast<long long>(db.SkillDB.size());
    if (skills == 0) return {};
    // The draws are bounded because the database may hold no skill of this tier; running out of
    // them is a failure too.
    for (int draw = 0; draw < kDisenchantSkillDraws; ++draw) {
        // The draw counts from 1: with 5 skills it gives 1 to 5, hence positions 0 to 4.
        const SkillRecord& s = db.SkillDB[static_cast<std::size_t>(rng.random(skills) - 1)];
        if (s.Tier == piece.tier()) return stoneOf(s.Name, piece.tier());
    }
    return {};
}

bool FinishDisenchant(PlayerDataRecord& player, const ItemPtr& piece, const DisenchantOutcome& outcome) {
    auto& inv = player.Inventory;
    auto at = std::find(inv.begin(), inv.end(), piece);
    // The null test matters even after a match, since an empty inventory entry would equal a null
    // piece.
    if (!piece || at == inv.end()) {
        engine::Log::line("disenchant: the piece is no longer carried, nothing was destroyed or made");
        return false;
    }
    // Erased before the stone is appended, because push_back may invalidate the iterator.
    inv.erase(at);
    if (outcome.Success && outcome.stone) inv.push_back(outcome.stone);
    saveTable(player, "PlayerData.json");
    return true;
}

CampDialogue DisenchantResultLines(const DisenchantOutcome& outcome) {
    CampDialogue d;
    d.restart = true;  // the result listener waits for these lines
    if (outcome.Success) {
        d.lines.push_back({"Enchanter", "Success young man! Here is the stone!"});
        d.lines.push_back({"", "You receive a " + outcome.SuccessItem});
    } else {
        d.lines.push_back({"Enchanter",
                           "I am sorry young man... The item could not handle the disenchanting process and was "
                           "destroyed."});
    }
    return d;
}

}  // namespace game
