// The combat rules alone, per call: what one contact's reaction costs before the
// scene draws anything. A busy frame (20 live hit boxes, 50 awake monsters) makes
// at most a few dozen of these calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/combat/DebuffTicks.h"
#include "game/combat/MonsterContacts.h"
#include "game/combat/PendingHit.h"
#include "game/combat/SkillCooldowns.h"
#include "game/combat/StrikeBoxes.h"

namespace {

using namespace game;

struct Rig {
    PlayerDataRecord player;
    HeroCombatState hero;
    engine::Random rng{3};
    CombatContext ctx{player, hero, rng, false, nullptr};

    explicit Rig(const char* onHit) {
        player.Weapon = std::make_shared<ItemRecord>();
        player.Weapon->Name = "Bench Sword";
        player.Weapon->Dmg = 12;
        player.Weapon->Amp = "Strength";
        player.Weapon->Element = "Fire";
        player.Weapon->Crit = 10;
        player.Weapon->Impact = 6;
        player.Weapon->OnHit = onHit;
        player.Buffs = {{"Battle Shout", 100}, {"Berserker's Rage", 100}};
    }
};

MonsterState benchMonster() {
    MonsterRecord r;
    r.Name = "Slime";
    r.Hp = 1e12;
    r.Def = 10;
    r.Weight = 1;
    r.Speed = 2;
    r.WeakAgainst = "Fire";
    r.AI = "Zombie";
    MonsterState m = MonsterState::spawned(r);
    m.wake();
    return m;
}

void BM_HitBoxContact(benchmark::State& state, const char* onHit) {
    Rig rig(onHit);
    MonsterState m = benchMonster();
    HitObject swing;
    for (auto _ : state) {
        HitBoxContact c = ResolveHitBoxContact(rig.ctx, m, swing, Facing::Right);
        benchmark::DoNotOptimize(c);
        m.Data.Speed = 2;
    }
}
BENCHMARK_CAPTURE(BM_HitBoxContact, plain, "None");
BENCHMARK_CAPTURE(BM_HitBoxContact, freeze, "Freeze");
BENCHMARK_CAPTURE(BM_HitBoxContact, crush, "Crush");

void BM_MonsterTouchesHero(benchmark::State& state) {
    Rig rig("None");
    MonsterState m = benchMonster();
    m.Data.Str = 3;
    m.Data.Buffs = {{"Poison", 1, 100, 1000}};
    for (auto _ : state) {
        rig.player.Hp = 1e12;
        HeroTouch t = MonsterTouchesHero(rig.ctx, m, 110, 100, 100, 100);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_MonsterTouchesHero);

// The rules' share of the busiest skill frame: a Whirlwind pulse whose box meets
// 50 awake monsters at once, every one of them poisoned (its status clock runs),
// and the cooldown count. The scene's share (bodies, sprites, drawing) is not in
// this figure.
void BM_WhirlwindFrameWithFiftyMonsters(benchmark::State& state) {
    Rig rig("Poison");
    rig.player.SkillCD = {{"Whirlwind", 0, 1e12}, {"Heal", 0, 1e12}};
    SkillButtonState button;
    button.Skill = "Whirlwind";
    button.name = SkillName::Whirlwind;
    button.Width = button.Height = 125;
    button.SkillDmg = 1.1;

    std::vector<MonsterPtr> monsters;
    for (int i = 0; i < 50; ++i) monsters.push_back(std::make_shared<MonsterState>(benchMonster()));
    const PlayFrame play;
    for (auto _ : state) {
        const auto plan = planStrike(SkillName::Whirlwind, button, Facing::Down);
        auto box = std::make_shared<HitObject>(plan->boxes.front().box);
        for (const MonsterPtr& m : monsters) {
            if (m->Debuff == MonsterDebuff::None) m->setDebuff(MonsterDebuff::Poison, 5, 1);
            benchmark::DoNotOptimize(MonsterDebuffCheck(*m, false, true, 1, play));
            auto hit = PendingHit(box, m).resolve(rig.ctx, Facing::Down);
            benchmark::DoNotOptimize(hit);
            m->Data.Speed = 2;
        }
        TickSkillCooldowns(rig.player, play);
    }
}
BENCHMARK(BM_WhirlwindFrameWithFiftyMonsters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
