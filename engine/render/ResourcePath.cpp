#include "engine/render/ResourcePath.h"

#include <filesystem>

#include "engine/app/Engine.h"

namespace engine {

std::optional<std::string> resolveResourcePath(const std::string& name) {
    if (name.empty()) return std::nullopt;
    std::filesystem::path p(name);
    if (p.is_absolute()) return name;
    for (const auto& part : p)
        if (part == "..") return std::nullopt;
    if (Engine::exists()) return Engine::get().files().resourcePath(name);
    return name;
}

}  // namespace engine
