#pragma once
// The one renderer of an item's panel: the pause menu's "Item Info" and
// "Equipped", the stash's panels, and any service screen that shows a record
// beside the piece worn in its slot. It draws the frame with its title tab, the
// scrolling lines (picture or animated look, head lines, the weapon's figures,
// the stats with their comparison colours, the skill lines) and leaves the foot
// of the panel to the caller's buttons.
//
//   ItemPanelStyle style;                                   // "Item Info" on the right
//   style.trash = true;
//   ItemPanelView v = DrawItemPanel(InfoLayer, *item, ComparisonReference(PlayerData, *item), style);
//   scope += v.trash->addTouchListener(...);                // the record is the caller's to keep
//   auto equip = v.addButton("Equip", FootPlace::Right);
//   scope += equip->addTapListener([item](engine::TapEvent&) { ...; return true; });
//
//   style.tierLines = false;                                // the stash's and the merchant's panels
//   style.title = "Equipped";                               // the worn piece: pass it as its own reference
//   DrawItemPanel(InfoLayer, *PlayerData.Weapon, PlayerData.Weapon.get(), style);
//
// A look the catalogue does not know leaves the frame empty and the lines go on;
// a tier outside the cap table reads "Tier: Unknown" with the bare stat total; a
// skill the database lacks, or one without a description, gives its name alone.
#include <memory>
#include <string>

#include "engine/display/Image.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "game/core/ItemRecord.h"
#include "game/menu/MenuLook.h"

namespace game {

enum class FootPlace { Left, Right, Whole };

struct ItemPanelStyle {
    std::string title = "Item Info";
    engine::Bounds area = kRightColumn;
    bool tierLines = true;   // the tier line and the stat total line
    bool trash = false;      // the trash icon in the title tab
    // Beside a worn piece, only the stats the worn piece has too (the enchanter's
    // details); an empty slot still shows every stat.
    bool sharedStatsOnly = false;
    float footHeight = 32;   // room under the scrolling lines for buttons (0: none)
};

struct ItemPanelView {
    PanelFrame frame;
    std::shared_ptr<engine::ScrollView> scroll;
    std::shared_ptr<engine::Image> trash;   // when the style asks for it
    std::shared_ptr<engine::Sprite> look;   // gear whose look the catalogue knows
    engine::Bounds foot;                    // the strip under the scrolling lines

    // A framed button (label size 14) in the foot: its left or right half, or all of it.
    std::shared_ptr<engine::RoundedRect> addButton(const std::string& label, FootPlace where) const;
};

ItemPanelView DrawItemPanel(const engine::GroupPtr& layer, const ItemRecord& shown, const ItemRecord* reference,
                            const ItemPanelStyle& style);

// The animated look of a piece on the 56-point frame image, centred on (x, y):
// the frame always, the look when the catalogue knows the skin.
std::shared_ptr<engine::Sprite> LookOnFrame(const engine::GroupPtr& parent, ItemKind kind, const std::string& skin,
                                            float x, float y, float size = kLookFrameSize);

}  // namespace game
