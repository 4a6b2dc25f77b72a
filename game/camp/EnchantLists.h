#pragma once
// The enchanter's list screens share one look: a framed panel left of the
// centre holding rows that scroll up and down, and beside it, right of the
// centre, the chosen record's details with the service's button at the right
// edge of the screen.
//
//   EnchantRows(DisenchantGear(PlayerData), [](const ItemRecord& r) { return gearRowText(r, CL); },
//               [](const ItemPtr& r) { DisenchantInfo(r); });           // a row's tap beeps, then this
//   ...
//   Enchanter().screen.cleanInfo();
//   DrawItemPanel(InfoLayer, *piece, reference, EnchantDetailsStyle());
//   EnchantEdgeButton("Disenchant", [piece] { ProcessDisenchant(piece); });
#include <functional>
#include <string>
#include <vector>

#include "engine/display/Shapes.h"
#include "game/core/ItemRecord.h"
#include "game/menu/ItemPanel.h"

namespace game {

// The details' panel right of the centre, without the tier lines; beside a worn
// piece of its kind only the stats that piece has too.
ItemPanelStyle EnchantDetailsStyle();
// Where a line above the edge button stands (the disenchant's chance).
inline constexpr float kEnchantEdgeX = 432, kEnchantEdgeLineY = 226;

// In ListLayer: one framed black bar per record, its text white in size 10, in
// the order given; a tap plays "Beep" and hands over the record itself. An empty
// list is the bare panel.
void EnchantRows(const std::vector<ItemPtr>& records, const std::function<std::string(const ItemRecord&)>& rowText,
                 const std::function<void(const ItemPtr&)>& onTap);
// In InfoLayer: the framed button at the right edge (label size 14), named by its
// label; a tap runs `onTap`, without a sound.
std::shared_ptr<engine::RoundedRect> EnchantEdgeButton(const std::string& label, std::function<void()> onTap);

}  // namespace game
