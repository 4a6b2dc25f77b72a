#pragma once
// What kind of frame this is for the game's own counts, read once a frame from the
// flag board and the scene. Cooldowns, buffs, debuffs and casts count only on
// ticking frames; a cast or a shot also looks at whether play runs at all and
// whether the scene is being left.
//
//   game::PlayFrame frame = game::PlayFrame::of(uiGroup->mode, uiGroup->Return, ChangeScene);
//   game::TickSkillCooldowns(PlayerData, frame);   // nothing on a paused frame
#include <span>
#include <string_view>

#include "game/combat/CombatTexts.h"

namespace game {

// The flag board's `mode`.
enum class PlayMode { Action, Pause };
inline constexpr EnumText<PlayMode> kPlayModeTexts[] = {
    {PlayMode::Action, "Action"},
    {PlayMode::Pause, "Pause"},
};
constexpr std::span<const EnumText<PlayMode>> enumTexts(PlayMode) { return kPlayModeTexts; }

struct PlayFrame {
    PlayMode mode = PlayMode::Action;
    bool returning = false;      // the board's Return: the hero is being sent home
    bool sceneChanging = false;  // the scene's ChangeScene

    bool action() const { return mode == PlayMode::Action; }
    // Play runs and nobody is being sent home: the game's own counts advance.
    bool ticking() const { return action() && !returning; }

    // An unknown mode text is logged and read as "Pause", so nothing counts on it.
    static PlayFrame of(std::string_view mode, bool returning, bool sceneChanging) {
        return {parseTextOr(mode, PlayMode::Pause, "board mode"), returning, sceneChanging};
    }
};

}  // namespace game
