#pragma once
// A clean game state over a temporary documents folder, the shipped databases
// loaded, and small makers of the records the menu's rules work on.
#include <string>
#include <vector>

#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"
#include "tests/support/game/GameFixture.h"

namespace dctest {

class MenuTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadContent();
    }

    // A fresh record of the database entry.
    static game::ItemPtr item(const std::string& name) {
        game::ItemPtr it = game::Compendium.copyItem(name);
        EXPECT_TRUE(it) << name;
        return it ? it : std::make_shared<game::ItemRecord>();
    }
    static game::ItemPtr stack(const std::string& name, game::NumberOrText amount) {
        game::ItemPtr it = item(name);
        it->Amount = amount;
        return it;
    }
    // A database piece with its six bonuses set (Hp, Str, Def, Agi, Int, Luk).
    static game::ItemPtr piece(const std::string& name, std::vector<double> vals) {
        game::ItemPtr it = item(name);
        const char* stats[] = {"Hp", "Str", "Def", "Agi", "Int", "Luk"};
        it->Stats.emplace();
        for (std::size_t i = 0; i < vals.size() && i < 6; ++i) it->Stats->push_back({stats[i], vals[i]});
        return it;
    }
    static game::BagRecord bag(const std::string& name, game::NumberOrText amount) {
        game::BagRecord b;
        b.Name = name;
        b.Amount = amount;
        return b;
    }
    // What PlayerData.json holds now; null when nothing was saved.
    nlohmann::json saved() const {
        std::optional<std::string> text = readDoc("PlayerData.json");
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
    void forgetSave() const { std::filesystem::remove(docPath("PlayerData.json")); }
};

}  // namespace dctest
