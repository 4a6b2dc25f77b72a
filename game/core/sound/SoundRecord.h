#pragma once
#include <string>

#include "engine/audio/Sound.h"

namespace game {

// One entry of soundTable: the name callers look it up by, and the loaded sound.
struct SoundRecord {
    std::string Name;
    engine::SoundPtr File;
};

}  // namespace game
