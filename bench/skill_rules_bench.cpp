// The rules' share of the busiest skill frame: a Whirlwind pulse whose box meets
// 50 awake monsters at once, every one of them poisoned (its status clock runs),
// and the cooldown count. The scene's share (bodies, sprites, drawing) is not in
// this figure.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/combat/DebuffTicks.h"
#include "game/combat/PendingHit.h"
#include "game/combat/SkillCooldowns.h"
#include "game/combat/StrikeBoxes.h"

namespace {

using namespace game;

MonsterPtr benchMonster() {
    MonsterRecord r;
    r.Name = "Slime";
    r.Hp = 1e12;
    r.Def = 10;
    r.Weight = 1;
    r.Speed = 2;
    r.AI = "Zombie";
    auto m = std::make_shared<MonsterState>(MonsterState::spawned(r));
    m->wake();
    return m;
}

void BM_WhirlwindFrameWithFiftyMonsters(benchmark::State& state) {
    PlayerDataRecord player;
    player.Weapon = std::make_shared<ItemRecord>();
    player.Weapon->Name = "Bench Sword";
    player.Weapon->Dmg = 12;
    player.Weapon->Amp = "Strength";
    player.Weapon->OnHit = "Poison";
    player.Buffs = {{"Battle Shout", 100}};
    player.SkillCD = {{"Whirlwind", 0, 1e12}, {"Heal", 0, 1e12}};
    HeroCombatState hero;
    engine::Random rng{3};
    CombatContext ctx{player, hero, rng, false, nullptr};

    SkillButtonState button;
    button.Skill = "Whirlwind";
    button.name = SkillName::Whirlwind;
    button.Width = button.Height = 125;
    button.SkillDmg = 1.1;

    std::vector<MonsterPtr> monsters;
    for (int i = 0; i < 50; ++i) monsters.push_back(benchMonster());
    const PlayFrame play;
    for (auto _ : state) {
        const auto plan = planStrike(SkillName::Whirlwind, button, Facing::Down);
        auto box = std::make_shared<HitObject>(plan->boxes.front().box);
        for (const MonsterPtr& m : monsters) {
            if (m->Debuff == MonsterDebuff::None) m->setDebuff(MonsterDebuff::Poison, 5, 1);
            benchmark::DoNotOptimize(MonsterDebuffCheck(*m, false, true, 1, play));
            auto hit = PendingHit(box, m).resolve(ctx, Facing::Down);
            benchmark::DoNotOptimize(hit);
            m->Data.Speed = 2;
        }
        TickSkillCooldowns(player, play);
    }
}
BENCHMARK(BM_WhirlwindFrameWithFiftyMonsters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
