/*
 * Keeps one callback list per frame step and runs them in enum order, leaving random draws and
 * spawn checks to others.
 */
#include "game/floor/Floor.h"

#include "engine/app/Engine.h"
#include "game/floor/SpawnCells.h"

namespace game {

engine::Random& Floor::random() const { return engine().random(); }

bool Floor::SpawnBlocked(float x, float y) const { return game::SpawnBlocked(layers_, pieces_, x, y); }

engine::Subscription Floor::addFrameStep(FrameStep step, std::function<void(const engine::FrameEvent&)> fn) {
    return steps_[static_cast<std::size_t>(step)].add(std::move(fn));
}

void Floor::stopFrameStep(FrameStep step) { steps_[static_cast<std::size_t>(step)].clear(); }

void Floor::runFrameSteps(const engine::FrameEvent& e) {
    // The flag is read again at each step, so a RuntimeControl listener that sets it silences the
    // monsters in that same frame.
    for (std::size_t i = 0; i < steps_.size(); ++i)
        if (!(monsterAIStopped_ && i == static_cast<std::size_t>(FrameStep::MonsterAI))) steps_[i].dispatch(e);
}

}  // namespace game
