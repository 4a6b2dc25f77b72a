#pragma once
// A camp prop or inhabitant: the display object the camp's level script builds
// (an image or an animated sprite, with its body) and what the camp's services
// need to know of it.
//
//   auto vero = std::make_shared<game::CampObject>(game::CampObjectType::Vero, veroSprite);
//   veroBody->setOwner(vero);                          // the object behind the body
//   ...the Attack button's probe, when it touches it:
//   if (auto o = e.otherOwner<game::CampObject>()) {
//       o->ObjectGroup = uiGroup;
//       game::Event.Scanned(o);
//   }
//
// Header-only, like CampObjectType.h, so the level scripts and the probe can use
// it without linking the camp's services.
#include <memory>

#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/physics/BodyOwner.h"
#include "engine/sprite/Sprite.h"
#include "game/floor/CampObjectType.h"
#include "game/core/ui/FlagBoard.h"

namespace game {

class CampObject : public engine::BodyOwner {
public:
    CampObject(CampObjectType type, engine::DisplayObjectPtr view) : Type(type), view(std::move(view)) {}

    CampObjectType Type;
    // The prop or inhabitant on screen; it carries the body.
    engine::DisplayObjectPtr view;
    // Where its service works, set by the probe: the flag board for every kind but
    // the stash, the world's tile layer for the stash (its open lid goes there).
    engine::GroupPtr ObjectGroup;
    // The stash only, set by the probe: the flag board its screen opens in.
    FlagBoardPtr uiGroup;
    // Rerir I only, set by the camp script: the flag board the race menu opens in.
    FlagBoardPtr Group;
    // The merchant only: the resting height his farewell puts him back at, since
    // turning him toward a hero on his left lowers him a point each time.
    double yy = 0;

    // Gone with its scene: nothing may be done to it any more.
    bool gone() const { return !view || view->removed(); }
    // The inhabitants drawn as sprites; nothing for the still props.
    std::shared_ptr<engine::Sprite> sprite() const { return std::dynamic_pointer_cast<engine::Sprite>(view); }
};

using CampObjectPtr = std::shared_ptr<CampObject>;

}  // namespace game
