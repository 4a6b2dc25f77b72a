#pragma once
// A tower's boss fought on its real floor as the player fights it: the hero's own
// swings from the HUD's Attack button, the boss's own hits on the hero, the clear
// watched to its end and the way home; or the hero killed by the boss and woken
// at the camp.
//
//   class KrystalFight : public BossFightFixture<BossKrystal> {
//   protected:
//       KrystalFight() : BossFightFixture(TowerId::Reticent, "map_tower2_boss") {}
//   };
//   TEST_F(KrystalFight, Won) {
//       armedToTheFight(20000);                       // Str 20000, a wooden sword
//       ASSERT_TRUE(fightUntil([&] { return !floor().fighting(); }, 6000));
//       const nlohmann::json saved = theClearAndTheWayHome();   // loot, banner, the tap home
//       EXPECT_EQ(saved["Dungeons"][1]["Clear"], true);
//   }
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/physics/Body.h"
#include "game/combat/LootFloor.h"
#include "game/core/Compendium.h"
#include "game/core/ItemRecord.h"
#include "game/core/Constants.h"
#include "tests/game/levels/BossMapFixture.h"

namespace levels_test {

// What the clear showed, from the boss's fall to "Tap to return".
struct ClearSeen {
    int lootRolls = 0;        // frames in which new drops came to lie on the floor
    std::size_t drops = 0;    // every new drop seen
    bool banner = false;      // "Floor Clear!"
    bool tapToReturn = false; // shown, fully
    bool bossGone = false;
};

// How many times a condition has turned true, seen frame by frame.
struct TimesBegun {
    int count = 0;
    bool was = false;
    void see(bool now) {
        if (now && !was) ++count;
        was = now;
    }
};

template <class Floor>
class BossFightFixture : public BossMapFixture<Floor> {
    using Base = BossMapFixture<Floor>;

protected:
    using Base::Base;
    using Base::board;
    using Base::current;
    using Base::floor;
    using Base::runUntil;
    using Base::stepFrames;
    using Base::tapAwayLines;
    using Base::touch;

    // The HUD's Attack button, in screen points.
    static constexpr float kAttackX = static_cast<float>(game::W + 147), kAttackY = static_cast<float>(game::H + 102);

    void pressAttack() {
        touch(engine::TouchPhase::Began, kAttackX, kAttackY, 7);
        touch(engine::TouchPhase::Ended, kAttackX, kAttackY, 7);
    }

    // The boss stands where a blow can reach it: on the floor, its body there and awake to contacts.
    bool bossHittable() {
        const game::BossPtr& boss = floor().Boss;
        if (!boss || !boss->sprite || boss->sprite->removed() || boss->Data.Hp <= 0) return false;
        auto body = engine::Body::of(*boss->sprite);
        return body && body->isActive();
    }

    // One swing of the hero's own: he steps in below the boss, faces it and presses
    // Attack, so his weapon's box meets the boss's body and the game's contact rules
    // take its hit points. False when no blow can land now (the boss is away, or the
    // hero is still swinging).
    bool swingAtBoss() {
        const auto& rig = current().hero();
        if (!rig.Object || !rig.Object->sprite || rig.Object->Attacking || rig.state.reload) return false;
        // A press first probes ahead for something to talk to and swings a few ms
        // later; a second press meanwhile would start the probe over.
        if (this->eng().nowMs() - lastPressMs_ < kPressEveryMs) return false;
        if (!bossHittable() || board().mode != "Action") return false;
        const auto& boss = floor().Boss->sprite;
        auto& hero = *rig.Object->sprite;
        // Where his box, made ahead of him, overlaps a boss body of 15 points' half-height:
        // a weapon reaches 30 to 50 points ahead, a fist 0 to 30.
        const bool armed = game::PlayerData.Weapon && game::PlayerData.Weapon->Name != "None";
        hero.setPosition(boss->x(), boss->y() + (armed ? 45.f : 30.f));
        hero.setSequence("WalkUp");
        pressAttack();
        lastPressMs_ = this->eng().nowMs();
        return true;
    }

    // Frames of the fight, the hero swinging whenever a blow can land and every line
    // read as it comes, until `done` holds (true) or `limit` frames have run (false).
    bool fightUntil(const std::function<bool()>& done, int limit) {
        return runUntil([&] {
            tapAwayLines();
            if (done()) return true;
            swingAtBoss();
            return false;
        }, limit);
    }

    // From the boss's fall to "Tap to return" shown: what the player saw. The
    // closing lines are read as they come.
    ClearSeen watchTheClear(int limit = 900) {
        ClearSeen seen;
        // What lies there already (the summoned monsters' drops) is no roll of the boss's.
        std::set<const game::FloorDrop*> known;
        for (const auto& d : current().loot().drops()) known.insert(d.get());
        const std::size_t before = known.size();
        const engine::DisplayObjectPtr boss = floor().Boss ? floor().Boss->sprite : nullptr;
        runUntil([&] {
            bool fresh = false;
            for (const auto& d : current().loot().drops())
                if (known.insert(d.get()).second) fresh = true;
            seen.lootRolls += fresh ? 1 : 0;
            seen.banner = seen.banner || (floor().banner() && floor().banner()->text() == "Floor Clear!");
            seen.bossGone = seen.bossGone || (boss && boss->removed());
            tapAwayLines();
            const auto& tap = floor().tapToReturn();
            seen.tapToReturn = tap && tap->text() == "Tap to return" && tap->alpha() == 1;
            return seen.tapToReturn;
        }, limit);
        seen.drops = known.size() - before;
        return seen;
    }

    // What every won fight ends with: the boss gone, its loot dropped once,
    // "Floor Clear!" and then "Tap to return", and the hero standing visible.
    void expectCleared(const ClearSeen& seen) {
        EXPECT_TRUE(seen.bossGone);
        EXPECT_TRUE(seen.banner) << "\"Floor Clear!\" never showed";
        EXPECT_TRUE(seen.tapToReturn);
        EXPECT_EQ(seen.lootRolls, 1) << "the boss's loot drops once";
        EXPECT_GT(seen.drops, 0u);
        const auto& hero = current().hero().Object->sprite;
        EXPECT_FLOAT_EQ(hero->alpha(), 1) << "the hero stands visible on the cleared floor";
    }

    // The clear watched to its end and checked as every won fight's, then the tap on
    // "Tap to return" that takes the hero home; answers the player record the clear saved.
    nlohmann::json theClearAndTheWayHome() {
        expectCleared(watchTheClear());
        const nlohmann::json saved = this->docJson("PlayerData.json");
        EXPECT_TRUE(goHome()) << "\"Tap to return\" did not take the hero home";
        EXPECT_EQ(game::WorldState.WorldMapName, "map_camp.json");
        return saved;
    }

    // Taps "Tap to return" and runs until the scene stands built again at the camp.
    bool goHome(int limit = 400) {
        const auto& tap = floor().tapToReturn();
        if (!tap) return false;
        this->tapAt(tap->x(), tap->y());
        return atTheCamp(limit);
    }

    // Runs until the scene has been built anew on the camp's map (a new instance may
    // take the old one's place in memory, so the map tells them apart).
    bool atTheCamp(int limit = 600) {
        return runUntil([&] {
            auto* s = dynamic_cast<game::GameScene*>(this->eng().scenes().current());
            return s && s->initialized() && s->builtMapName() == "map_camp.json";
        }, limit);
    }

    // The hero with `hp` hit points left of his full count, so the boss's next hits kill him.
    static void weakHero(double hp) { game::PlayerData.Hp = hp; }
    // A weapon in the hero's hand from the floor's entry on (call before entering).
    static void wield(const std::string& name) {
        const game::ItemRecord* item = game::Compendium.findItem(name);
        ASSERT_NE(item, nullptr) << name;
        game::PlayerData.Weapon = game::Copy(*item);
    }
    // The intro played to the fight with a wooden sword in hand, then the hero made strong.
    void armedToTheFight(double str) {
        wield("Wood Sword");
        this->toTheFight();
        strongHero(str);
    }
    // A hero whose blows take a boss down in a handful of swings, who outlasts its hits.
    static void strongHero(double str) {
        game::PlayerData.Str = str;
        game::PlayerData.MaxHp = game::PlayerData.Hp = 1e6;
    }

private:
    static constexpr double kPressEveryMs = 100;
    double lastPressMs_ = -1e9;
};

}  // namespace levels_test
