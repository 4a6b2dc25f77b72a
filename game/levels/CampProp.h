#pragma once
// A camp prop or inhabitant the camp's script builds: the display object with
// its body, and what the hero's contacts, the Attack button's probe and the
// camp's services need to know of it. It owns nothing on screen; the script
// keeps it alive for as long as the camp stands, the body points back at it.
//
//   if (auto prop = e.otherOwner<CampProp>(); prop && prop->Type == "Shop") ...
//   prop->ObjectGroup = uiGroup;   // the probe, before the talk is dispatched
#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/physics/BodyOwner.h"
#include "engine/sprite/Sprite.h"
#include "game/core/ui/FlagBoard.h"

namespace game {

struct CampProp : engine::BodyOwner {
    // "Map Select", "The Dark", "Shop", "Quest", "Enchanter", "The Stash", "Vero",
    // "Rerir I", "Arena Sign", "News": the game's own words, parsed by whoever
    // dispatches on them.
    std::string Type;
    std::weak_ptr<engine::DisplayObject> view;
    // Where its service works, set by the probe.
    engine::GroupPtr ObjectGroup;
    // The stash only, set by the probe: the board its screen opens in.
    FlagBoardPtr uiGroup;
    // Rerir I only: the board the race menu opens in.
    FlagBoardPtr Group;
    // The merchant only: the height his farewell puts him back at, since turning
    // him toward a hero on his left lowers him a point each time.
    double yy = 0;

    std::shared_ptr<engine::Sprite> sprite() const {
        return std::dynamic_pointer_cast<engine::Sprite>(view.lock());
    }
};

using CampPropPtr = std::shared_ptr<CampProp>;

}  // namespace game
