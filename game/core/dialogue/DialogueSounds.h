#pragma once

namespace game {

enum class DialogueSound { TypingBlip, FaerieCall };

// The box's two sounds: the typing blip and the faerie's call of the system sounds.
void playDialogueSound(DialogueSound s);

}  // namespace game
