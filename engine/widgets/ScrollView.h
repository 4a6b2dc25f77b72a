#pragma once
#include <memory>

#include "engine/core/Scope.h"
#include "engine/display/Group.h"
#include "engine/display/Shapes.h"

namespace engine {

struct ScrollViewOptions {
    float width = 200, height = 200;
    bool horizontalScroll = true, verticalScroll = true;
    // Space before the content's start and after its end, inside the view.
    float topPadding = 0, bottomPadding = 0, leftPadding = 0, rightPadding = 0;
    bool hideBackground = false;
    Color backgroundColor = Color::rgb(1, 1, 1);
    bool hideScrollBar = false;
    Color scrollBarColor = Color::rgb(0.5f, 0.5f, 0.5f, 0.6f);
    // The content's size; 0 takes it from what the content holds.
    float scrollWidth = 0, scrollHeight = 0;
};

// A clipped, scrollable area. Objects go into content(), placed from its
// top-left corner (0, 0); the view is width x height around its anchor like any
// other object. Dragging scrolls (clamped to the content); a touch that moves
// more than kDragThreshold is a drag, and its tap does not reach the content.
// Content outside the view is neither drawn nor touched.
class ScrollView : public Group {
public:
    static constexpr float kDragThreshold = 6;
    static constexpr float kScrollBarThickness = 4;

    static std::shared_ptr<ScrollView> create(const GroupPtr& parent, const ScrollViewOptions& opts,
                                              float x = 0, float y = 0);

    const GroupPtr& content() const { return content_; }
    void add(const DisplayObjectPtr& obj);

    // The content's offset from its start: (0, 0) unscrolled, negative once
    // scrolled down or right.
    Point contentPosition() const;
    // Scrolls to an offset (clamped to the content), animated over timeMs
    // (0: at once). Only the axes that scroll move.
    void scrollTo(float x, float y, double timeMs = 0);
    void scrollToY(float y, double timeMs = 0) { scrollTo(contentPosition().x, y, timeMs); }
    void scrollToX(float x, double timeMs = 0) { scrollTo(x, contentPosition().y, timeMs); }

    // Content size: the given one, or the content's extent when that is larger.
    void setContentSize(float w, float h);
    Point contentSize() const;
    bool isDragging() const { return dragging_; }
    const ScrollViewOptions& options() const { return opts_; }

    float width() const override { return opts_.width; }
    float height() const override { return opts_.height; }
    Bounds localBounds() const override;
    bool hitChildren(float lx, float ly) const override { return localBounds().contains(lx, ly); }
    void draw(RenderContext& rc, const Affine& m, float alpha) const override;

private:
    bool onTouch(TouchEvent& e);
    // The lowest offsets the content can take (0 when it fits).
    Point minOffset() const;
    Point clampOffset(Point p) const;
    void setOffset(Point p);
    void updateScrollBar() const;
    Point viewTopLeft() const;

    ScrollViewOptions opts_;
    std::shared_ptr<Rect> background_, scrollBar_, tapGuard_;
    GroupPtr content_;
    int touchId_ = -1;
    bool dragging_ = false, guardArmed_ = false;
    Point startTouch_{}, startOffset_{};
    Subscription scrollMove_, guardTimer_;
    Scope scope_;
};

}  // namespace engine
