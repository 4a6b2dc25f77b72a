#pragma once
#include <optional>
#include <string>

namespace engine {

// A resource name as the game gives it ("GFX/finger_2.png") -> the file to open,
// in the resource directory when an Engine is running (a bare renderer's tests
// take names as given). A name that climbs out of its directory ("../x") is
// refused (nullopt), and so, with an Engine, is an absolute one: the names come
// from saves and maps, and nothing they say may open a file elsewhere.
std::optional<std::string> resolveResourcePath(const std::string& name);

}  // namespace engine
