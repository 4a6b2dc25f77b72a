#pragma once
#include <vector>

#include "engine/display/Transform.h"
#include "engine/physics/ConvexPolygon.h"

namespace engine {

// Splits a simple polygon (either winding, no self-crossings) into convex parts
// of at most maxVertices vertices each: ear clipping, then neighbouring parts are
// merged while the union stays convex and small enough. Every part passes
// isValidConvexPolygon; slivers too thin for a physics fixture are dropped.
// Every vertex of every part is a vertex of the input.
std::vector<std::vector<Point>> decomposeConvex(const std::vector<Point>& polygon,
                                                int maxVertices = kMaxPolygonVertices);

}  // namespace engine
