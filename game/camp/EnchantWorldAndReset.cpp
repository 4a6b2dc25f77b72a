// The enchanter's two choosing screens: the item world of a worn piece, and the
// reset of a worn piece to its item-database state. Each raises the game scene's
// yes/no question with the slot's record itself.
#include "game/camp/Enchant.h"
#include "game/camp/EnchantModule.h"
#include "game/core/GameState.h"

namespace game {

void Enchant::ItemWorldChoose() {
    EnchantModule& m = Enchanter();
    if (!m.screen.shown()) return;
    ServiceScreenStart("Select Item");
    EquippedStrip([](const ItemRecord& piece) { return FloorsCaption(piece); },
                  [](EquipSlot slot, const ItemPtr&) {
                      EnchantModule& m = Enchanter();
                      ItemWorldChoice c = game::ItemWorldChoose(PlayerData, slot);
                      if (!c.ItemWorld) {
                          // The line shows over the screen, which stays.
                          playCampSound(c.sound);
                          if (FlagBoardPtr board = m.liveBoard()) queueLines(c.dialogue, board);
                          return;
                      }
                      if (GameBoardPtr gb = m.gameBoard("ItemWorld")) {
                          gb->ItemChosen = c.ItemChosen;
                          gb->ItemWorld = true;
                      }
                  });
}

void Enchant::StatResetMenu() {
    EnchantModule& m = Enchanter();
    if (!m.screen.shown()) return;
    ServiceScreenStart("Select Item To Reset");
    EquippedStrip([](const ItemRecord&) { return std::string(); },
                  [](EquipSlot slot, const ItemPtr&) {
                      EnchantModule& m = Enchanter();
                      StatResetChoice r = StatResetChoose(PlayerData, slot, Compendium);
                      if (!r.ItemReset) {
                          playCampSound(r.sound);
                          return;
                      }
                      if (GameBoardPtr gb = m.gameBoard("ItemReset")) {
                          gb->ItemToReset = r.ItemToReset;
                          gb->ItemReset = true;
                      }
                  });
}

void Enchant::StatMenu() { StatResetMenu(); }

}  // namespace game
