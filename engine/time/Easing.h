#pragma once
#include <string>

namespace engine {

enum class Easing {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic,
    InBounce, OutBounce,
};

// Progress t in 0..1 -> eased progress (0 at 0, 1 at 1).
float ease(Easing e, float t);
// "linear", "inOutExpo", "outQuad", ...; Linear for unknown names.
Easing easingFromName(const std::string& name);

}  // namespace engine
