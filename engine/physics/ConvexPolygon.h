#pragma once
#include <string>
#include <vector>

#include "engine/display/Transform.h"

namespace engine {

// The most vertices one physics polygon may have.
constexpr int kMaxPolygonVertices = 8;

// Twice the signed area; positive when the vertices turn clockwise on screen
// (y grows downwards), i.e. counter-clockwise in y-up maths.
float polygonSignedArea2(const std::vector<Point>& pts);

// Whether the points form a convex polygon the physics engine takes as it is:
// 3..maxVertices vertices, no edge shorter than minEdge, no reflex corner, no
// self-crossing and an area of at least minArea (points squared). A vertex in
// the middle of a straight edge is allowed; the engine drops it.
// On refusal `why` (when given) says what is wrong.
bool isValidConvexPolygon(const std::vector<Point>& pts, std::string* why = nullptr,
                          int maxVertices = kMaxPolygonVertices, float minEdge = 0.5f,
                          float minArea = 1.0f);

}  // namespace engine
