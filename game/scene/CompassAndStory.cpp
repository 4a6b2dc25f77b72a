// The faerie compass slot of the HUD, and the story's one step at every entry:
// the second tower opens once the first is cleared.
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/camp/CampEvents.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"
#include "game/core/sound/SoundTables.h"
#include "game/scene/GameScene.h"
#include "game/floor/SceneText.h"

namespace game {

bool GameScene::GoViolet(const engine::TouchEvent& e) {
    if (e.phase != engine::TouchPhase::Began) return true;
    // The last tower's boss floor keeps the faerie where its script wants her.
    if (WorldState.WorldMapName == "map_tower3_boss.json") return true;
    if (!floor_.state().ChangeScene && hud_.Violet) {
        auto violet = hud_.Violet;
        PlayEffect(systemSound.Violet);
        PlayEffect(systemSound.Violet);
        engine::TransitionParams fly;
        if (!PlayerData.Compass) {
            fly.time = 700;
            fly.x = static_cast<float>(W);
            fly.y = static_cast<float>(H) - 40;
            fly.onComplete = [] { PlayerData.Compass = true; };
        } else {
            PlayerData.Compass = false;
            const engine::Sprite* hero = floor_.hero().Object ? floor_.hero().Object->sprite.get() : nullptr;
            fly.time = 300;
            fly.x = (hero ? hero->x() : 0) - 185;
            fly.y = (hero ? hero->y() : 0) - 100;
            std::weak_ptr<GameBoard> board = floor_.layers().uiGroup;
            fly.onComplete = [board, violet] {
                auto ui = board.lock();
                if (!ui || ui->removed()) return;
                ui->insert(violet);
                violet->setPosition(static_cast<float>(W) - 185, static_cast<float>(H) - 100);
            };
        }
        scope() += engine().transitions().to(violet, fly);
    }
    if (!saveTable(PlayerData, "PlayerData.json")) engine::Log::line("the compass could not be saved");
    return true;
}

void GameScene::StoryCheck() {
    // A save with fewer towers than the game has is mended when it loads; a list
    // cut short after that still must not be read past its end.
    auto& towers = PlayerData.Dungeons;
    if (towers.size() < 2) {
        engine::Log::line("the player record lists " + std::to_string(towers.size()) +
                          " towers; the story cannot open the second");
        return;
    }
    if (!towers[0].Clear || towers[1].CanEnter) return;
    towers[1].CanEnter = true;
    Event.Activate(floor_.layers().uiGroup, 101);
    if (!saveTable(PlayerData, "PlayerData.json")) engine::Log::line("the opened tower could not be saved");
}

}  // namespace game
