#include "game/camp/SpeechQueue.h"

#include "engine/core/Log.h"
#include "game/core/dialogue/TypeText.h"

namespace game {

void Say(const FlagBoardPtr& group, const std::vector<SpeechLine>& lines, QueueMode mode) {
    if (!group) {
        // A line must be drawn somewhere; the box would otherwise float over nothing.
        engine::Log::line("dialogue without a group to show it in was dropped: " +
                          (lines.empty() ? std::string() : lines.front().Text));
        return;
    }
    TypeTextBox& box = TypeText();
    box.Finished = false;
    if (mode == QueueMode::Replace) box.Text.clear();
    for (const SpeechLine& l : lines) box.Text.push_back({group, l.Name, l.Text});
}

}  // namespace game
