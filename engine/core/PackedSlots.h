#pragma once
// Records of live items side by side, for a pass every frame that should read
// one small array instead of visiting every item where it lives on the heap (the
// timers' due times, the sprites to advance, the running transitions). Each
// item knows its place in the array; an item that ends empties its record, which
// leaves a gap the pass skips, and the gaps are closed now and then, never while
// a pass is under way (the owner says when).
//
//   struct Due { double at = kNever; Timer* timer = nullptr; };   // empty: never due
//   PackedSlots<Due, Timer, &Due::timer, &Timer::dueSlot_> due;
//   due.add({t->due_, t});
//   due.of(*t).at = t->due_;                  // the item's own record
//   due.remove(*t);                           // t has ended
//   for (const Due& d : due.records()) if (d.at <= now) fire(*d.timer);
//   if (due.wantsClosing()) due.closeGaps(); // between passes
#include <cstddef>
#include <vector>

#include "engine/core/SlotList.h"

namespace engine {

// An entry of a SlotList whose owner also keeps a packed record of it (a timer,
// a transition): cancelling it tells the owner first, while the entry is still
// whole (once its list lets go it may be gone). An owner that goes first sets
// owner_ to null in each of its entries.
template <class E, class Owner>
class RecordedListSlot : public ListSlot<E> {
protected:
    void cancelled() override {
        if (owner_) owner_->forget(static_cast<E&>(*this));
        ListSlot<E>::cancelled();
    }
    Owner* owner_ = nullptr;  // while it runs
};

template <class Record, class Item, Item* Record::*kItem, std::size_t Item::*kSlot>
class PackedSlots {
public:
    // The place of an item that is in no array.
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // Joins at the end; the item learns its place. The record must name the item.
    void add(Record r) {
        (r.*kItem)->*kSlot = records_.size();
        records_.push_back(std::move(r));
    }
    bool holds(const Item& item) const {
        const std::size_t i = item.*kSlot;
        return i < records_.size() && records_[i].*kItem == &item;
    }
    // The record of an item that is in (holds(item)); good until the next add or
    // closeGaps().
    Record& of(const Item& item) { return records_[item.*kSlot]; }
    // Empties the item's record (to Record{}); false when the item was not in.
    bool remove(Item& item) {
        if (!holds(item)) return false;
        records_[item.*kSlot] = Record{};
        item.*kSlot = kNone;
        ++gaps_;
        return true;
    }
    // Whether enough records are empty that closing them pays.
    bool wantsClosing() const { return gaps_ > 32 && gaps_ * 2 > records_.size(); }
    bool hasGaps() const { return gaps_ > 0; }
    // Moves the live records together, in their order, and tells their items.
    void closeGaps() {
        std::size_t kept = 0;
        for (Record& r : records_) {
            Item* item = r.*kItem;
            if (!item) continue;
            item->*kSlot = kept;
            if (&records_[kept] != &r) records_[kept] = std::move(r);
            ++kept;
        }
        records_.resize(kept);
        gaps_ = 0;
    }
    // Lets go of every item (each is told it is in no array any more).
    void clear() {
        for (Record& r : records_)
            if (Item* item = r.*kItem) item->*kSlot = kNone;
        records_.clear();
        gaps_ = 0;
    }

    // In the order added; empty records included.
    std::vector<Record>& records() { return records_; }
    const std::vector<Record>& records() const { return records_; }
    std::size_t size() const { return records_.size(); }

private:
    std::vector<Record> records_;
    std::size_t gaps_ = 0;
};

}  // namespace engine
