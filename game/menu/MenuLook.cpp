/*
 * Builds the menu's texts, panels, bars and scroll areas from a few shared sizes and colours, and
 * attaches touch handling to them. Each builder puts its objects straight into the parent it is
 * given and keeps none of them, so they last as long as that parent holds them. Listeners go into
 * the caller's scope instead, which has to be cancelled when the objects are cleared.
 */
#include "game/menu/MenuLook.h"

#include <algorithm>

#include "game/core/Constants.h"
#include "game/core/ui/ShrinkToFit.h"

namespace game {
namespace {

constexpr float kCorner = 6, kTabHeight = 20, kMargin = 6;
const engine::Color kFace = engine::Color::rgb(0.04f, 0.04f, 0.08f, 0.92f);
const engine::Color kFrame = engine::Color::rgb(1, 1, 1);

engine::TextOptions options(const std::string& text, float size, float wrap, engine::TextAlign align) {
    engine::TextOptions o;
    o.text = text;
    o.font = kMenuFont;
    o.size = size;
    o.width = wrap;
    o.align = align;
    return o;
}

}  // namespace

engine::Color ColourOf(PanelColour c) {
    switch (c) {
        case PanelColour::Green: return engine::Color::rgb(0, 1, 0);
        case PanelColour::Red: return engine::Color::rgb(1, 0, 0);
        case PanelColour::White: break;
    }
    return engine::Color::rgb(1, 1, 1);
}

std::shared_ptr<engine::Text> MenuText(const engine::GroupPtr& parent, const std::string& text, float size, float left,
                                       float top, float wrap) {
    auto t = engine::Text::create(parent, options(text, size, wrap, engine::TextAlign::Left));
    t->setAnchor(0, 0);
    t->setPosition(left, top);
    return t;
}

// The text is shrunk before it is centred, because the height used for placing it changes with its
// size.
std::shared_ptr<engine::Text> MenuRowText(const engine::GroupPtr& parent, const std::string& text, float size,
                                          float left, float y, float width) {
    auto t = MenuText(parent, text, size, left, y);
    ShrinkToFit(*t, width);
    t->setPosition(left, y - t->height() / 2);
    return t;
}

std::shared_ptr<engine::Text> MenuValueText(const engine::GroupPtr& parent, const std::string& label,
                                            const std::string& value, PanelColour colour, float size, float left,
                                            float top, float wrap) {
    auto l = MenuText(parent, label, size, left, top);
    const float lw = l->measuredWidth();
    // The value starts where the label's measured width ends: with a wrap of 150 and a label 40
    // wide, it wraps at 110. The floor of 1 matters because a wrap of 0 means no wrapping at all.
    auto v = MenuText(parent, value, size, left + lw, top, std::max(1.f, wrap - lw));
    v->setColor(ColourOf(colour));
    return v;
}

std::shared_ptr<engine::Text> MenuLabel(const engine::GroupPtr& parent, const std::string& text, float size, float x,
                                        float y) {
    return engine::Text::create(parent, options(text, size, 0, engine::TextAlign::Center), x, y);
}

// For the middle column (118, 18 to 290, 314) the frame is 172 x 296 and the inner area runs from
// 124, 34 to 284, 308: a margin of 6 all round, plus the lower half of the tab at the top.
PanelFrame MenuPanel(const engine::GroupPtr& parent, const std::string& title, const engine::Bounds& area,
                     float tabExtra) {
    PanelFrame p;
    p.group = engine::Group::create(parent);
    p.outer = area;
    const float w = area.xMax - area.xMin, h = area.yMax - area.yMin;
    p.face = engine::RoundedRect::create(p.group, area.xMin + w / 2, area.yMin + h / 2, w, h, kCorner);
    p.face->setFillColor(kFace);
    p.face->setStrokeColor(kFrame);
    p.face->setStrokeWidth(2);
    // The tab sits astride the top edge, as wide as its title.
    p.title = MenuLabel(p.group, title, kTitleSize, area.xMin + w / 2, area.yMin);
    // The title is made first because the tab's width comes from it. A title 50 wide gives a tab
    // of 70; a tabExtra of 20 makes it 90 and moves its centre 10 to the right, so the left edge
    // stays put. The cap keeps the tab narrower than the frame.
    const float tabW = std::min(w - 8, p.title->measuredWidth() + 20 + tabExtra);
    auto tab = engine::RoundedRect::create(p.group, area.xMin + w / 2 + tabExtra / 2, area.yMin, tabW, kTabHeight, kCorner);
    tab->setFillColor(engine::Color::rgb(0, 0, 0));
    tab->setStrokeColor(kFrame);
    tab->setStrokeWidth(2);
    // The tab was added after the title and would cover it.
    p.title->toFront();
    p.inner = {area.xMin + kMargin, area.yMin + kTabHeight / 2 + kMargin, area.xMax - kMargin, area.yMax - kMargin};
    return p;
}

std::shared_ptr<engine::ScrollView> VerticalScroll(const engine::GroupPtr& parent, const engine::Bounds& area,
                                                   float bottomPadding) {
    engine::ScrollViewOptions o;
    // An area with no width or height, or a negative one, still gives a view of at least one
    // point.
    o.width = std::max(1.f, area.xMax - area.xMin);
    o.height = std::max(1.f, area.yMax - area.yMin);
    o.horizontalScroll = false;
    o.hideBackground = true;
    o.bottomPadding = bottomPadding;
    return engine::ScrollView::create(parent, o, area.xMin + o.width / 2, area.yMin + o.height / 2);
}

// The label is a sibling of the bar, not its child: moving or removing the bar alone leaves the
// label behind. An empty label draws no text, which lets a caller lay its own content over the
// bar.
std::shared_ptr<engine::RoundedRect> MenuButton(const engine::GroupPtr& parent, const std::string& label, float x,
                                                float y, float w, float h, float size) {
    auto bar = engine::RoundedRect::create(parent, x, y, w, h, 4);
    bar->setFillColor(engine::Color::rgb(0, 0, 0));
    bar->setStrokeColor(kFrame);
    bar->setStrokeWidth(2);
    bar->setName(label);
    if (!label.empty()) MenuLabel(parent, label, size, x, y);
    return bar;
}

void OnPress(const engine::DisplayObjectPtr& o, engine::Scope& scope, std::function<void()> fn) {
    scope += o->addTouchListener([fn = std::move(fn)](engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Began) fn();
        return true;
    });
}

void OnTap(const engine::DisplayObjectPtr& o, engine::Scope& scope, std::function<void()> fn) {
    // Shared by both listeners, so the tap can tell whether this object saw the touch begin.
    auto pressed = std::make_shared<bool>(false);
    scope += o->addTouchListener([pressed](engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Began) *pressed = true;
        return false;
    });
    scope += o->addTapListener([pressed, fn = std::move(fn)](engine::TapEvent&) {
        // The mark is cleared before fn runs, so each further tap needs a new press.
        if (*pressed) {
            *pressed = false;
            fn();
        }
        return true;
    });
}

}  // namespace game
