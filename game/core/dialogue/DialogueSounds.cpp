/*
 * Turns a dialogue sound into its entry of systemSound and plays nothing while that entry is
 * empty.
 */
#include "game/core/dialogue/DialogueSounds.h"

#include "engine/audio/Audio.h"
#include "game/core/sound/SoundTables.h"

namespace game {

void playDialogueSound(DialogueSound s) {
    const auto& sound = s == DialogueSound::TypingBlip ? systemSound.Text : systemSound.Violet;
    if (sound) engine::Audio::get().play(sound);
}

}  // namespace game
