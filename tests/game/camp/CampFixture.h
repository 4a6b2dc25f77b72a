#pragma once
// The camp services' tests: the shipped databases loaded, a clean hero, a seeded
// generator, and the pieces and stacks the cases are made of.
#include "game/combat/TakeOffPiece.h"
#include "game/core/SaveFiles.h"
#include "game/menu/WornBonuses.h"
#include "tests/support/game/GameFixture.h"

namespace camp_test {

class CampTest : public dctest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadContent();
        rng.seed(2024);
    }

    // A copy of a database entry (a blank record, and a failure, when there is none).
    game::ItemPtr item(const std::string& name) const {
        game::ItemPtr it = game::Compendium.copyItem(name);
        EXPECT_TRUE(it) << name << " is not in the item database";
        return it ? it : std::make_shared<game::ItemRecord>();
    }
    game::ItemPtr stack(const std::string& name, game::NumberOrText amount) const {
        game::ItemPtr it = item(name);
        it->Amount = amount;
        return it;
    }
    // A made-up piece of the kind, tier, level and six stats given.
    static game::ItemPtr piece(const std::string& type, double tier, game::NumberOrText level,
                               std::vector<double> stats = {0, 0, 0, 0, 0, 0}) {
        auto p = std::make_shared<game::ItemRecord>();
        p->Name = "Test " + type;
        p->Type = type;
        p->Tier = tier;
        p->Level = level;
        p->Skin = p->Name;
        p->Saved = "true";
        p->Skill = "None";
        const char* names[] = {"Hp", "Str", "Def", "Agi", "Int", "Luk"};
        p->Stats = std::vector<game::StatRecord>{};
        for (std::size_t i = 0; i < 6; ++i) p->Stats->push_back({names[i], i < stats.size() ? stats[i] : 0});
        if (type == "Weapon") p->Dmg = 2;
        return p;
    }
    // Puts a piece on the hero with its bonuses, as equipping does.
    static void wear(game::PlayerDataRecord& p, game::EquipSlot slot, const game::ItemPtr& piece) {
        game::TakeOffPiece(p, slot);
        game::slotPiece(p, slot) = piece;
        game::AddWornBonuses(p, *piece);
    }
    static std::vector<std::string> names(const std::vector<game::ItemPtr>& items) {
        std::vector<std::string> out;
        for (const auto& it : items) out.push_back(it ? it->Name : "<null>");
        return out;
    }
    // The player record as the file holds it.
    nlohmann::json savedPlayer() const { return docJson("PlayerData.json"); }

    game::PlayerDataRecord& hero() { return game::PlayerData; }
    engine::Random rng;
};

}  // namespace camp_test
