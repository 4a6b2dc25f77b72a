// The Enchant service: the worn pieces, the stone list, a stone's details with
// "Enchant", and the effect once the game scene has taken the gem.
#include "game/camp/EnchantStones.h"

#include "engine/core/Log.h"
#include "game/camp/Enchant.h"
#include "game/camp/EnchantEffect.h"
#include "game/camp/EnchantLists.h"
#include "game/camp/EnchantModule.h"
#include "game/camp/SkillStone.h"
#include "game/core/GameState.h"
#include "game/menu/ItemPanel.h"

namespace game {

std::vector<ItemPtr> SkillStonesIn(const PlayerDataRecord& player, int cl) {
    std::vector<ItemPtr> stones;
    for (const ItemPtr& item : player.Inventory)
        // Told by their Display alone: a record without one is no stone, whatever its Name.
        if (item && item->Display && !item->Display->empty() && item->display(cl) == kSkillStoneDisplay)
            stones.push_back(item);
    return stones;
}

std::string SkillCaption(const ItemRecord& piece) { return "Skill : " + piece.Skill.value_or("None"); }

void Enchant::EnchantScreen() {
    EnchantModule& m = Enchanter();
    if (!m.screen.shown()) return;
    ServiceScreenStart("Select Item");
    RemoveScreenProtect();
    EquippedStrip([](const ItemRecord& piece) { return SkillCaption(piece); },
                  [](EquipSlot, const ItemPtr& piece) { SelectStone(piece); });
}

void Enchant::SelectStone(const ItemPtr& piece) {
    if (!Enchanter().screen.shown() || !piece) return;
    ServiceScreenStart("Select Skill Stone");
    // Every stone is an entry of its own, so two of one name are two rows.
    EnchantRows(SkillStonesIn(PlayerData, CL), [](const ItemRecord& stone) { return stone.Name; },
                [piece](const ItemPtr& stone) { StoneInfo(stone, piece); });
}

void Enchant::StoneInfo(const ItemPtr& stone, const ItemPtr& piece) {
    EnchantModule& m = Enchanter();
    if (!m.screen.shown() || !stone || !piece) return;
    m.screen.cleanInfo();
    // A stone is a plain item: its picture, Display, Flavor and Desc, as every item panel shows them.
    DrawItemPanel(m.screen.InfoLayer(), *stone, nullptr, EnchantDetailsStyle());
    EnchantEdgeButton("Enchant", [stone, piece] {
        if (GameBoardPtr gb = Enchanter().gameBoard("EnchantPrompt")) {
            gb->ToEnchant = piece;
            gb->StoneInUse = stone;
            gb->EnchantPrompt = true;
        }
    });
}

void Enchant::Eeffect() { EffectFrame("GFX/Fx/holy.png"); }

void Enchant::EnchantListener() {
    if (EffectResultRead()) EnchantScreen();
}

void Enchant::EnchantGo(const ItemPtr& item) {
    if (!item) {
        engine::Log::line("EnchantGo without a piece; back to the Enchant screen");
        EnchantScreen();
        return;
    }
    EffectMember e;
    e.title = "Enchanting";
    e.step = [] { Eeffect(); };
    e.closing = [] {
        playCampSound(CampSound::LevelUp);
        queueLines({.restart = true, .lines = {{kEnchanter, "Success young man! Here is your newly empowered item!"}}},
                   Enchanter().liveBoard());
    };
    e.listener = [] { EnchantListener(); };
    EffectStart(*item, std::move(e));
}

}  // namespace game
