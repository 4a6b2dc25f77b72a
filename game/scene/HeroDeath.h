#pragma once
// The hero's death, handed over once by the per-frame loop (GameScene::CleanUpExit).
// Outside the Dark the unbanked loot is lost and the hero falls off the screen;
// in the Dark he lies down, and 4 s later a faerie carries him out with all he
// has: for a "Bottled Faerie" from the inventory, or for a gem at her prompt,
// whose "No" loses everything carried and worn. Every way ends at the camp.
//
//   the fall:  hand-off, 10 ms, 800 ms up, 500 ms down, 1000 ms, then "game"
//   the Dark:  4000 ms, then the bottle (500 + 4000 + 200 + 1 ms) or the prompt
//
// Two delayed calls are marked excluded, the one that starts the fall and the
// one that leaves after it, so the cancels the death itself makes do not take
// them; every other call starts after the last of those cancels.
#include <memory>

#include "engine/core/Scope.h"
#include "game/combat/GemPrompt.h"
#include "game/core/GameState.h"

namespace game {

class GameScene;

class HeroDeath {
public:
    static constexpr double kFallStartMs = 10, kRiseMs = 800, kDropMs = 500, kFloorSoundMs = 500, kLeaveMs = 1000;
    static constexpr double kRescueMs = 4000, kBreakShownMs = 400, kFaerieWaitMs = 500, kFaerieRiseMs = 4000,
                            kFaerieCallMs = 1000, kBottleUsedMs = 200, kGoMs = 1;

    explicit HeroDeath(GameScene& scene);
    ~HeroDeath();
    HeroDeath(const HeroDeath&) = delete;
    HeroDeath& operator=(const HeroDeath&) = delete;

    // Once per scene instance; later calls do nothing.
    void CleanUpExit();
    bool started() const { return started_; }

    // The faerie's gem prompt after a death in the Dark, and its answers.
    bool faeriePromptOpen() const { return prompt_.shown(); }
    void answerFaeriePrompt(bool yes);

private:
    template <class F>
    void later(double ms, bool exclude, F&& fn) {
        timer2.DelayCall(ms, [alive = std::weak_ptr<bool>(alive_), fn = std::forward<F>(fn)]() mutable {
            if (auto a = alive.lock(); a && *a) fn();
        }, exclude);
    }
    void fall();
    void darkDeath();
    void openFaeriePrompt();
    void bottleRescue();
    void dropHeroBody();
    void dropWornSprites();
    void showBareHero();
    // CleanAll, the camp as the world, and the scene again.
    void leaveForCamp();

    GameScene& scene_;
    GemPrompt prompt_;
    bool started_ = false;
    bool answered_ = false;
    engine::Scope scope_;  // the fall's and the faerie's transitions
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
