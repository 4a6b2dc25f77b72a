/*
 * Resolves a fill to a top and a bottom colour, equal when no gradient is set.
 */
#include "engine/display/Shapes.h"

namespace engine {

void Shape::fillColors(float parentAlpha, Color& top, Color& bottom) const {
    if (gradient_) {
        top = modulate(gradient_->top, parentAlpha);
        bottom = modulate(gradient_->bottom, parentAlpha);
    } else {
        top = bottom = modulate(fill_, parentAlpha);
    }
}

}  // namespace engine
