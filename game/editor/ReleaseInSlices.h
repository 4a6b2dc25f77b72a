#pragma once
// Lets go of large lists a slice at a time: freeing the quarter of a million
// records and items of a closed 512 x 512 map at once takes longer than a few
// frames, while a slice a frame goes unnoticed.
//
//   ReleaseInSlices leftovers;
//   leftovers.take(std::move(map.Layer1));   // the list is empty at once
//   leftovers.step();                        // once a frame: frees up to kPerStep entries
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace game {

class ReleaseInSlices {
public:
    static constexpr std::size_t kPerStep = 20000;

    // `entryCost`: what freeing one entry weighs against kPerStep (a list of lists).
    template <class Container>
    void take(Container&& list, std::size_t entryCost = 1) {
        if (list.empty()) return;
        auto held = std::make_shared<Container>(std::move(list));
        list.clear();
        const std::size_t cost = std::max<std::size_t>(entryCost, 1);
        lists_.push_back([held, cost](std::size_t budget) {
            std::size_t spent = 0;
            while (!held->empty() && spent < budget) {
                dropOne(*held);
                spent += cost;
            }
            if (held->empty()) *held = Container();
            return held->empty() ? std::size_t{0} : spent;
        });
    }
    void step() {
        std::size_t budget = kPerStep;
        while (budget > 0 && !lists_.empty()) {
            const std::size_t spent = lists_.front()(budget);
            if (spent == 0) lists_.pop_front();
            budget -= std::min(spent, budget);
        }
    }
    bool empty() const { return lists_.empty(); }

private:
    template <class T>
    static void dropOne(std::vector<T>& v) {
        v.pop_back();
    }
    template <class C>
    static void dropOne(C& c) {
        c.erase(c.begin());
    }
    // Each frees entries worth up to its budget, answering what it spent, or 0
    // once its list is gone.
    std::deque<std::function<std::size_t(std::size_t)>> lists_;
};

}  // namespace game
