#pragma once
// Physics for one scene, over Box2D at 60 points to the metre.
//
//   auto world = std::make_unique<engine::PhysicsWorld>();   // the scene owns it
//   world->setGravity(0, 9.8);                               // metres per second squared
//   engine::BodyDef def;
//   def.type = engine::BodyType::Dynamic;
//   def.fixtures = {engine::FixtureDef::circle(13).withFriction(0).withBounce(0)};
//   def.isFixedRotation = true;
//   def.linearDamping = 125;
//   def.owner = heroObject;                                  // what handlers reach (BodyOwner.h)
//   auto b = world->addBody(hero, def);                      // nullptr when refused
//   b->setLinearVelocity(0, -120);                           // points per second
//   scope += b->addCollisionListener([](const engine::CollisionEvent& e) { ... });
//   hero->setPosition(100, 40);                              // moves the body too
//   b->remove();                                             // the hero stays on screen
//
// The world hooks itself into the engine's frame when one exists: it steps once
// per frame at 1/60 s, then delivers the contacts that began or ended during the
// step (listeners may add, remove and change bodies), then writes each moving
// body's position and rotation back to its object. A body uses its object's own
// x, y in its parent group; the parents' transforms are ignored.
//
// Every "ended" follows a "began", once, for each side that heard the began: a
// began reaches a side only while both bodies are there; an ended reaches every
// side that heard the began and is still there, whatever became of the other.
// So when a body goes (removed, its object removed, replaced, the object
// dropped), the partners it touched hear "ended" with the next delivery, and
// anything that counts overlaps comes back to zero; the side that went hears
// nothing, and a body that replaced it hears the ended for it (it took the
// listeners over). In such an ended the other side's body is no longer valid,
// its object is removed, or null when the object was destroyed without
// removeSelf().
#include <compare>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/physics/Body.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/CollisionEvent.h"

class b2World;

namespace engine {

constexpr float kPointsPerMetre = 60;

class PhysicsDebugDraw;

class PhysicsWorld final : public FrameSystem {
public:
    // Gravity in metres per second squared (y grows downwards).
    explicit PhysicsWorld(float gravityX = 0, float gravityY = 0);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Attaches a new body to obj (replacing one it has from this world; that
    // body's collision listeners carry over). nullptr, with a log line, when the
    // definition is refused (a bad polygon, a shape of no size, a removed object).
    [[nodiscard]] BodyPtr addBody(const std::shared_ptr<DisplayObject>& obj, const BodyDef& def);
    // False when obj has no body of this world.
    bool removeBody(DisplayObject& obj);
    BodyPtr bodyOf(const DisplayObject& obj) const;
    std::size_t bodyCount() const { return bodies_.size(); }

    // Changing gravity wakes every body, so sleeping ones start to fall.
    void setGravity(float gx, float gy);
    Point gravity() const;

    // A paused world keeps its bodies but neither steps nor reports contacts.
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }

    // Called for every contact after the body listeners; `self` is the first body.
    Subscription addCollisionListener(CollisionListener fn) { return listeners_->add(std::move(fn)); }

    // Draws every body's fixtures as outlines into `layer` (give it the group
    // that holds the bodies' objects, or one that moves with it, and keep it on
    // top); nullptr turns the drawing off and removes the outlines.
    void setDebugDraw(const std::shared_ptr<Group>& layer);
    bool isDebugDrawing() const;

    // One whole physics frame (step, contacts, write-back) for code that runs
    // without the engine's frame loop.
    void step();

    // FrameSystem
    void physicsStep() override;
    void deliverCollisions() override;
    void syncBodies() override;

    // Whether the world is inside its step (changes made now wait for its end).
    bool isStepping() const;

private:
    friend class Body;
    class ContactRecorder;
    struct PendingContact {
        CollisionPhase phase;
        BodyPtr a, b;
        int fixtureA, fixtureB;
    };

    // Who heard a contact begin: a body (by serial) or the world listeners (0).
    struct Told {
        std::uint64_t receiver, a, b;
        int fixtureA, fixtureB;
        auto operator<=>(const Told&) const = default;
    };
    void deliverBegan(const PendingContact& c);
    void deliverEnded(const PendingContact& c);
    bool dispatchTold(const PendingContact& c, bool toA, bool began);
    void tellWorldListeners(const PendingContact& c);

    void destroyBody(Body& body);
    // Keeps `moving_` in step with the body's type: static bodies never move, so
    // the write-back after each step need not look at them.
    void noteType(Body& body);
    void defer(std::function<void()> fn);
    void runDeferred();
    void recordContact(CollisionPhase phase, BodyPtr a, BodyPtr b, int fa, int fb);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactRecorder> recorder_;
    std::unique_ptr<PhysicsDebugDraw> debugDraw_;
    std::vector<BodyPtr> bodies_;
    std::vector<Body*> moving_;  // the bodies of bodies_ that are not static
    std::vector<PendingContact> contacts_;
    std::vector<std::function<void()>> deferred_;
    // Shared with a delivery under way: a listener may end the world, and the
    // list being walked must outlive the walk.
    std::shared_ptr<CallbackList<void(const CollisionEvent&)>> listeners_ =
        std::make_shared<CallbackList<void(const CollisionEvent&)>>();
    bool paused_ = false;
    std::set<Told> told_;
    std::uint64_t nextSerial_ = 1;
    Engine* engine_ = nullptr;
    // Cleared by the destructor, so a delivery whose listener ends the world stops.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
