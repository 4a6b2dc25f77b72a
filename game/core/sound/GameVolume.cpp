/*
 * Reads the volume as a percentage, forces it into range and passes it on as a fraction, so 80
 * becomes 0.8.
 */
#include "game/core/sound/GameVolume.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/FirstRunSaves.h"
#include "game/core/GameState.h"
#include "game/core/sound/SoundTables.h"

namespace game {

double GameVolumePercent() {
    const std::string key = "Game Volume";
    const std::string* firstRun = FirstRunSetting(key);
    // The default is 50 when there is no first-run value or it does not parse as a number.
    double volume = propertyBag.getNumber(key, firstRun ? parseNumber(*firstRun).value_or(50) : 50);
    if (volume < 0 || volume > 100) {
        engine::Log::line(key + " " + formatNumber(volume) + " is outside 0 to 100; clamped");
        volume = std::clamp(volume, 0.0, 100.0);
    }
    return volume;
}

void ApplyVolumeSetting() { ApplyGameVolume(static_cast<float>(GameVolumePercent() * 0.01)); }

}  // namespace game
