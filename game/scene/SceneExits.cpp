// The ways out of the game scene. Every exit tears the scene down in the same
// steps: what the variant does at once; 10 ms later DestroyObjects (every timer
// not marked excluded and every transition cancelled, the buttons gone, the loop
// stopped) with the variant's late world writes; 20 ms after that CleanAll (the
// player record saved, the level script unloaded) and the next scene. The 20 ms
// call is made after DestroyObjects' cancel, so that cancel never takes it.
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/combat/RunBag.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"
#include "game/core/sound/SoundTables.h"
#include "game/core/dpad/Dpad.h"
#include "game/scene/GameScene.h"
#include "game/scene/NextFloorRead.h"
#include "game/map/MapStorage.h"
#include "game/floor/SceneText.h"

namespace game {
namespace {

nlohmann::json loadedMap(const std::string& name) {
    // A map that does not load becomes null JSON, and the exit goes on with it; the log line is
    // the only sign.
    auto map = loadMap(name);
    if (!map) engine::Log::line("the way leads to " + name + ", which does not load");
    return map.value_or(nlohmann::json());
}

}  // namespace

// True means the exit has begun, not that the scene is gone: the rest runs from timers or the
// spin's end. False means another exit holds the scene and this target is ignored.
bool GameScene::LeaveScene(ExitVariant variant, ExitTarget target) {
    // One exit per scene: a second door in the same step, or stairs touched while
    // a prompt's exit runs, would tear down again what the first freed.
    if (exitUnderway()) return false;
    exitStarted_ = true;
    auto& rnd = engine().random();
    switch (variant) {
        case ExitVariant::MapChange:
            floor_.state().ChangeScene = true;
            stopMonsterAI();
            runtimeStep_.cancel();
            PlayEffect(systemSound.Stairs);
            // Cancelled before tearDown makes its 10 ms call; the other way round, this cancel
            // would take the teardown with it.
            timer2.CancelTimers();
            engine().transitions().cancelAll();
            // Moved, not copied, and the old one freed off the frame: copying or
            // freeing a large map costs a frame its budget.
            tearDown(true, "game", [target = std::move(target)]() mutable {
                letGoOffFrame(std::move(WorldState.WorldMap));
                WorldState.WorldMap = std::move(target.map);
                WorldState.WorldMapName = target.mapName;
            });
            break;
        case ExitVariant::BossDescent:
            floor_.layers().uiGroup->mode = "Action";
            timer2.CancelTimers();
            engine().transitions().cancelAll();
            floor_.state().ChangeScene = true;
            PlayEffect(systemSound.Beep);
            prompt_.close();
            PlayEffect(systemSound.Stairs);
            // No late writes: the next scene opens on whatever map the world already holds.
            tearDown(true, "game", nullptr);
            break;
        case ExitVariant::IntoDark: {
            PlayEffect(systemSound.Beep);
            prompt_.close();
            PlayEffect(systemSound.Stairs);
            // The floor is rolled now but read only in the late write; a roll of 7 gives
            // "map_d1_7.json".
            const std::string name = "map_d1_" + std::to_string(rnd.random(1, 10)) + ".json";
            tearDown(true, "game", [name] {
                WorldState.WorldisDark = true;
                WorldState.DarkFloor = 0;
                WorldState.WorldMapName = name;
                WorldState.WorldMap = loadedMap(name);
            });
            break;
        }
        case ExitVariant::IntoDungeon:
            LootBag(PlayerData);
            WorldState.WorldMapName = target.mapName;
            // Written at once and copied from the target, unlike a map change, which moves its map
            // in after DestroyObjects.
            WorldState.WorldMap = target.map;
            WorldState.WorldMusic.reset();
            // A quest wins over a tower: when both are set, the tower is ignored, and without a
            // quest the world is marked as a tower.
            if (target.quest) {
                WorldState.WorldisQuest = true;
                WorldState.WorldQuest = target.quest;
                WorldState.QuestFloor = 0;
            } else {
                WorldState.WorldisTower = true;
                WorldState.WorldTower = target.tower;
                WorldState.TowerFloor = 0;
            }
            HideUI(HideMode::Hide);
            // The HUD was hidden just above, so tearDown is told not to hide it again.
            tearDown(false, "game", nullptr);
            break;
        case ExitVariant::IntoItemWorld: {
            const std::string name = "map_item_" + std::to_string(rnd.random(1, 20)) + ".json";
            WorldState.WorldMapName = name;
            WorldState.WorldMap = loadedMap(name);
            WorldState.WorldisItem = true;
            WorldState.WorldItem = target.item;
            const double saved = target.item ? target.item->LevelSaved.value_or(0) : 0;
            // A saved level of 5 starts at ItemFloor 4; none, 0 or a negative one starts at 0.
            // returnToCamp writes the value read here.
            WorldState.ItemFloor = saved > 0 ? static_cast<int>(saved) - 1 : 0;
            runtimeStep_.cancel();
            HideUI(HideMode::Hide);
            WorldState.WorldMusic.reset();
            tearDown(false, "game", nullptr);
            break;
        }
        case ExitVariant::Race:
            runtimeStep_.cancel();
            HideUI(HideMode::Hide);
            WorldState.WorldMusic.reset();
            tearDown(false, "run", nullptr);
            break;
        case ExitVariant::Fishing:
            runtimeStep_.cancel();
            WorldState.WorldMusic.reset();
            // Only the exact text "false" leads to "fish"; any other value goes straight to
            // "reelfish".
            tearDown(false, propertyBag.getProperty("Seen Fishing Tutorial") == "false" ? "fish" : "reelfish",
                     nullptr);
            break;
        case ExitVariant::TutorialEnd:
            HideUI(HideMode::Hide);
            if (floor_.hero().Object && floor_.hero().Object->sprite) {
                heroScope_.cancelAll();
                floor_.physics().removeBody(*floor_.hero().Object->sprite);
            }
            // This way skips tearDown and its 10 ms wait, so it must keep the same order itself:
            // DestroyObjects first, then the 20 ms call.
            DestroyObjects();
            later(20, false, [this] { changeTo("game"); });
            break;
        case ExitVariant::ReturnToCamp:
            returnToCamp();
            break;
    }
    return true;
}

// The late writes may be null. They run after the old scene's objects are destroyed and before the
// change is scheduled, so the next scene finds them in place.
void GameScene::tearDown(bool hideFirst, std::string sceneName, std::function<void()> lateWrites) {
    later(10, false, [this, hideFirst, sceneName = std::move(sceneName), lateWrites = std::move(lateWrites)] {
        if (hideFirst) HideUI(HideMode::Hide);
        DestroyObjects();
        if (lateWrites) lateWrites();
        later(20, false, [this, sceneName] { changeTo(sceneName); });
    });
}

void GameScene::changeTo(const std::string& sceneName) {
    // Before the scene change, so the player record is written and the level script unloaded while
    // this scene still stands.
    CleanAll();
    engine().scenes().gotoScene(sceneName, engine::SceneEffect::Fade);
}

void GameScene::returnToCamp() {
    // 1. to 5.
    floor_.state().ChangeScene = true;
    runtimeStep_.cancel();
    // Noted before finish runs CampSettings, which changes the world's kind. A completed item
    // world stores 0 and starts over; one left at ItemFloor 4 stores 4, and the next entry sets
    // ItemFloor to 3.
    if (WorldState.WorldisItem && WorldState.WorldItem)
        WorldState.WorldItem->LevelSaved = floor_.state().ItemCompleted ? 0 : WorldState.ItemFloor;
    HideUI(HideMode::Hide);
    for (auto* piece : {&floor_.hero().ObjectWeapon, &floor_.hero().ObjectShield}) {
        if (*piece) (*piece)->removeSelf();
        piece->reset();
    }
    // 7.
    auto finish = [this] {
        CampSettings();
        DestroyObjects();
        later(20, false, [this] {
            // Before changeTo, whose CleanAll saves the player record, so the save holds what
            // LootBag changed.
            LootBag(PlayerData);
            changeTo("game");
        });
    };
    if (!floor_.hero().Object || !floor_.hero().Object->sprite) {
        finish();
        return;
    }
    auto sprite = floor_.hero().Object->sprite;
    // The hero's own scope and body go before the spin, which from here is the only thing meant to
    // move the sprite.
    heroScope_.cancelAll();
    floor_.physics().removeBody(*sprite);
    floor_.layers().World->insert(sprite);
    // 6.
    engine::TransitionParams spin;
    spin.time = 850;
    spin.alpha = 0.f;
    // The targets are end values, so they are built from where the sprite stands: a y of 300 ends
    // at 140, and a rotation of 0 at 1300.
    spin.rotation = sprite->rotation() + 1300;
    spin.y = sprite->y() - 160;
    spin.easing = engine::Easing::InExpo;
    // The finish closure holds a bare pointer to the scene, so the weak flag is checked first; if
    // the scene has gone, nothing runs.
    spin.onComplete = [alive = std::weak_ptr<bool>(alive_), finish] {
        if (auto a = alive.lock(); a && *a) finish();
    };
    scope() += engine().transitions().to(sprite, spin);
}

void GameScene::CampSettings() {
    WorldState.setCampKinds();
    WorldState.WorldMapName = "map_camp.json";
    // A camp map that fails to load leaves null JSON, without the line loadedMap would add.
    WorldState.WorldMap = loadMap("map_camp.json").value_or(nlohmann::json());
}

void GameScene::DestroyObjects() {
    // Timers and transitions stop before the objects they may act on are removed. Whatever must
    // outlive this call has to be scheduled after it, as the callers do with their 20 ms step.
    timer2.CancelTimers();
    engine().transitions().cancelAll();
    floor_.state().ChangeScene = true;
    for (auto* w : {&hud_.DashButton, &hud_.DashTimer, &hud_.BlockTimer, &hud_.AttackButton, &hud_.BlockButton,
                    &hud_.PauseButton, &hud_.PauseIcon}) {
        if (*w) (*w)->removeSelf();
        // Cleared as well as removed, so code that tests these pointers skips them and a second
        // call finds nothing to remove.
        w->reset();
    }
    for (int i = 0; i < 4; ++i) {
        for (auto* w : {&hud_.Skill[i], &hud_.SkillTimer[i]}) {
            if (*w) (*w)->removeSelf();
            w->reset();
        }
        skillButtons_[i].reset();
    }
    runtimeStep_.cancel();
}

void GameScene::CleanAll() {
    stopMonsterAI();
    // A failed save is logged but does not hold up the exit.
    if (!saveTable(PlayerData, "PlayerData.json")) engine::Log::line("the player record could not be saved on the way out");
    // Unloaded before the pointer is dropped; clearing both afterwards keeps a second call from
    // unloading again.
    if (floor_.state().HasLevelScript && floor_.state().Level) floor_.state().Level->Unload();
    floor_.state().Level.reset();
    floor_.state().HasLevelScript = false;
}

}  // namespace game
