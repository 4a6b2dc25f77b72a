#pragma once
#include <cmath>
#include <cstdint>
#include <string_view>

namespace artgen {

// Deterministic integer hash noise: the same seed gives the same picture on every
// machine and standard library (no <random> distributions involved).
inline std::uint32_t hash32(std::uint32_t x) {
    x ^= x >> 16; x *= 0x7feb352dU; x ^= x >> 15; x *= 0x846ca68bU; x ^= x >> 16;
    return x;
}
inline std::uint32_t hash2(int x, int y, std::uint32_t seed) {
    return hash32(static_cast<std::uint32_t>(x) * 0x9e3779b1U ^ hash32(static_cast<std::uint32_t>(y) + seed * 0x85ebca6bU));
}
// White noise in [0, 1).
inline float noise01(int x, int y, std::uint32_t seed) { return (hash2(x, y, seed) >> 8) / 16777216.f; }

// Smooth value noise in [0, 1) with the given feature size in pixels.
inline float valueNoise(float x, float y, float scale, std::uint32_t seed) {
    float fx = x / scale, fy = y / scale;
    int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx); ty = ty * ty * (3 - 2 * ty);
    float a = noise01(ix, iy, seed), b = noise01(ix + 1, iy, seed);
    float c = noise01(ix, iy + 1, seed), d = noise01(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

inline std::uint32_t seedOf(std::string_view s) {
    std::uint32_t h = 2166136261U;
    for (char c : s) { h ^= static_cast<unsigned char>(c); h *= 16777619U; }
    return hash32(h);
}

// A small deterministic generator for painters that need a sequence of choices.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : s_(seed ? seed : 1) {}
    std::uint32_t next() { s_ = hash32(s_ + 0x9e3779b9U); return s_; }
    int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<std::uint32_t>(hi - lo + 1)); }
    float unit() { return (next() >> 8) / 16777216.f; }
    bool chance(float p) { return unit() < p; }
private:
    std::uint32_t s_;
};

}  // namespace artgen
