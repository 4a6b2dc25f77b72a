#pragma once
// The third tower's boss floor: Lightning Shock Zuro, a holy warrior. A beam from
// above burns away the demon that bars the way; she descends, takes the hero for
// the lord of the tower, and fights: before every attack she transforms and glides
// to the cell the game found near the hero, then draws a dash strike from above, a
// rain of holy strikes that lasts until the hero hurts her, a judgement beam, a
// blinding flare or a heal of 1000 that a hit breaks. Specks of light fall down the
// screen for the whole visit. Clearing it clears the tower.
//
//   LevelScripts().make("map_tower3_boss");
//   zuro.drawNext(5);          // a test: the next draw is the heal channel
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "engine/display/Image.h"
#include "engine/sprite/Sprite.h"
#include "game/levels/BossFloor.h"
#include "game/levels/FallingLight.h"

namespace game {

class BossZuro : public BossFloor {
public:
    // Motes of a heal channel, and what its heal gives back.
    static constexpr int kMotes = 35;
    static constexpr int kHeal = 1000;

    BossZuro();

    // Her hit points when a holy rain or a heal channel began: any loss ends it.
    double HpMark = 0;
    // The beam of the intro and of the judgement, while it shows.
    std::shared_ptr<engine::Image> Blast;

    const std::shared_ptr<engine::Sprite>& Mob() const { return demon_; }
    // Teleports begun this visit: each attack ends in the next.
    int teleports() const { return teleports_; }
    const FallingLight& light() const { return light_; }
    bool lightFalling() const { return lightStep_.active(); }

    // The attack of a draw of 1 to 8, public so a test can watch each from its start.
    void runAttack(int draw);
    // The draws to use, in order, before the random ones (a test's way through the fight).
    void drawNext(int draw) { draws_.push_back(draw); }

protected:
    void makeProps() override;
    void propsToHeroLayer(const engine::GroupPtr& heroLayer) override;
    bool runStage(int stage) override;
    void phaseMachine() override;
    void resetFloor() override;

private:
    // The intro's scripted stages.
    void demonStruck();
    void descent();
    void fightStage();

    // The fight (ZuroAttacks.cpp).
    bool fightOn() const;
    void stopBoss();
    void teleport();
    // Over 250 ms to `to`; an unanswered cell leaves her where she is for as long.
    void glide(std::optional<engine::Point> to, std::function<void()> then);
    void reverseOut();
    int drawAttack();
    // The dash's and the judgement's start: she transforms, glides to 50 points above
    // the hero and turns back; `then` 500 ms after the glide.
    void overTheHero(std::function<void()> then);
    void dashStrike();
    void holyRain();
    void rainFrame();
    void holySign();
    void judgementBeam();
    void blindingFlare();
    void healChannel();
    void channelFrame();
    void heal();
    // A hit broke her cast: down for `lieMs`, then the next teleport.
    void knockDown(double lieMs);
    // The beam from above at (x, y), a shot when `hurts`; `faded` when it has gone.
    void beamFromAbove(float x, float y, bool hurts, double quakeMs, std::function<void()> faded);
    // The white screen: up, held, down, gone.
    void flashScreen(double upMs, double holdMs, double downMs);
    void quakeFor(double ms);

    void lightFrame();
    bool lightEnds() const;

    std::shared_ptr<engine::Sprite> demon_;
    FallingLight light_;
    engine::Subscription lightStep_;
    std::deque<int> draws_;
    // Counts the heals: a knock-down whose channel a late mote healed anyway does not
    // start a second cycle beside the one the heal starts.
    int heals_ = 0;
    int teleports_ = 0;
};

}  // namespace game
