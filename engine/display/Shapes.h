/*
 * Declares the filled shapes and the polyline that groups hold and draw. Changes of size, stroke
 * width or points go through geometryChanged(), which keeps the bounds cached by a parent group up
 * to date. Drawing reads the current fields, and the filled shapes share their colour and stroke
 * handling through one base class.
 */
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/Group.h"

namespace engine {

// A vertical two-colour gradient: top colour at the top edge, bottom at the bottom.
struct Gradient {
    Color top, bottom;
};

// Common to the filled shapes: fill colour (or gradient), stroke colour and width.
class Shape : public DisplayObject {
public:
    const Color& fill() const { return fill_; }
    // The gradient has to go, because fillColors() prefers it and the new colour would not show.
    void setFillColor(const Color& c) { fill_ = c; gradient_.reset(); }
    void setFillGradient(const Gradient& g) { gradient_ = g; }
    const std::optional<Gradient>& gradient() const { return gradient_; }
    const Color& strokeColor() const { return stroke_; }
    void setStrokeColor(const Color& c) { stroke_ = c; }
    float strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(float w) {
        strokeWidth_ = w;
        geometryChanged();
    }
    // The stroke is centred on the outline: half of it lies outside.
    Bounds drawnBounds() const override {
        Bounds b = localBounds();
        // An empty box is returned as it is, and without a stroke the drawn box equals the local
        // one.
        if (b.empty() || !hasStroke()) return b;
        // One unit is added to the outer half of the stroke: a width of 6 grows each side by 4.
        const float h = strokeWidth_ / 2 + 1;
        return {b.xMin - h, b.yMin - h, b.xMax + h, b.yMax + h};
    }

protected:
    // Fill colours (top, bottom) and the stroke colour with tint and alpha applied.
    void fillColors(float parentAlpha, Color& top, Color& bottom) const;
    Color strokeDrawColor(float parentAlpha) const { return modulate(stroke_, parentAlpha); }
    // Tests the stroke's own alpha, before tint and parent alpha, so fading a shape out does not
    // change its drawn bounds.
    bool hasStroke() const { return strokeWidth_ > 0 && stroke_.a > 0; }

    Color fill_{};
    Color stroke_{};
    float strokeWidth_ = 0;
    // While set, it takes the place of fill_, which keeps its value.
    std::optional<Gradient> gradient_;
};

class Rect : public Shape {
public:
    static std::shared_ptr<Rect> create(const GroupPtr& parent, float x, float y, float w, float h);
    float width() const override { return w_; }
    float height() const override { return h_; }
    void setSize(float w, float h) {
        w_ = w;
        h_ = h;
        geometryChanged();
    }
    void draw(RenderContext& rc, const Affine& m, float alpha) const override;

protected:
    // Protected rather than private because RoundedRect::create() fills them in directly.
    float w_ = 0, h_ = 0;
};

// A Rect with a different outline: size and setSize() are inherited.
class RoundedRect : public Rect {
public:
    static std::shared_ptr<RoundedRect> create(const GroupPtr& parent, float x, float y, float w,
                                               float h, float radius);
    float radius() const { return radius_; }
    void draw(RenderContext& rc, const Affine& m, float alpha) const override;

private:
    // Kept as given and clamped only when the outline is built: 20 in a 100 x 30 box is drawn as
    // 15, and comes back in full if the box grows to a height of 40.
    float radius_ = 0;
};

class Circle : public Shape {
public:
    static std::shared_ptr<Circle> create(const GroupPtr& parent, float x, float y, float radius);
    float radius() const { return r_; }
    void setRadius(float r) {
        r_ = r;
        geometryChanged();
    }
    float width() const override { return 2 * r_; }
    float height() const override { return 2 * r_; }
    bool hitLocal(float lx, float ly) const override;
    void draw(RenderContext& rc, const Affine& m, float alpha) const override;

private:
    float r_ = 0;
};

// An open or closed polyline in local coordinates (outlines, debug draw, editor grid).
class Line : public DisplayObject {
public:
    static std::shared_ptr<Line> create(const GroupPtr& parent, std::vector<Point> points,
                                        bool closed = false);
    void setColor(const Color& c) { color_ = c; }
    const Color& color() const { return color_; }
    void setLineWidth(float w) {
        width_ = w;
        geometryChanged();
    }
    const std::vector<Point>& points() const { return pts_; }
    // Each call reports a geometry change, so a long line is cheaper to pass whole to create().
    void append(Point p) {
        pts_.push_back(p);
        geometryChanged();
    }
    Bounds localBounds() const override;
    Bounds drawnBounds() const override;
    // A line is never hit, even when it is closed around an area.
    bool hitLocal(float, float) const override { return false; }
    void draw(RenderContext& rc, const Affine& m, float alpha) const override;

private:
    std::vector<Point> pts_;
    // When true, the stroke also joins the last point to the first.
    bool closed_ = false;
    Color color_{};
    float width_ = 1;
};

}  // namespace engine
