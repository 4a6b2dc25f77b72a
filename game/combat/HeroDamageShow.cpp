// What the hero sees and hears of a hit he takes (a touch or a shot): the end of
// his stealth, the spark, the screen quake, the sound, the HUD label, the number.
#include "engine/app/Engine.h"
#include "engine/display/Text.h"
#include "engine/physics/Body.h"
#include "engine/sprite/Sprite.h"
#include "game/combat/HeroActions.h"
#include "game/combat/MonsterRoster.h"
#include "game/core/GameState.h"
#include "game/core/NumberOrText.h"
#include "game/floor/Floor.h"

namespace game {

void MonsterRoster::quake(double ms) {
    std::weak_ptr<GameBoard> board = floor_.layers().uiGroup;
    if (auto b = board.lock()) b->QuakeOn = true;
    later(ms, [board] {
        if (auto b = board.lock()) b->QuakeOn = false;
    }, true);
}

void MonsterRoster::breakBlock() { floor_.heroActions().BreakBlock(); }

void MonsterRoster::heroHurt(const PlayerDamageOutcome& out) {
    if (!out.resolved) return;
    HeroRig& rig = floor_.hero();
    const std::optional<Point> at = heroAt();
    // 1. Out of stealth: the body off and on, so the monsters around see him anew.
    if (out.stealthEnded) {
        std::weak_ptr<HeroFocus> weak = rig.Object;
        later(1, [this, weak] {
            auto h = weak.lock();
            if (!h || !h->body()) return;
            h->body()->setActive(false);
            later(1, [weak] {
                if (auto h2 = weak.lock(); h2 && h2->body()) h2->body()->setActive(true);
            });
        });
    }
    // 7. The spark outlives a scene's cancel-all.
    if (out.spark && at) effect(floor_.layers().WorldSkill, "fx_hit", static_cast<float>(at->x), static_cast<float>(at->y), 300, 1, true);
    // 10.
    if (out.quake != HeroQuake::None) {
        std::weak_ptr<GameBoard> board = floor_.layers().uiGroup;
        board.lock()->QuakeOn = true;
        const bool big = out.quake == HeroQuake::Big;
        if (big) floor_.state().QuakeStrength = 10;
        later(200, [this, board, big] {
            auto b = board.lock();
            if (!b) return;
            b->QuakeOn = false;
            if (big) floor_.state().QuakeStrength = 5;
        }, true);
    }
    play(out.sound);
    // 11.
    floor_.host().showHeroHp();
    // 12.
    if (!at) return;
    risingText(floor_.layers().WorldSkill, NumberOrText(out.damage).str(), 16, static_cast<float>(at->x),
               static_cast<float>(at->y - 10), 10, 700);
}

}  // namespace game
