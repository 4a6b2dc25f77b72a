#pragma once
// The merchant's counter state, one for the whole run: the merchant and board of
// the last opening, the counter's three layers, the gold label and the open
// panel's Owned label, and the waits on the dialogue box.
#include <memory>
#include <string>

#include "engine/core/Scope.h"
#include "engine/core/Subscription.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "game/floor/CampObject.h"
#include "game/combat/TakeOffPiece.h"
#include "game/core/ItemRecord.h"
#include "game/floor/GameBoard.h"

namespace game {

struct ShoppeModule {
    std::weak_ptr<CampObject> merchant;
    std::weak_ptr<FlagBoard> board;
    // The counter's fixed parts, the middle panel's list, the right panel.
    engine::GroupPtr CounterLayer, ListLayer, InfoLayer;
    std::shared_ptr<engine::Text> GoldLabel, OwnedLabel;
    engine::Scope counterScope, listScope, infoScope;
    engine::Subscription startListener, endListener;
    // The purchase notices' rise, which outlives the counter.
    engine::Scope noticeScope;

    FlagBoardPtr liveBoard() const;
    bool open() const { return CounterLayer && !CounterLayer->removed(); }
    void Clean();
    void CleanInfo();
    void RemoveLayers();
    void Clear();
};

ShoppeModule& Merchant();

// The middle or right panel's list: a framed panel titled `title` over `area`
// holding a list that scrolls vertically, `footRoom` points left free under it.
struct ShoppeList {
    engine::GroupPtr panel;    // the frame's group, for what stands beside the list
    engine::GroupPtr content;  // the list's rows, placed from its top-left corner
    float width = 0;
    engine::Bounds inner;
};
ShoppeList shoppeList(const engine::GroupPtr& layer, const std::string& title, const engine::Bounds& area,
                      float footRoom = 0);

namespace Shoppe {
void OpenCounter();
void MenuClose();
void OpenItems();
void ItemInfo(const ItemPtr& record);
void OpenSell();
void ItemSellInfo(const ItemPtr& record);
void Upgrade();
void UpgradeInfo(EquipSlot slot);
void UpdateGoldLabel();
}  // namespace Shoppe

}  // namespace game
