#pragma once
// The look every menu screen shares: framed black panels with their title in a
// tab on the top edge, white-framed bars for rows and buttons, the "minecraft"
// font, and the comparison colours. Placements are in screen points (the flag
// board is not moved by the camera).
//
//   PanelFrame p = MenuPanel(ListLayer, "Inventory", kMiddleColumn);
//   auto t = MenuText(p.group, "Gold:  120", 12, p.inner.xMin, p.inner.yMin);    // by its top-left
//   auto b = MenuButton(p.group, "Use", 420, 290, 60, 24, 14);                   // a framed bar, label centred
//   t->setColor(ColourOf(PanelColour::Green));
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Scope.h"
#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/widgets/ScrollView.h"
#include "game/core/ui/ModalBackdrop.h"
#include "game/menu/ItemPanelLines.h"

namespace game {

inline constexpr const char* kMenuFont = "minecraft";
inline constexpr float kTitleSize = 16;
// The frame image "GFX/infoback.png" that pictures and looks stand on.
inline constexpr float kLookFrameSize = 56;

// The three columns of the menu screens on the 480 x 320 screen: the left
// column, the middle panel (ListLayer) and the right one (InfoLayer).
inline constexpr engine::Bounds kLeftColumn{6, 18, 112, 314};
inline constexpr engine::Bounds kMiddleColumn{118, 18, 290, 314};
inline constexpr engine::Bounds kRightColumn{296, 18, 476, 314};

engine::Color ColourOf(PanelColour c);

// A text placed by its top-left corner, white, wrapped at `wrap` when above 0.
std::shared_ptr<engine::Text> MenuText(const engine::GroupPtr& parent, const std::string& text, float size, float left,
                                       float top, float wrap = 0);
// A list row's one line, its left edge at `left`, centred on the bar's `y`: a
// name too long for `width` at `size` is drawn smaller (ShrinkToFit), not wrapped
// below its bar.
std::shared_ptr<engine::Text> MenuRowText(const engine::GroupPtr& parent, const std::string& text, float size,
                                          float left, float y, float width);
// A label and its value after it as a text of its own, so only the value takes
// `colour`; the value wraps within what is left of `wrap`. Answers the value.
std::shared_ptr<engine::Text> MenuValueText(const engine::GroupPtr& parent, const std::string& label,
                                            const std::string& value, PanelColour colour, float size, float left,
                                            float top, float wrap);
// A text centred on (x, y).
std::shared_ptr<engine::Text> MenuLabel(const engine::GroupPtr& parent, const std::string& text, float size, float x,
                                        float y);

struct PanelFrame {
    engine::GroupPtr group;          // holds the frame, the tab and whatever the panel shows
    std::shared_ptr<engine::RoundedRect> face;
    std::shared_ptr<engine::Text> title;
    engine::Bounds outer;            // the frame
    engine::Bounds inner;            // inside the frame, below the tab, with a margin
};

// A framed black panel over `area` with `title` in a tab on its top edge; the
// tab reaches `tabExtra` points further right for an icon beside the title.
PanelFrame MenuPanel(const engine::GroupPtr& parent, const std::string& title, const engine::Bounds& area,
                     float tabExtra = 0);

// What a panel shows in a list that scrolls up and down, over `area` (its inner
// part, say), drawing no ground of its own.
std::shared_ptr<engine::ScrollView> VerticalScroll(const engine::GroupPtr& parent, const engine::Bounds& area,
                                                   float bottomPadding = 6);

// A white-framed black bar of w x h centred on (x, y) with a centred label; the
// bar is what takes touches.
std::shared_ptr<engine::RoundedRect> MenuButton(const engine::GroupPtr& parent, const std::string& label, float x,
                                                float y, float w, float h, float size);

// `fn` at the start of a touch on `o`, which swallows the touch in every phase.
void OnPress(const engine::DisplayObjectPtr& o, engine::Scope& scope, std::function<void()> fn);

// `fn` on a tap of `o` whose touch began on `o` itself: a control that a touch
// "began" just put under the finger does not take that finger's tap (the tap
// still goes no further). The touch itself goes on to what lies below, so a
// row of a scrolling list still drags its list.
void OnTap(const engine::DisplayObjectPtr& o, engine::Scope& scope, std::function<void()> fn);

}  // namespace game
