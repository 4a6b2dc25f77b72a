#pragma once
// The game scene's flag board: the HUD group `uiGroup`, through which the menus,
// the camp services, the dialogue box and the level scripts ask the scene for
// things. A writer sets a field; the scene's per-frame loop answers it on its
// next run. Every entry of the scene makes a new board with these defaults.
//
//   board->Return = true;                  // a level script: back to camp
//   if (board->ClearMobs) ...              // the monster loop
//   nlohmann::json j = board->toJson();    // every field, in its saved form
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display/Group.h"
#include "game/core/ui/FlagBoard.h"

namespace game {

// The scripted swing a level script can ask for ("none" or "up").
enum class BoardAttack { None, Up };

class GameBoard : public FlagBoard {
public:
    static std::shared_ptr<GameBoard> create(const engine::GroupPtr& parent = nullptr) {
        auto g = std::shared_ptr<GameBoard>(new GameBoard());
        if (parent) parent->insert(g);
        return g;
    }

    bool reset = false;
    bool Return = false;
    BoardAttack Atk = BoardAttack::None;
    int SpawnRandom = 0;
    // The monster whose loot is to drop; none stands for "None".
    engine::DisplayObjectPtr LootDropped;
    // While true every awake monster is removed ("false" and "true" in the game's words).
    bool ClearMobs = false;
    // Set by a race card; false stands for "None".
    bool StartRace = false;
    bool QuakeOn = false;
    std::vector<engine::DisplayObjectPtr> Projectile, ProjectileFire;
    bool BossTeleport = false;
    // The effects layer, for the level scripts.
    engine::GroupPtr WorldSkill;
    bool CheckScreen = false;
    // Absent until the camp's start-up or a boss script sets it.
    std::optional<bool> NoShadow;

    // Every field with its value, as the game names and writes them ("ClearMobs"
    // "false", "StartRace" "None", "LootDropped" "None").
    virtual nlohmann::json toJson() const;

protected:
    GameBoard() = default;
};

using GameBoardPtr = std::shared_ptr<GameBoard>;

}  // namespace game
