#pragma once
// Owns subscriptions and cancels them all when it goes (or on cancelAll()).
//
//   class Monster {
//       engine::Scope scope_;   // last member: it goes first, before what the callbacks use
//   public:
//       Monster(engine::Engine& eng, engine::PhysicsWorld& world) {
//           scope_ += eng.frames().add([this](const engine::FrameEvent& e) { think(e); });
//           scope_ += body_->addCollisionListener([this](const engine::CollisionEvent& e) { hit(e); });
//       }
//   };
//
// Every scene has one (Scene::scope(), cancelled right after destroy()), and so
// can any game object. Subscriptions that end by themselves (a timer's last
// firing) are pruned as new ones come in, so a long-lived scope does not grow.
#include <cstddef>
#include <vector>

#include "engine/core/Subscription.h"

namespace engine {

class Scope {
public:
    Scope() = default;
    ~Scope() { cancelAll(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    Scope(Scope&& o) noexcept : subs_(std::move(o.subs_)), pruneAt_(o.pruneAt_) { o.subs_.clear(); }
    Scope& operator=(Scope&& o) noexcept {
        if (this != &o) {
            cancelAll();
            subs_ = std::move(o.subs_);
            pruneAt_ = o.pruneAt_;
            o.subs_.clear();
        }
        return *this;
    }

    void add(Subscription s) {
        if (!s.active()) return;
        if (subs_.size() >= pruneAt_) {
            std::erase_if(subs_, [](const Subscription& x) { return !x.active(); });
            pruneAt_ = subs_.size() * 2 + kFirstPrune;
        }
        subs_.push_back(std::move(s));
    }
    Scope& operator+=(Subscription s) {
        add(std::move(s));
        return *this;
    }

    // Newest first, as destructors go. A callback released here may subscribe
    // again into this scope: that one is cancelled too.
    void cancelAll() {
        while (!subs_.empty()) {
            auto batch = std::move(subs_);
            subs_.clear();
            for (auto it = batch.rbegin(); it != batch.rend(); ++it) it->cancel();
        }
        pruneAt_ = kFirstPrune;
    }

    // Subscriptions still active.
    std::size_t size() const {
        std::size_t n = 0;
        for (const auto& s : subs_) n += s.active() ? 1 : 0;
        return n;
    }
    bool empty() const { return size() == 0; }

private:
    static constexpr std::size_t kFirstPrune = 16;
    std::vector<Subscription> subs_;
    std::size_t pruneAt_ = kFirstPrune;
};

}  // namespace engine
