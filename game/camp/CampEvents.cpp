#include "game/camp/CampEvents.h"

#include "engine/core/Log.h"
#include "game/camp/CampEventFlags.h"
#include "game/camp/FishingLines.h"
#include "game/camp/NumberedDialogues.h"
#include "game/camp/SpeechQueue.h"
#include "game/core/GameState.h"
#include "game/core/dialogue/TypeText.h"

namespace game {

EventModule Event;

namespace {

const GameStateReset kReset([] { Event.Clear(); });

void missing(CampObjectType type, const char* what) {
    engine::Log::line(std::string(campObjectTypeText(type)) + " was scanned without " + what + ", nothing opened");
}

}  // namespace

void EventModule::Scanned(const CampObjectPtr& object) {
    if (!object) return;
    const CampObjectType type = object->Type;
    if (type == CampObjectType::MapSelect || type == CampObjectType::TheDark) return;

    if (type == CampObjectType::TheStash) {
        if (!object->ObjectGroup || !object->uiGroup) return missing(type, "its tile layer and board");
        return services.StashOpen(object, object->ObjectGroup, object->uiGroup);
    }
    if (type == CampObjectType::RerirI) {
        if (!object->Group) return missing(type, "its board");
        return services.RaceMenu(object, object->Group);
    }
    // Every other kind works on the flag board the probe wrote.
    FlagBoardPtr board = std::dynamic_pointer_cast<FlagBoard>(object->ObjectGroup);
    if (!board) return missing(type, "its board");
    switch (type) {
        case CampObjectType::Shop: services.ShopOpen(object, board); break;
        case CampObjectType::Quest: services.QuestOpen(object, board); break;
        case CampObjectType::Enchanter: services.EnchantOpen(object, board); break;
        case CampObjectType::Vero: invitation_.Start(object, board); break;
        case CampObjectType::ArenaSign:
            Say(board, {{"- Attention! -", "Arena currently under construction!"}}, QueueMode::Append);
            break;
        case CampObjectType::News: services.NewsOpen(board); break;
        case CampObjectType::MapSelect:
        case CampObjectType::TheDark:
        case CampObjectType::TheStash:
        case CampObjectType::RerirI: break;
    }
}

void EventModule::Activate(const FlagBoardPtr& group, int code) {
    std::optional<NumberedDialogue> d = NumberedDialogueFor(code, PlayerData);
    if (!d || !group) {
        if (d) engine::Log::line("dialogue " + std::to_string(code) + " was asked for without a group to show it in");
        return;
    }
    Say(group, d->lines, d->queue);
    if (d->levelUp) startItemWorldEnd(group);
}

void EventModule::startItemWorldEnd(const FlagBoardPtr& group) {
    if (!campEventFlags(group)) {
        engine::Log::line("the item world's level-up line is shown on a group without the camp's flags; "
                          "no upgrade will be asked for");
        return;
    }
    waitingGroup_ = group;
    itemWorldEnd_.start([this] { ItemWorldEnd(); });
}

void EventModule::ItemWorldEnd() {
    FlagBoardPtr group = waitingGroup_.lock();
    if (!group || group->removed()) {
        itemWorldEnd_.stop();  // the floor ended before the line was read
        return;
    }
    if (!TypeText().Finished.value_or(false)) return;
    TypeText().Finished = false;
    itemWorldEnd_.stop();
    campEventFlags(group)->ItemUpgrade = true;
}

void EventModule::FishTutorial(const FlagBoardPtr& group) {
    auto* step = dynamic_cast<FishTutorialStep*>(group.get());
    if (!step) {
        if (group) engine::Log::line("the fishing tutorial's group keeps no phase; no lines");
        return;
    }
    if (std::optional<TutorialLesson> lesson = tutorialLessonAt(step->phase))
        Say(group, TutorialLessonLines(*lesson), QueueMode::Replace);
}

void EventModule::RewardedItem(const FlagBoardPtr& group, const std::string& itemName) {
    Say(group, RewardedItemLines(itemName), QueueMode::Replace);
}

void EventModule::FailedItem(const FlagBoardPtr& group) { Say(group, FailedItemLines(), QueueMode::Replace); }

void EventModule::Reset() { TypeText().Finished = false; }

void EventModule::Clear() {
    invitation_.Clear();
    itemWorldEnd_.stop();
    waitingGroup_.reset();
    services = CampServiceCalls{};
}

}  // namespace game
