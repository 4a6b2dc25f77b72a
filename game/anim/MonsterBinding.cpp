#include "game/anim/MonsterBinding.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Log.h"
#include "game/anim/LoadAnim.h"
#include "game/core/GameState.h"
#include "game/core/sound/SoundTables.h"

namespace game {
namespace {

engine::SoundPtr systemSoundByKey(const std::string& key) {
    engine::SoundPtr found;
    ForEachSystemSound([&](const SystemSoundRow& row, const engine::SoundPtr& s) {
        if (key == row.key) found = s;
    });
    return found;
}

}  // namespace

bool HasSystemSound(const std::string& key) {
    return std::any_of(std::begin(kSystemSoundRows), std::end(kSystemSoundRows),
                       [&](const SystemSoundRow& row) { return key == row.key; });
}

void BindMonsterSprites() {
    for (MonsterRecord& m : Compendium.MonsterDB) {
        m.Sprites = LoadAnim.find(m.SpriteSet);
        if (!m.Sprites) engine::Log::line("monster " + m.Name + ": no sprite set " + m.SpriteSet);
        // The name is checked against the table, not the loaded sound, so a silent
        // run (no audio device, no sounds) does not report every monster.
        m.DeathSound = nullptr;
        if (m.deathSFX.empty()) continue;
        if (HasSystemSound(m.deathSFX)) m.DeathSound = systemSoundByKey(m.deathSFX);
        else engine::Log::line("monster " + m.Name + ": no sound " + m.deathSFX);
    }
}

const SpriteSet* MonsterSpriteSet(const MonsterRecord& m) { return m.Sprites; }

}  // namespace game
