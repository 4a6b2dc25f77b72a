// The combat rules alone, per call: what one contact's reaction costs before the
// scene draws anything. A busy frame (20 live hit boxes, 50 awake monsters) makes
// at most a few dozen of these calls.
#include <benchmark/benchmark.h>

#include "game/combat/MonsterContacts.h"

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

}  // namespace

BENCHMARK_MAIN();
