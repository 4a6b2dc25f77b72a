/*
 * Runs a stream of short-lived embers from a single frame callback. Each frame first checks
 * whether the effect has ended, then may create one ember, then moves the older ones and drops
 * those that are spent. The board is held weakly, so the emitter never keeps it alive, and it is
 * locked afresh on each frame.
 */
#include "game/levels/EmberEmitter.h"

#include <algorithm>

#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "game/core/dialogue/TypeText.h"

namespace game {

EmberEmitter::EmberEmitter(engine::FrameListeners& frames, engine::Random& random,
                           const std::shared_ptr<GameBoard>& board, std::function<bool()> hasHero)
    : random_(random), board_(board), hasHero_(std::move(hasHero)) {
    step_ = frames.add([this](const engine::FrameEvent&) { frame(); });
}

void EmberEmitter::stop() {
    // Cancelling first means no later frame can refill the list. A second call finds nothing left
    // to do, so the destructor may follow an earlier stop.
    step_.cancel();
    for (Ember& e : embers_)
        if (e.view) e.view->removeSelf();
    embers_.clear();
}

// A dead hero leaves the floor by the death screen, not by Return: the embers
// must not wait for a flag that never comes.
bool EmberEmitter::over() const {
    auto board = board_.lock();
    return !board || board->removed() || board->Return || PlayerData.Hp <= 0;
}

void EmberEmitter::frame() {
    if (over()) {
        stop();
        return;
    }
    auto board = board_.lock();
    const std::size_t before = embers_.size();
    const bool playing = board->mode == "Action" && hasHero_ && hasHero_();
    if (playing || TypeText().Finished == false) {
        // The count holds its value while neither play nor typing runs, and goes on from there.
        if (++counted_ >= 2) {
            counted_ = 0;
            emit(board);
        }
    }
    // A new ember takes its first step on the next frame.
    stepEmbers(before);
}

void EmberEmitter::emit(const std::shared_ptr<GameBoard>& board) {
    Ember e;
    const auto x = static_cast<float>(random_.random(static_cast<long long>(W) - 300, static_cast<long long>(W) + 300));
    const auto y = static_cast<float>(random_.random(static_cast<long long>(H) - 300, static_cast<long long>(H) + 300));
    e.view = engine::Rect::create(board, x, y, 3, 3);
    e.view->setFillColor({1.f, 0.5f, 0.1f, 1.f});
    e.view->setName("ember");
    // A roll of 3 gives 0.15 points a frame.
    e.speed = static_cast<double>(random_.random(1, 5)) * 0.05;
    embers_.push_back(std::move(e));
}

void EmberEmitter::stepEmbers(std::size_t count) {
    for (std::size_t i = 0; i < count && i < embers_.size(); ++i) {
        Ember& e = embers_[i];
        if (!e.view || e.view->removed() || e.life >= e.maxlife || e.view->alpha() <= 0) {
            if (e.view) e.view->removeSelf();
            e.view.reset();
            continue;
        }
        e.view->setX(e.view->x() + static_cast<float>(random_.random(-1, 1)));
        // A roll of 2 gives 0.5; rolls of 4 and up are capped at full opacity.
        e.view->setAlpha(std::min(1.f, static_cast<float>(random_.random(1, 10)) * 0.25f));
        e.view->setY(e.view->y() - static_cast<float>(e.speed));
        ++e.life;
    }
    // Erasing waits until the loop is done, so its indexes stay valid.
    std::erase_if(embers_, [](const Ember& e) { return !e.view; });
}

}  // namespace game
