/*
 * Runs once per frame: while paused it scans four world layers afresh, so a shot that appears
 * mid-pause is stopped too; the first playing frame restores the velocities and empties held_.
 */
#include "game/scene/HeldShots.h"

#include <algorithm>

namespace game {
namespace {

bool isShot(const engine::Body& b) {
    // A body without fixtures is refused here, as the loop below would otherwise let it pass as
    // all sensors.
    if (!b.isValid() || b.type() != engine::BodyType::Dynamic || b.fixtureCount() == 0) return false;
    for (int i = 0; i < b.fixtureCount(); ++i)
        if (!b.isSensor(i)) return false;
    return true;
}

}  // namespace

void HeldShots::frame(bool playing, const SceneLayers& layers) {
    if (playing) {
        for (const Held& h : held_)
            if (auto b = h.body.lock(); b && b->isValid()) {
                b->setLinearVelocity(h.velocity.x, h.velocity.y);
                b->setAngularVelocity(h.spin);
            }
        held_.clear();
        return;
    }
    for (const auto& layer : {layers.WorldTiles, layers.WorldMiddle, layers.WorldFront, layers.WorldSkill})
        holdIn(layer);
}

void HeldShots::holdIn(const engine::GroupPtr& layer) {
    if (!layer) return;
    for (const auto& child : layer->children()) {
        auto body = engine::Body::of(*child);
        if (!body || !isShot(*body)) continue;
        // A held body now reads zero velocity. A second entry would store that zero and, restored
        // last, leave the shot standing.
        const bool known = std::any_of(held_.begin(), held_.end(),
                                       [&](const Held& h) { return h.body.lock() == body; });
        if (known) continue;
        held_.push_back({body, body->getLinearVelocity(), body->getAngularVelocity()});
        body->setLinearVelocity(0, 0);
        body->setAngularVelocity(0);
    }
}

}  // namespace game
