#pragma once
// Lines the camp's events put on the dialogue box. Whoever waits on the box's
// Finished must not see a finish left from before, so every queueing here first
// sets it false:
//
//   Say(uiGroup, {{"Vero", "Back for more fishing?"}, {"Hero", "..."}}, QueueMode::Append);
#include <string>
#include <vector>

#include "game/core/ui/FlagBoard.h"

namespace game {

// A line without its group: the speaker ("" for narration) and the text.
struct SpeechLine {
    std::string Name, Text;
    bool operator==(const SpeechLine&) const = default;
};

enum class QueueMode {
    Append,   // behind what is queued
    Replace,  // lines still pending are dropped
};

// Finished := false, then the lines are queued, each drawn in `group`. Without a
// group nothing changes (logged).
void Say(const FlagBoardPtr& group, const std::vector<SpeechLine>& lines, QueueMode mode);

}  // namespace game
