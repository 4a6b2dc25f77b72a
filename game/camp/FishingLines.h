#pragma once
// What Vero and the hero say around fishing: the invitation at the camp, the
// fishing tutorial's lessons by its step, and the catch lines of the minigame.
//
//   queueLines({.restart = true, .lines = VeroInvitation(/*seenTutorial=*/false)}, uiGroup);
//   if (auto lesson = tutorialLessonAt(step.phase))
//       queueLines({.replace = true, .restart = true, .lines = TutorialLessonLines(*lesson)}, group);
#include <optional>
#include <string>
#include <vector>

#include "game/camp/CampOutcome.h"
#include "game/core/NumberOrText.h"

namespace game {

// The invitation: a first-time fisher is asked to try; a returning one is greeted.
std::vector<SpokenLine> VeroInvitation(bool seenTutorial);
// After a first "Yes": Vero hands over the outfit (four lines).
std::vector<SpokenLine> VeroOutfitLines();
// Once the hero wears it (two lines).
std::vector<SpokenLine> VeroDressedLines();

// The tutorial steps that have lines.
enum class TutorialLesson {
    Basics,      // 1: Vero has walked up beside the hero
    Snapped,     // 5: the practice line snapped and the hero fell over
    FishComing,  // 7: a fish swims to the middle of the water
    Reeling,     // 10: the fish took the bait
    Caught,      // "waiting": the fish is caught
};
// The lesson of a step: a number (or a number written as text) or "waiting";
// nothing for any other step.
std::optional<TutorialLesson> tutorialLessonAt(const NumberOrText& phase);
std::vector<SpokenLine> TutorialLessonLines(TutorialLesson lesson);

// The minigame's catch lines, told after the catch has been granted.
std::vector<SpokenLine> RewardedItemLines(const std::string& itemName);
std::vector<SpokenLine> FailedItemLines();

}  // namespace game
