#pragma once
// The game started headless as the executable starts it, in a documents folder of
// its own, then entered on a map and run until the floor stands: what a benchmark
// of whole frames or of the scene's loop measures on.
//
//   bench::GameOnFloor game("map_a1_1", bench::wearSwordAndShield);
//   if (!game.scene()) return state.SkipWithError("the game scene did not start");
//   for (auto _ : state) game.eng().step();
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameState.h"
#include "game/core/dialogue/TypeText.h"
#include "game/scene/GameScene.h"
#include "game/startup/GameScenes.h"
#include "game/startup/MapStart.h"
#include "game/startup/StartUp.h"

namespace bench {

// The hero of the floor benchmarks: a sword and a shield, and the skill button
// of each.
inline void wearSwordAndShield() {
    game::PlayerData.Weapon = game::Compendium.copyItem("Long Sword");
    game::PlayerData.Shield = game::Compendium.copyItem("Slime Shield");
}

// The game after its start-up, in a documents folder of its own that goes with it.
class StartedGame {
public:
    StartedGame() {
        std::random_device rd;
        docs_ = std::filesystem::temp_directory_path() / ("dc-bench-" + std::to_string(rd()));
        engine::Log::setEchoToStderr(false);
        engine::EngineOptions o;
        o.headless = true;
        o.documentsDir = docs_.string();
        o.seed = 7;
        eng_ = std::make_unique<engine::Engine>(o);
        eng_->files().setWriteBehind(true);  // as the game saves
        game::RegisterGameScenes(eng_->scenes());
        game::RunStartUp(*eng_);
    }
    ~StartedGame() {
        eng_->scenes().shutdown();
        game::ResetGameState();
        eng_.reset();
        std::error_code ec;
        std::filesystem::remove_all(docs_, ec);
    }
    StartedGame(const StartedGame&) = delete;
    StartedGame& operator=(const StartedGame&) = delete;

    engine::Engine& eng() { return *eng_; }

private:
    std::filesystem::path docs_;
    std::unique_ptr<engine::Engine> eng_;
};

// The same, entered on a map and run until the floor stands.
class GameOnFloor : public StartedGame {
public:
    // `dress` runs after the start-up and before the scene is entered.
    explicit GameOnFloor(const std::string& map, const std::function<void()>& dress = {}) {
        if (dress) dress();
        game::SetWorldForMap(map, std::nullopt);
        eng().scenes().gotoScene("game");
        for (int i = 0; i < 120; ++i) eng().step();
    }

    // The game scene with its hero, or nullptr when it did not start.
    game::GameScene* scene() {
        auto* s = dynamic_cast<game::GameScene*>(eng().scenes().current());
        return s && s->hero().Object ? s : nullptr;
    }
};

// A tower's boss floor entered, its intro played with every line tapped away, to
// the fight's first frame: the floor's script, or nullptr when no fight started.
template <class Floor>
Floor* toBossFight(engine::Engine& eng, const std::string& map) {
    game::SetWorldForMap(map, std::nullopt);
    eng.scenes().gotoScene("game");
    Floor* floor = nullptr;
    for (int i = 0; i < 6000 && !(floor && floor->fighting()); ++i) {
        eng.step();
        game::TypeText().Tap();
        auto* scene = dynamic_cast<game::GameScene*>(eng.scenes().current());
        floor = scene ? dynamic_cast<Floor*>(scene->state().Level.get()) : nullptr;
    }
    return floor && floor->fighting() ? floor : nullptr;
}

}  // namespace bench
