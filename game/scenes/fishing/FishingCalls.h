#pragma once
// What the fishing scenes ask of the camp: the lines of the rewards and of
// Vero's lessons, the dialogue box's finished flag, and the way home. Every such
// call goes through here, so the scenes do not care who speaks the lines.
//
//   auto hud = FishingHudGroup::create(root);
//   RewardedItem(hud, "Red Fish");       // "You receive x1 Red Fish"
//   FishTutorial(hud, TutorialStep::Welcome);
//   GoHome();                            // the world is the camp again
#include <memory>
#include <string>

#include "game/floor/CampEventFlags.h"
#include "game/core/ui/FlagBoard.h"
#include "game/scenes/CampCalls.h"

namespace game {

// The fishing scenes' interface group. The lesson keeps its step on it, where
// the camp's lines for that step are looked up.
class FishingHudGroup : public FlagBoard, public FishTutorialStep {
public:
    static std::shared_ptr<FishingHudGroup> create(const engine::GroupPtr& parent = nullptr) {
        auto g = std::shared_ptr<FishingHudGroup>(new FishingHudGroup());
        if (parent) parent->insert(g);
        return g;
    }

protected:
    FishingHudGroup() = default;
};

// The steps of the fishing lesson at which Vero speaks.
enum class TutorialStep {
    Welcome,     // the lesson and the cast with its power bar
    AfterSnap,   // the line snapped; a fish is coming
    FishArrived, // an unbreakable line, and a cast at the fish's mouth
    Hooked,      // the cues of the reel, their timing, what swipes cost
    Farewell,    // Vero keeps the fish; the hero keeps the outfit
};

// Each replaces the dialogue box's queue with its lines, drawn in `group`, and
// clears the box's finished flag. The camp's events speak them.
void RewardedItem(const FlagBoardPtr& group, const std::string& name);
void FailedItem(const FlagBoardPtr& group);
void SayNarration(const FlagBoardPtr& group, const std::string& line);
// Writes the step into the group's phase (a FishingHudGroup), then asks for its lines.
void FishTutorial(const FlagBoardPtr& group, TutorialStep step);
// Clears the dialogue box's finished flag; nothing else.
void ResetDialogue();

// The way home is GoHome() of CampCalls.h.

}  // namespace game
