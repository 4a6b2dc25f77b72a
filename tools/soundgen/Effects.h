#pragma once
#include <functional>
#include <map>
#include <string>

#include "tools/soundgen/Synth.h"

namespace soundgen {

using Recipe = std::function<Buf()>;

// Every short effect under "SFX/", by its resource path.
std::map<std::string, Recipe> effectRecipes();
// Every song, by its resource path.
std::map<std::string, Recipe> musicRecipes();
// Every ambience loop (weather, fire, the cave), by its resource path.
std::map<std::string, Recipe> ambienceRecipes();

}  // namespace soundgen
