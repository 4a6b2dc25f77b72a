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

    // The game objects behind the two bodies, as T; nullptr when there is none
    // or it is another kind (defined in Body.h).
    template <class T> std::shared_ptr<T> otherOwner() const;
    template <class T> std::shared_ptr<T> selfOwner() const;
};

using CollisionListener = std::function<void(const CollisionEvent&)>;

}  // namespace engine
