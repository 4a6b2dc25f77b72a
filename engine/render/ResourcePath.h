#pragma once
#include <optional>
#include <string>

namespace engine {

// A resource name as the game gives it ("GFX/finger_2.png") -> the file to open:
// absolute paths stay as they are; relative ones are looked up in the resource
// directory when an Engine is running, else taken as given. A relative name that
// climbs out of its directory ("../x") is refused (nullopt).
std::optional<std::string> resolveResourcePath(const std::string& name);

}  // namespace engine
