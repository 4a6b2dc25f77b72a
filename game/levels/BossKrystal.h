#pragma once
// The second tower's boss floor: Krystal the Witch Thief, a frost witch who asks
// the game for a free cell next to the hero, appears there, casts one of four
// attacks (frost bolts, frost marks that burst under the hero, a blink volley,
// a lunge), yawns and vanishes again, while snow blows across the screen.
// Clearing it clears the tower and opens the third.
//
//   LevelScripts().make("map_tower2_boss");
#include <memory>
#include <vector>

#include "engine/display/Shapes.h"
#include "game/levels/BossFloor.h"

namespace game {

class BossKrystal : public BossFloor {
public:
    BossKrystal();

    bool TeleportPending = false;

    // The attack of a draw of 1 to 5 (the frost marks on 2 and 3), public so a
    // test can watch each from its start.
    void runAttack(int r);
    void FrostBolt(float x, float y, float speed);
    void PermafrostStrike();

    struct Flake {
        std::shared_ptr<engine::Rect> view;
        float speed = 0;
        int life = 0, maxlife = 400;
    };
    const std::vector<Flake>& snow() const { return flakes_; }
    bool snowing() const { return snow_.active(); }

protected:
    void makeProps() override;
    bool runStage(int stage) override;
    void phaseMachine() override;
    void resetFloor() override;
    engine::GroupPtr explosionLayer() const override { return args().World; }

private:
    void titleStage();
    void teleportIn();
    void teleportOut();
    void endAttack();
    void frostBolts();
    void frostMarks();
    void blinkVolley();
    void frostLunge();
    // Out in 250 ms, to (x, y), back in 250 ms; then `then`.
    void blink(float x, float y, std::function<void()> then);
    void setBodyActive(bool on);
    engine::GroupPtr bossLayer() const;
    void SnowEmitter();
    bool snowEnds() const;

    int snowCounter_ = 0;
    std::vector<Flake> flakes_;
    engine::Subscription snow_;
};

}  // namespace game
