#pragma once
#include <vector>

#include "engine/display/Transform.h"

namespace engine::shape_geometry {

// How many segments a round edge needs to look round at a given on-screen radius.
int segmentsFor(float radiusPixels);
// Average linear scale of a transform (square root of its area factor).
float scaleOf(const Affine& m);
// Points around a circle, clockwise on screen, first at the right.
std::vector<Point> circle(float cx, float cy, float r, int segments);
// Outline of a rounded rectangle; radius is clamped to half the shorter side.
std::vector<Point> roundedRect(const Bounds& b, float radius, int segmentsPerCorner);

}  // namespace engine::shape_geometry
