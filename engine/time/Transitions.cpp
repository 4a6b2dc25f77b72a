#include "engine/time/Transitions.h"

#include <algorithm>

namespace engine {
namespace {

// Frame times are sums of 1000/60; without a little slack a 500 ms transition
// could end one frame late on rounding alone.
constexpr double kSlackMs = 1e-6;

float get(const DisplayObject& o, int prop) {
    switch (prop) {
        case 0: return o.x();
        case 1: return o.y();
        case 2: return o.alpha();
        case 3: return o.rotation();
        case 4: return o.xScale();
        default: return o.yScale();
    }
}

}  // namespace

Subscription Transitions::to(const DisplayObjectPtr& target, TransitionParams p) { return add(target, std::move(p), false); }

Subscription Transitions::from(const DisplayObjectPtr& target, TransitionParams p) {
    return add(target, std::move(p), true);
}

Subscription Transitions::add(const DisplayObjectPtr& target, TransitionParams p, bool from) {
    if (!target || target->removed()) return {};
    Running r;
    r.object = target.get();
    r.created = now_;
    r.start = now_ + std::max(0.0, p.delay);
    const std::optional<float>* vals[kProps] = {&p.x, &p.y, &p.alpha, &p.rotation, &p.xScale, &p.yScale};
    for (int i = 0; i < kProps; ++i) {
        if (!vals[i]->has_value()) continue;
        r.on |= static_cast<unsigned char>(1u << i);
        r.ch[i].to = from ? get(*target, i) : **vals[i];
    }
    r.time = p.time;
    r.slack = kSlackMs / std::max(r.time, 1.0);
    r.easing = p.easing;
    auto t = std::make_shared<Transition>();
    t->target_ = target.get();
    t->params_ = std::move(p);
    if (from) {
        // Jump now; the values it animates back to were taken just above.
        const TransitionParams& q = t->params_;
        if (q.x && q.y)
            target->setPosition(*q.x, *q.y);
        else if (q.x)
            target->setX(*q.x);
        else if (q.y)
            target->setY(*q.y);
        if (q.alpha) target->setAlpha(*q.alpha);
        if (q.rotation) target->setRotation(*q.rotation);
        if (q.xScale) target->setXScale(*q.xScale);
        if (q.yScale) target->setYScale(*q.yScale);
    }
    std::weak_ptr<Transition> weak = t;
    t->targetGone_ = target->onRemoved([weak] {
        if (auto tr = weak.lock()) tr->cancel();
    });
    Transition* raw = t.get();
    Subscription s = list_.add(std::move(t));
    if (s.active()) {
        raw->owner_ = this;
        r.transition = raw;
        running_.add(std::move(r));
    }
    return s;
}

Transitions::~Transitions() {
    // The list ends the transitions still running below; they have no owner to tell.
    for (const Running& r : running_.records())
        if (r.transition) r.transition->owner_ = nullptr;
}

void Transitions::forget(Transition& t) {
    if (t.owner_ != this) return;
    running_.remove(t);
    t.owner_ = nullptr;
    // An update walks the records by place: they move only between updates.
    if (!list_.walking() && running_.wantsClosing()) running_.closeGaps();
}

void Transitions::cancelFor(const DisplayObject* target) {
    SlotList<Transition>::Hold hold(list_);
    for (const auto& t : list_.entries())
        if (list_.owns(*t) && t->target_ == target) t->cancel();
}

void Transitions::cancelTag(const std::string& tag) {
    SlotList<Transition>::Hold hold(list_);
    for (const auto& t : list_.entries())
        if (list_.owns(*t) && t->params_.tag == tag) t->cancel();
}

void Transitions::cancelAll() { list_.clear(); }

void Transitions::update(double nowMs) {
    now_ = nowMs;
    if (list_.walking()) return;
    {
        // While the list is held no transition leaves it, so one that ends
        // here stays whole through its own completion.
        SlotList<Transition>::Hold hold(list_);
        // Transitions started by a completion below are appended and wait for the
        // next frame. A record is read by place each time: a completion may add
        // records (and so move them).
        const std::size_t n = running_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Running& r = running_.records()[i];
            Transition* t = r.transition;
            if (!t || r.created >= nowMs) continue;
            // From here to the last write below no code but the setters runs,
            // so nothing can destroy the target meanwhile.
            if (r.object->removed()) {
                t->cancel();  // its object is gone: no completion
                continue;
            }
            if (nowMs + kSlackMs < r.start) continue;
            DisplayObject* obj = r.object;
            if (!r.started) {
                r.started = true;
                for (int k = 0; k < kProps; ++k)
                    if (r.has(k)) r.ch[k].from = get(*obj, k);
            }
            double progress = r.time <= 0 ? 1.0 : (nowMs - r.start) / r.time;
            if (progress + r.slack >= 1.0) progress = 1.0;
            const bool finished = progress >= 1.0;
            const float e = finished ? 1.f : ease(r.easing, static_cast<float>(progress));
            const Channel* ch = r.ch;
            auto v = [&](int k) { return finished ? ch[k].to : ch[k].from + (ch[k].to - ch[k].from) * e; };
            // Through the setters, so an object with a body takes the body along.
            if (r.has(X) && r.has(Y))
                obj->setPosition(v(X), v(Y));
            else if (r.has(X))
                obj->setX(v(X));
            else if (r.has(Y))
                obj->setY(v(Y));
            if (r.has(Alpha)) obj->setAlpha(v(Alpha));
            if (r.has(Rotation)) obj->setRotation(v(Rotation));
            if (r.has(XScale)) obj->setXScale(v(XScale));
            if (r.has(YScale)) obj->setYScale(v(YScale));

            if (finished) {
                t->cancel();
                auto done = std::move(t->params_.onComplete);
                t->params_.onComplete = nullptr;
                if (done) done();
            }
        }
    }
    // The hold's end above drops the finished transitions; what their callbacks
    // captured is released with the list whole again.
    if (running_.wantsClosing()) running_.closeGaps();
}

}  // namespace engine
