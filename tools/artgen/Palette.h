#pragma once
#include <array>
#include <string>

#include "tools/artgen/Color.h"

namespace artgen {

// Five shades of one colour, darkest first. Every picture is painted from these
// ramps so that all families share one palette and one way of shading.
struct Ramp {
    std::array<Rgba, 5> c;
    Rgba operator[](int i) const { return c[static_cast<size_t>(i < 0 ? 0 : (i > 4 ? 4 : i))]; }
    Rgba dark() const { return c[0]; }
    Rgba mid() const { return c[2]; }
    Rgba light() const { return c[4]; }
};

enum class Hue {
    Skin, SkinDark, HairBrown, HairBlack, HairBlond, HairRed,
    Iron, Steel, Silver, Gold, Bronze, Copper,
    Red, Blood, Fire, Orange, Yellow,
    Ice, Sky, Blue, Navy, Teal,
    Holy, White, Purple, Violet, Black, Shadow,
    Bone, Wood, DarkWood, Leather, DarkLeather, Fur, Burlap, Linen, Silk,
    Green, Leaf, Forest, Slime, Poison, Pink, Rubber,
    Stone, DarkStone, Dirt, Sand, Grass, Water, DeepWater, Lava, Crystal,
    Count
};

// Builds a ramp around a base colour: shadows shift toward blue and gain
// saturation, highlights shift toward yellow, as under a warm top-left light.
Ramp makeRamp(Rgba base);
const Ramp& ramp(Hue h);
const char* hueName(Hue h);

// The darkest colour any outline uses; outlines are tinted toward the shape they wrap.
constexpr Rgba kInk = hex(0x1a1420);

}  // namespace artgen
