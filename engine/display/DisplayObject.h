#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/display/Color.h"
#include "engine/display/Transform.h"

namespace engine {

class Group;
class RenderContext;
struct TouchEvent;
struct TapEvent;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    int id = 0;
    float x = 0, y = 0;            // logical screen points
    float xStart = 0, yStart = 0;  // where this touch began
    std::weak_ptr<class DisplayObject> target;  // the object whose listener is called
};

struct TapEvent {
    int id = 0;
    float x = 0, y = 0;
    int numTaps = 1;
    std::weak_ptr<class DisplayObject> target;
};

// Returning true stops the event from reaching anything further down.
using TouchListener = std::function<bool(TouchEvent&)>;
using TapListener = std::function<bool(TapEvent&)>;

// What the physics module hangs on an object that has a body. Kept abstract so the
// display tree knows nothing of Box2D.
class BodyLink {
public:
    virtual ~BodyLink() = default;
    // x, y or rotation was set from outside (code or a transition): move the body.
    virtual void transformSet(class DisplayObject& obj) = 0;
    // The object is being removed: the body goes with it. Also called from the
    // destructor of an object dropped without removeSelf(), so it must not ask the
    // object for shared_from_this().
    virtual void objectRemoved(class DisplayObject& obj) = 0;
};

// Base of everything on screen. Owned by shared_ptr: a group owns its children.
// After removeSelf() the object is marked removed and every call on it is a
// harmless no-op, so a timer that outlives its object cannot crash the game.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // Transform, in the parent group's coordinates.
    float x() const { return x_; }
    float y() const { return y_; }
    float rotation() const { return rotation_; }  // degrees, clockwise on screen
    float xScale() const { return xScale_; }
    float yScale() const { return yScale_; }
    void setX(float v);
    void setY(float v);
    void setPosition(float x, float y);
    void translate(float dx, float dy) { setPosition(x_ + dx, y_ + dy); }
    void setRotation(float deg);
    void setXScale(float v);
    void setYScale(float v);
    void setScale(float sx, float sy) { setXScale(sx); setYScale(sy); }

    float alpha() const { return alpha_; }
    void setAlpha(float a);
    bool isVisible() const { return visible_; }
    void setVisible(bool v);
    // Invisible (or alpha 0) objects still receive touches and taps when set.
    bool isHitTestable() const { return hitTestable_; }
    void setHitTestable(bool v);
    // Multiplies the object's own colours.
    const Color& tint() const { return tint_; }
    void setTint(const Color& c);

    // 0..1 within the object's size; 0.5, 0.5 (the centre) unless set.
    float anchorX() const { return anchorX_; }
    float anchorY() const { return anchorY_; }
    void setAnchor(float ax, float ay);

    // Own size before scale (0 for groups).
    virtual float width() const { return 0; }
    virtual float height() const { return 0; }
    // The object's own extent in its local coordinates (anchor applied); groups
    // answer the union of their children.
    virtual Bounds localBounds() const;
    // What drawing the object may cover, in its local coordinates: its bounds and
    // whatever spills past them (a stroke, a blur). An object whose drawn bounds
    // lie wholly outside what the window shows is not drawn.
    virtual Bounds drawnBounds() const { return localBounds(); }
    // Local -> logical screen, through every parent group.
    Affine localToScreen() const;
    Affine localTransform() const;
    Bounds contentBounds() const;  // screen-space bounding box
    Point screenToLocal(float sx, float sy) const;

    std::shared_ptr<Group> parent() const { return parent_.lock(); }
    bool removed() const { return removed_; }
    // Detach from the parent, drop listeners, body and transitions, mark removed.
    // Children of a group are removed with it.
    void removeSelf();
    void toFront();
    void toBack();

    // The listener lives as long as the subscription (and the object). A removed
    // object takes none.
    Subscription addTouchListener(TouchListener fn);
    Subscription addTapListener(TapListener fn);
    bool hasTouchListeners() const { return !touch_.empty(); }
    bool hasTapListeners() const { return !tap_.empty(); }
    // Calls the listeners in the order they were added; true if one took the event.
    bool dispatchTouch(TouchEvent& e);
    bool dispatchTap(TapEvent& e);

    // A name for logs, tests and the debug tree dump.
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // Physics attachment (set by the physics module). A link handed to an object
    // that is already removed is told objectRemoved at once instead of being kept,
    // so no body outlives its object.
    BodyLink* body() const { return body_.get(); }
    void setBody(std::shared_ptr<BodyLink> link);
    void clearBody() { body_.reset(); }
    // The physics step writes the body's transform back without echoing it.
    void setTransformFromBody(float x, float y, float rotationDeg);

    // Called once when the object is removed, before its children go, or when
    // it is destroyed without being removed (a transition ends here, so it never
    // touches a removed or destroyed object).
    Subscription onRemoved(std::function<void()> fn);

    // Drawing: m maps local coordinates (own transform included) to window pixels;
    // alpha is the product of the parents' alphas only: each object multiplies in its
    // own, e.g. through modulate(). Invisible children are skipped by their group.
    virtual void draw(RenderContext& rc, const Affine& m, float alpha) const { (void)rc; (void)m; (void)alpha; }
    // c times the tint, with the alpha times own alpha times parentAlpha.
    Color modulate(const Color& c, float parentAlpha) const;
    // Whether (lx, ly), in local coordinates, is on the object (bounds by default).
    virtual bool hitLocal(float lx, float ly) const;
    virtual bool isGroup() const { return false; }
    // Whether a group's children may be hit at (lx, ly), in its local coordinates
    // (a clipping group answers false outside its clip).
    virtual bool hitChildren(float lx, float ly) const { (void)lx; (void)ly; return true; }

protected:
    virtual void onRemove() {}
    // A subclass whose size or drawn extent changes calls this (the setters of
    // position, rotation, scale and anchor do it themselves): the groups above
    // keep their cached bounds and their index of children by it. Cheap to call
    // often: it goes up the tree only once until the parent reads the bounds again.
    void geometryChanged();

private:
    friend class Group;
    void notifyTransform();
    // The drawn bounds, read for a parent's cache: from now on a change is told again.
    Bounds boundsForParent() const {
        geometryNoted_ = false;
        return drawnBounds();
    }

    float x_ = 0, y_ = 0, rotation_ = 0, xScale_ = 1, yScale_ = 1;
    float alpha_ = 1;
    bool visible_ = true, hitTestable_ = false, removed_ = false;
    Color tint_{};
    float anchorX_ = 0.5f, anchorY_ = 0.5f;
    std::weak_ptr<Group> parent_;
    Group* parentGroup_ = nullptr;  // the same, unlocked, for geometryChanged()
    mutable bool geometryNoted_ = false;
    std::string name_;
    std::shared_ptr<BodyLink> body_;
    CallbackList<bool(TouchEvent&)> touch_;
    CallbackList<bool(TapEvent&)> tap_;
    CallbackList<void()> removeHooks_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace engine
