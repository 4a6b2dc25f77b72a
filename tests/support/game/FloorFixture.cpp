/*
 * Builds a floor from the engine upwards and takes it down in the opposite order. Setup loads the
 * tables first, then makes the floor, its physics world and its layers, then the hero, and last
 * the services that are handed these. Each frame a subscription runs the floor's steps. Teardown
 * stops that subscription and the AI before it frees anything they use.
 */
#include "tests/support/game/FloorFixture.h"

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "game/anim/LoadAnim.h"
#include "game/anim/MonsterBinding.h"
#include "game/core/FirstRunSaves.h"
#include "game/core/GameState.h"
#include "game/core/sound/SoundTables.h"
#include "tests/support/game/Walkers.h"

namespace dctest {

void FloorFixture::SetUp() {
    GameFixture::SetUp();
    recorder = &engine::Audio::get().useRecorder();
    recorder->setClock([this] { return eng().nowMs(); });
    game::LoadAnim.reset();
    game::LoadAnim.Open();
    ASSERT_TRUE(game::Compendium.load(eng().files().resourcePath("content")));
    game::PlayerData = game::FirstRunPlayerData();
    game::LoadSoundTables(DC_DEFAULT_RESOURCE_DIR);
    game::BindMonsterSprites();

    // Host::engine() dereferences this pointer, so it is set before the floor is given the host.
    host.eng = &eng();
    floor_ = std::make_unique<game::Floor>(host);
    game::Floor& f = *floor_;
    f.makePhysics();
    f.layers() = game::SceneLayers::build(stage());
    const game::SceneLayers& l = f.layers();

    game::HeroRig& rig = f.hero();
    rig.Object = std::make_shared<game::HeroFocus>();
    rig.Object->sprite = walkingSprite(l.WorldFront, "GFX/none.png", 26, {engine::SequenceData{"GetUp", 17, 1, {}, 500, 1}});
    rig.Object->sprite->setPosition(kHeroX, kHeroY);
    ASSERT_TRUE(f.physics().addBody(rig.Object->sprite, heroBody()));
    l.World->lx = kHeroX;
    l.World->ly = kHeroY;

    monsters_ = std::make_unique<game::MonsterRoster>(f);
    loot_ = std::make_unique<game::LootFloor>(f);
    hitBoxes_ = std::make_unique<game::HitBoxes>(eng(), f.physics(), l.WorldFront, host.scope());
    // The hero's actions take the hit boxes by dereferencing them, so those are built first.
    heroActions_ = std::make_unique<game::HeroActions>(game::HeroActionsScene{
        eng(), f.physics(), rig, l.uiGroup, l.World, l.WorldTiles, l.WorldFront, l.WorldSkill, *hitBoxes_,
        host.scope(), game::PlayerData, f.state().ChangeScene});
    f.attach(*monsters_);
    f.attach(*loot_);
    f.attach(*hitBoxes_);
    f.attach(*heroActions_);
    monsters_->startMonsterAI();
    // The scene's update runs the floor's steps first thing of the listeners' stage.
    steps_ = eng().frames().add([this](const engine::FrameEvent& e) { floor_->runFrameSteps(e); });
}

void FloorFixture::TearDown() {
    // The callback reads floor_ on each frame, so it is cancelled while the floor still exists.
    steps_.cancel();
    monsters_->stopMonsterAI();
    host.hostScope.cancelAll();
    // Freed in reverse order of building, the users before the floor they were built on.
    heroActions_.reset();
    hitBoxes_.reset();
    loot_.reset();
    monsters_.reset();
    // The services let go of the floor before its world goes.
    game::ResetGameState();
    floor_.reset();
    GameFixture::TearDown();
}

}  // namespace dctest
