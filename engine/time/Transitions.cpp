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
    auto t = std::make_shared<Transition>();
    t->target_ = target;
    t->targetRaw_ = target.get();
    t->created_ = now_;
    t->start_ = now_ + std::max(0.0, p.delay);
    const std::optional<float>* vals[Transition::kProps] = {&p.x, &p.y, &p.alpha, &p.rotation, &p.xScale, &p.yScale};
    for (int i = 0; i < Transition::kProps; ++i) {
        if (!vals[i]->has_value()) continue;
        t->ch_[i].on = true;
        t->ch_[i].to = from ? get(*target, i) : **vals[i];
    }
    t->params_ = std::move(p);
    t->time_ = t->params_.time;
    t->slack_ = kSlackMs / std::max(t->time_, 1.0);
    t->easing_ = t->params_.easing;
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
    return list_.add(std::move(t));
}

void Transitions::cancelFor(const DisplayObject* target) {
    SlotList<Transition>::Hold hold(list_);
    for (const auto& t : list_.entries())
        if (list_.owns(*t) && t->targetRaw_ == target) t->cancel();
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
    // Transitions started by a completion below wait for the next frame.
    list_.walk([&](Transition& tr) {
        Transition* t = &tr;
        if (t->created_ >= nowMs) return true;
        // Checked, not locked: from here to the last write below no code but the
        // setters runs, so nothing can destroy the target meanwhile, and an
        // update of hundreds of transitions saves two atomic operations each.
        if (t->target_.expired() || t->targetRaw_->removed()) {
            t->cancel();  // its object is gone: no completion
            return true;
        }
        if (nowMs + kSlackMs < t->start_) return true;
        DisplayObject* obj = t->targetRaw_;
        if (!t->started_) {
            t->started_ = true;
            for (int k = 0; k < Transition::kProps; ++k)
                if (t->ch_[k].on) t->ch_[k].from = get(*obj, k);
        }
        const double time = t->time_;
        double progress = time <= 0 ? 1.0 : (nowMs - t->start_) / time;
        if (progress + t->slack_ >= 1.0) progress = 1.0;
        const bool finished = progress >= 1.0;
        const float e = finished ? 1.f : ease(t->easing_, static_cast<float>(progress));
        float v[Transition::kProps];
        for (int k = 0; k < Transition::kProps; ++k) {
            const auto& c = t->ch_[k];
            v[k] = finished ? c.to : c.from + (c.to - c.from) * e;
        }
        // Through the setters, so an object with a body takes the body along.
        const auto& ch = t->ch_;
        if (ch[Transition::X].on && ch[Transition::Y].on)
            obj->setPosition(v[Transition::X], v[Transition::Y]);
        else if (ch[Transition::X].on)
            obj->setX(v[Transition::X]);
        else if (ch[Transition::Y].on)
            obj->setY(v[Transition::Y]);
        if (ch[Transition::Alpha].on) obj->setAlpha(v[Transition::Alpha]);
        if (ch[Transition::Rotation].on) obj->setRotation(v[Transition::Rotation]);
        if (ch[Transition::XScale].on) obj->setXScale(v[Transition::XScale]);
        if (ch[Transition::YScale].on) obj->setYScale(v[Transition::YScale]);

        if (finished) {
            t->cancel();
            auto done = std::move(t->params_.onComplete);
            t->params_.onComplete = nullptr;
            if (done) done();
        }
        return true;
    });
}

}  // namespace engine
