/*
 * Turns the sound and the narration line of a menu outcome into effects. A sound key is looked up
 * in the loaded table, and a null result means silence, so nothing reaches the audio engine for
 * it. A line goes into the one shared dialogue box, either behind its queue or in place of it.
 */
#include "game/menu/MenuOutcome.h"

#include "engine/audio/Audio.h"
#include "game/core/dialogue/TypeText.h"
#include "game/core/sound/SoundTables.h"

namespace game {

engine::SoundPtr soundFor(MenuSound s) {
    switch (s) {
        case MenuSound::None: return nullptr;
        case MenuSound::Beep: return systemSound.Beep;
        case MenuSound::Equip: return systemSound.Equip;
        case MenuSound::Remove: return systemSound.Remove;
        case MenuSound::Error: return systemSound.Error;
        case MenuSound::Potion: return systemSound.Potion;
        case MenuSound::Antidote: return systemSound.Antidote;
        case MenuSound::Cure: return systemSound.Cure;
        case MenuSound::Eyedrop: return systemSound.Eyedrop;
        case MenuSound::Speed: return systemSound.Speed;
        case MenuSound::Return: return systemSound.Return;
        case MenuSound::LootEquip: return systemSound.LootEquip;
    }
    // Reached only by a value outside the enum, which would otherwise run off the end of the
    // function.
    return nullptr;
}

void playMenuSound(MenuSound s) {
    if (engine::SoundPtr sound = soundFor(s)) engine::Audio::get().play(sound);
}

void showLine(const std::optional<NarrationLine>& line, const FlagBoardPtr& group) {
    if (!line) return;
    TypeTextBox& box = TypeText();
    DialogueLine l{group, "", line->text};
    if (line->write == NarrationLine::Write::Replace) {
        // Through Replace, so a line already on screen goes with the old queue.
        box.Replace({std::move(l)});
        box.Finished = false;
    } else {
        box.Text.push_back(std::move(l));
    }
}

}  // namespace game
