/*
 * Plain reads of the shared propertyBag and PlayerData, so each call sees their current values.
 */
#include "game/core/dpad/DpadSettings.h"

#include "game/core/GameState.h"

namespace game {

std::string DpadSetting(const std::string& key) { return propertyBag.getProperty(key); }

float DpadMoveSpeed() { return static_cast<float>(PlayerData.MoveSpeed); }

}  // namespace game
