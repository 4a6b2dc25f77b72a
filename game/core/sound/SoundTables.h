#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/audio/Sound.h"
#include "game/core/sound/SoundFiles.h"
#include "game/core/sound/SoundRecord.h"

namespace game {

// Weapon and battle sounds, read by key (soundTable.Zap) or found by Name.
struct SoundTable {
#define DC_MEMBER(key, name, file) SoundRecord key;
    DC_SOUND_TABLE(DC_MEMBER)
#undef DC_MEMBER
};

// Interface, item, skill, monster and ambience sounds, played by key.
struct SystemSound {
#define DC_MEMBER(key, file) engine::SoundPtr key;
    DC_SYSTEM_SOUND(DC_MEMBER)
#undef DC_MEMBER
};

// The sound lookup of the service module `systemload`.
struct SystemLoadModule {
    // The File of the soundTable entry named `name`; nothing for an unknown or empty
    // name (a record without an SFX field), and nothing is logged: the caller's
    // sound simply stays silent.
    engine::SoundPtr SFX(std::string_view name) const;
};

extern SoundTable soundTable;
extern SystemSound systemSound;
extern const SystemLoadModule SystemLoad;

// Music plays on channels 1 to 3; channel 4 is kept empty. Effects never land on them.
inline constexpr int kReservedChannels = 4;
inline constexpr int kMusicChannels = 3;

// Loads every effect of both tables, in table order, from the engine's resource
// directory, then reserves the four channels.
// The same from a given resource directory.
void LoadSoundTables(const std::string& resourceDir);
// The same from the running engine's resource directory (tests; the start-up
// hands its own engine's folder to the one above).
void LoadSoundTables();
// Drops every loaded sound (tests start clean).
void ResetSoundTables();

// The "Game Volume" rule (v in 0..1): master volume, channels 1 to 4 and the maximum
// volume of every channel all become v.
void ApplyGameVolume(float v);

// Each table row with its loaded sound, in table order (for checks and tools).
void ForEachSoundTableEntry(const std::function<void(const SoundTableRow&, const SoundRecord&)>& f);
void ForEachSystemSound(const std::function<void(const SystemSoundRow&, const engine::SoundPtr&)>& f);

}  // namespace game
