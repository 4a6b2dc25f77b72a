/*
 * Builds the question as one display group, with the dimmer first so that the text and buttons lie
 * above it. The listeners live in modal_ and the shapes in group_, so remove() has to end both,
 * and show() calls it first so that two prompts never stack.
 */
#include "game/camp/FishingPrompt.h"

#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "game/core/Constants.h"
#include "game/floor/PromptScreen.h"

namespace game {
namespace {

const char* const kFont = "minecraft";
constexpr float kFontSize = 18;
constexpr float kButtonW = 100, kButtonH = 40, kButtonRadius = 8;

engine::TextOptions label(const char* text) {
    engine::TextOptions o;
    o.text = text;
    o.font = kFont;
    o.size = kFontSize;
    o.align = engine::TextAlign::Center;
    return o;
}

void button(const engine::GroupPtr& g, engine::Scope& scope, const char* text, float x, float y,
            std::function<void()> onPress) {
    using namespace engine;
    auto frame = RoundedRect::create(g, x, y, kButtonW, kButtonH, kButtonRadius);
    frame->setFillColor(Color::rgb(0, 0, 0));
    frame->setStrokeColor(Color::rgb(1, 1, 1));
    frame->setStrokeWidth(2);
    scope += frame->addTouchListener([onPress = std::move(onPress)](TouchEvent& e) {
        // Only the start of a touch presses the button, but true is returned for every phase, so
        // the rest of the touch is used up here too.
        if (e.phase == TouchPhase::Began) onPress();
        return true;
    });
    Text::create(g, label(text), x, y);
}

}  // namespace

void FishingPrompt::show(const engine::GroupPtr& parent, std::function<void()> onYes, std::function<void()> onNo) {
    using namespace engine;
    remove();
    if (!parent || parent->removed()) return;
    group_ = Group::create(parent);
    // Nothing behind the question may be touched while it waits for an answer.
    AddPromptDimmer(group_, modal_, 0.75f);
    // The layout is centred on the point (W, H): the question sits 30 above it and the buttons 30
    // below. Their centres are 140 apart and each is 100 wide, which leaves a gap of 40.
    Text::create(group_, label("Would you like to go fishing?"), static_cast<float>(W), static_cast<float>(H) - 30);
    button(group_, modal_.scope, "Yes", kYesX, kButtonY, std::move(onYes));
    button(group_, modal_.scope, "No", kNoX, kButtonY, std::move(onNo));
}

void FishingPrompt::remove() {
    modal_.close();
    if (group_) group_->removeSelf();
    group_.reset();
}

}  // namespace game
