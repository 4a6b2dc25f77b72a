// The way home of the side scenes: the current world becomes the camp again.
#include "engine/core/Log.h"
#include "game/camp/Quest.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"
#include "game/combat/WorldEntry.h"

namespace game {

void Quest::GoHome() {
    WorldStateRecord& w = WorldState;
    w.WorldisTower = false;
    w.WorldTower.reset();
    w.TowerFloor = 0;
    w.WorldisQuest = false;
    w.WorldQuest.reset();
    w.QuestFloor = 0;
    w.WorldisDark = false;
    w.DarkFloor = 0;
    w.WorldMapName = kCampMapFile;
    if (std::optional<nlohmann::json> map = loadMap(w.WorldMapName)) {
        w.WorldMap = std::move(*map);
    } else {
        // The game scene falls back on what it can build and logs it again there.
        engine::Log::line("the camp's map could not be read on the way home");
        w.WorldMap = nlohmann::json();
    }
    w.WorldMusic.reset();
}

}  // namespace game
