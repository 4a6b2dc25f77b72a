#pragma once
// A sound the combat rules ask the scene to play, named by its place in the sound
// tables so a misspelt name does not compile. The scene plays `cue.sound()`.
//
//   game::SoundCue cue = game::SoundCue::system(&game::SystemSound::Frost);
//   engine::SoundPtr s = cue.sound();  // nullptr when not loaded (a silent run)
#include <string_view>

#include "game/core/sound/SoundTables.h"

namespace game {

struct SoundCue {
    engine::SoundPtr SystemSound::* systemKey = nullptr;  // a systemSound entry
    std::string_view tableName;                            // or a soundTable entry found by Name

    static constexpr SoundCue system(engine::SoundPtr SystemSound::* key) { return {key, {}}; }
    static constexpr SoundCue table(std::string_view name) { return {nullptr, name}; }

    bool empty() const { return !systemKey && tableName.empty(); }
    engine::SoundPtr sound() const {
        if (systemKey) return systemSound.*systemKey;
        if (!tableName.empty()) return SystemLoad.SFX(tableName);
        return nullptr;
    }
    bool operator==(const SoundCue&) const = default;
};

}  // namespace game
