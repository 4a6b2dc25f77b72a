#pragma once
// The list under every kind of callback, and the one rule for changing it while
// it is being walked:
//
//   - an entry added during a walk is not reached by that walk (it hears the next);
//   - an entry cancelled during a walk is not reached again, not even later in
//     the same walk;
//   - what a dropped entry captured is released only once no walk is under way,
//     with the list whole: such a destructor may add to or cancel from the very
//     same list.
//
//   struct Timer : engine::ListSlot<Timer> { std::function<void()> fn; double due; };
//   engine::SlotList<Timer> timers;
//   engine::Subscription s = timers.add(std::make_shared<Timer>());
//   timers.walk([](Timer& t) { t.fn(); return true; });   // false stops the walk
//
// CallbackList (CallbackList.h) is this list for plain callbacks; timers and
// transitions keep their own entry types on it. A list is not movable: its
// entries point back at it. Whoever walks a list keeps it alive for the walk
// (a callback may end the list's owner).
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/ExtractIf.h"
#include "engine/core/Subscription.h"

namespace engine {

template <class E>
class SlotList;

// Base of the entries of a SlotList<E>.
template <class E>
class ListSlot : public SubscriptionSlot {
protected:
    void cancelled() override {
        if (list_) list_->dropped();
    }

private:
    friend class SlotList<E>;
    SlotList<E>* list_ = nullptr;
};

template <class E>
class SlotList {
public:
    SlotList() = default;
    SlotList(const SlotList&) = delete;
    SlotList& operator=(const SlotList&) = delete;
    ~SlotList() {
        dying_ = true;
        // Released callbacks may cancel their neighbours: those find no list.
        while (!entries_.empty()) {
            auto dead = std::move(entries_);
            entries_.clear();
            for (auto& e : dead) {
                if (e->list_ != this) continue;
                e->list_ = nullptr;
                e->cancel();
            }
        }
    }

    // Joins at the end. A list being destroyed takes nothing.
    Subscription add(std::shared_ptr<E> e) {
        if (!e || dying_ || !e->active()) return {};
        e->list_ = this;
        entries_.push_back(e);
        return Subscription(std::weak_ptr<SubscriptionSlot>(e));
    }

    // Calls f(entry) for every entry that was active when the walk began and
    // still is, in the order added; f answering false stops the walk.
    template <class F>
    void walk(F&& f) {
        Hold hold(*this);
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i) {
            // No copy of the handle needed: while the walk holds the list nothing
            // leaves entries_, so the entry stays whole through its own call even
            // if it is cancelled or the vector grows. (A copy would cost two
            // atomic operations per entry per walk.)
            E& e = *entries_[i];
            if (!e.active() || e.list_ != this) continue;
            if (!f(e)) break;
        }
    }

    // While a Hold lives the list counts as walked: for lists that call their
    // entries in an order of their own (timers by due time).
    class Hold {
    public:
        explicit Hold(SlotList& l) : list_(l) { ++list_.walking_; }
        ~Hold() {
            if (--list_.walking_ == 0 && list_.dirty_) list_.compact();
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        SlotList& list_;
    };
    bool walking() const { return walking_ > 0; }

    // Every entry still held (cancelled ones may linger until a walk ends).
    const std::vector<std::shared_ptr<E>>& entries() const { return entries_; }
    bool owns(const E& e) const { return e.list_ == this && e.active(); }

    // Cancels every entry; one compaction for all of them.
    void clear() {
        {
            Hold hold(*this);
            for (std::size_t i = 0; i < entries_.size(); ++i) {
                std::shared_ptr<E> e = entries_[i];
                if (e->list_ == this) e->cancel();
            }
        }
    }

    // Moves every active entry of `from` here, subscriptions and all (a body
    // replaced by a new one passes its listeners on).
    void takeOver(SlotList& from) {
        if (&from == this) return;
        for (const auto& e : from.entries_) {
            if (e->list_ != &from || !e->active()) continue;
            e->list_ = this;
            entries_.push_back(e);
        }
        from.dirty_ = true;
        if (!from.walking()) from.compact();
    }

    // Active entries.
    std::size_t size() const {
        std::size_t n = 0;
        for (const auto& e : entries_) n += (e->list_ == this && e->active()) ? 1 : 0;
        return n;
    }
    bool empty() const {
        for (const auto& e : entries_)
            if (e->list_ == this && e->active()) return false;
        return true;
    }

private:
    friend class ListSlot<E>;

    void dropped() {
        dirty_ = true;
        if (!walking()) compact();
    }
    void compact() {
        dirty_ = false;
        // The dropped entries die at the end of this function, with the list whole.
        auto gone = extractIf(entries_, [this](const std::shared_ptr<E>& e) { return e->list_ != this || !e->active(); });
        for (auto& e : gone)
            if (e->list_ == this) e->list_ = nullptr;
    }

    std::vector<std::shared_ptr<E>> entries_;
    int walking_ = 0;
    bool dirty_ = false;
    bool dying_ = false;
};

}  // namespace engine
