#pragma once
// The in-game menu: the pause menu (Status, Options, Items, the equipment lists,
// discarding), the camp stash with transmute, and the news board. Each is a modal
// screen of three layers laid over the game scene's flag board, BaseLayer under
// ListLayer under InfoLayer; it pauses play ("Pause") while open, and its close
// gives play back ("Action") and asks the scene to rebuild the HUD's buttons
// (`reset`). Only one of the three screens is open at a time.
//
//   MenU::Open(uiGroup, WorldState.WorldisItem, WorldState.WorldItem);  // the HUD's Menu button
//   MenU::StashOpen(stash, WorldTiles, uiGroup);                        // the camp's chest
//   MenU::NewsOpen(uiGroup);                                            // the news board
//   MenU::UseItem(item, button, count, hero, uiGroup, pic);             // the HUD's quick-use button
//
// The rules each screen applies live beside it (Consumables.h, Equipping.h,
// StashMoves.h, Transmute.h ...); this module draws, listens and carries out
// what the rules hand back: sounds, flags on the board, dialogue lines.
#include <memory>
#include <string>

#include "engine/core/Scope.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "game/floor/CampObject.h"
#include "game/combat/TakeOffPiece.h"
#include "game/core/ItemRecord.h"
#include "game/core/TimerRegistry.h"
#include "game/core/ui/FlagBoard.h"
#include "game/menu/ItemWorldLock.h"
#include "game/menu/MenuLists.h"
#include "game/menu/MenuOutcome.h"

namespace game {

enum class MenuScreen { Closed, Pause, Stash, News };

class MenuModule {
public:
    // The exports.
    void Open(const FlagBoardPtr& uiGroup, bool isItemWorld, const ItemPtr& worldItem);
    void StashOpen(const CampObjectPtr& stash, const engine::GroupPtr& objectGroup, const FlagBoardPtr& uiGroup);
    void News(const FlagBoardPtr& uiGroup);
    // The HUD's quick-use button: `item` is the stack it was built for; the count
    // shows what is left, and the button, its count and its picture leave the HUD
    // with the last unit.
    void QuickUse(const ItemPtr& item, const engine::DisplayObjectPtr& button,
                  const std::shared_ptr<engine::Text>& count, const engine::DisplayObjectPtr& hero,
                  const FlagBoardPtr& uiGroup, const engine::DisplayObjectPtr& pic = nullptr);

    // Closed also once the board it stood on is gone with its scene.
    MenuScreen screen() const { return live() ? screen_ : MenuScreen::Closed; }
    const engine::GroupPtr& baseLayer() const { return BaseLayer; }
    const engine::GroupPtr& listLayer() const { return ListLayer; }
    const engine::GroupPtr& infoLayer() const { return InfoLayer; }
    // The group the last opening drew into (empty once it is gone).
    FlagBoardPtr group() const { return group_.lock(); }

    // The frame.
    void MenuClose();
    void Clean();
    void CleanInfo();

    // The pause menu's screens.
    void Status();
    void OpenOptions();
    void OpenItems();
    void OpenEquip();
    void OpenList(MenuList list);
    void ItemInfo(const ItemPtr& item);
    void Equipped(const ItemPtr& piece);

    // The stash's screens.
    void StashMenu();
    void StashClean();
    void StashClose();
    void DepositItems();
    void WithdrawItems();
    void TransmuteType();
    void TransmuteChooser(EquipSlot slot);

    // Back to the state of a fresh launch (tests start clean with this).
    void reset();

private:
    bool live() const { return screen_ != MenuScreen::Closed && BaseLayer && !BaseLayer->removed(); }
    // The three layers, new, on top of what the group holds.
    void makeLayers(const FlagBoardPtr& uiGroup, MenuScreen screen);
    void removeLayers();
    void emptyLayer(const engine::GroupPtr& layer, engine::Scope& scope);
    // Sound, flags and line of a rule's outcome.
    void carryOut(const MenuOutcome& r);
    void refreshCounter();

    void leftColumn();
    // "X" or "<" at the foot of the left column, acting at the touch's start.
    void footButton(const std::string& label, std::function<void()> onPress);
    void menuRow(const std::string& label, const std::string& icon, float y, std::function<void()> onChoose);
    void listRows(const std::string& title, const std::vector<std::pair<std::string, ItemPtr>>& rows,
                  const engine::Bounds& area, std::function<void(const ItemPtr&)> onRow,
                  const std::string& firstRow = "", std::function<void()> onFirst = nullptr);
    void useFromPanel(const ItemPtr& item);
    void equipFromPanel(const ItemPtr& piece);
    void takeOff(EquipSlot slot);
    void discardPrompt(const ItemPtr& item);
    void stashList(bool deposit);
    void stashPanel(const ItemPtr& item, bool deposit);
    void transmuteConfirm(EquipSlot slot, const std::string& skin);
    void closePrompt();

    std::weak_ptr<FlagBoard> group_;
    ItemWorldLock lock_;
    MenuScreen screen_ = MenuScreen::Closed;
    engine::GroupPtr BaseLayer, ListLayer, InfoLayer;
    std::shared_ptr<engine::Text> space_;
    engine::Scope baseScope_, listScope_, infoScope_, promptScope_;
    engine::GroupPtr prompt_;
    // Counts the openings: a delayed list that finds another opening (or none)
    // draws nothing.
    int opening_ = 0;
    // The stash's chest while its screen is open, and where the closed one stood.
    CampObjectPtr stash_;
    engine::GroupPtr stashGroup_;
    float stashX_ = 0, stashY_ = 0;
};

// The process-wide menu module.
MenuModule& Menu();

namespace MenU {
void Open(const FlagBoardPtr& uiGroup, bool isItemWorld, const ItemPtr& worldItem);
void StashOpen(const CampObjectPtr& stash, const engine::GroupPtr& objectGroup, const FlagBoardPtr& uiGroup);
void NewsOpen(const FlagBoardPtr& uiGroup);
void UseItem(const ItemPtr& item, const engine::DisplayObjectPtr& button, const std::shared_ptr<engine::Text>& count,
             const engine::DisplayObjectPtr& hero, const FlagBoardPtr& uiGroup,
             const engine::DisplayObjectPtr& pic = nullptr);
}  // namespace MenU

}  // namespace game
