#pragma once
// Vero's invitation to go fishing, the one camp conversation that is no service
// of its own. It runs in stages, each moved on by the player tapping the dialogue
// box away (Finished), and ends by asking the game scene to leave for fishing:
//
//   Invited (1)      the invitation is read            -> the yes/no prompt, Asking
//   Asking (0)       the prompt's buttons decide       -> "Yes": Answered; "No": the talk ends
//   Answered (2)     seen the tutorial: GoneFishing at once; else Vero's outfit lines, OutfitLines
//   OutfitLines (3)  they are read                     -> FishingOutfit asked of the scene, Dressing
//   Dressing (4)     the scene answers "continue"      -> two more lines, Leaving
//   Leaving (5)      they are read                     -> GoneFishing
//
//   invitation.Start(eng, vero, uiGroup);   // Event.Scanned on Vero
//
// Only one talk exists at a time; a new talk starts again at Invited.
#include <memory>

#include "engine/core/Subscription.h"
#include "game/floor/CampObject.h"
#include "game/camp/FishingPrompt.h"
#include "game/core/ui/FlagBoard.h"

namespace engine {
class Engine;
}

namespace game {

enum class InviteStage { Asking = 0, Invited = 1, Answered = 2, OutfitLines = 3, Dressing = 4, Leaving = 5 };

// "Seen Fishing Tutorial" as a yes or a no. A damaged value would shut Vero up for
// good, so anything but "true" or "false" is taken as "false" (in memory, logged):
// the tutorial plays again and writes "true" at its end.
bool SeenFishingTutorial();

class FishingInvitation {
public:
    // A talk to Vero, on the board that shows it, stepped by `eng`'s frames. A
    // board without the camp's flags could never hand the hero over, so nothing
    // starts (logged).
    void Start(engine::Engine& eng, const CampObjectPtr& vero, const FlagBoardPtr& board);
    // The per-frame step while the talk runs; acts only once the box is done.
    void TinyDialogue();
    // Back to the start of the run: no talk, no prompt.
    void Clear();

    InviteStage stage() const { return stage_; }
    bool talking() const { return step_.active(); }
    bool promptShown() const { return prompt_.shown(); }

private:
    void answerYes();
    void answerNo();
    // The talk ends: the box's finish is used up and Vero looks down again.
    void close();

    std::weak_ptr<CampObject> vero_;
    std::weak_ptr<FlagBoard> board_;
    InviteStage stage_ = InviteStage::Asking;
    FishingPrompt prompt_;
    engine::Subscription step_;  // last: it goes first
};

}  // namespace game
