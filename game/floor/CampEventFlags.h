#pragma once
// The fields of the game scene's flag board that the camp's events raise and
// read. The scene's board derives from this beside FlagBoard and answers each
// field on its next frame:
//
//   class GameBoard : public FlagBoard, public CampEventFlags { ... };
//   if (board->FishingOutfit == FishingOutfitState::Requested) {   // Vero's outfit
//       dressHeroAsFisher();
//       board->FishingOutfit = FishingOutfitState::Continue;   // Vero's talk goes on
//   }
//   if (board->GoneFishing) { board->GoneFishing = false; leaveForFishing(); }
//   if (board->ItemUpgrade) { board->ItemUpgrade = false; raiseWorldItem(); }
//
// The fishing tutorial's interface group carries its step the same way
// (FishTutorialStep). Header-only, so the scene can derive from it without
// linking the camp's services.
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/display/Group.h"
#include "game/core/NumberOrText.h"

namespace game {

// The game writes false, true and then "continue" into one field.
enum class FishingOutfitState {
    Off,        // false
    Requested,  // true: the scene dresses the hero and answers Continue
    Continue,   // "continue"
};

struct CampEventFlags {
    virtual ~CampEventFlags() = default;
    FishingOutfitState FishingOutfit = FishingOutfitState::Off;
    bool GoneFishing = false;  // leave the camp for the fishing scenes
    bool ItemUpgrade = false;  // the item-world level-up line has been read
};

// The board's camp fields, or nullptr for a group that is no game board.
inline CampEventFlags* campEventFlags(const engine::GroupPtr& group) {
    return dynamic_cast<CampEventFlags*>(group.get());
}

// The fields in the form the game writes them, for a dump of the board.
inline void writeCampEventFlags(const CampEventFlags& f, nlohmann::json& out) {
    switch (f.FishingOutfit) {
        case FishingOutfitState::Off: out["FishingOutfit"] = false; break;
        case FishingOutfitState::Requested: out["FishingOutfit"] = true; break;
        case FishingOutfitState::Continue: out["FishingOutfit"] = "continue"; break;
    }
    out["GoneFishing"] = f.GoneFishing;
    out["ItemUpgrade"] = f.ItemUpgrade;
}

// The fishing tutorial scene's step, kept on its interface group: 1, 5, 7, 10...
// as it goes, the text "waiting" once the fish is caught.
struct FishTutorialStep {
    virtual ~FishTutorialStep() = default;
    NumberOrText phase = 0.0;
};

}  // namespace game
