#pragma once
// The scene "reelfish", the fishing minigame: the hero walks to the shore of the
// pond, a weather is rolled for the whole visit, and the player fishes in rounds
// of four attempts from the round menu until "Exit Fishing" goes home.
//
//   create()         the pond, the weather, the walk to the shore, SwimControl
//   GameSetup()      the round menu ("Start Fishing", "Weather: ...", "Exit Fishing")
//   StartRound()     four attempts and a fresh pool (SpawnPool)
//   one attempt      touch and hold to charge, release to cast, steer, hook,
//                    answer the cues, land (Won) or snap; Failure ends it
//
//   eng.scenes().registerScene("reelfish", [] { return std::make_unique<game::ReelFishScene>(); });
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "game/scenes/fishing/CatchRewards.h"
#include "game/scenes/fishing/ChestPrompt.h"
#include "game/scenes/fishing/FishingAttempt.h"
#include "game/scenes/fishing/FishingStage.h"
#include "game/scenes/fishing/FishingWeather.h"
#include "game/scenes/fishing/WeatherShow.h"

namespace game {

class ReelFishScene : public engine::Scene {
public:
    ReelFishScene();
    ~ReelFishScene() override;

    void create() override;
    void destroy() override;

    void Initialize();
    void GameSetup();
    void Interface();
    void StartRound();
    void SpawnPool();
    void ExitFishing();
    // Ends the current attempt: the next one 1000 ms later, or the round menu.
    void Failure();
    // A landed catch.
    void Won(const std::string& name);

    // What tests and the dump read.
    const FishingAttempt& attempt() const { return attempt_; }
    Weather CurrentWeather() const { return weather_; }
    bool Leaving() const { return leaving_; }
    const std::vector<PoolObjectPtr>& Pool() const { return pool_; }
    const PoolObjectPtr& ReelingIn() const { return reelingIn_; }
    FishingStage& stage() { return *stage_; }
    const WeatherShow& weatherShow() const { return weatherShow_; }
    // The round menu's two touch areas; null while the menu is not shown.
    const std::shared_ptr<engine::Rect>& startButton() const { return startButton_; }
    const std::shared_ptr<engine::Rect>& exitButton() const { return exitButton_; }
    const ChestPrompt* chestPrompt() const { return prompt_ && prompt_->shown() ? prompt_.get() : nullptr; }
    bool splashed() const { return splashed_; }
    const std::shared_ptr<engine::Text>& attemptsLabel() const { return ShowAttempts; }

private:
    void RollWeather();
    void WalkToShore();
    void restingPose();
    void removeRoundMenu();
    void removeAttemptLabels();

    bool FishingTouchControls(engine::TouchEvent& e);
    void IsStillTouching();
    void cast(const Release& r);
    void CastBait(double distance);
    void steer(const Release& r);
    void reelSwipe(const Release& r);
    void Collision(const engine::CollisionEvent& e);
    void baitMeetsWater();
    void hook(const PoolObjectPtr& obj);
    void land();
    void ReelControl();
    void snapLine(bool whileReeling);
    void giveBodyBack(const PoolObjectPtr& obj);
    void showCatchLine(const CatchGrant& g);
    void showChestPrompt();
    void openLockedChest();
    void refuseLockedChest();
    void RewardListener();
    void savePlayer();

    std::unique_ptr<FishingStage> stage_;
    FishingAttempt attempt_;
    Weather weather_ = Weather::Sunny;
    bool leaving_ = false;
    bool splashed_ = false;
    std::vector<PoolObjectPtr> pool_;
    PoolObjectPtr reelingIn_;
    std::shared_ptr<engine::Text> startLabel_, weatherLabel_, exitLabel_, ShowAttempts;
    std::shared_ptr<engine::Rect> startButton_, exitButton_;
    std::unique_ptr<ChestPrompt> prompt_;
    WeatherShow weatherShow_;
    engine::Subscription swim_, hold_, reel_, rewardWait_;
    engine::Scope menuScope_;
};

}  // namespace game
