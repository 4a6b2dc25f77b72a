/*
 * Runs Vero's camp talk as a state machine that a frame listener steps. Start keeps weak
 * references to Vero and the board, queues the first lines and adds the listener; TinyDialogue
 * then waits for the dialogue box to finish and moves on by at most one stage per frame. The
 * prompt's buttons only set the stage or end the talk, while dressing the hero and leaving for
 * fishing are asked for through the board's camp flags.
 */
#include "game/camp/FishingInvitation.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/floor/CampEventFlags.h"
#include "game/camp/CampOutcome.h"
#include "game/camp/FishingLines.h"
#include "game/core/GameState.h"
#include "game/core/dialogue/TypeText.h"

namespace game {
namespace {

const char* const kSeenKey = "Seen Fishing Tutorial";

// Vero's lines join whatever is queued; the talk waits on them being read.
void veroSays(const FlagBoardPtr& board, std::vector<SpokenLine> lines) {
    // The stages rely on Finished being unset again once lines are queued; were it still set, the
    // next frame would skip past lines nobody has read.
    queueLines({.replace = false, .restart = true, .lines = std::move(lines)}, board);
}

// An unset Finished counts as not finished, so the talk waits.
bool boxFinished() { return TypeText().Finished.value_or(false); }

}  // namespace

bool SeenFishingTutorial() {
    const std::string value = propertyBag.getProperty(kSeenKey, "false");
    if (value == "true") return true;
    if (value != "false") {
        engine::Log::line(std::string(kSeenKey) + " held \"" + value + "\", took \"false\"");
        // Writing the value back means the next call finds a plain "false" and doesn't log the
        // same damage again.
        propertyBag.setProperty(kSeenKey, "false");
    }
    return false;
}

void FishingInvitation::Start(engine::Engine& eng, const CampObjectPtr& vero, const FlagBoardPtr& board) {
    if (!vero || !board) return;
    if (!campEventFlags(board)) {
        engine::Log::line("Vero: the board has no fishing flags, no talk started");
        return;
    }
    // A prompt left over from an earlier talk could otherwise still set the stage of this one.
    prompt_.remove();
    vero_ = vero;
    board_ = board;
    stage_ = InviteStage::Invited;
    veroSays(board, VeroInvitation(SeenFishingTutorial()));
    step_ = eng.frames().add([this](const engine::FrameEvent&) { TinyDialogue(); });
}

void FishingInvitation::TinyDialogue() {
    CampObjectPtr vero = vero_.lock();
    FlagBoardPtr board = board_.lock();
    if (!vero || vero->gone() || !board || board->removed()) {
        // The camp went from under the talk (the scene ended): nothing to finish.
        prompt_.remove();
        step_.cancel();
        return;
    }
    if (!boxFinished()) return;
    CampEventFlags& flags = *campEventFlags(board);
    switch (stage_) {
        case InviteStage::Invited:
            stage_ = InviteStage::Asking;
            prompt_.show(board, [this] { answerYes(); }, [this] { answerNo(); });
            break;
        // The box stays finished while the question is up, so frames keep landing here and must
        // change nothing until a button does.
        case InviteStage::Asking:
            break;
        case InviteStage::Answered:
            if (SeenFishingTutorial()) {
                close();
                flags.GoneFishing = true;
            } else {
                stage_ = InviteStage::OutfitLines;
                veroSays(board, VeroOutfitLines());
            }
            break;
        case InviteStage::OutfitLines:
            stage_ = InviteStage::Dressing;
            flags.FishingOutfit = FishingOutfitState::Requested;
            break;
        case InviteStage::Dressing:
            // The outfit flag is a handshake: Requested is set here, the scene answers Continue,
            // and this stage resets it to Off before the next lines. The box is already finished,
            // so the flag alone holds the talk back.
            if (flags.FishingOutfit != FishingOutfitState::Continue) break;
            flags.FishingOutfit = FishingOutfitState::Off;
            stage_ = InviteStage::Leaving;
            veroSays(board, VeroDressedLines());
            break;
        case InviteStage::Leaving:
            close();
            flags.GoneFishing = true;
            break;
    }
}

void FishingInvitation::answerYes() {
    playCampSound(CampSound::Beep);
    prompt_.remove();
    // The next frame, the box still finished, moves the talk on.
    stage_ = InviteStage::Answered;
}

// The stage stays at Asking, which does no harm because close() cancels the step that reads it.
void FishingInvitation::answerNo() {
    prompt_.remove();
    close();
    playCampSound(CampSound::Beep);
}

// Finished is shared by whoever uses the dialogue box, so it is cleared here lest the next reader
// take this talk's finish for its own.
void FishingInvitation::close() {
    TypeText().Finished = false;
    step_.cancel();
    if (CampObjectPtr vero = vero_.lock(); vero && !vero->gone()) {
        if (auto sprite = vero->sprite()) {
            sprite->setSequence("WalkDown");
            sprite->setFrame(1);
            sprite->pause();
        }
    }
}

// Unlike close(), this leaves the box's Finished flag and Vero's sprite as they are.
void FishingInvitation::Clear() {
    step_.cancel();
    prompt_.remove();
    vero_.reset();
    board_.reset();
    stage_ = InviteStage::Asking;
}

}  // namespace game
