/*
 * Maps linear progress to eased progress, and text names to the curves that do it. ease() settles
 * both ends itself, then picks a curve; most families define only an "in" shape, from which the
 * "out" and "inOut" forms are derived by mirroring, while bounce starts from its "out" shape.
 * Transitions::update scales the distance between two values by the result. A new curve needs a
 * case in the switch and an entry in the name table, or it quietly runs as linear.
 */
#include "engine/time/Easing.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Four arcs of one parabola, each shifted to its own centre. As 7.5625 is 2.75 squared, neighbours
// meet at 1: at t = 2/2.75 the second arc gives 0.25 + 0.75.
float outBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// inOut from an "in" curve: the in curve over the first half, mirrored over the second.
template <typename F>
float inOut(F in, float t) {
    // With inQuad, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; both halves meet at 0.5.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float inQuad(float t) { return t * t; }
float inCubic(float t) { return t * t * t; }
float inQuart(float t) { return t * t * t * t; }
float inSine(float t) { return 1 - std::cos(t * kPi / 2); }
// The power alone would give 1/1024 at 0, not 0.
float inExpo(float t) { return t <= 0 ? 0 : std::pow(2.f, 10 * (t - 1)); }
float inCirc(float t) { return 1 - std::sqrt(std::max(0.f, 1 - t * t)); }
// Negative until t is about 0.63 (-0.088 at 0.5), so its "out" form overshoots 1 and callers must
// accept values outside 0..1.
float inBack(float t) { return t * t * ((kBack + 1) * t - kBack); }
float inElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    const float p = 0.3f, s = p / 4;
    float u = t - 1;
    return -std::pow(2.f, 10 * u) * std::sin((u - s) * 2 * kPi / p);
}

}  // namespace

float ease(Easing e, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Turns a curve end for end: outQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
    auto out = [](float (*in)(float), float v) { return 1 - in(1 - v); };
    switch (e) {
        case Easing::Linear: return t;
        case Easing::InQuad: return inQuad(t);
        case Easing::OutQuad: return out(inQuad, t);
        case Easing::InOutQuad: return inOut(inQuad, t);
        case Easing::InCubic: return inCubic(t);
        case Easing::OutCubic: return out(inCubic, t);
        case Easing::InOutCubic: return inOut(inCubic, t);
        case Easing::InQuart: return inQuart(t);
        case Easing::OutQuart: return out(inQuart, t);
        case Easing::InOutQuart: return inOut(inQuart, t);
        case Easing::InSine: return inSine(t);
        case Easing::OutSine: return std::sin(t * kPi / 2);
        case Easing::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Easing::InExpo: return inExpo(t);
        case Easing::OutExpo: return out(inExpo, t);
        case Easing::InOutExpo: return inOut(inExpo, t);
        case Easing::InCirc: return inCirc(t);
        case Easing::OutCirc: return out(inCirc, t);
        case Easing::InOutCirc: return inOut(inCirc, t);
        case Easing::InBack: return inBack(t);
        case Easing::OutBack: return out(inBack, t);
        case Easing::InOutBack: return inOut(inBack, t);
        case Easing::InElastic: return inElastic(t);
        case Easing::OutElastic: return out(inElastic, t);
        case Easing::InBounce: return 1 - outBounce(1 - t);
        case Easing::OutBounce: return outBounce(t);
    }
    // Reached only by a value outside the enumerators.
    return t;
}

Easing easingFromName(const std::string& name) {
    static const std::unordered_map<std::string, Easing> names = {
        {"linear", Easing::Linear},         {"inQuad", Easing::InQuad},       {"outQuad", Easing::OutQuad},
        {"inOutQuad", Easing::InOutQuad},   {"inCubic", Easing::InCubic},     {"outCubic", Easing::OutCubic},
        {"inOutCubic", Easing::InOutCubic}, {"inQuart", Easing::InQuart},     {"outQuart", Easing::OutQuart},
        {"inOutQuart", Easing::InOutQuart}, {"inSine", Easing::InSine},       {"outSine", Easing::OutSine},
        {"inOutSine", Easing::InOutSine},   {"inExpo", Easing::InExpo},       {"outExpo", Easing::OutExpo},
        {"inOutExpo", Easing::InOutExpo},   {"inCirc", Easing::InCirc},       {"outCirc", Easing::OutCirc},
        {"inOutCirc", Easing::InOutCirc},   {"inBack", Easing::InBack},       {"outBack", Easing::OutBack},
        {"inOutBack", Easing::InOutBack},   {"inElastic", Easing::InElastic}, {"outElastic", Easing::OutElastic},
        {"inBounce", Easing::InBounce},     {"outBounce", Easing::OutBounce},
    };
    std::string key = name;
    // "easing.outQuad" and "outQuad" find the same curve; matching is case-sensitive.
    if (key.rfind("easing.", 0) == 0) key = key.substr(7);
    auto it = names.find(key);
    return it == names.end() ? Easing::Linear : it->second;
}

}  // namespace engine
