#pragma once
#include <functional>
#include <memory>

namespace engine {

class DisplayObject;
class Body;

enum class CollisionPhase { Began, Ended };

// One contact change, seen from one of its two bodies. For the world's listener
// `self` is the contact's first body and `other` the second.
struct CollisionEvent {
    CollisionPhase phase = CollisionPhase::Began;
    std::shared_ptr<DisplayObject> self, other;
    std::shared_ptr<Body> selfBody, otherBody;
    int selfFixtureIndex = 0, otherFixtureIndex = 0;
};

using CollisionListener = std::function<void(const CollisionEvent&)>;

}  // namespace engine
