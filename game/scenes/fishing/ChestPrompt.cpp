/*
 * Lays the locked chest's question over the fishing HUD and reports a press through the two
 * callbacks. The constructor creates the dim back first and the texts and buttons after it, so the
 * buttons lie above the back and get their touches first. Everything drawn hangs in group_ and the
 * listeners in scope_, which lets remove take the prompt down in one go.
 */
#include "game/scenes/fishing/ChestPrompt.h"

#include "engine/display/Image.h"
#include "game/core/NumberOrText.h"

namespace game {
namespace {

constexpr float kButtonW = 100, kButtonH = 40;

}  // namespace

ChestPrompt::ChestPrompt(FishingStage& stage, double gems, std::function<void()> onYes, std::function<void()> onNo) {
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    group_ = engine::Group::create(stage.FishingHud);
    auto back = engine::Rect::create(group_, w, h, 1200, 800);
    back->setFillColor(engine::Color::rgb(0, 0, 0));
    back->setAlpha(0.75f);
    back->setHitTestable(true);
    // Nothing below the question may be touched while it waits.
    scope_ += back->addTouchListener([](engine::TouchEvent&) { return true; });
    scope_ += back->addTapListener([](engine::TapEvent&) { return true; });

    stage.text(group_, "Would you like to use a gem to open this locked chest?", 18, w, h - 90, 400);
    stage.text(group_, "x 1 Gem", 16, w, h - 45);
    yes_ = button(stage, w - 70, "Yes", std::move(onYes));
    no_ = button(stage, w + 70, "No", std::move(onNo));
    stage.text(group_, formatNumber(gems) + "  Gems Owned", 12, w, h + 50);
    engine::Image::create(group_, "GFX/gem.png")->setPosition(w, h + 75);
}

std::shared_ptr<engine::RoundedRect> ChestPrompt::button(FishingStage& stage, float x, const char* label,
                                                         std::function<void()> onPress) {
    const float y = static_cast<float>(H + 5);
    // The white frame is 4 points larger than the face, which leaves a 2-point border. The border
    // has no listener, so a press on it answers nothing.
    auto frame = engine::RoundedRect::create(group_, x, y, kButtonW + 4, kButtonH + 4, 8);
    frame->setFillColor(engine::Color::rgb(1, 1, 1));
    auto face = engine::RoundedRect::create(group_, x, y, kButtonW, kButtonH, 7);
    face->setFillColor(engine::Color::rgb(0, 0, 0));
    scope_ += face->addTouchListener([onPress = std::move(onPress)](engine::TouchEvent& e) {
        // Answering on Began gives one call per press, however the finger moves afterwards.
        if (e.phase == engine::TouchPhase::Began) onPress();
        return true;
    });
    stage.text(group_, label, 18, x, y);
    return face;
}

void ChestPrompt::remove() {
    scope_.cancelAll();
    // The destructor calls remove too, so after an explicit remove the group is already null here.
    if (group_) group_->removeSelf();
    group_.reset();
    yes_.reset();
    no_.reset();
}

}  // namespace game
