#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/combat/CombatContext.h"
#include "game/combat/DamageMath.h"
#include "game/combat/MonsterState.h"

namespace combat_test {

// A generator whose first draw from 1..sides satisfies `wanted` (the rules draw
// their rolls in a known order, so a test can choose the outcome of one).
inline engine::Random rngWhoseFirstDraw(long long sides, const std::function<bool(long long)>& wanted) {
    for (std::uint64_t seed = 1;; ++seed) {
        engine::Random probe(seed);
        if (wanted(probe.random(1, sides))) return engine::Random(seed);
    }
}

// A weapon record with only what the rules read.
struct TestWeapon {
    double Dmg = 10;
    std::optional<std::string> Amp = std::nullopt, Element = std::nullopt, OnHit = std::nullopt;
    double Crit = 0, Impact = 0;
};
inline game::ItemPtr makeWeapon(const TestWeapon& s) {
    auto w = std::make_shared<game::ItemRecord>();
    w->Name = "Test Weapon";
    w->Type = "Weapon";
    w->Dmg = s.Dmg;
    w->Amp = s.Amp;
    w->Element = s.Element;
    w->OnHit = s.OnHit;
    w->Crit = s.Crit;
    w->Impact = s.Impact;
    return w;
}

// A held weapon's parsed stats, for the formulas that take them directly.
inline game::WeaponStats heldWeapon(double dmg, double crit = 0, double impact = 0) {
    game::WeaponStats w;
    w.held = true;
    w.Dmg = dmg;
    w.Crit = crit;
    w.Impact = impact;
    return w;
}

inline game::MonsterState makeMonster(double hp = 100, double def = 0) {
    game::MonsterRecord r;
    r.Name = "Test Slime";
    r.Hp = hp;
    r.Def = def;
    r.Speed = 2;
    r.Weight = 1;
    r.AI = "Zombie";
    game::MonsterState m = game::MonsterState::spawned(r);
    m.wake();
    return m;
}

// One hero and its generator, with a context over them; the hero starts with no
// luck, so no hit is critical unless a test says so.
class CombatTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        engine::Log::clear();
        player.Luk = 0;
        player.Hp = player.MaxHp = 100;
    }
    void TearDown() override { engine::Log::setEchoToStderr(true); }

    void wield(const TestWeapon& s) { player.Weapon = makeWeapon(s); }

    game::PlayerDataRecord player;
    game::HeroCombatState hero;
    engine::Random rng{1};
    game::CombatContext ctx{player, hero, rng, false, nullptr};
};

}  // namespace combat_test
