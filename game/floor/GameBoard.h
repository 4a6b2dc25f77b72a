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
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display/Group.h"
#include "game/floor/CampEventFlags.h"
#include "game/core/ItemRecord.h"
#include "game/core/ui/FlagBoard.h"
#include "game/floor/LeagueShopItem.h"

namespace game {

// The scripted swing a level script can ask for ("none" or "up").
enum class BoardAttack { None, Up };

class GameBoard : public FlagBoard, public CampEventFlags {
public:
    static std::shared_ptr<GameBoard> create(const engine::GroupPtr& parent = nullptr) {
        auto g = std::shared_ptr<GameBoard>(new GameBoard());
        if (parent) parent->insert(g);
        return g;
    }

    bool reset = false;
    bool skillreset = false;
    bool DmgFlash = false;
    bool SleepingBag = false;
    bool MoveSpeed = false;
    // Set by the camp script at the end of the tutorial; never cleared.
    bool changeMap = false;
    // "hide", "Violet" or "show"; any other text does nothing and stays.
    std::optional<std::string> hide;
    // Where a boss may teleport, once BossTeleport is answered.
    std::optional<float> TeleX, TeleY;
    bool checkequip = false;
    // The camera's latest position, written by the per-frame loop (where a quake returns).
    float WorldX = 0, WorldY = 0;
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

    // The camp services' requests, each answered by its yes/no prompt.
    bool BuyShopItem = false;
    std::optional<LeagueShopItem> ShopItemToBuy;
    bool BuyBag = false;
    bool EnchantPrompt = false;
    ItemPtr ToEnchant, StoneInUse;
    bool ItemWorld = false;
    ItemPtr ItemChosen;
    bool ItemReset = false;
    ItemPtr ItemToReset;

    // A boss that joins the monsters' contact rules.
    bool Summon = false;
    engine::DisplayObjectPtr SummonBoss;
    // The boss whose trap spawns join the fight while it lives.
    engine::DisplayObjectPtr Summoner;
    // A boss whose debuff is to tick this frame; absent when none.
    engine::DisplayObjectPtr DebuffCheck;

    // Every field with its value, as the game names and writes them ("ClearMobs"
    // "false", "StartRace" "None", "LootDropped" "None").
    virtual nlohmann::json toJson() const;

protected:
    GameBoard() = default;
};

using GameBoardPtr = std::shared_ptr<GameBoard>;

}  // namespace game
