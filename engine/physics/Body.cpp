/*
 * Wraps a Box2D body in points and degrees for the display object it belongs to. Changes pass
 * through one gate that runs them at once, or hands them to the world for later when a step is
 * under way; getters read Box2D directly and show a deferred change only once it has run. An empty
 * b2_ marks a body that is gone: changes are then dropped and getters give fixed defaults. Moves
 * of the object come in through transformSet, and collisions go out to the listeners through
 * dispatch.
 */
#include "engine/physics/Body.h"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr float kDegPerRad = 57.29577951308232f;

b2Vec2 toMetres(float x, float y) { return {x / kPointsPerMetre, y / kPointsPerMetre}; }

}  // namespace

Body::Body(PhysicsWorld& world, const std::shared_ptr<DisplayObject>& obj) : world_(&world), obj_(obj) {}

Body::~Body() = default;

std::shared_ptr<Body> Body::of(const DisplayObject& obj) {
    // The cast turns a missing body, or one of another kind, into null; a body already destroyed
    // is answered as none too.
    auto* b = dynamic_cast<Body*>(obj.body());
    if (!b || !b->b2_) return nullptr;
    return b->shared_from_this();
}

// Box2D refuses changes such as SetType and SetTransform during a step. The deferred call holds
// the body alive and checks b2_ again, since a removal may run before it. What f needs must be
// captured by value, as the caller has returned by then.
template <class F> void Body::change(F&& f) {
    if (!b2_) return;
    if (world_->isStepping()) {
        world_->defer([self = shared_from_this(), f = std::forward<F>(f)]() mutable {
            if (self->b2_) f(*self);
        });
        return;
    }
    f(*this);
}

void Body::remove() {
    if (!b2_) return;
    // Keeps this alive to the last line, should the world or the object let go of it on the way.
    auto keep = shared_from_this();
    if (world_->isStepping()) {
        world_->defer([keep] { keep->remove(); });
        return;
    }
    auto obj = obj_.lock();
    world_->destroyBody(*this);
    // The object's body is cleared only if it is still this one, so another attached since then
    // stays.
    if (obj && !b2_ && obj->body() == this) obj->clearBody();
}

BodyType Body::type() const {
    if (!b2_) return BodyType::Static;
    switch (b2_->GetType()) {
        case b2_staticBody: return BodyType::Static;
        case b2_kinematicBody: return BodyType::Kinematic;
        default: return BodyType::Dynamic;
    }
}

void Body::setType(BodyType t) {
    change([t](Body& b) {
        b2BodyType bt = t == BodyType::Static ? b2_staticBody
                        : t == BodyType::Kinematic ? b2_kinematicBody : b2_dynamicBody;
        b.b2_->SetType(bt);
        b.debugDirty_ = true;
        b.world_->noteType(b);
    });
}

bool Body::isActive() const { return b2_ && b2_->IsEnabled(); }

void Body::setActive(bool on) {
    change([on](Body& b) {
        b.b2_->SetEnabled(on);
        b.debugDirty_ = true;
    });
}

bool Body::isAwake() const { return b2_ && b2_->IsAwake(); }
void Body::setAwake(bool on) { change([on](Body& b) { b.b2_->SetAwake(on); }); }

bool Body::isSensor(int i) const {
    return i >= 0 && i < fixtureCount() && fixtures_[static_cast<size_t>(i)]->IsSensor();
}

void Body::setSensor(bool on) {
    change([on](Body& b) {
        for (b2Fixture* f : b.fixtures_) f->SetSensor(on);
        b.debugDirty_ = true;
    });
}

void Body::setSensor(int i, bool on) {
    change([i, on](Body& b) {
        // Checked inside the change because the index must fit the fixtures there are when it
        // runs.
        if (i < 0 || i >= b.fixtureCount()) return;
        b.fixtures_[static_cast<size_t>(i)]->SetSensor(on);
        b.debugDirty_ = true;
    });
}

bool Body::isBullet() const { return b2_ && b2_->IsBullet(); }
void Body::setBullet(bool on) { change([on](Body& b) { b.b2_->SetBullet(on); }); }

void Body::setFixedRotation(bool on) {
    change([on](Body& b) {
        b.fixedRotation_ = on;
        b.b2_->SetFixedRotation(on);
    });
}

bool Body::isSleepingAllowed() const { return b2_ && b2_->IsSleepingAllowed(); }
void Body::setSleepingAllowed(bool on) { change([on](Body& b) { b.b2_->SetSleepingAllowed(on); }); }

float Body::linearDamping() const { return b2_ ? b2_->GetLinearDamping() : 0; }
void Body::setLinearDamping(float d) { change([d](Body& b) { b.b2_->SetLinearDamping(d); }); }
float Body::angularDamping() const { return b2_ ? b2_->GetAngularDamping() : 0; }
void Body::setAngularDamping(float d) { change([d](Body& b) { b.b2_->SetAngularDamping(d); }); }
float Body::gravityScale() const { return b2_ ? b2_->GetGravityScale() : 1; }
void Body::setGravityScale(float s) {
    change([s](Body& b) {
        b.b2_->SetGravityScale(s);
        // A sleeping body is not simulated, so it would stay put under the new gravity.
        b.b2_->SetAwake(true);
    });
}
float Body::mass() const { return b2_ ? b2_->GetMass() : 0; }

Point Body::position() const {
    if (!b2_) return {};
    const b2Vec2& p = b2_->GetPosition();
    return {p.x * kPointsPerMetre, p.y * kPointsPerMetre};
}

float Body::angle() const { return b2_ ? b2_->GetAngle() * kDegPerRad : 0; }

Point Body::getLinearVelocity() const {
    if (!b2_) return {};
    const b2Vec2& v = b2_->GetLinearVelocity();
    return {v.x * kPointsPerMetre, v.y * kPointsPerMetre};
}

void Body::setLinearVelocity(float vx, float vy) {
    change([vx, vy](Body& b) { b.b2_->SetLinearVelocity(toMetres(vx, vy)); });
}

float Body::getAngularVelocity() const { return b2_ ? b2_->GetAngularVelocity() * kDegPerRad : 0; }

void Body::setAngularVelocity(float degPerSecond) {
    change([degPerSecond](Body& b) { b.b2_->SetAngularVelocity(degPerSecond / kDegPerRad); });
}

// The point is a place in the world and is converted from points, but the impulse goes to Box2D in
// its own units. Applied off the centre of mass, it also spins the body; the final true wakes a
// sleeping one.
void Body::applyLinearImpulse(float ix, float iy, float px, float py) {
    change([=](Body& b) { b.b2_->ApplyLinearImpulse(b2Vec2(ix, iy), toMetres(px, py), true); });
}

void Body::applyForce(float fx, float fy, float px, float py) {
    change([=](Body& b) { b.b2_->ApplyForce(b2Vec2(fx, fy), toMetres(px, py), true); });
}

void Body::applyLinearImpulse(float ix, float iy) {
    change([=](Body& b) { b.b2_->ApplyLinearImpulseToCenter(b2Vec2(ix, iy), true); });
}

void Body::applyForce(float fx, float fy) {
    change([=](Body& b) { b.b2_->ApplyForceToCenter(b2Vec2(fx, fy), true); });
}

void Body::applyTorque(float t) { change([t](Body& b) { b.b2_->ApplyTorque(t, true); }); }

void Body::applyAngularImpulse(float i) { change([i](Body& b) { b.b2_->ApplyAngularImpulse(i, true); }); }

void Body::dispatch(const CollisionEvent& e) {
    if (listeners_.empty()) return;
    auto keep = shared_from_this();
    // A listener may remove itself or others, or the body itself. Every listener
    // of a side that is still there hears the event, even once a listener removed
    // the other side: the ended that follows reaches them all alike.
    listeners_.visit([&](const CollisionListener& fn) {
        // Once this body has been destroyed by a listener, the ones after it are not called.
        if (!b2_) return false;
        fn(e);
        return true;
    });
}

void Body::transformSet(DisplayObject& obj) {
    // Read now, so a deferred change uses the place the object had at this call and does not need
    // obj any more. A rotation of 90 becomes about 1.571 radians.
    float x = obj.x(), y = obj.y(), rot = obj.rotation();
    change([x, y, rot](Body& b) {
        b.b2_->SetTransform(toMetres(x, y), rot / kDegPerRad);
        // A sleeping body would not notice what it was moved onto.
        b.b2_->SetAwake(true);
    });
}

void Body::objectRemoved(DisplayObject&) {
    if (!b2_) return;
    // Keeps this alive until destroyBody has returned.
    auto keep = shared_from_this();
    world_->destroyBody(*this);
}

}  // namespace engine
