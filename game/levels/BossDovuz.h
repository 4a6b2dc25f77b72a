#pragma once
// The first tower's boss floor: Dovuz the Slimemancer, a slime mage in two forms.
// The first teleports around the hero in a fixed cycle of a volley of aimed slime
// balls, a call for monsters that drop from the sky, and a ring of slime that
// bursts outward; at its fall it transforms into Dovuz Slime, which jumps onto
// the hero, fires rings and rains slime puddles. Clearing it clears the tower.
//
//   LevelScripts().make("map_floor1_5");   // the script of the tower's fifth floor
#include <functional>
#include <memory>
#include <vector>

#include "engine/display/Image.h"
#include "engine/sprite/Sprite.h"
#include "game/levels/BossFloor.h"

namespace game {

class BossDovuz : public BossFloor {
public:
    // The stage after the last intro stage: the fight starts.
    static constexpr int kEndMark = -1;

    BossDovuz();

    const std::shared_ptr<engine::Sprite>& BossPet() const { return pet_; }
    bool transforming() const { return transform_.active(); }
    bool secondForm() const { return boss2_.active(); }

    // The attacks, public so a test can watch each one's shots.
    void SlimeShot();
    void SlimeGather(int balls = 50, double spread = 50, bool ring = true);
    void SlimeRing();
    // The second form's attacks but the first (the jump).
    void wave();
    void rain();

protected:
    void makeProps() override;
    void propsToHeroLayer(const engine::GroupPtr& heroLayer) override;
    bool runStage(int stage) override;
    void phaseMachine() override;
    void bossDown() override;
    void resetFloor() override;

private:
    void petDies();
    void teleportIn();
    void attack();
    void teleportOut(bool onlyIfAlive);
    void summonSign();
    // A slime ball swelling at the boss as it casts, to `scale` over 750 ms.
    void growingBall(float scale, std::function<void(const std::shared_ptr<engine::Image>&)> then);
    void gatherBall(float x, float y);
    void BossTransform();
    void transformQuake();
    void makeSecondForm();
    void Boss2AI();
    void jump();
    void landing();
    // A point drawn within 100 points of the hero on each axis.
    engine::Point nearHero() const;
    // A falling thing's shadow at (x, y), growing over 500 ms and then gone.
    void shadowAt(float x, float y, float grownScale, std::function<void()> grown = {});
    void rainDrop(const MonsterRecord& data);
    void addSecondFormBody();
    // A slime ball in flight: an aimed one that spins and wobbles, or a ring
    // ball moving out from the ring's centre.
    struct MovingShot {
        std::shared_ptr<EnemyShot> shot;
        bool ring = false;
        float rx = 0, ry = 0, angle = 0, radius = 10;
    };
    void fly(MovingShot m);
    // One listener moves every ball; each answers whether it flies on.
    void moveShots();
    bool SlimeShotMover(MovingShot& m);
    bool BlastRadius(MovingShot& m);
    engine::Point bossAt() const;

    std::shared_ptr<engine::Sprite> pet_;
    std::shared_ptr<engine::DisplayObject> lastingFlash_;
    std::vector<MovingShot> moving_;
    engine::Subscription transform_, boss2_, mover_;
};

// The second form's body: the outline traced once from its image.
const std::vector<engine::Point>& SecondFormOutline();

}  // namespace game
