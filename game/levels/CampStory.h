#pragma once
// The camp's three story scenes, each played once per save: the arrival tutorial
// (Raredav finds the hero and hands over a gift), the wake-up (the hero gets up
// and remembers nothing) and the faerie introduction (Violet joins him and the
// compass unlocks). They move the camp's hero, speak through the dialogue box and
// ask the game scene for things through its board.
//
//   CampStory story(camp);         // the camp script it plays in
//   story.Start(CampScene::WakeUp);
//   ...                            // frames: the scene runs on delayed calls, tweens and its watcher
//   story.Stop();                  // the camp's Unload: nothing of it runs on
//
// The tutorial ends in a reload of the camp (the board's changeMap); the wake-up
// flows into the faerie introduction, which gives the HUD back. Every wait is a
// delayed call of the timer registry or a tween's end, so the game scene's
// cancel-all at a map change ends a scene too; each also checks the camp is
// still there and the sprite it moves still stands.
#include <memory>
#include <vector>

#include "engine/display/Shapes.h"
#include "engine/sprite/Sprite.h"
#include "game/core/dialogue/TypeText.h"
#include "game/levels/CampSceneChoice.h"
#include "game/levels/ScriptWaits.h"

namespace game {

class CampScript;

class CampStory {
public:
    // The wake-up monologue, then the faerie.
    enum class Stage { None = 0, WakeUp = 1, Faerie = 2 };

    explicit CampStory(const CampScript& camp) : camp_(camp) {}
    ~CampStory() { Stop(); }
    CampStory(const CampStory&) = delete;
    CampStory& operator=(const CampStory&) = delete;

    void Start(CampScene scene);
    void Stop();

    // The faerie introduction (after the wake-up, or at once when the compass is
    // still locked at a later entry).
    void EnchanterIntro();
    // The per-frame wait on the dialogue box that ends the current stage.
    void WhatIntro();

    Stage stage() const { return stage_; }
    const std::shared_ptr<engine::Sprite>& faerie() const { return faerie_; }
    const std::shared_ptr<engine::Sprite>& merchant() const { return merchant_; }
    const std::shared_ptr<engine::Rect>& blackout() const { return black_; }

    // The lines of each scene, as the box gets them (tests read them).
    static std::vector<DialogueLine> TutorialLines(const FlagBoardPtr& group);
    static std::vector<DialogueLine> WakeUpLines(const FlagBoardPtr& group);
    static std::vector<DialogueLine> FaerieLines(const FlagBoardPtr& group);

private:
    void ArrivalTutorial();
    void merchantWalksIn();
    void tutorialTalk();
    void TutorialWatcher();
    void WakeUp();
    void faerieToHero();
    void faerieOntoHero();
    void faerieTalk();

    // The hero lying on the ground, seen from above.
    void heroLiesDown();
    void hideHud(const char* how);
    void later(double ms, std::function<void()> fn) { waits_.later(ms, std::move(fn)); }
    void tween(const engine::DisplayObjectPtr& obj, engine::TransitionParams p, std::function<void()> then = {}) {
        waits_.tween(obj, std::move(p), std::move(then));
    }

    const CampScript& camp_;
    Stage stage_ = Stage::None;
    std::shared_ptr<engine::Sprite> merchant_, faerie_;
    std::shared_ptr<engine::Rect> black_;
    ScriptWaits waits_;
    engine::Subscription watcher_;  // the wait on the dialogue box
};

}  // namespace game
