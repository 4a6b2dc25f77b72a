#include "game/combat/GemPrompt.h"

#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "game/core/NumberOrText.h"

namespace game {
namespace {

std::shared_ptr<engine::Text> text(const engine::GroupPtr& g, const std::string& s, float size, float x, float y) {
    engine::TextOptions o;
    o.text = s;
    o.font = "minecraft";
    o.size = size;
    return engine::Text::create(g, o, x, y);
}

void button(const engine::GroupPtr& g, engine::Scope& scope, const char* label, float x, float y,
            std::function<void()> onPress) {
    using namespace engine;
    auto frame = RoundedRect::create(g, x, y, 100, 50, 10);
    frame->setFillColor(Color::rgb(1, 1, 1));
    frame->setName(label);
    auto inner = RoundedRect::create(g, x, y, 95, 45, 8);
    inner->setFillColor(Color::rgb(0, 0, 0));
    // The whole button answers, whichever of its parts the finger lands on.
    auto press = [onPress = std::move(onPress)](TouchEvent& e) {
        if (e.phase == TouchPhase::Began) onPress();
        return true;
    };
    scope += frame->addTouchListener(press);
    scope += inner->addTouchListener(press);
    scope += text(g, label, 18, x, y)->addTouchListener(press);
}

}  // namespace

void GemPrompt::show(const engine::GroupPtr& parent, const Look& look, double gems, std::function<void()> onYes,
                     std::function<void()> onNo) {
    using namespace engine;
    remove();
    if (!parent || parent->removed()) return;
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    group_ = Group::create(parent);
    auto dim = Rect::create(group_, w, h, 700, 600);
    dim->setFillColor(Color::rgb(0, 0, 0));
    dim->setAlpha(0.75f);
    dim->setHitTestable(true);
    scope_ += dim->addTouchListener([](TouchEvent&) { return true; });
    scope_ += dim->addTapListener([](TapEvent&) { return true; });
    text(group_, look.question, 18, w, h + look.questionDy);
    text(group_, "x 1 Gem", 16, w, h - 30);
    button(group_, scope_, "Yes", kYesX, kButtonY, std::move(onYes));
    button(group_, scope_, "No", kNoX, kButtonY, std::move(onNo));
    text(group_, formatNumber(gems) + "  Gems Owned", 12, w, h + look.gemsDy);
}

void GemPrompt::remove() {
    scope_.cancelAll();
    if (group_) group_->removeSelf();
    group_.reset();
}

}  // namespace game
