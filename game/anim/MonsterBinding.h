#pragma once
#include <string>

namespace game {

struct SpriteSet;
struct MonsterRecord;

// Resolves every monster record's sprite set and death sound, named in the
// database, against the built catalogue and the loaded sounds, into the record's
// Sprites and DeathSound (so every monster's copy carries them and a death never
// looks a name up). A name that does not resolve is logged once; that monster
// then draws and sounds nothing.
void BindMonsterSprites();

// The sprite set a monster record was bound to (nullptr before binding or when its
// set does not exist); the record's Sprites.
const SpriteSet* MonsterSpriteSet(const MonsterRecord& m);

// Whether a name of the system sounds exists (the monsters' death sounds).
bool HasSystemSound(const std::string& key);

}  // namespace game
