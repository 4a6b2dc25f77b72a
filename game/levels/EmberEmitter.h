#pragma once
// The item-world exit's embers: orange motes that rise and flicker over the
// whole screen, on the flag board so the camera does not carry them.
//
//   EmberEmitter embers(engine.frames(), engine.random(), board, [this] { return hero_ != nullptr; });
//   ...                  // one ember every second frame while play runs or a line types
//   embers.stop();       // every ember removed, nothing left listening
//
// The emitter and its embers end for good when the board raises `Return`, when
// the hero has died, when the board has gone, or at stop() (the floor's Unload).
// One frame listener steps them all, so ending it ends everything.
#include <functional>
#include <memory>
#include <vector>

#include "engine/time/FrameListeners.h"
#include "engine/core/Random.h"
#include "engine/core/Subscription.h"
#include "engine/display/Shapes.h"
#include "game/floor/GameBoard.h"

namespace game {

class EmberEmitter {
public:
    struct Ember {
        std::shared_ptr<engine::Rect> view;
        double speed = 0;  // points a frame upward
        int life = 0;      // frames lived
        int maxlife = 400;
    };

    EmberEmitter(engine::FrameListeners& frames, engine::Random& random, const std::shared_ptr<GameBoard>& board,
                 std::function<bool()> hasHero);
    ~EmberEmitter() { stop(); }
    EmberEmitter(const EmberEmitter&) = delete;
    EmberEmitter& operator=(const EmberEmitter&) = delete;

    void stop();
    bool running() const { return step_.active(); }
    const std::vector<Ember>& embers() const { return embers_; }

private:
    void frame();
    bool over() const;
    void emit(const std::shared_ptr<GameBoard>& board);
    void stepEmbers(std::size_t count);

    engine::Random& random_;
    std::weak_ptr<GameBoard> board_;
    std::function<bool()> hasHero_;
    int counted_ = 0;
    std::vector<Ember> embers_;
    engine::Subscription step_;
};

}  // namespace game
