#pragma once
#include <memory>
#include <vector>

#include "engine/display/Group.h"
#include "engine/physics/Body.h"

namespace engine {

// Outlines of the bodies' fixtures as Line objects, one group per body that
// follows the body. Colours by kind: static green, kinematic blue, dynamic pink,
// sensors yellow, inactive bodies grey.
class PhysicsDebugDraw {
public:
    // nullptr turns the drawing off and removes every outline.
    void setLayer(const std::shared_ptr<Group>& layer, const std::vector<BodyPtr>& bodies);
    bool active() const { return layer_ && !layer_->removed(); }
    // Brings every outline up to date with its body.
    void update(const std::vector<BodyPtr>& bodies);
    void forget(Body& body);

private:
    void rebuild(Body& body);
    std::shared_ptr<Group> layer_;
};

}  // namespace engine
