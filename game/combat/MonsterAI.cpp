// The monster loop: every frame it clears the floor when a script asks, holds the
// monsters still while the game is paused or the hero is hidden, ticks their
// statuses and steers each awake monster by its kind.
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/physics/Body.h"
#include "engine/sprite/Sprite.h"
#include "game/combat/MonsterRoster.h"
#include "game/core/GameState.h"
#include "game/floor/Floor.h"

namespace game {
namespace {

// Within this many px of the hero on an axis a chaser pushes no more on it.
constexpr float kDeadBand = 2;
constexpr int kLuckEscapeCount = 20;

void stop(const std::shared_ptr<engine::Body>& b) {
    if (b) b->setLinearVelocity(0, 0);
}

}  // namespace

void MonsterRoster::startMonsterAI() {
    aiStep_ = floor_.addFrameStep(Floor::FrameStep::MonsterAI, [this](const engine::FrameEvent&) { MonsterAI(); });
    // The step after the monster loop's, so the pushes of this frame outlast its stops.
    knockStep_ = floor_.addFrameStep(Floor::FrameStep::Spawners, [this](const engine::FrameEvent&) {
        auto knocks = std::move(knocks_);
        knocks_.clear();
        for (const Knock& k : knocks)
            if (MonsterPtr m = k.monster.lock()) push(bodyOf(*m), k.ix, k.iy);
    });
}

void MonsterRoster::stopMonsterAI() { aiStep_.cancel(); }

void MonsterRoster::knock(const MonsterPtr& m, double ix, double iy) {
    if (!m || (ix == 0 && iy == 0)) return;
    if (aiStep_.active() && knockStep_.active()) knocks_.push_back({m, ix, iy});
    else push(bodyOf(*m), ix, iy);
}

bool MonsterRoster::monsterAIRunning() const { return aiStep_.active(); }

void MonsterRoster::clearMobs() {
    auto list = std::move(AggroList());
    AggroList().clear();
    for (const MonsterPtr& m : list) {
        m->markGone();
        if (m->buffed) m->buffed->removeSelf();
        if (m->sprite) m->sprite->removeSelf();
        forget(m.get());
    }
}

void MonsterRoster::MonsterAI() {
    const GameBoard& ui = *floor_.layers().uiGroup;
    // 1.
    if (ui.ClearMobs) clearMobs();
    // 2.
    if (AggroList().empty()) return;
    if (PlayerData.Hp <= 0 || floor_.state().ChangeScene) aiStep_.cancel();
    const PlayFrame frame = playFrame();
    // A snapshot: a tick or a cast may take a monster off the list mid-walk.
    const std::vector<MonsterPtr> list = AggroList();
    if (!frame.action()) {
        for (const MonsterPtr& m : list)
            if (m->Data.Hp > 0) stop(bodyOf(*m));
        return;
    }
    if (ui.ClearMobs) return;
    for (const MonsterPtr& m : list) debuffCheck(m, false);
    const std::optional<Point> hero = heroAt();
    if (!hero) return;
    for (const MonsterPtr& m : list)
        if (!m->dying()) steer(m, *hero);
}

void MonsterRoster::playFacing(engine::Sprite& s, const char* seq) {
    if (s.sequence() == seq) return;
    s.setSequence(seq);
    s.play();
}

void MonsterRoster::steer(const MonsterPtr& m, Point hero) {
    const auto body = bodyOf(*m);
    if (!m->sprite || !body) return;
    // 1. A hidden hero leaves the monsters standing.
    if (floor_.hero().state.combat.Stealth) {
        if (m->Data.Hp > 0) stop(body);
        return;
    }
    // 2. Fliers pass through walls and bodies, still reporting their contacts.
    if (m->Data.Flying.value_or(false) && !m->madeSensor) {
        body->setSensor(true);
        m->madeSensor = true;
    }
    // 3.
    if (m->isCasting || m->Data.Hp <= 0) return;
    engine::Sprite& s = *m->sprite;
    const double mx = s.x(), my = s.y();
    const auto speed = static_cast<float>(m->Data.Speed);
    double& ct = m->Data.CT.emplace(m->Data.CT.value_or(0));
    auto& rng = floor_.random();
    switch (m->AI) {
        case MonsterAi::Zombie: {
            stop(body);
            float fx = 0, fy = 0;
            if (mx < hero.x - kDeadBand) {
                fx = speed;
                playFacing(s, "Ready2");
            } else if (mx > hero.x + kDeadBand) {
                fx = -speed;
                playFacing(s, "Ready");
            }
            if (hero.y > my + kDeadBand) fy = speed;
            else if (hero.y < my - kDeadBand) fy = -speed;
            if (fx != 0 || fy != 0) body->applyForce(fx, fy);
            return;
        }
        case MonsterAi::MeleeCaster: {
            if (ct == 0) m->AT = static_cast<double>(rng.random(100, 400));
            ct += 1;
            if (ct >= m->AT) {
                stop(body);
                m->isCasting = true;
                castSpell(m);
                return;
            }
            stop(body);
            float fx = 0, fy = 0;
            if (mx < hero.x - kDeadBand) {
                fx = speed;
                playFacing(s, "Ready2");
            } else if (mx > hero.x + kDeadBand || std::abs(mx - hero.x) == 1) {
                // One px to either side still walks left: the dead band is lopsided.
                fx = -speed;
                playFacing(s, "Ready");
            }
            if (my != hero.y) fy = hero.y > my ? speed : -speed;
            if (fx != 0 || fy != 0) body->applyForce(fx, fy);
            return;
        }
        case MonsterAi::Luck: {
            if (ct == 0) m->AT = static_cast<double>(rng.random(10, 15));
            ct += 1;
            if (ct < m->AT) return;
            m->Count += 1;
            if (m->Count >= kLuckEscapeCount) {
                escape(m);
                return;
            }
            stop(body);
            m->isCasting = true;
            castSpell(m);
            return;
        }
        case MonsterAi::None: return;
    }
}

void MonsterRoster::escape(const MonsterPtr& m) {
    if (m->buffed) {
        m->buffed->removeSelf();
        m->buffed.reset();
    }
    // No loot and no empowerment: it got away, it did not fall. Hits already on
    // their way find it leaving and do nothing.
    m->Data.Hp = 0;
    m->beginDying();
    if (m->sprite) floor_.physics().removeBody(*m->sprite);
    fadeAway(m, [this] { violetLine("Oh no it got away!!"); });
}

}  // namespace game
