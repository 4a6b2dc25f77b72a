#include "game/core/sound/GameVolume.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/core/GameState.h"
#include "game/core/sound/SoundTables.h"

namespace game {

double GameVolumePercent() {
    const std::string key = "Game Volume";
    const bool present = propertyBag.has(key);
    if (present)
        if (auto v = parseNumber(propertyBag.getProperty(key)); v && std::isfinite(*v)) return *v;
    engine::Log::line(std::string("setting Game Volume ") + (present ? "is not a number" : "is missing") +
                      "; took " + formatNumber(kFirstRunGameVolume));
    propertyBag.setProperty(key, kFirstRunGameVolume);
    return kFirstRunGameVolume;
}

void ApplyGameVolumeSetting() { ApplyGameVolume(static_cast<float>(GameVolumePercent() * 0.01)); }

}  // namespace game
