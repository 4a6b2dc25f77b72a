#pragma once
// The texts and sounds the game scene, the level scripts and the side scenes show and play:
//
//   auto title = SceneText(ui, "Rerir I Challenge 1", 18, W, H - 115);
//   PlayEffect(systemSound.Jump);              // silent when the sound did not load
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/display/Text.h"

namespace game {

// A line in the game's font, white, centred on (x, y).
inline std::shared_ptr<engine::Text> SceneText(const engine::GroupPtr& parent, const std::string& s, float size,
                                               float x, float y) {
    engine::TextOptions o;
    o.text = s;
    o.font = "minecraft";
    o.size = size;
    return engine::Text::create(parent, o, x, y);
}

// Once, on any free channel.
inline void PlayEffect(const engine::SoundPtr& sound) {
    if (sound) engine::Audio::get().play(sound);
}

}  // namespace game
