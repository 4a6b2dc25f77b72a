/*
 * Fills and serves two global sound tables. Each row list and its array of member pointers expand
 * from one macro list, so index i means the same entry in both, and loading, lookup and the walks
 * all rely on that pairing. Until LoadSoundTables has run, the entries are empty and a lookup
 * finds nothing.
 */
#include "game/core/sound/SoundTables.h"

#include "engine/audio/Audio.h"
#include "game/core/sound/Music.h"

namespace game {

SoundTable soundTable;
SystemSound systemSound;
const SystemLoadModule SystemLoad{};

namespace {

// Member pointers in the same order as the rows, built from the same list.
#define DC_PTR(key, name, file) &SoundTable::key,
constexpr SoundRecord SoundTable::*kTableMembers[] = {DC_SOUND_TABLE(DC_PTR)};
#undef DC_PTR
#define DC_PTR(key, file) &SystemSound::key,
constexpr engine::SoundPtr SystemSound::*kSystemMembers[] = {DC_SYSTEM_SOUND(DC_PTR)};
#undef DC_PTR

// The loops index the member arrays with row numbers, so the lengths must agree. The fixed totals
// stop the build when a row is added or dropped until the number here is changed too.
static_assert(std::size(kTableMembers) == std::size(kSoundTableRows));
static_assert(std::size(kSystemMembers) == std::size(kSystemSoundRows));
static_assert(std::size(kSoundTableRows) == 26);
static_assert(std::size(kSystemSoundRows) == 90);

// Adds a slash only where one is needed: "snd" and "snd/" both give "snd/a.ogg" for "a.ogg". An
// empty directory leaves the file name alone, and is tested first because back() needs a
// character.
std::string join(const std::string& dir, const char* file) {
    if (dir.empty()) return file;
    return dir.back() == '/' ? dir + file : dir + "/" + file;
}

}  // namespace

engine::SoundPtr SystemLoadModule::SFX(std::string_view name) const {
    for (auto member : kTableMembers) {
        const SoundRecord& r = soundTable.*member;
        // An entry without a loaded sound is passed over, so the scan goes on to a later entry of
        // the same name.
        if (r.File && r.Name == name) return r.File;
    }
    return nullptr;
}

void LoadSoundTables(const std::string& resourceDir) {
    auto& audio = engine::Audio::get();
    // Each table loads its own copy, also of the files both tables name.
    for (std::size_t i = 0; i < std::size(kSoundTableRows); ++i) {
        const SoundTableRow& row = kSoundTableRows[i];
        soundTable.*kTableMembers[i] = SoundRecord{row.name, audio.loadSound(join(resourceDir, row.file))};
    }
    for (std::size_t i = 0; i < std::size(kSystemSoundRows); ++i)
        systemSound.*kSystemMembers[i] = audio.loadSound(join(resourceDir, kSystemSoundRows[i].file));
    audio.reserveChannels(kReservedChannels);
}

void ResetSoundTables() {
    soundTable = SoundTable{};
    systemSound = SystemSound{};
    ResetMusic();
}

void ApplyGameVolume(float v) {
    auto& audio = engine::Audio::get();
    audio.setMasterVolume(v);
    for (int c = 1; c <= kReservedChannels; ++c) audio.setVolume(v, c);
    audio.setMaxVolume(v);
}

void ForEachSoundTableEntry(const std::function<void(const SoundTableRow&, const SoundRecord&)>& f) {
    for (std::size_t i = 0; i < std::size(kSoundTableRows); ++i) f(kSoundTableRows[i], soundTable.*kTableMembers[i]);
}

void ForEachSystemSound(const std::function<void(const SystemSoundRow&, const engine::SoundPtr&)>& f) {
    for (std::size_t i = 0; i < std::size(kSystemSoundRows); ++i) f(kSystemSoundRows[i], systemSound.*kSystemMembers[i]);
}

}  // namespace game
