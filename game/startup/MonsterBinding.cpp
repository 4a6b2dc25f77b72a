#include "game/startup/MonsterBinding.h"

#include <map>

#include "engine/core/Log.h"
#include "game/anim/LoadAnim.h"
#include "game/core/GameState.h"
#include "game/core/sound/SoundTables.h"

namespace game {
namespace {

std::map<std::string, const SpriteSet*>& boundSets() {
    static std::map<std::string, const SpriteSet*> sets;
    return sets;
}

}  // namespace

bool HasSystemSound(const std::string& key) {
    bool found = false;
    ForEachSystemSound([&](const SystemSoundRow& row, const engine::SoundPtr&) {
        if (key == row.key) found = true;
    });
    return found;
}

void BindMonsterSprites() {
    auto& sets = boundSets();
    sets.clear();
    for (const MonsterRecord& m : Compendium.MonsterDB) {
        const SpriteSet* set = LoadAnim.find(m.SpriteSet);
        if (!set) engine::Log::line("monster " + m.Name + ": no sprite set " + m.SpriteSet);
        sets[m.Name] = set;
        if (!m.deathSFX.empty() && !HasSystemSound(m.deathSFX))
            engine::Log::line("monster " + m.Name + ": no sound " + m.deathSFX);
    }
}

const SpriteSet* MonsterSpriteSet(const MonsterRecord& m) {
    auto it = boundSets().find(m.Name);
    return it == boundSets().end() ? nullptr : it->second;
}

}  // namespace game
