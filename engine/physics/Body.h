#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/display/DisplayObject.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/CollisionEvent.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;

// A physics body, attached to one display object. Made by PhysicsWorld::addBody;
// the object and the world both hold it. Units: positions and points in the same
// points as the object's x, y (its parent group's coordinates), velocities in
// points per second, angles in degrees (clockwise on screen), angular velocity
// in degrees per second; impulses, forces and torques in the physics engine's
// own units (newton-seconds and newtons at 60 points to the metre).
//
// Once removed (remove(), the object's removal, or the world's end) the handle
// stays safe to call: every call does nothing and every query answers a default.
// Calls made while the world is stepping are carried out right after the step.
class Body final : public BodyLink, public std::enable_shared_from_this<Body> {
public:
    ~Body() override;

    // The body that a world has attached to obj, or nullptr.
    static std::shared_ptr<Body> of(const DisplayObject& obj);

    std::shared_ptr<DisplayObject> object() const { return obj_.lock(); }
    PhysicsWorld* world() const { return world_; }
    bool isValid() const { return b2_ != nullptr; }
    // Takes the body away; the object stays as it is.
    void remove();

    BodyType type() const;
    void setType(BodyType t);

    // An inactive body takes no part in the simulation; its contacts end, and
    // begin again once it is active.
    bool isActive() const;
    void setActive(bool on);
    bool isAwake() const;
    void setAwake(bool on);  // putting a body to sleep also stops it

    int fixtureCount() const { return static_cast<int>(fixtures_.size()); }
    bool isSensor(int fixtureIndex = 0) const;
    void setSensor(bool on);                    // every fixture
    void setSensor(int fixtureIndex, bool on);  // one fixture

    bool isBullet() const;
    void setBullet(bool on);
    bool isFixedRotation() const { return fixedRotation_; }
    void setFixedRotation(bool on);
    bool isSleepingAllowed() const;
    void setSleepingAllowed(bool on);
    float linearDamping() const;
    void setLinearDamping(float d);
    float angularDamping() const;
    void setAngularDamping(float d);
    float gravityScale() const;
    void setGravityScale(float s);
    float mass() const;  // kilograms

    // Where the body is now (points, degrees).
    Point position() const;
    float angle() const;

    Point getLinearVelocity() const;
    void setLinearVelocity(float vx, float vy);
    float getAngularVelocity() const;
    void setAngularVelocity(float degPerSecond);

    // At a point in world points (the coordinates of the object's x, y).
    void applyLinearImpulse(float ix, float iy, float px, float py);
    void applyForce(float fx, float fy, float px, float py);
    // At the centre of mass.
    void applyLinearImpulse(float ix, float iy);
    void applyForce(float fx, float fy);
    void applyTorque(float t);
    void applyAngularImpulse(float i);

    // Called after the physics step for each contact this body began or ended,
    // as long as the subscription lives. A body that replaces this one (addBody
    // on the same object) takes its listeners over, subscriptions and all.
    Subscription addCollisionListener(CollisionListener fn) { return listeners_.add(std::move(fn)); }
    bool hasCollisionListeners() const { return !listeners_.empty(); }

    // The game object behind the body (see BodyOwner.h): as T, or nullptr when
    // there is none, it is gone, or it is another kind.
    void setOwner(std::weak_ptr<BodyOwner> owner) { owner_ = std::move(owner); }
    template <class T>
    std::shared_ptr<T> owner() const {
        return std::dynamic_pointer_cast<T>(owner_.lock());
    }

    // BodyLink: the display object moved by code or a transition, or went away.
    void transformSet(DisplayObject& obj) override;
    void objectRemoved(DisplayObject& obj) override;

private:
    friend class PhysicsWorld;
    friend class PhysicsDebugDraw;

    Body(PhysicsWorld& world, const std::shared_ptr<DisplayObject>& obj);
    // Runs f now, or after the step when the world is stepping.
    template <class F> void change(F&& f);
    void dispatch(const CollisionEvent& e);

    PhysicsWorld* world_ = nullptr;
    b2Body* b2_ = nullptr;
    std::weak_ptr<DisplayObject> obj_;
    std::vector<b2Fixture*> fixtures_;
    bool fixedRotation_ = false;
    CallbackList<void(const CollisionEvent&)> listeners_;
    std::weak_ptr<BodyOwner> owner_;
    std::size_t index_ = 0;               // place in the world's list
    static constexpr std::size_t kStill = static_cast<std::size_t>(-1);
    std::size_t movingIndex_ = kStill;    // place in the world's list of bodies that may move
    std::uint64_t serial_ = 0;            // names the body in the world's record of contacts told
    std::weak_ptr<Body> successor_;       // the body that replaced this one on its object
    std::shared_ptr<Group> debug_;    // outline group while debug drawing
    bool debugDirty_ = true;
};

using BodyPtr = std::shared_ptr<Body>;

template <class T>
std::shared_ptr<T> CollisionEvent::otherOwner() const {
    return otherBody ? otherBody->template owner<T>() : nullptr;
}

template <class T>
std::shared_ptr<T> CollisionEvent::selfOwner() const {
    return selfBody ? selfBody->template owner<T>() : nullptr;
}

}  // namespace engine
