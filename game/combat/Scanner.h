#pragma once
// The Attack button's interaction scanner: a small probe in front of the hero
// that finds the camp resident or prop he faces. What it touched is recorded on
// it (at once, or 1 ms later for the merchant and the emissary, who first turn
// toward the hero); the press decides 3 ms after it is made whether to talk or
// to swing.
//
//   if (auto rule = game::scanRule(prop->Type)) {
//       if (auto seq = game::scanTurn(prop->Type, heroX, heroY, prop->view->x(), prop->view->y()))
//           turnTo(*seq);                           // frame 1 of it, paused
//   }
#include <optional>
#include <string_view>

#include "engine/display/DisplayObject.h"
#include "engine/physics/BodyOwner.h"
#include "game/floor/CampObject.h"

namespace game {

// The probe itself: the body's owner, so that nothing else takes it for a hit box.
struct InteractionScanner : engine::BodyOwner {
    bool Hit = false;
    CampObjectPtr ObjectHit;
    engine::DisplayObjectPtr object;
};

struct ScanRule {
    bool delayed = false;  // recorded (and turned) 1 ms after the contact
    bool onTiles = false;  // the stash: its service works on the tiles' layer, its board as uiGroup
};
// Nothing for what the scanner ignores: the arch and the stairs to the Dark are
// the hero's own contacts.
std::optional<ScanRule> scanRule(CampObjectType type);

// The sequence a touched inhabitant turns to, by where the hero stands: the
// merchant to "WalkLeft" when the hero is more than 10 px left of him, the
// emissary to "WalkRight" when he is more than 10 px right, Vero to either, or
// "WalkUp" when the hero stands above his foot; nothing for the others.
std::optional<std::string_view> scanTurn(CampObjectType type, double heroX, double heroY, double objX, double objY);
// The merchant moves this far down when he turns (his farewell puts him back).
inline constexpr double kMerchantTurnDrop = 1;

// How long after the press the scanner decides, and how long a delayed record takes.
inline constexpr double kScanDecisionMs = 3, kScanRecordMs = 1;

}  // namespace game
