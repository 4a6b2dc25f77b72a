#pragma once
#include <algorithm>
#include <iterator>

namespace engine {

// Removes the entries that match from v and hands them back, in order. Lists of
// callbacks use it so that what a dropped callback captured is destroyed only
// after the list is whole again: such a destructor may add to or remove from the
// very same list.
template <class Vec, class Pred>
[[nodiscard]] Vec extractIf(Vec& v, Pred matches) {
    auto keepEnd = std::stable_partition(v.begin(), v.end(), [&](const auto& e) { return !matches(e); });
    Vec out(std::make_move_iterator(keepEnd), std::make_move_iterator(v.end()));
    v.erase(keepEnd, v.end());
    return out;
}

}  // namespace engine
