/*
 * Shows the logo over black and moves on to the cutscene by a timer. create() makes the black
 * rectangle first, so the logo, added later to the same view, lies above it. The scene change
 * waits in delays_, which destroy() cancels.
 */
#include "game/scenes/LogoScene.h"

#include "engine/app/Engine.h"
#include "engine/display/Shapes.h"
#include "game/core/Constants.h"
#include "game/core/sound/Music.h"
#include "game/scenes/SceneModule.h"

namespace game {

void LogoScene::create() {
    ReadSettingsOnFirstEntry(SideScene::Logo);
    // Black behind everything, bars included.
    engine::Rect::create(view, static_cast<float>(W), static_cast<float>(H), 800, 480)
        ->setFillColor(engine::Color::rgb(0, 0, 0));
    Initialize();
}

void LogoScene::Initialize() {
    // 1. Never stopped here: the cutscene fades it out at its end.
    PlayMusic(1, "BGM/boss2.mp3");
    // 2.
    logo_ = engine::Image::create(view, "GFX/om2.png");
    logo_->setName("Logo");
    logo_->setPosition(static_cast<float>(W), static_cast<float>(H));
    logo_->setScale(0.5f, 0.5f);
    // The fade runs from the present alpha to 1, so it has to start at 0.
    logo_->setAlpha(0);
    engine::TransitionParams in;
    in.time = kFadeInMs;
    in.alpha = 1.f;
    scope() += engine().transitions().to(logo_, in);
    // 3.
    delays_.after(kShownForMs, [this] { engine().scenes().gotoScene("intro2", engine::SceneEffect::Fade); });
}

}  // namespace game
