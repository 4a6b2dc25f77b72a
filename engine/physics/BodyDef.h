#pragma once
#include <memory>
#include <vector>

#include "engine/display/Transform.h"
#include "engine/physics/BodyOwner.h"

namespace engine {

enum class BodyType { Static, Kinematic, Dynamic };

enum class FixtureShape { Circle, Box, Polygon, Outline };

// One shape of a body, in points relative to the body's origin (the object's
// x, y). Material defaults: density 1, friction 0.3, bounce 0.2.
struct FixtureDef {
    FixtureShape shape = FixtureShape::Circle;
    float radius = 0;                // circle
    float width = 0, height = 0;     // box
    float x = 0, y = 0;              // circle / box centre offset
    float angle = 0;                 // box, degrees clockwise
    std::vector<Point> vertices;     // polygon (convex, at most 8) or outline (any simple polygon)
    float density = 1, friction = 0.3f, bounce = 0.2f;
    bool isSensor = false;

    static FixtureDef circle(float radius, float x = 0, float y = 0) {
        FixtureDef f;
        f.shape = FixtureShape::Circle;
        f.radius = radius;
        f.x = x;
        f.y = y;
        return f;
    }
    static FixtureDef box(float w, float h, float x = 0, float y = 0, float angleDeg = 0) {
        FixtureDef f;
        f.shape = FixtureShape::Box;
        f.width = w;
        f.height = h;
        f.x = x;
        f.y = y;
        f.angle = angleDeg;
        return f;
    }
    // Flat list x1, y1, x2, y2, ... or points; convex, 3 to 8 vertices.
    static FixtureDef polygon(std::vector<Point> pts) {
        FixtureDef f;
        f.shape = FixtureShape::Polygon;
        f.vertices = std::move(pts);
        return f;
    }
    static FixtureDef polygon(const std::vector<float>& xy) {
        std::vector<Point> pts;
        for (std::size_t i = 0; i + 1 < xy.size(); i += 2) pts.push_back({xy[i], xy[i + 1]});
        return polygon(std::move(pts));
    }
    // Any simple polygon (e.g. a traced image outline): becomes one fixture per
    // convex part, all with this material.
    static FixtureDef outline(std::vector<Point> pts) {
        FixtureDef f;
        f.shape = FixtureShape::Outline;
        f.vertices = std::move(pts);
        return f;
    }

    FixtureDef& withDensity(float d) { density = d; return *this; }
    FixtureDef& withFriction(float f) { friction = f; return *this; }
    FixtureDef& withBounce(float b) { bounce = b; return *this; }
    FixtureDef& sensor(bool s = true) { isSensor = s; return *this; }
};

// Everything a body is made with. With no fixtures the body is a box of the
// object's own size (scale applied) around its bounds.
struct BodyDef {
    BodyType type = BodyType::Dynamic;
    std::vector<FixtureDef> fixtures;
    bool isBullet = false;
    bool isFixedRotation = false;
    bool isSleepingAllowed = true;
    bool isActive = true;
    float linearDamping = 0;
    float angularDamping = 0;
    float gravityScale = 1;
    // The game object behind the body (held weakly); see BodyOwner.h.
    std::weak_ptr<BodyOwner> owner;
};

}  // namespace engine
