#pragma once

namespace engine {

// Colour channels in 0..1, as the game specifies them.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static Color rgb(float r, float g, float b, float a = 1) { return {r, g, b, a}; }
    static Color bytes(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    bool operator==(const Color&) const = default;
};

}  // namespace engine
