/*
 * Writes the log line for a text parseTextOr could not match, quoting it beside the fallback used
 * instead.
 */
#include "game/combat/CombatTexts.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

void logUnknownText(std::string_view what, std::string_view text, std::string_view fallback) {
    engine::Log::line("unknown " + std::string(what) + " \"" + std::string(text) + "\", read as " +
                      std::string(fallback));
}

}  // namespace game
