#include "game/scenes/fishing/FishingCalls.h"

#include <vector>

#include "game/core/dialogue/TypeText.h"

namespace game {
namespace {

struct Spoken {
    std::string name, text;
};

void replaceQueue(const FlagBoardPtr& group, const std::vector<Spoken>& lines) {
    TypeTextBox& box = TypeText();
    box.Finished = false;
    box.Text.clear();
    for (const Spoken& l : lines) box.Text.push_back({group, l.name, l.text});
}

}  // namespace

void RewardedItem(const FlagBoardPtr& group, const std::string& name) {
    SayNarration(group, "You receive x1 " + name);
}

void FailedItem(const FlagBoardPtr& group) {
    SayNarration(group, "The chest spits 500g at you before magically imploding.");
}

void SayNarration(const FlagBoardPtr& group, const std::string& line) { replaceQueue(group, {{"", line}}); }

void FishTutorial(const FlagBoardPtr& group, TutorialStep step) {
    switch (step) {
        case TutorialStep::Welcome:
            replaceQueue(group, {
                {"Vero", "Ahoy there! So you want to learn the way of the rod?"},
                {"Hero", "I guess I do."},
                {"Vero", "Good! The fish around here are a lazy bunch, but they know a fine bait when they see one."},
                {"Vero", "Touch the water and hold it. The longer you hold, the fuller the power bar, the farther the cast."},
                {"Vero", "Let go and the bait flies. Give it a go!"},
            });
            break;
        case TutorialStep::AfterSnap:
            replaceQueue(group, {
                {"Vero", "Ha! Snapped it clean. Every tug costs the line a little."},
                {"Hero", "Ouch."},
                {"Vero", "Hush now. Look, something's swimming this way!"},
            });
            break;
        case TutorialStep::FishArrived:
            replaceQueue(group, {
                {"Vero", "Here, take my lucky line: it won't break. Cast it right by that fish's mouth and steer it in."},
            });
            break;
        case TutorialStep::Hooked:
            replaceQueue(group, {
                {"Vero", "You've got it! Now reel it in."},
                {"Vero", "Watch the arrows: swipe the way each one points before it runs out."},
                {"Vero", "The right swipe pulls the fish closer. A wrong one, or a late one, costs line strength."},
                {"Vero", "Out here a line does snap, so keep your swipes clean."},
            });
            break;
        case TutorialStep::Farewell:
            replaceQueue(group, {
                {"Vero", "What a catch! That's a fine first fish."},
                {"Hero", "Can I keep it?"},
                {"Vero", "Ha! No. The fish stays with me. That's the fee for the lesson."},
                {"Vero", "But you can keep the outfit. It suits you."},
                {"Vero", "Come back any time and fish my pond."},
                {"", "You've unlocked the ''Dud'' skin."},
            });
            break;
    }
}

void ResetDialogue() { TypeText().Finished = false; }

}  // namespace game
