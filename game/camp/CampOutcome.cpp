/*
 * Carries out what the camp's rules hand back: a CampSound is looked up in the loaded system
 * sounds and played, and a CampDialogue is turned into lines for the shared dialogue box.
 */
#include "game/camp/CampOutcome.h"

#include "engine/audio/Audio.h"
#include "game/core/dialogue/TypeText.h"
#include "game/core/sound/SoundTables.h"

namespace game {

engine::SoundPtr soundFor(CampSound s) {
    switch (s) {
        case CampSound::None: return nullptr;
        case CampSound::Beep: return systemSound.Beep;
        case CampSound::Error: return systemSound.Error;
        case CampSound::Gold: return systemSound.Gold;
        case CampSound::Equip: return systemSound.Equip;
        case CampSound::LevelUp: return systemSound.LevelUp;
        case CampSound::Fae: return systemSound.Fae;
        case CampSound::SpellCharge: return systemSound.SpellCharge;
        case CampSound::Judge: return systemSound.Judge;
    }
    // Reached only by a value outside the enumerators.
    return nullptr;
}

void playCampSound(CampSound s) {
    if (engine::SoundPtr sound = soundFor(s)) engine::Audio::get().play(sound);
}

void queueLines(const CampDialogue& dialogue, const FlagBoardPtr& group) {
    TypeTextBox& box = TypeText();
    // Cleared before the new lines go in, so a waiting service cannot take an earlier finish for
    // its own.
    if (dialogue.restart) box.Finished = false;
    std::vector<DialogueLine> lines;
    for (const SpokenLine& l : dialogue.lines) lines.push_back({group, l.Name, l.Text});
    if (dialogue.replace) {
        box.Replace(std::move(lines));
    } else {
        // Lines already queued keep their place and are read first.
        box.Text.insert(box.Text.end(), lines.begin(), lines.end());
    }
}

}  // namespace game
