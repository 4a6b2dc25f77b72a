#include "game/combat/LootSpawn.h"

#include "engine/core/Log.h"

namespace game {

void LootSpawn(GameScene&, const MonsterRecord& monster, float, float) {
    // The drops themselves come with the loot on the floor; until then a death
    // says what it would have left.
    engine::Log::line("no loot on the floor yet: " + monster.Name + " leaves nothing");
}

}  // namespace game
