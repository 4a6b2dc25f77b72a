/*
 * Routes a scanned camp object to a service by its Type and puts spoken lines on the dialogue box
 * through queueLines. A level-up dialogue goes further: Activate queues its lines,
 * startItemWorldEnd remembers the group and subscribes to the engine's frames, and ItemWorldEnd
 * flags the board once the box reports Finished. That flag belongs to the one shared box, so a
 * reader clears it on use and the fishing lines clear it before they are queued. Initiate has to
 * come before a level-up code or a scan of Vero.
 */
#include "game/camp/CampEvents.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/floor/CampEventFlags.h"
#include "game/camp/CampOutcome.h"
#include "game/camp/FishingLines.h"
#include "game/camp/NumberedDialogues.h"
#include "game/core/GameState.h"
#include "game/core/dialogue/TypeText.h"

namespace game {

EventModule Event;

namespace {

const GameStateReset kReset([] { Event.Clear(); });

// Returns void, so Scanned can log and leave in a single return statement.
void missing(CampObjectType type, const char* what) {
    engine::Log::line(std::string(campObjectTypeText(type)) + " was scanned without " + what + ", nothing opened");
}

// The fishing scenes' lines replace the queue, and their scenes wait on them.
void replaceLines(const FlagBoardPtr& group, std::vector<SpokenLine> lines) {
    if (!group) {
        engine::Log::line("a fishing line without a group to show it in was dropped");
        return;
    }
    // restart clears Finished, so a true left by earlier lines cannot pass for these having been
    // read.
    queueLines({.replace = true, .restart = true, .lines = std::move(lines)}, group);
}

}  // namespace

void EventModule::Scanned(const CampObjectPtr& object) {
    if (!object) return;
    const CampObjectType type = object->Type;
    // These two leave before the board checks, so scanning them logs nothing.
    if (type == CampObjectType::MapSelect || type == CampObjectType::TheDark) return;

    if (type == CampObjectType::TheStash) {
        // For the stash ObjectGroup is the tile layer and the board comes from uiGroup, so it has
        // to be handled before the cast to FlagBoard below.
        if (!object->ObjectGroup || !object->uiGroup) return missing(type, "its tile layer and board");
        return services.StashOpen(object, object->ObjectGroup, object->uiGroup);
    }
    if (type == CampObjectType::RerirI) {
        if (!object->Group) return missing(type, "its board");
        return services.RaceMenu(object, object->Group);
    }
    // Every other kind works on the flag board the probe wrote.
    FlagBoardPtr board = std::dynamic_pointer_cast<FlagBoard>(object->ObjectGroup);
    // The cast gives null both for an empty ObjectGroup and for a group that is not a FlagBoard.
    if (!board) return missing(type, "its board");
    switch (type) {
        case CampObjectType::Shop: services.ShopOpen(object, board); break;
        case CampObjectType::Quest: services.QuestOpen(object, board); break;
        case CampObjectType::Enchanter: services.EnchantOpen(object, board); break;
        case CampObjectType::Vero:
            if (engine_)
                invitation_.Start(*engine_, object, board);
            else
                engine::Log::line("Vero was scanned before the events had an engine; no talk");
            break;
        case CampObjectType::ArenaSign:
            queueLines({.restart = true, .lines = {{"- Attention! -", "Arena currently under construction!"}}},
                       board);
            break;
        case CampObjectType::News: services.NewsOpen(board); break;
        // These kinds have already returned above. Naming them instead of using a default lets a
        // compiler warn about a kind added later.
        case CampObjectType::MapSelect:
        case CampObjectType::TheDark:
        case CampObjectType::TheStash:
        case CampObjectType::RerirI: break;
    }
}

void EventModule::Activate(const FlagBoardPtr& group, int code) {
    std::optional<NumberedDialogue> d = NumberedDialogueFor(code, PlayerData);
    // A known code without a group is logged; an unknown code stays silent with or without one.
    if (!d || !group) {
        if (d) engine::Log::line("dialogue " + std::to_string(code) + " was asked for without a group to show it in");
        return;
    }
    queueLines(d->dialogue, group);
    if (d->levelUp) startItemWorldEnd(group);
}

void EventModule::startItemWorldEnd(const FlagBoardPtr& group) {
    // ItemWorldEnd dereferences the camp flags without a check, so a board lacking them is turned
    // away here.
    if (!campEventFlags(group) || !engine_) {
        engine::Log::line(std::string("the item world's level-up line is shown ") +
                          (engine_ ? "on a group without the camp's flags" : "before the events had an engine") +
                          "; no upgrade will be asked for");
        return;
    }
    // Held weakly, so the wait does not keep a finished floor's board alive.
    waitingGroup_ = group;
    itemWorldEnd_ = engine_->frames().add([this](const engine::FrameEvent&) { ItemWorldEnd(); });
}

void EventModule::ItemWorldEnd() {
    FlagBoardPtr group = waitingGroup_.lock();
    if (!group || group->removed()) {
        itemWorldEnd_.cancel();  // the floor ended before the line was read
        return;
    }
    // An unset Finished counts as not read yet, and the wait goes on to the next frame.
    if (!TypeText().Finished.value_or(false)) return;
    // Used up here, so the same tap cannot also answer a later wait.
    TypeText().Finished = false;
    itemWorldEnd_.cancel();
    campEventFlags(group)->ItemUpgrade = true;
}

void EventModule::FishTutorial(const FlagBoardPtr& group) {
    // A null group also casts to null; only a real group of the wrong kind is logged.
    auto* step = dynamic_cast<FishTutorialStep*>(group.get());
    if (!step) {
        if (group) engine::Log::line("the fishing tutorial's group keeps no phase; no lines");
        return;
    }
    // A phase without a lesson leaves the queue as it is.
    if (std::optional<TutorialLesson> lesson = tutorialLessonAt(step->phase))
        replaceLines(group, TutorialLessonLines(*lesson));
}

void EventModule::RewardedItem(const FlagBoardPtr& group, const std::string& itemName) {
    replaceLines(group, RewardedItemLines(itemName));
}

void EventModule::FailedItem(const FlagBoardPtr& group) { replaceLines(group, FailedItemLines()); }

void EventModule::Reset() { TypeText().Finished = false; }

void EventModule::Clear() {
    invitation_.Clear();
    itemWorldEnd_.cancel();
    waitingGroup_.reset();
    // Puts the default services back, dropping any replacements.
    services = CampServiceCalls{};
    // Initiate must be called again before Vero's talk or a level-up wait can run.
    engine_ = nullptr;
}

}  // namespace game
