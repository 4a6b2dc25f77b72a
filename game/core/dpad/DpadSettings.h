#pragma once
#include <string>

namespace game {

// What the d-pad reads of the settings bag and the player record.
std::string DpadSetting(const std::string& key);
float DpadMoveSpeed();

}  // namespace game
