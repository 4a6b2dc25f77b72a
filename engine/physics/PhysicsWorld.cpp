/*
 * Runs a Box2D world and ties its bodies to display objects. Each frame goes through
 * physicsStep(), deliverCollisions() and syncBodies() in that order: the step only records
 * contacts and queues changes asked for meanwhile, the queue runs once Box2D is unlocked,
 * listeners then hear the contacts, and positions are written back last. bodies_ owns the bodies
 * and moving_ points at the non-static ones; both are unordered, and each body stores its own
 * index in them. Since a listener may destroy the world, code that goes on after a callback first
 * checks a local copy of the alive_ flag.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/ConvexPolygon.h"
#include "engine/physics/PhysicsDebugDraw.h"

namespace engine {
namespace {

// Every step covers this fixed time, whatever the frame really took, so slow frames slow the
// simulation down instead of lengthening the step.
constexpr float kStep = 1.0f / 60.0f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kDegPerRad = 57.29577951308232f;

b2Vec2 toMetres(float x, float y) { return {x / kPointsPerMetre, y / kPointsPerMetre}; }

b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        default: return b2_dynamicBody;
    }
}

std::string who(const DisplayObject& obj) {
    return obj.name().empty() ? std::string("an unnamed object") : "'" + obj.name() + "'";
}

// A fixture ready for Box2D: the shape in metres and its material.
struct BuiltFixture {
    bool circle = false;
    b2CircleShape circleShape;
    b2PolygonShape polygonShape;
    const FixtureDef* def = nullptr;
};

bool finite(float v) { return std::isfinite(v); }

// The caller must pass no more than b2_maxPolygonVertices points, the fixed size of the array. For
// example, a vertex at (120, 30) points becomes (2, 0.5) metres.
bool polygonShape(const std::vector<Point>& pts, b2PolygonShape& out) {
    b2Vec2 v[b2_maxPolygonVertices];
    for (std::size_t i = 0; i < pts.size(); ++i) v[i] = toMetres(pts[i].x, pts[i].y);
    out.Set(v, static_cast<int32>(pts.size()));
    // Box2D keeps the hull of what it is given: every real corner of a polygon
    // that passed our check; only straight-edge vertices go.
    return out.m_count >= 3;
}

// Turns one definition into Box2D shapes; false (and `why`) when it is refused.
bool buildFixture(const FixtureDef& f, std::vector<BuiltFixture>& out, std::string& why) {
    BuiltFixture b;
    b.def = &f;
    switch (f.shape) {
        case FixtureShape::Circle:
            // Written as !(radius > 0) so that NaN is refused too; infinity passes that test and
            // is caught by finite().
            if (!(f.radius > 0) || !finite(f.radius) || !finite(f.x) || !finite(f.y)) {
                why = "a circle needs a radius above 0";
                return false;
            }
            b.circle = true;
            b.circleShape.m_radius = f.radius / kPointsPerMetre;
            b.circleShape.m_p = toMetres(f.x, f.y);
            out.push_back(b);
            return true;
        case FixtureShape::Box:
            if (!(f.width >= 0.5f) || !(f.height >= 0.5f) || !finite(f.width) || !finite(f.height) ||
                !finite(f.x) || !finite(f.y) || !finite(f.angle)) {
                why = "a box needs a width and a height of at least half a point";
                return false;
            }
            // SetAsBox takes half extents, hence the division by two: a box 120 points wide gives
            // 1 metre to each side of its centre.
            b.polygonShape.SetAsBox(f.width / 2 / kPointsPerMetre, f.height / 2 / kPointsPerMetre,
                                    toMetres(f.x, f.y), f.angle / kDegPerRad);
            out.push_back(b);
            return true;
        case FixtureShape::Polygon:
            if (!isValidConvexPolygon(f.vertices, &why)) return false;
            if (!polygonShape(f.vertices, b.polygonShape)) {
                why = "the physics engine rejected the polygon";
                return false;
            }
            out.push_back(b);
            return true;
        case FixtureShape::Outline: {
            auto parts = decomposeConvex(f.vertices);
            if (parts.empty()) {
                why = "the outline has no usable area";
                return false;
            }
            // One outline becomes several convex shapes that share a definition, and so the same
            // material. A part that Box2D reduces to fewer than three corners is left out.
            for (const auto& part : parts) {
                BuiltFixture p;
                p.def = &f;
                if (polygonShape(part, p.polygonShape)) out.push_back(p);
            }
            return true;
        }
    }
    why = "unknown shape";
    return false;
}

}  // namespace

// Collects contact changes during the step; nothing else happens in a callback.
class PhysicsWorld::ContactRecorder final : public b2ContactListener {
public:
    explicit ContactRecorder(PhysicsWorld& w) : world_(w) {}
    void BeginContact(b2Contact* c) override { record(CollisionPhase::Began, c); }
    void EndContact(b2Contact* c) override { record(CollisionPhase::Ended, c); }

private:
    // Runs inside Step() and also inside DestroyBody(), which ends the body's contacts. The
    // recorded entry holds shared pointers, so both bodies outlive their removal until the contact
    // has been delivered.
    void record(CollisionPhase phase, b2Contact* c) {
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        auto* a = reinterpret_cast<Body*>(fa->GetBody()->GetUserData().pointer);
        auto* b = reinterpret_cast<Body*>(fb->GetBody()->GetUserData().pointer);
        if (!a || !b) return;
        world_.recordContact(phase, a->shared_from_this(), b->shared_from_this(),
                             static_cast<int>(fa->GetUserData().pointer),
                             static_cast<int>(fb->GetUserData().pointer));
    }
    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(float gravityX, float gravityY)
    : world_(std::make_unique<b2World>(b2Vec2(gravityX, gravityY))),
      recorder_(std::make_unique<ContactRecorder>(*this)),
      debugDraw_(std::make_unique<PhysicsDebugDraw>()) {
    world_->SetContactListener(recorder_.get());
    // Without an engine nothing drives the world, and the caller has to call step() itself.
    if (Engine::exists()) {
        engine_ = &Engine::get();
        engine_->addSystem(this);
    }
}

PhysicsWorld::~PhysicsWorld() {
    *alive_ = false;
    // The engine may have ended, or been replaced by another one, before this world; engine_ is
    // used only if it is still the current engine.
    if (engine_ && Engine::exists() && &Engine::get() == engine_) engine_->removeSystem(this);
    world_->SetContactListener(nullptr);
    // Must come before bodies_ is emptied, as the outlines are found through the bodies.
    debugDraw_->setLayer(nullptr, bodies_);
    // Handles held elsewhere outlive the world: leave them harmless.
    std::vector<BodyPtr> bodies = std::move(bodies_);
    bodies_.clear();
    moving_.clear();
    for (auto& b : bodies) {
        // The Box2D bodies and fixtures die with world_, so the pointers to them are cleared in
        // every handle that may live on.
        b->b2_ = nullptr;
        b->movingIndex_ = Body::kStill;
        b->fixtures_.clear();
        b->world_ = nullptr;
        // The object may already carry a different body, which must stay attached.
        if (auto obj = b->object(); obj && obj->body() == b.get()) obj->clearBody();
    }
    contacts_.clear();
    deferred_.clear();
}

bool PhysicsWorld::isStepping() const { return world_->IsLocked(); }

void PhysicsWorld::defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }

void PhysicsWorld::runDeferred() {
    // The queue is moved out before it runs, so a function that defers another does not grow the
    // vector being walked; the loop then picks up the newcomer in the same call.
    while (!deferred_.empty()) {
        auto batch = std::move(deferred_);
        deferred_.clear();
        for (auto& fn : batch) fn();
    }
}

void PhysicsWorld::recordContact(CollisionPhase phase, BodyPtr a, BodyPtr b, int fa, int fb) {
    contacts_.push_back({phase, std::move(a), std::move(b), fa, fb});
}

BodyPtr PhysicsWorld::addBody(const std::shared_ptr<DisplayObject>& obj, const BodyDef& def) {
    if (!obj) {
        Log::line("physics: addBody without an object");
        return nullptr;
    }
    if (obj->removed()) {
        Log::line("physics: refused a body for removed object " + who(*obj));
        return nullptr;
    }
    if (isStepping()) {
        Log::line("physics: refused a body for " + who(*obj) + " while the world steps");
        return nullptr;
    }

    // Declared out here because defs may point to it until the shapes are built.
    FixtureDef fallback;
    std::vector<const FixtureDef*> defs;
    for (const auto& f : def.fixtures) defs.push_back(&f);
    if (defs.empty()) {
        // No shape given: the object's own extent, scaled, around its bounds.
        Bounds lb = obj->localBounds();
        float sx = std::fabs(obj->xScale()), sy = std::fabs(obj->yScale());
        // The size uses the absolute scale, while the centre keeps its sign so that a mirrored
        // object's box is mirrored too. With x bounds -10 to 30 and xScale -2 the box is 80 wide
        // and centred at -20.
        fallback = FixtureDef::box((lb.xMax - lb.xMin) * sx, (lb.yMax - lb.yMin) * sy,
                                   (lb.xMin + lb.xMax) / 2 * obj->xScale(),
                                   (lb.yMin + lb.yMax) / 2 * obj->yScale());
        defs.push_back(&fallback);
    }
    // All shapes are built before anything is changed, so a refused definition leaves the object's
    // present body untouched.
    std::vector<BuiltFixture> built;
    for (std::size_t i = 0; i < defs.size(); ++i) {
        std::string why;
        if (!buildFixture(*defs[i], built, why)) {
            Log::line("physics: refused the body of " + who(*obj) + ": fixture " + std::to_string(i) +
                      ": " + why);
            return nullptr;
        }
    }

    // Replacing a body keeps the object's collision handling and its owner.
    auto body = std::shared_ptr<Body>(new Body(*this, obj));
    body->owner_ = def.owner;
    if (auto old = bodyOf(*obj)) {
        body->listeners_.takeOver(old->listeners_);
        // The old owner is kept when the definition names none, or one that no longer exists.
        if (body->owner_.expired()) body->owner_ = old->owner_;
        // The contacts ended by destroyBody() name the old body; this link lets dispatchTold()
        // find the new one for them.
        old->successor_ = body;
        destroyBody(*old);
    } else if (auto elsewhere = Body::of(*obj)) {
        // An object has one body: the one another world gave it goes, or that world
        // would go on moving the object behind this one's back.
        elsewhere->remove();
    }

    body->fixedRotation_ = def.isFixedRotation;

    b2BodyDef bd;
    bd.type = toB2(def.type);
    bd.position = toMetres(obj->x(), obj->y());
    bd.angle = obj->rotation() / kDegPerRad;
    bd.linearDamping = def.linearDamping;
    bd.angularDamping = def.angularDamping;
    bd.allowSleep = def.isSleepingAllowed;
    bd.fixedRotation = def.isFixedRotation;
    bd.bullet = def.isBullet;
    bd.enabled = def.isActive;
    bd.gravityScale = def.gravityScale;
    // A raw pointer is enough here: bodies_ keeps the Body alive for as long as its Box2D body
    // exists.
    bd.userData.pointer = reinterpret_cast<uintptr_t>(body.get());
    body->b2_ = world_->CreateBody(&bd);

    for (std::size_t i = 0; i < built.size(); ++i) {
        const BuiltFixture& bf = built[i];
        b2FixtureDef fd;
        // CreateFixture() copies the shape, so the built shapes need not outlive this function.
        fd.shape = bf.circle ? static_cast<const b2Shape*>(&bf.circleShape)
                             : static_cast<const b2Shape*>(&bf.polygonShape);
        fd.density = bf.def->density;
        fd.friction = bf.def->friction;
        fd.restitution = bf.def->bounce;
        fd.isSensor = bf.def->isSensor;
        // This index is what collision events report. It counts built shapes, not definitions: a
        // circle followed by an outline cut into three parts gives 0 for the circle and 1 to 3 for
        // the parts.
        fd.userData.pointer = i;
        body->fixtures_.push_back(body->b2_->CreateFixture(&fd));
    }

    body->index_ = bodies_.size();
    // Serials are not reused, so a told_ entry for a body that has gone cannot match a later one.
    // They start at 1 because 0 stands for the world listeners.
    body->serial_ = nextSerial_++;
    bodies_.push_back(body);
    noteType(*body);
    obj->setBody(body);
    return body;
}

void PhysicsWorld::destroyBody(Body& body) {
    // Makes a second call for the same body harmless, as the first one clears both pointers.
    if (!body.b2_ || body.world_ != this) return;
    if (isStepping()) {
        // The capture keeps the body alive until the queue runs. Its world is checked again then,
        // since an earlier entry may have destroyed the body already.
        defer([keep = body.shared_from_this()] {
            if (keep->world_) keep->world_->destroyBody(*keep);
        });
        return;
    }
    // The list may hold the last reference, and the body is still used after its entry is
    // overwritten.
    BodyPtr keep = bodies_[body.index_];
    // Box2D ends the body's contacts here; the partners hear of it with the next delivery.
    world_->DestroyBody(body.b2_);
    body.b2_ = nullptr;
    body.fixtures_.clear();
    body.world_ = nullptr;
    debugDraw_->forget(body);
    // With b2_ now null the body counts as not moving, which takes it out of moving_.
    noteType(body);
    // Swap-remove from the list.
    std::size_t i = body.index_;
    // With five bodies and index 1 removed, the body at 4 moves to 1 and has its index_ corrected
    // before the last slot is dropped. The last body itself needs no move.
    if (i + 1 != bodies_.size()) {
        bodies_[i] = std::move(bodies_.back());
        bodies_[i]->index_ = i;
    }
    bodies_.pop_back();
}

// Safe to repeat: it compares what the body is now with whether it is listed, and acts only on a
// difference. It has to run after each change of type, creation or destruction.
void PhysicsWorld::noteType(Body& body) {
    const bool moves = body.b2_ && body.b2_->GetType() != b2_staticBody;
    const bool listed = body.movingIndex_ != Body::kStill;
    if (moves == listed) return;
    if (moves) {
        body.movingIndex_ = moving_.size();
        moving_.push_back(&body);
        return;
    }
    const std::size_t i = body.movingIndex_;
    if (i + 1 != moving_.size()) {
        moving_[i] = moving_.back();
        moving_[i]->movingIndex_ = i;
    }
    moving_.pop_back();
    body.movingIndex_ = Body::kStill;
}

bool PhysicsWorld::removeBody(DisplayObject& obj) {
    auto b = bodyOf(obj);
    if (!b) return false;
    b->remove();
    return true;
}

BodyPtr PhysicsWorld::bodyOf(const DisplayObject& obj) const {
    auto b = Body::of(obj);
    // A body that belongs to another world counts as none here.
    return (b && b->world_ == this) ? b : nullptr;
}

void PhysicsWorld::setGravity(float gx, float gy) {
    if (isStepping()) {
        defer([this, gx, gy] { setGravity(gx, gy); });
        return;
    }
    world_->SetGravity(b2Vec2(gx, gy));
    for (auto& b : bodies_) b->b2_->SetAwake(true);
}

Point PhysicsWorld::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setDebugDraw(const std::shared_ptr<Group>& layer) {
    debugDraw_->setLayer(layer, bodies_);
    // Draws the outlines at once instead of at the next write-back.
    debugDraw_->update(bodies_);
}

bool PhysicsWorld::isDebugDrawing() const { return debugDraw_->active(); }

void PhysicsWorld::step() {
    // A copy of the shared flag, because the member itself is gone if a listener destroys the
    // world.
    const auto worldAlive = alive_;
    physicsStep();
    deliverCollisions();
    if (*worldAlive) syncBodies();
}

void PhysicsWorld::physicsStep() {
    if (paused_) return;
    world_->Step(kStep, kVelocityIterations, kPositionIterations);
    // Runs after the step has unlocked the world and before delivery, so listeners already see the
    // deferred changes, and contacts ended by a deferred removal go out in the same frame.
    runDeferred();
}

namespace {

// A side takes part while its body is in the world and its object on screen.
bool present(const BodyPtr& b) {
    if (!b->isValid()) return false;
    auto obj = b->object();
    return obj && !obj->removed();
}

}  // namespace

void PhysicsWorld::deliverCollisions() {
    // Contacts that change during delivery (a listener switching a body off)
    // are reported with the next frame's.
    auto batch = std::move(contacts_);
    contacts_.clear();
    const auto worldAlive = alive_;
    for (const PendingContact& c : batch) {
        if (c.phase == CollisionPhase::Began)
            deliverBegan(c);
        else
            deliverEnded(c);
        if (!*worldAlive) return;
    }
}

// Tells one side (a or b) of a contact; false when the world ended meanwhile.
bool PhysicsWorld::dispatchTold(const PendingContact& c, bool toA, bool began) {
    const BodyPtr& from = toA ? c.a : c.b;
    const BodyPtr& to = toA ? c.b : c.a;
    const int fSelf = toA ? c.fixtureA : c.fixtureB, fOther = toA ? c.fixtureB : c.fixtureA;
    BodyPtr receiver = from;
    if (!began) {
        // The key is written from the receiver's side. If serial 3, fixture 0 touches serial 7,
        // fixture 2, the sides use {3, 3, 7, 0, 2} and {7, 7, 3, 2, 0}, and the world listeners
        // {0, 3, 7, 0, 2}.
        const Told key{from->serial_, from->serial_, to->serial_, fSelf, fOther};
        // No entry means this side never heard the began, so it must not hear the ended.
        if (told_.erase(key) == 0) return true;
        // A body replaced on its object passed its listeners on: its successor hears it.
        while (!present(receiver)) {
            // Follows the chain through several replacements if need be; when it runs out nobody
            // is left to tell.
            receiver = receiver->successor_.lock();
            if (!receiver) return true;
        }
    } else {
        // Tested for each side separately, because the first side's listener may have removed
        // either body.
        if (!present(c.a) || !present(c.b)) return true;
        // Noted before the dispatch, since told_ may no longer exist once a listener has run.
        told_.insert({from->serial_, from->serial_, to->serial_, fSelf, fOther});
    }
    const auto worldAlive = alive_;
    CollisionEvent e{c.phase, receiver->object(), to->object(), receiver, to, fSelf, fOther};
    receiver->dispatch(e);
    return *worldAlive;
}

void PhysicsWorld::deliverBegan(const PendingContact& c) {
    if (!dispatchTold(c, true, true)) return;
    if (!dispatchTold(c, false, true)) return;
    // With no world listeners nothing is noted, so one added while the bodies touch does not hear
    // that contact end.
    if (!present(c.a) || !present(c.b) || listeners_->empty()) return;
    told_.insert({0, c.a->serial_, c.b->serial_, c.fixtureA, c.fixtureB});
    tellWorldListeners(c);
}

void PhysicsWorld::deliverEnded(const PendingContact& c) {
    if (!dispatchTold(c, true, false)) return;
    if (!dispatchTold(c, false, false)) return;
    // The mark stands for the whole listener list and is erased before the call, so each began is
    // matched by one ended.
    if (told_.erase({0, c.a->serial_, c.b->serial_, c.fixtureA, c.fixtureB}) == 0) return;
    tellWorldListeners(c);
}

void PhysicsWorld::tellWorldListeners(const PendingContact& c) {
    CollisionEvent e{c.phase, c.a->object(), c.b->object(), c.a, c.b, c.fixtureA, c.fixtureB};
    const auto listeners = listeners_;
    const auto worldAlive = alive_;
    listeners->visit([&](const CollisionListener& fn) {
        fn(e);
        return *worldAlive;
    });
}

void PhysicsWorld::syncBodies() {
    // Only bodies that may move: a floor's thousands of static walls cost nothing
    // here. A static body whose object goes (removed or destroyed) is taken out
    // by the object itself (Body::objectRemoved), so none is left behind unseen.
    std::vector<BodyPtr> orphans;
    for (Body* b : moving_) {
        auto obj = b->object();
        if (!obj || obj->removed()) {
            // Collected for later, because destroyBody() reorders moving_ and would upset this
            // loop.
            orphans.push_back(b->shared_from_this());
            continue;
        }
        // A disabled body is not simulated, so its object keeps its own position.
        if (!b->b2_->IsEnabled()) continue;
        const b2Vec2& p = b->b2_->GetPosition();
        // With fixed rotation the object's own angle is passed back, so the body's angle does not
        // overwrite it.
        float rot = b->fixedRotation_ ? obj->rotation() : b->b2_->GetAngle() * kDegPerRad;
        obj->setTransformFromBody(p.x * kPointsPerMetre, p.y * kPointsPerMetre, rot);
    }
    // An object dropped without being removed leaves its body behind.
    for (auto& b : orphans) destroyBody(*b);
    // Comes last, so the outlines take the final positions and skip the bodies just removed.
    debugDraw_->update(bodies_);
}

}  // namespace engine
