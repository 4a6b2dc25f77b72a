#include "engine/time/Transitions.h"

#include "engine/core/ExtractIf.h"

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

TransitionPtr Transitions::to(const DisplayObjectPtr& target, TransitionParams p) { return add(target, std::move(p), false); }

TransitionPtr Transitions::from(const DisplayObjectPtr& target, TransitionParams p) {
    return add(target, std::move(p), true);
}

TransitionPtr Transitions::add(const DisplayObjectPtr& target, TransitionParams p, bool from) {
    if (!target || target->removed()) return nullptr;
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
    live_.push_back(t);
    return t;
}

void Transitions::cancel(const TransitionPtr& t) {
    if (!t || t->done_) return;
    t->done_ = true;
    if (!updating_) {
        const TransitionPtr keep = t;  // t may refer into live_ itself
        auto gone = extractIf(live_, [&](const TransitionPtr& x) { return x == keep; });
    }
}

void Transitions::cancelFor(const DisplayObject* target) {
    for (auto& t : live_)
        if (t->targetRaw_ == target) t->done_ = true;
    if (!updating_) auto gone = extractIf(live_, [](const TransitionPtr& t) { return t->done_; });
}

void Transitions::cancelTag(const std::string& tag) {
    for (auto& t : live_)
        if (t->params_.tag == tag) t->done_ = true;
    if (!updating_) auto gone = extractIf(live_, [](const TransitionPtr& t) { return t->done_; });
}

void Transitions::cancelAll() {
    for (auto& t : live_) t->done_ = true;
    if (!updating_) {
        auto gone = std::move(live_);
        live_.clear();
    }
}

void Transitions::update(double nowMs) {
    now_ = nowMs;
    if (updating_) return;
    updating_ = true;
    // Transitions started by a completion below join live_ and wait for the next frame.
    const std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TransitionPtr t = live_[i];
        if (t->done_ || t->created_ >= nowMs) continue;
        auto obj = t->target_.lock();
        if (!obj || obj->removed()) {
            t->done_ = true;  // its object is gone: no completion
            continue;
        }
        if (nowMs + kSlackMs < t->start_) continue;
        if (!t->started_) {
            t->started_ = true;
            for (int k = 0; k < Transition::kProps; ++k)
                if (t->ch_[k].on) t->ch_[k].from = get(*obj, k);
        }
        const double time = t->params_.time;
        double progress = time <= 0 ? 1.0 : (nowMs - t->start_) / time;
        if (progress + kSlackMs / std::max(time, 1.0) >= 1.0) progress = 1.0;
        const bool finished = progress >= 1.0;
        const float e = finished ? 1.f : ease(t->params_.easing, static_cast<float>(progress));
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
            t->done_ = true;
            auto done = std::move(t->params_.onComplete);
            t->params_.onComplete = nullptr;
            if (done) done();
        }
    }
    auto finished = extractIf(live_, [](const TransitionPtr& t) { return t->done_; });
    updating_ = false;
}

}  // namespace engine
