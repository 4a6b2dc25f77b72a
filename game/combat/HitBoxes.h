#pragma once
// The one maker of the hero's hit boxes: swings, shots, shield boxes, skill areas,
// the fireball, and the status ticks' boxes on monsters. Each box is a HitObject
// that owns its display object and is the owner of its body (a sensor), so the
// contact handlers reach it through the contact:
//
//   game::HitBoxes boxes(eng, physics, layers.WorldFront, scene.scope());
//   game::HitBoxSpec spec;
//   spec.fields.Type = game::HitObjectType::Melee;
//   spec.shape = game::HitBoxShape::box(40, 30);
//   spec.at = {heroX, heroY + 20};
//   spec.lifeMs = 50;                               // gone 50 ms later
//   game::HitBoxPtr box = boxes.make(spec);
//   ...in a monster's collision listener:
//   if (auto hit = e.otherOwner<game::HitObject>()) ...
//   boxes.remove(box);                              // spent before its time
//
// A box's time runs on the scope it was given (the scene's), so no removal
// outlives the scene; a box without a time stays until its maker removes it.
// The maker holds every box until its object is removed, by its time, by
// remove() or by anyone's removeSelf().
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Scope.h"
#include "engine/display/Group.h"
#include "engine/physics/CollisionEvent.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/HitObjects.h"
#include "game/combat/SkillShots.h"

namespace game {

using HitBoxPtr = std::shared_ptr<HitObject>;

struct HitBoxShape {
    enum class Kind { Box, Circle, OwnSize };
    Kind kind = Kind::Box;
    float width = 0, height = 0, radius = 0;

    static HitBoxShape box(float w, float h) { return {Kind::Box, w, h, 0}; }
    static HitBoxShape circle(float r) { return {Kind::Circle, 0, 0, r}; }
    // The shown object's own size (a shot's image).
    static HitBoxShape ownSize() { return {Kind::OwnSize, 0, 0, 0}; }
};

struct HitBoxSpec {
    HitObject fields;  // Type and what the contact rules read; `object` is the maker's
    HitBoxShape shape;
    engine::Point at;  // the centre, in the layer's coordinates
    float rotation = 0;
    engine::BodyType body = engine::BodyType::Dynamic;  // kinematic: the shield boxes
    bool fixedRotation = true;
    bool bullet = false;  // continuous collision, for fast shots
    float density = 100;
    std::optional<double> lifeMs;   // removed this long after it is made
    engine::DisplayObjectPtr look;  // a shown object to carry the body; none: an invisible one of the shape
    engine::GroupPtr layer;         // where the invisible one goes; none: the maker's layer
};

class HitBoxes {
public:
    HitBoxes(engine::Engine& eng, engine::PhysicsWorld& physics, engine::GroupPtr front, engine::Scope& scope)
        : eng_(eng), physics_(physics), front_(std::move(front)), scope_(scope) {}

    // Nothing (logged) when the body is refused: a shape of no size, a removed look.
    HitBoxPtr make(HitBoxSpec spec);
    // The object goes with its body; a box already gone is left alone.
    void remove(const HitBoxPtr& box);
    // The boxes whose object is still there, oldest first.
    std::vector<HitBoxPtr> live() const;
    std::size_t liveCount() const;

    const engine::GroupPtr& layer() const { return front_; }

private:
    void prune();

    engine::Engine& eng_;
    engine::PhysicsWorld& physics_;
    engine::GroupPtr front_;
    engine::Scope& scope_;
    std::vector<HitBoxPtr> boxes_;
};

// What a flying box touched, as its stop rules see it (skillShotPasses): the
// hero, a kinematic body, or the Type of the body's owner. An owner this game
// does not name gives an empty Type.
ShotPartner contactPartner(const engine::CollisionEvent& e, const engine::Body* heroBody);

}  // namespace game
