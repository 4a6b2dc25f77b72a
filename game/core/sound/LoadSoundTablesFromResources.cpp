/*
 * Needs an existing engine, whose resource folder the tables load from.
 */
#include "engine/app/Engine.h"
#include "game/core/sound/SoundTables.h"

namespace game {

void LoadSoundTables() { LoadSoundTables(engine::Engine::get().files().resourceDir()); }

}  // namespace game
