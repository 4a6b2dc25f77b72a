/*
 * Passes the fishing scenes' requests for speech to the camp's Event object, except narration,
 * which goes straight into the dialogue box.
 */
#include "game/scenes/fishing/FishingCalls.h"

#include "game/camp/CampEvents.h"
#include "game/core/dialogue/TypeText.h"

namespace game {
namespace {

// The step as the lesson writes it on its group: a number, "waiting" at the end.
NumberOrText phaseOf(TutorialStep step) {
    switch (step) {
        case TutorialStep::Welcome: return NumberOrText(1.0);
        case TutorialStep::AfterSnap: return NumberOrText(5.0);
        case TutorialStep::FishArrived: return NumberOrText(7.0);
        case TutorialStep::Hooked: return NumberOrText(10.0);
        case TutorialStep::Farewell: break;
    }
    return NumberOrText(std::string("waiting"));
}

}  // namespace

void RewardedItem(const FlagBoardPtr& group, const std::string& name) { Event.RewardedItem(group, name); }

void FailedItem(const FlagBoardPtr& group) { Event.FailedItem(group); }

void SayNarration(const FlagBoardPtr& group, const std::string& line) {
    TypeTextBox& box = TypeText();
    // Lowered before the queue changes, so a flag left up by earlier lines is not taken for the
    // end of this one.
    box.Finished = false;
    box.Replace({{group, "", line}});
}

void FishTutorial(const FlagBoardPtr& group, TutorialStep step) {
    // The phase must be written before the request below; a group of another type is simply passed
    // on.
    if (auto* s = dynamic_cast<FishTutorialStep*>(group.get())) s->phase = phaseOf(step);
    Event.FishTutorial(group);
}

void ResetDialogue() { Event.Reset(); }

}  // namespace game
