#pragma once
// Monsters for the benchmarks of a busy floor: awake ones on the floor cells
// nearest the hero, as the spawner would have put them, with the spawner stopped
// so the count stays; and a refill that keeps them and the hero alive.
//
//   bench::wakeMonstersNearHero(scene, *game::Compendium.findMonster("Slime"), 50);
//   for (auto _ : state) { eng.step(); state.PauseTiming(); bench::keepEveryoneAlive(scene); state.ResumeTiming(); }
#include <algorithm>
#include <vector>

#include "game/combat/MonsterRoster.h"
#include "game/core/GameState.h"
#include "game/scene/GameScene.h"
#include "game/floor/SpawnCells.h"

namespace bench {

inline void wakeMonstersNearHero(game::GameScene& s, const game::MonsterRecord& record, int count) {
    s.state().SpawnBudget = 0;
    const float hx = s.hero().Object->sprite->x(), hy = s.hero().Object->sprite->y();
    std::vector<engine::DisplayObjectPtr> cells;
    for (const auto& c : s.layers().WorldTiles->children())
        if (game::IsSpawnCell(s.pieces(), *c)) cells.push_back(c);
    auto d2 = [&](const engine::DisplayObjectPtr& c) {
        return (c->x() - hx) * (c->x() - hx) + (c->y() - hy) * (c->y() - hy);
    };
    std::sort(cells.begin(), cells.end(), [&](const auto& a, const auto& b) { return d2(a) < d2(b); });
    // The nearest cell is the hero's own.
    for (std::size_t i = 1; i < cells.size() && i <= static_cast<std::size_t>(count); ++i)
        if (auto m = s.monsters().spawnDormant(record, cells[i]->x(), cells[i]->y(), false)) s.monsters().wake(m);
}

inline void keepEveryoneAlive(game::GameScene& s) {
    game::PlayerData.Hp = game::PlayerData.MaxHp = 1e9;
    for (const auto& m : s.state().AggroList) m->Data.Hp = 1e9;
}

}  // namespace bench
