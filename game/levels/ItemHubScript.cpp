/*
 * Sets up the exit floor's music and embers, poses the hero on each update, and on unload hands
 * the board back in its play state. The embers ask for the hero through this script, so they hold
 * off until an update brings one, unless a line is typing.
 */
#include "game/levels/ItemHubScript.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameState.h"
#include "game/core/sound/Music.h"

namespace game {

void ItemHubScript::Initialize(const LevelArgs& args) {
    args_ = args;
    StopMusic();
    PlayMusic(1, "BGM/cave.mp3");
    PlayMusic(3, "BGM/windy2.mp3");
    PlayMusic(2, "BGM/windy2.mp3");
    WorldState.WorldMusic = "itemworldexit";
    // Dropped before the board check, so a repeated call without a board leaves no old embers.
    embers_.reset();
    auto board = std::dynamic_pointer_cast<GameBoard>(args.uiGroup);
    if (!board || !engine::Engine::exists()) {
        engine::Log::line("item-world exit: no game board, no embers");
        return;
    }
    auto& eng = engine::Engine::get();
    embers_ = std::make_unique<EmberEmitter>(eng.frames(), eng.random(), board, [this] { return hero_ != nullptr; });
}

void ItemHubScript::Update(const HeroFocusPtr& hero) {
    hero_ = hero;
    if (hero_ && hero_->sprite) {
        hero_->sprite->setSequence("WalkUp");
        hero_->sprite->pause();
    }
}

void ItemHubScript::Unload() {
    embers_.reset();
    const engine::GroupPtr effects =
        args_.board && args_.board->WorldSkill ? args_.board->WorldSkill : args_.WorldSkill;
    // Counts down because each removal shrinks the group.
    if (effects)
        for (int n = effects->numChildren(); n > 0; --n) effects->child(n - 1)->removeSelf();
    if (auto board = std::dynamic_pointer_cast<GameBoard>(args_.uiGroup)) {
        board->CheckScreen = true;
        board->ClearMobs = true;
        board->mode = "Action";
    }
    // These flags must be cleared before the pointer is let go below.
    if (hero_) {
        hero_->Blocking = false;
        hero_->Attacking = false;
    }
    hero_.reset();
    WorldState.WorldMusic.reset();
}

}  // namespace game
