/*
 * Builds the parts of a modal screen and records each widget in the caller's ModalWidgets, with
 * the touch listeners in its scope, so that one close() ends them together. The dimmer has to be
 * added first, so that the texts and buttons made after it lie above it.
 */
#include "game/floor/PromptScreen.h"

#include "engine/display/Shapes.h"
#include "game/core/Constants.h"
#include "game/core/ui/ModalBackdrop.h"

namespace game {

void AddPromptDimmer(const engine::GroupPtr& ui, ModalWidgets& modal, float alpha) {
    modal.widgets.push_back(ModalBackdrop(ui, modal.scope, alpha));
}

std::shared_ptr<engine::Text> AddPromptText(const engine::GroupPtr& ui, ModalWidgets& modal, const std::string& text,
                                            float x, float y, float size, float width) {
    engine::TextOptions o;
    o.text = text;
    o.font = "minecraft";
    o.size = size;
    o.width = width;
    // Without a wrap width the text keeps the default alignment.
    if (width > 0) o.align = engine::TextAlign::Center;
    auto t = engine::Text::create(ui, o, x, y);
    modal.widgets.push_back(t);
    return t;
}

void AddPromptButton(const engine::GroupPtr& ui, ModalWidgets& modal, const std::string& label, float x, float y,
                     std::function<void()> onPress) {
    // The face is 5 points smaller each way and made after the frame, so 2.5 points of white show
    // on each side.
    auto frame = engine::RoundedRect::create(ui, x, y, 100, 50, 10);
    frame->setFillColor({1, 1, 1, 1});
    auto face = engine::RoundedRect::create(ui, x, y, 95, 45, 8);
    face->setFillColor({0, 0, 0, 1});
    face->setHitTestable(true);
    face->setName(label);
    modal.scope += face->addTouchListener([onPress = std::move(onPress)](engine::TouchEvent& t) {
        if (t.phase == engine::TouchPhase::Began) onPress();
        return true;
    });
    modal.widgets.push_back(frame);
    modal.widgets.push_back(face);
    AddPromptText(ui, modal, label, x, y, 18);
}

}  // namespace game
