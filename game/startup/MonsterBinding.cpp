/*
 * Binds monster names to sprite sets found in LoadAnim, so LoadAnim and the Compendium must be
 * filled first. A missing set or death sound is only logged, and the binding goes on.
 */
#include "game/startup/MonsterBinding.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "engine/core/Log.h"
#include "game/anim/LoadAnim.h"
#include "game/core/GameState.h"
#include "game/core/sound/SoundFiles.h"

namespace game {
namespace {

// Built on the first call, so no user depends on static initialisation order.
std::map<std::string, const SpriteSet*>& boundSets() {
    static std::map<std::string, const SpriteSet*> sets;
    return sets;
}

const GameStateReset kReset([] { boundSets().clear(); });

}  // namespace

bool HasSystemSound(const std::string& key) {
    return std::any_of(std::begin(kSystemSoundRows), std::end(kSystemSoundRows),
                       [&](const SystemSoundRow& row) { return key == row.key; });
}

void BindMonsterSprites() {
    auto& sets = boundSets();
    sets.clear();
    for (const MonsterRecord& m : Compendium.MonsterDB) {
        const SpriteSet* set = LoadAnim.find(m.SpriteSet);
        if (!set) engine::Log::line("monster " + m.Name + ": no sprite set " + m.SpriteSet);
        // Stored even when null; of two records sharing a name, the later one wins.
        sets[m.Name] = set;
        if (!m.deathSFX.empty() && !HasSystemSound(m.deathSFX))
            engine::Log::line("monster " + m.Name + ": no sound " + m.deathSFX);
    }
}

// Null means the name was never bound or its set was missing.
const SpriteSet* MonsterSpriteSet(const MonsterRecord& m) {
    auto it = boundSets().find(m.Name);
    return it == boundSets().end() ? nullptr : it->second;
}

}  // namespace game
