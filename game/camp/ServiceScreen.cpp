/*
 * Builds and tears down the layered frame that a camp service draws in, and supplies the faces,
 * texts, buttons and card strips that fill it. build() must come first: until it has made the
 * layers, the drawing methods do nothing or return null. strip() then sets step_, which cardX(),
 * card() and cardText() read, so a strip's cards are laid out before another strip is made.
 * Listeners go into the scope of their layer and delayed calls into timers_, and clean() and
 * remove() cancel these before they take the objects away.
 */
#include "game/camp/ServiceScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/display/Image.h"
#include "game/core/GameState.h"
#include "game/core/ui/ShrinkToFit.h"
#include "game/core/dialogue/TypeText.h"

namespace game {
namespace {

// Borrowed, not owned: the engine handed in must outlive its use here or be let go through the
// reset below.
engine::Engine* gEngine = nullptr;
const GameStateReset kReset([] { gEngine = nullptr; });

constexpr float kRim = 2, kRadius = 6;
// Between the texts of two neighbouring cards.
constexpr float kCardGap = 8;

}  // namespace

void InitiateCampServices(engine::Engine& eng) { gEngine = &eng; }

void emptyLayer(const engine::GroupPtr& g) {
    // The child count is read anew on each pass, so no index goes stale while children leave the
    // group.
    if (!g) return;
    while (g->numChildren() > 0) g->child(g->numChildren() - 1)->removeSelf();
}
engine::Engine* CampServicesEngine() { return gEngine; }

std::shared_ptr<engine::Text> serviceText(const engine::GroupPtr& parent, const std::string& text, float size,
                                          float x, float y, float wrap) {
    engine::TextOptions o;
    o.text = text;
    o.font = kServiceFont;
    o.size = size;
    o.width = wrap;
    o.align = engine::TextAlign::Center;
    auto t = engine::Text::create(parent, o, x, y);
    t->setColor(engine::Color::rgb(1, 1, 1));
    return t;
}

void fitInto(const engine::DisplayObjectPtr& o, float box) {
    if (!o) return;
    const float size = std::max(o->width(), o->height());
    if (size <= 0) return;
    // A 96-point picture in a box of 48 gets scale 0.5. A 16-point one in a box of 40 gets
    // floor(2.5) = 2 and stands 32 points large. The floor cannot reach 0, because this branch
    // only sees sizes up to the box.
    const float scale = size > box ? box / size : std::floor(box / size);
    o->setScale(scale, scale);
}

std::shared_ptr<engine::RoundedRect> serviceFace(const engine::GroupPtr& parent, float x, float y, float w,
                                                 float h) {
    auto face = engine::RoundedRect::create(parent, x, y, w, h, kRadius);
    face->setFillColor(engine::Color::rgb(0, 0, 0));
    face->setStrokeColor(engine::Color::rgb(1, 1, 1));
    face->setStrokeWidth(kRim);
    return face;
}

void ServiceScreen::build(const FlagBoardPtr& board) {
    // Runs before the board is checked, so a null or removed board still closes the old screen and
    // leaves shown() false.
    remove();
    if (!board || board->removed()) return;
    base_ = engine::Group::create(board);
    // The name the HUD looks for to stay under an open screen (KeepUnderScreens).
    base_->setName("BaseLayer");
    list_ = engine::Group::create(board);
    info_ = engine::Group::create(board);
}

void ServiceScreen::remove() {
    // Timers and listeners go before any object does, so none of them can act on a half-removed
    // screen.
    cancelTimers();
    infoScope_.cancelAll();
    listScope_.cancelAll();
    baseScope_.cancelAll();
    for (const auto& weak : onBoard_)
        if (auto o = weak.lock()) o->removeSelf();
    onBoard_.clear();
    // Pointers to the members, so that reset() clears the fields themselves and not copies; the
    // top layer goes first.
    for (auto* layer : {&info_, &list_, &base_}) {
        if (*layer) {
            emptyLayer(*layer);
            (*layer)->removeSelf();
        }
        layer->reset();
    }
    title_.reset();
}

void ServiceScreen::clean() {
    // A page change waiting to happen belongs to the page that goes.
    cancelTimers();
    // baseScope_ is left alone, so "X" and the backdrop keep working between pages.
    listScope_.cancelAll();
    infoScope_.cancelAll();
    emptyLayer(list_);
    emptyLayer(info_);
}

void ServiceScreen::cleanInfo() {
    // Timers are not cancelled here: a call set with later() still comes after a dialog is closed.
    infoScope_.cancelAll();
    emptyLayer(info_);
}

void ServiceScreen::cancelTimers() {
    for (const TimerHandlePtr& t : timers_) CancelTimers(t);
    timers_.clear();
}

void ServiceScreen::backdrop(float alpha) {
    if (base_) ModalBackdrop(base_, baseScope_, alpha);
}

void ServiceScreen::infoBackdrop(float alpha) {
    if (info_) ModalBackdrop(info_, infoScope_, alpha);
}

void ServiceScreen::title(const std::string& text) {
    if (!base_) return;
    serviceFace(base_, static_cast<float>(W), kTitleY, kTitleW, kTitleH);
    title_ = serviceText(base_, text, 14, static_cast<float>(W), kTitleY);
}

void ServiceScreen::closeButton(std::function<void()> onPress) {
    if (!base_) return;
    auto face = serviceFace(base_, kCloseX, kCloseY, kCloseSize, kCloseSize);
    face->setName("X");
    serviceText(base_, "X", 24, kCloseX, kCloseY);
    baseScope_ += face->addTouchListener([onPress = std::move(onPress)](engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Began) onPress();
        return true;
    });
}

std::shared_ptr<engine::ScrollView> ServiceScreen::strip(std::size_t count) {
    if (!list_) return nullptr;
    engine::ScrollViewOptions o;
    o.width = 2 * static_cast<float>(W);
    o.height = kStripH;
    o.horizontalScroll = true;
    o.verticalScroll = false;
    o.hideBackground = true;
    o.hideScrollBar = true;
    // Fewer cards than the screen holds stand centred; more scroll.
    const float n = static_cast<float>(count);
    // On a strip 480 wide, two cards need 340 and keep step 170. Three need 510 but fit at 160 (3
    // * 160 = 480), so the step becomes 480 / 3 = 160. Four do not fit even at 160, so they keep
    // 170 and scroll over 680. A count of 0 takes the first case and never reaches the division.
    step_ = n * kCardStep <= o.width || n * kTightStep > o.width ? kCardStep : o.width / n;
    const float used = n * step_;
    // Two cards on 480 leave (480 - 340) / 2 = 70 on either side; the max keeps the padding at 0
    // once the cards overflow.
    o.leftPadding = std::max(0.f, (o.width - used) / 2);
    o.rightPadding = o.leftPadding;
    o.scrollWidth = used;
    o.scrollHeight = kStripH;
    return engine::ScrollView::create(list_, o, static_cast<float>(W), kStripY);
}

std::shared_ptr<engine::RoundedRect> ServiceScreen::card(const std::shared_ptr<engine::ScrollView>& strip,
                                                         std::size_t i, bool backdrop) {
    if (!strip) return nullptr;
    auto face = serviceFace(strip->content(), cardX(i), kFaceY, kCardSize, kCardSize);
    // Names count from 1: slot 0 is "card 1".
    face->setName("card " + std::to_string(i + 1));
    if (backdrop)
        engine::Image::create(strip->content(), "GFX/bounty2.png", kCardSize - 8, kCardSize - 8)
            ->setPosition(cardX(i), kFaceY);
    return face;
}

std::shared_ptr<engine::Text> ServiceScreen::cardText(const std::shared_ptr<engine::ScrollView>& strip,
                                                      const std::string& text, float size, float x, float y) const {
    if (!strip) return nullptr;
    auto t = serviceText(strip->content(), text, size, x, y);
    // The limit follows the last strip's step: 162 points at step 170, 152 at step 160.
    ShrinkToFit(*t, step_ - kCardGap);
    return t;
}

std::shared_ptr<engine::RoundedRect> ServiceScreen::button(const engine::GroupPtr& layer, const std::string& label,
                                                           float size, float x, float y, float w, float h,
                                                           std::function<void()> onPress) {
    if (!layer) return nullptr;
    auto face = serviceFace(layer, x, y, w, h);
    face->setName(label);
    serviceText(layer, label, size, x, y);
    // The layer itself must be passed: a group nested inside InfoLayer or ListLayer matches
    // neither and its listener would land in baseScope_, which clean() does not cancel.
    engine::Scope& scope = layer == info_ ? infoScope_ : layer == list_ ? listScope_ : baseScope_;
    scope += face->addTouchListener([onPress = std::move(onPress)](engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Began) onPress();
        return true;
    });
    return face;
}

void ServiceScreen::later(double ms, std::function<void()> fn) {
    // Spent handles are dropped on each new call, so timers_ does not grow for as long as a page
    // stays open.
    std::erase_if(timers_, [](const TimerHandlePtr& t) { return !t || !t->timer.active(); });
    timers_.push_back(DelayCall(ms, std::move(fn)));
}

void ServiceScreen::laidOnBoard(const engine::DisplayObjectPtr& o) {
    // Held weakly, so an object that removes itself earlier is not kept alive by this list; such
    // entries are pruned here.
    std::erase_if(onBoard_, [](const std::weak_ptr<engine::DisplayObject>& w) {
        auto x = w.lock();
        return !x || x->removed();
    });
    if (o) onBoard_.push_back(o);
}

engine::Subscription onDialogueDone(engine::Engine& eng, std::function<void()> fn) {
    return eng.frames().add([fn = std::move(fn)](const engine::FrameEvent&) {
        // An unset Finished counts as not done. Nothing is cleared here, so `fn` runs again on the
        // next frame unless it resets Finished or cancels the subscription.
        if (TypeText().Finished.value_or(false)) fn();
    });
}

}  // namespace game
