// The race's endings: the win at the finish with its first-clear rewards, the fall
// with its spin and completion figure, the result screen and the three ways out.
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/camp/CampEvents.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "game/core/SaveFiles.h"
#include "game/core/sound/SoundTables.h"
#include "game/scenes/CampCalls.h"
#include "game/scenes/RaceRules.h"
#include "game/scenes/RaceScene.h"
#include "game/floor/SceneText.h"

namespace game {
namespace {

constexpr const char* kSaveFile = "PlayerData.json";
// The gap runs from one button's x to the next, so 110 px wide buttons stand 30 px apart.
constexpr float kButtonW = 110, kButtonH = 36, kButtonGap = 140;

}  // namespace

// Ends the race at the finish: the runner loses its body and freezes on the first walk frame, and
// the timers stop before the result appears. "Next" is offered only below the last challenge; the
// last one, or a map that is no challenge, leaves just "Camp".
void RaceScene::Win() {
    // 1.
    if (hero_ && hero_->sprite) {
        if (auto body = hero_->body()) body->remove();
    }
    PlayEffect(systemSound.Clear);
    runtime_.cancel();
    if (hero_ && hero_->sprite) {
        hero_->sprite->setSequence("WalkDown");
        hero_->sprite->setFrame(1);
        hero_->sprite->pause();
    }
    CancelTimers();
    // 2.
    showResult("You Won!");
    // 3. A challenge already won gives nothing, and nothing is saved until a button.
    if (challenge_) {
        const RaceClear clear = FirstClear(PlayerData, *challenge_);
        if (clear.paid) {
            Event.Activate(ui_, clear.dialogueCode);
            // FirstClear() has by now changed PlayerData in memory (completion, the next lock, the
            // money), so the save has to come after it.
            saveTable(PlayerData, kSaveFile);
        }
    }
    // 4.
    if (challenge_ && *challenge_ < kRaceChallenges) showButtons({"Next", "Camp"});
    else showButtons({"Camp"});
}

// Plays the fall as a chain of delays: 10 ms, the spin of 1000 ms, 5 ms, then 1000 ms until
// Retry(), about two seconds in all. Without a hero sprite it stops after cancelling runtime_, and
// no result is shown.
void RaceScene::CleanUpExit() {
    delays_.after(10, [this] {
        // 1.
        runtime_.cancel();
        if (!hero_ || !hero_->sprite) return;
        engine::Sprite& s = *hero_->sprite;
        if (auto body = hero_->body()) body->remove();
        CancelTimers();
        s.setSequence("WalkDown");
        s.play();
        // Noted while the sprite still exists: Retry() works out the completion from it after
        // DestroyObjects() has removed the sprite.
        state_.LastX = s.x();
        PlayEffect(systemSound.Fall);
        // 2.
        engine::TransitionParams spin;
        spin.time = 1000;
        spin.rotation = 3000.f;
        spin.alpha = 0.f;
        // 3.
        spin.onComplete = [this] {
            delays_.after(5, [this] {
                // This cancels the timers, so it comes before the two delays below are started;
                // after them it could take the landing sound and the result screen away.
                DestroyObjects();
                delays_.after(400, [] { PlayEffect(systemSound.Floor); });
                delays_.after(1000, [this] { Retry(); }, Exclude::Yes);
            });
        };
        scope() += engine().transitions().to(hero_->sprite, spin);
    }, Exclude::Yes);
}

void RaceScene::DestroyObjects() {
    CancelTimers();
    runtime_.cancel();
    if (hero_ && hero_->sprite) hero_->sprite->removeSelf();
}

// Restarts nothing itself: it shows how far the run got and offers the ways out; the restart is in
// press(). The screen shows this run's figure while the save keeps the best, so 40 % after a best
// of 63 % is shown but not written.
void RaceScene::Retry() {
    // 1.
    const bool won = challenge_ && ChallengeWon(PlayerData, *challenge_);
    const int p = CompletionPercent({state_.LastX, state_.FinishX, won}, WorldState.WorldMapName);
    showResult(std::to_string(p) + " %");
    // 2.
    if (challenge_ && KeepBestCompletion(PlayerData, *challenge_, p)) saveTable(PlayerData, kSaveFile);
    // 3.
    showButtons({"Retry", "Camp"});
}

void RaceScene::CleanAll() {
    saveTable(PlayerData, kSaveFile);
    if (state_.Level && !unloaded_) state_.Level->Unload();
    // Keeps a second call from unloading the level script again.
    unloaded_ = true;
    // The backdrop stays for the fade out.
    world_.World->removeSelf();
    ui_->removeSelf();
}

// The line sits 30 px above the panel's y and the buttons 25 px below it, so both lie on the 120
// px high panel. The text is created after the panel in the same group, which puts it in front.
void RaceScene::showResult(const std::string& line) {
    // Above the runner, and above where the dialogue box shows its lines.
    auto panel = engine::RoundedRect::create(ui_, static_cast<float>(W), static_cast<float>(H - 50), 320, 120, 12);
    panel->setFillColor(engine::Color::rgb(0, 0, 0, 0.6f));
    panel->setName("ResultPanel");
    state_.Percent = SceneText(ui_, line, 32, static_cast<float>(W), static_cast<float>(H - 80));
    state_.Percent->setName("Percent");
}

void RaceScene::showButtons(const std::vector<std::string>& labels) {
    const float y = static_cast<float>(H - 25);
    // Spreads the row evenly around W: one button stands at W, two at W - 70 and W + 70.
    const float first = static_cast<float>(W) - kButtonGap * (static_cast<float>(labels.size()) - 1) / 2;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // A copy, because the touch listener below needs the label long after the caller's list is
        // gone.
        const std::string label = labels[i];
        const float x = first + kButtonGap * static_cast<float>(i);
        auto button = engine::RoundedRect::create(ui_, x, y, kButtonW, kButtonH, 8);
        button->setFillColor(engine::Color::bytes(44, 62, 80));
        button->setStrokeColor(engine::Color::bytes(236, 240, 241));
        button->setStrokeWidth(2);
        button->setName(label);
        SceneText(ui_, label, 18, x, y)->setName(label + "Label");
        scope() += button->addTouchListener([this, label](engine::TouchEvent& e) {
            if (e.phase == engine::TouchPhase::Began) press(label);
            return true;
        });
        buttons_.push_back(button);
    }
}

// Gives null for a label that was not offered, and for every label once press() has emptied the
// list.
engine::DisplayObjectPtr RaceScene::button(const std::string& label) const {
    for (const auto& b : buttons_)
        if (b->name() == label && !b->removed()) return b;
    return nullptr;
}

// Each way out empties buttons_, so a second touch during the fade finds nothing to do. The save
// and the unloading in CleanAll() come before the scene change.
void RaceScene::press(const std::string& label) {
    if (buttons_.empty()) return;  // one way out only
    if (label == "Next") {
        CleanAll();
        buttons_.clear();
        // Both the dereference and the + 1 rely on Win() offering "Next" only when challenge_ is
        // set and below kRaceChallenges.
        WorldState.WorldMapName = RaceMapFile(*challenge_ + 1);
        WorldState.WorldMap = loadMap(WorldState.WorldMapName).value_or(nlohmann::json());
        leave("run");
    } else if (label == "Retry") {
        CleanAll();
        buttons_.clear();
        // WorldState is left as it is, so the same map is run again, where "Next" swaps the map
        // first.
        leave("run");
    } else if (label == "Camp") {
        for (const auto& b : buttons_) b->removeSelf();
        buttons_.clear();
        CleanAll();
        GoHome();
        leave("game");
    }
}

void RaceScene::leave(const std::string& scene) { engine().scenes().gotoScene(scene, engine::SceneEffect::Fade); }

}  // namespace game
