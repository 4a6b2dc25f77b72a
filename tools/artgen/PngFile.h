#pragma once
#include <string>

#include "tools/artgen/Canvas.h"

namespace artgen {

// Writes the canvas as an RGBA PNG, creating parent folders; false on any failure.
bool savePng(const Canvas& c, const std::string& path);

}  // namespace artgen
