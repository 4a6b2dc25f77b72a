#pragma once
// The ways the game scene is left. Every one goes through GameScene::LeaveScene,
// which tears the scene down in the same steps and differs only in what it does
// at once, what it writes into the world state and when, and the scene it asks
// for:
//
//   ExitTarget next;
//   next.mapName = stairs.MapName;
//   next.map = stairs.Map;
//   scene.LeaveScene(ExitVariant::MapChange, std::move(next));   // false: an exit runs already
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/ItemRecord.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Towers.h"

namespace game {

enum class ExitVariant {
    MapChange,      // stairs or a door: the next floor
    BossDescent,    // "Boss" at the warning: the map the stairs set
    IntoDark,       // "Yes" at the stairs down from the camp
    IntoDungeon,    // a tower or a bounty of the camp arch's board
    IntoItemWorld,  // "Yes" at the item-world prompt
    Race,           // the board's StartRace: the scene "run"
    Fishing,        // the board's GoneFishing: "fish" or "reelfish"
    TutorialEnd,    // the board's changeMap: the camp map the camp script set
    ReturnToCamp,   // the board's Return: the hero spins away home
};

// What an exit takes with it.
struct ExitTarget {
    std::string mapName;                // MapChange, IntoDungeon
    nlohmann::json map;
    BountyPtr quest;                    // IntoDungeon: a bounty
    std::optional<TowerId> tower;       // IntoDungeon: a tower
    ItemPtr item;                       // IntoItemWorld: the worn piece
};

}  // namespace game
