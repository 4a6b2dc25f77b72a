// What a closed map leaves is freed a slice a frame, and all of it in the end.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "game/editor/ReleaseInSlices.h"

namespace {

using game::ReleaseInSlices;

TEST(ReleaseInSlices, ListsAreTakenAtOnceAndFreedASliceAStepUntilNothingIsLeft) {
    const std::size_t n = ReleaseInSlices::kPerStep * 2 + 7;
    std::vector<std::shared_ptr<int>> flat;
    std::map<int, std::vector<std::shared_ptr<int>>> nested;  // a list of lists, weighed by its lists' size
    std::vector<std::weak_ptr<int>> watch;
    for (std::size_t i = 0; i < n; ++i) {
        flat.push_back(std::make_shared<int>(1));
        watch.push_back(flat.back());
    }
    for (int b = 0; b < 100; ++b)
        for (int i = 0; i < 10; ++i) {
            nested[b].push_back(std::make_shared<int>(2));
            watch.push_back(nested[b].back());
        }
    auto alive = [&] {
        std::size_t k = 0;
        for (const auto& w : watch) k += !w.expired();
        return k;
    };
    ReleaseInSlices later;
    later.take(std::move(flat));
    later.take(std::move(nested), 10);
    EXPECT_TRUE(flat.empty() && nested.empty()) << "the caller's lists are empty at once";
    EXPECT_EQ(alive(), n + 1000) << "nothing is freed before a step";
    later.step();
    EXPECT_EQ(alive(), n + 1000 - ReleaseInSlices::kPerStep) << "one slice a step";
    for (int i = 0; i < 5 && !later.empty(); ++i) later.step();
    EXPECT_TRUE(later.empty());
    EXPECT_EQ(alive(), 0u);
}

}  // namespace
