/*
 * Keeps one scale for the process, 1 at first and whenever the reset callback runs; zero, negative
 * and NaN values leave it unchanged.
 */
#include "engine/display/TextScale.h"

#include "engine/core/ProcessState.h"

namespace engine {
namespace {

float& current() {
    static float scale = 1;
    return scale;
}

const ProcessReset reset{[] { current() = 1; }};

}  // namespace

float textScale() { return current(); }

void setTextScale(float scale) {
    if (scale > 0) current() = scale;
}

}  // namespace engine
