// The screens between the hero and another world: the stairs down from the camp
// into the Dark, and the end of a bounty (the warning before a boss floor is with
// the hero's contacts, which raise it).
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Text.h"
#include "game/anim/LoadAnim.h"
#include "game/combat/Wardrobe.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "game/core/sound/SoundTables.h"
#include "game/core/ui/KeepOnScreen.h"
#include "game/scene/GameScene.h"
#include "game/floor/PromptScreen.h"
#include "game/floor/SceneText.h"

namespace game {
namespace {

constexpr float kDarkWarningWidth = 440, kPromptButtonHalfHeight = 25, kDarkWarningGap = 6;

}  // namespace

void GameScene::EnterTheDark() {
    if (prompt_.open() || exitUnderway()) return;
    PlayEffect(systemSound.Beep);
    auto& ui = floor_.layers().uiGroup;
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    AddPromptDimmer(ui, prompt_, 0.75f);
    // Centred where it was, but wrapped wide enough (and made smaller if need be)
    // that it ends above the buttons: at 340 points it ran down under Yes and No.
    auto warning = AddPromptText(ui, prompt_,
                                 "Enter The Dark? If you die, you will drop everything in your inventory AND equipped "
                                 "gear ( Stash what you want to save before entering ) . Faeries may be bribed with "
                                 "gems to carry your things to the surface.",
                                 w + 5, h - 60, 18, kDarkWarningWidth);
    const float room = 2 * (h + 30 - kPromptButtonHalfHeight - kDarkWarningGap - (h - 60));
    for (float size = 17; warning->height() > room && size >= 12; --size) warning->setFontSize(size);
    AddPromptButton(ui, prompt_, "Yes", w - 80, h + 30, [this] { answerDarkPrompt(true); });
    AddPromptButton(ui, prompt_, "No", w + 80, h + 30, [this] { answerDarkPrompt(false); });
    if (const SpriteSet* faerie = LoadAnim.find("fx_faerie")) {
        auto v = makeSprite(ui, *faerie);
        v->setPosition(w, h);
        v->setSequence("Ready");
        v->play();
        prompt_.widgets.push_back(v);
    }
}

void GameScene::answerDarkPrompt(bool yes) {
    if (!prompt_.open()) return;
    if (yes) {
        LeaveScene(ExitVariant::IntoDark);
        return;
    }
    prompt_.close();
    PlayEffect(systemSound.Beep);
}

void GameScene::QuestComplete() {
    const BountyPtr quest = WorldState.WorldQuest;
    if (!quest) {
        engine::Log::line("a bounty's monster fell outside a bounty; nothing to complete");
        return;
    }
    if (questCompleted_) return;
    questCompleted_ = true;
    // 1. and 2. Saved at once: a death later on this floor does not undo it.
    quest->Completed = true;
    PlayEffect(systemSound.Clear);
    WardrobeUpdate(PlayerData, Compendium);
    // 3.
    const float x = static_cast<float>(W) + 190, y = static_cast<float>(H) - 100;
    auto done = SceneText(floor_.layers().uiGroup, "Quest Complete!", 20, x, y);
    done->setName("QuestComplete");
    KeepOnScreen(*done);
    done->setAlpha(0);
    engine::TransitionParams in;
    in.time = 500;
    in.alpha = 1.f;
    in.onComplete = [this, done, x, y] {
        later(2000, false, [this, done, x, y] {
            engine::TransitionParams out;
            out.time = 500;
            out.alpha = 0.f;
            out.onComplete = [this, done, x, y] {
                done->removeSelf();
                // 4.
                auto tap = SceneText(floor_.layers().uiGroup, "Tap to return", 20, x, y);
                tap->setName("TapToReturn");
                KeepOnScreen(*tap);
                tap->setAlpha(0);
                std::weak_ptr<GameBoard> board = floor_.layers().uiGroup;
                scope() += tap->addTouchListener([board](engine::TouchEvent& t) {
                    auto b = board.lock();
                    if (b && t.phase == engine::TouchPhase::Began && !b->Return) {
                        PlayEffect(systemSound.Return);
                        b->Return = true;
                    }
                    return true;
                });
                engine::TransitionParams show;
                show.time = 500;
                show.alpha = 1.f;
                scope() += engine().transitions().to(tap, show);
            };
            scope() += engine().transitions().to(done, out);
        });
    };
    scope() += engine().transitions().to(done, in);
}

}  // namespace game
