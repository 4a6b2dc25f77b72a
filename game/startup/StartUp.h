#pragma once
#include <string>

// The start's volume step (ApplyVolumeSetting), which every entry of the game
// scene takes again.
#include "game/core/sound/GameVolume.h"

namespace engine {
class Engine;
}

namespace game {

// The program's start: settings, sounds, first-run saves, service modules, the
// player record and the merchant's stock, the current world, the daily reset,
// language and volume, and last the change to the first scene. Runs once, before
// the first frame, on the engine that will run the game.
void RunStartUp(engine::Engine& eng);

// Whether the stored date (PrevDay, PrevMonth, PrevYear) is behind today. Each of
// the three numbers is compared on its own: a later day, month or year is a new day.
// So is a stored date later than today, or one clock that ran ahead would stop the
// restock for ever.
bool IsNewDay(int day, int month, int year, double prevDay, double prevMonth, double prevYear);

// The daily reset: on a new day, the player record and the restocked stock are
// saved, and then today's date.
void DailyReset();

// The scene the start-up asks for: "intro" until the opening has been seen.
std::string FirstSceneName();

}  // namespace game
