#pragma once
#include <functional>
#include <map>
#include <string>

#include "tools/soundgen/Synth.h"

namespace soundgen {

using Recipe = std::function<Buf()>;

// Every short effect under "SFX/", by its resource path.
std::map<std::string, Recipe> effectRecipes();
// Every music and ambience loop, by its resource path.
std::map<std::string, Recipe> musicRecipes();

}  // namespace soundgen
