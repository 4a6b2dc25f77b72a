/*
 * Keeps one display group per body, holding that body's fixtures as lines in body-local points
 * converted from metres. An update rebuilds a group only when it is missing, marked dirty or
 * removed, and otherwise just moves and turns it, which spares redoing the geometry. The group and
 * its dirty flag live on the Body, so the layer is the only state held here.
 */
#include "engine/physics/PhysicsDebugDraw.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/display/Shapes.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr int kCircleSegments = 20;

Color outlineColor(const b2Body& b, bool sensor) {
    // The order of the tests decides: a sensor on a disabled body comes out grey, and one on an
    // enabled static body yellow.
    if (!b.IsEnabled()) return Color::rgb(0.5f, 0.5f, 0.5f, 0.8f);
    if (sensor) return Color::rgb(0.95f, 0.9f, 0.3f, 0.9f);
    switch (b.GetType()) {
        case b2_staticBody: return Color::rgb(0.5f, 0.9f, 0.5f, 0.9f);
        case b2_kinematicBody: return Color::rgb(0.5f, 0.6f, 0.95f, 0.9f);
        default: return Color::rgb(0.95f, 0.6f, 0.7f, 0.9f);
    }
}

}  // namespace

void PhysicsDebugDraw::setLayer(const std::shared_ptr<Group>& layer, const std::vector<BodyPtr>& bodies) {
    if (layer == layer_) return;
    for (const auto& b : bodies) forget(*b);
    layer_ = layer;
}

void PhysicsDebugDraw::forget(Body& body) {
    if (body.debug_) {
        body.debug_->removeSelf();
        body.debug_.reset();
    }
    // Makes the next update() draw the body afresh, in whichever layer is set by then.
    body.debugDirty_ = true;
}

void PhysicsDebugDraw::rebuild(Body& body) {
    if (body.debug_) body.debug_->removeSelf();
    body.debug_ = Group::create(layer_);
    const b2Body& b = *body.b2_;
    for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
        std::vector<Point> pts;
        const b2Shape* s = f->GetShape();
        bool closed = true;
        if (s->GetType() == b2Shape::e_circle) {
            auto* c = static_cast<const b2CircleShape*>(s);
            const float r = c->m_radius * kPointsPerMetre;
            const float cx = c->m_p.x * kPointsPerMetre, cy = c->m_p.y * kPointsPerMetre;
            // The inclusive bound gives 21 points: i = 5 is a quarter turn and i = 20 lands back
            // on the start, closing the ring before the spoke is added.
            for (int i = 0; i <= kCircleSegments; ++i) {
                float a = 2 * 3.14159265f * i / kCircleSegments;
                pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
            }
            pts.push_back({cx, cy});  // a spoke shows the body's turn
            closed = false;
        } else if (s->GetType() == b2Shape::e_polygon) {
            auto* p = static_cast<const b2PolygonShape*>(s);
            for (int i = 0; i < p->m_count; ++i)
                pts.push_back({p->m_vertices[i].x * kPointsPerMetre, p->m_vertices[i].y * kPointsPerMetre});
        } else {
            // Shapes other than circles and polygons get no line.
            continue;
        }
        auto line = Line::create(body.debug_, std::move(pts), closed);
        line->setColor(outlineColor(b, f->IsSensor()));
        line->setLineWidth(1);
    }
    body.debugDirty_ = false;
}

void PhysicsDebugDraw::update(const std::vector<BodyPtr>& bodies) {
    if (!layer_) return;
    if (layer_->removed()) {
        // The scene that held the outlines is gone.
        for (const auto& b : bodies) forget(*b);
        layer_.reset();
        return;
    }
    for (const auto& bp : bodies) {
        Body& body = *bp;
        if (!body.b2_) continue;
        // A group that was removed from the display counts as lost and is built again.
        if (!body.debug_ || body.debugDirty_ || body.debug_->removed()) rebuild(body);
        const b2Vec2& p = body.b2_->GetPosition();
        body.debug_->setPosition(p.x * kPointsPerMetre, p.y * kPointsPerMetre);
        body.debug_->setRotation(body.b2_->GetAngle() * 57.29577951308232f);
    }
}

}  // namespace engine
