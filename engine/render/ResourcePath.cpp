#include "engine/render/ResourcePath.h"

#include <filesystem>

#include "engine/app/Engine.h"

namespace engine {

std::optional<std::string> resolveResourcePath(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return std::nullopt;
    std::filesystem::path p(name);
    for (const auto& part : p)
        if (part == "..") return std::nullopt;
    if (!Engine::exists()) return name;
    // Names come from save data and maps: none may reach outside the resources.
    if (p.is_absolute() || p.has_root_name()) return std::nullopt;
    return Engine::get().files().resourcePath(name);
}

}  // namespace engine
