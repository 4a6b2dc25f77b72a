#pragma once
// The events module, reached through the process-wide `Event`. It hands the camp
// object the hero talks to on to the service its Type names, runs Vero's fishing
// invitation, and owns the numbered dialogues and the fishing scenes' lines.
// Everything it says goes through the dialogue box; everything it asks of the game
// scene goes through the board's camp fields (CampEventFlags.h).
//
//   game::Event.Initiate(eng);                   // the start-up, once per engine
//   game::Event.Scanned(object);                 // the Attack button's probe, 3 ms after the press
//   game::Event.Activate(uiGroup, 900);          // a bag slot bought
//   game::Event.Activate(uiGroup, 201);          // the item world's end: ItemUpgrade once read
//   game::Event.FishTutorial(tutorialGroup);     // by the tutorial's phase
//   game::Event.RewardedItem(group, "Red Tail"); // the catch was granted 500 ms ago
//
// Its state (one invitation, one level-up wait) is process-wide and goes back to
// the start with ResetGameState().
#include <memory>
#include <string>

#include "engine/core/Subscription.h"
#include "game/floor/CampObject.h"
#include "game/camp/CampServices.h"
#include "game/camp/FishingInvitation.h"
#include "game/core/ui/FlagBoard.h"

namespace engine {
class Engine;
}

namespace game {

class EventModule {
public:
    // The engine whose frames step Vero's talk and the level-up wait. Until one is
    // given those two cannot run: Vero stays silent and a level-up line asks for
    // nothing (each logged). ResetGameState() lets go of it.
    void Initiate(engine::Engine& eng) { engine_ = &eng; }

    // By the object's Type; the arch and the stairs are the hero's contacts and
    // open nothing here. The dispatch does not ask whether a service can open:
    // each service refuses in its own way.
    void Scanned(const CampObjectPtr& object);
    // A numbered dialogue on `group`: code 1 appends, the others replace the
    // queue; a code not in the table does nothing at all.
    void Activate(const FlagBoardPtr& group, int code);
    // The fishing tutorial's lines for the phase its group holds (FishTutorialStep).
    void FishTutorial(const FlagBoardPtr& group);
    // The minigame's catch lines; the catch itself is granted by the minigame.
    void RewardedItem(const FlagBoardPtr& group, const std::string& itemName);
    void FailedItem(const FlagBoardPtr& group);
    // The box's finish is used up; nothing else.
    void Reset();

    // The per-frame step after a level-up code: once its line is tapped away the
    // board that showed it gets ItemUpgrade.
    void ItemWorldEnd();

    // The services the dispatch calls; tests put recorders in.
    CampServiceCalls services;
    const FishingInvitation& invitation() const { return invitation_; }
    bool awaitingLevelUp() const { return itemWorldEnd_.active(); }

    // Back to the start of the run (ResetGameState() does this).
    void Clear();

private:
    void startItemWorldEnd(const FlagBoardPtr& group);

    engine::Engine* engine_ = nullptr;
    FishingInvitation invitation_;
    std::weak_ptr<FlagBoard> waitingGroup_;
    engine::Subscription itemWorldEnd_;  // last: it goes first
};

extern EventModule Event;

}  // namespace game
