#pragma once
// Specks of light that drift down the screen: white 3-point squares in the board
// (screen space, not moved by the camera), one born every fifth counted frame
// across the top, each swaying a point at random as it sinks and fades, for at
// most 800 frames.
//
//   FallingLight light;
//   light.frame(eng.random(), uiGroup, playing);   // every frame; counting only while `playing`
//   light.clear();                                  // every speck gone
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/display/Group.h"
#include "engine/display/Shapes.h"

namespace game {

class FallingLight {
public:
    static constexpr int kEveryFrames = 5;
    static constexpr int kMaxLife = 800;
    static constexpr float kFadePerFrame = 0.001f;
    static constexpr float kSinkPerSpeed = 0.15f;

    struct Speck {
        std::shared_ptr<engine::Rect> view;
        float speed = 0;
        int life = 0, maxlife = kMaxLife;
    };

    // Every speck's step, then one more frame counted towards the next when `counting`.
    void frame(engine::Random& r, const engine::GroupPtr& ui, bool counting);
    void clear();
    const std::vector<Speck>& specks() const { return specks_; }

private:
    int counter_ = 0;  // carried from visit to visit, as the frames were counted
    std::vector<Speck> specks_;
};

}  // namespace game
