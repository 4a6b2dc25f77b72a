#pragma once
// The state of one instance of the game scene: the scene record's fields, the
// hero holder and the scene-local values, each at its default at every entry.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "game/core/ui/HeroFocus.h"
#include "game/floor/HeroState.h"
#include "game/floor/LevelInfo.h"

namespace game {

struct MonsterState;
using MonsterPtr = std::shared_ptr<MonsterState>;

// The hero holder: the hero sprite with its body, his weapon and shield, and the
// full-screen touch surface.
struct HeroRig {
    HeroFocusPtr Object;
    engine::DisplayObjectPtr ObjectWeapon, ObjectShield;
    std::shared_ptr<engine::Rect> Screen;
    HeroState state;
};

struct GameplayState {
    // The scene record.
    bool ChangeScene = false;               // the scene is being torn down
    std::optional<double> PstartX, PstartY; // the start tile; absent stands for "none"
    bool MapSelectOn = false;
    bool ItemCompleted = false;
    std::unique_ptr<LevelInfo> Level;       // the map's level script (LevelInfo)
    std::shared_ptr<engine::Image> Shadow;  // the vision shadow
    engine::DisplayObjectPtr Item;          // the item-world exit target

    // Scene-local values.
    std::vector<MonsterPtr> AggroList;  // the awake monsters, in the order they woke
    bool DeathHandled = false;
    double QuakeStrength = 5;
    bool HasLevelScript = false;
    bool RandomSpawning = true;
    int SpawnBudget = 0;
    std::vector<std::string> SpawnTable;
    bool BountyMonsterSpawned = false;
    int TrapSpawnCount = 0;
    bool StairsPlaced = false;
    std::optional<double> StairsX, StairsY;
    std::vector<engine::DisplayObjectPtr> PromptWidgets;
};

}  // namespace game
