#pragma once
// What the tests of the monsters' spells look at on any floor (a bare one or the
// game scene's): the cast itself, the shots in flight, the frames a delay takes.
//
//   dctest::spells::keepOnly(m, "Bone Throw");
//   dctest::spells::cast(floor, m);
//   stepFrames(dctest::spells::framesFor(BoneSpec::kThrowAtMs) + 1);
//   EXPECT_EQ(dctest::spells::shots(floor.layers()).size(), 1u);
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "engine/app/Engine.h"
#include "game/combat/MonsterRoster.h"
#include "game/floor/Floor.h"

namespace dctest::spells {

// A delayed call of `ms` fires this many frames after it was made.
inline int framesFor(double ms) { return static_cast<int>(std::ceil(ms / engine::kFrameMs - 1e-9)); }

// Only this spell of the caster's own list is left to draw.
inline void keepOnly(const game::MonsterPtr& m, const std::string& spell) {
    auto& spells = *m->Data.Spells;
    std::erase_if(spells, [&](const game::SpellRecord& r) { return r.Name != spell; });
    ASSERT_EQ(spells.size(), 1u) << m->Data.Name << " casts " << spell;
}

// What the AI does when a caster's count runs out: it stops it and casts.
inline void cast(game::Floor& floor, const game::MonsterPtr& m) {
    m->isCasting = true;
    floor.monsters().castSpell(m);
}

struct ShotSeen {
    engine::DisplayObjectPtr look;
    game::EnemyShotPtr shot;
};
// Every enemy shot in the world's layers.
inline std::vector<ShotSeen> shots(const game::SceneLayers& l) {
    std::vector<ShotSeen> out;
    for (const auto& layer : {l.WorldBack, l.WorldTiles, l.WorldMiddle, l.WorldFront, l.WorldSkill})
        for (const auto& o : layer->children())
            if (auto b = engine::Body::of(*o))
                if (auto shot = b->owner<game::EnemyShot>()) out.push_back({o, shot});
    return out;
}

}  // namespace dctest::spells
