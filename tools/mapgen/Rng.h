#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace mapgen {

// The maps' one source of chance: a fixed seed gives the same map on every machine
// and standard library (no <random> distributions).
class Rng {
public:
    explicit Rng(std::uint64_t seed) : s_(seed) {}
    // A generator of its own for one named part, so changing one part of a map
    // leaves the draws of the others alone.
    Rng fork(std::string_view part) const;

    std::uint64_t next();
    // A whole number from lo to hi, both included.
    int range(int lo, int hi);
    bool chance(double p);
    double unit();
    template <class T>
    const T& pick(const std::vector<T>& v) { return v[static_cast<std::size_t>(range(0, static_cast<int>(v.size()) - 1))]; }
    template <class T>
    void shuffle(std::vector<T>& v) {
        for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<std::size_t>(range(0, static_cast<int>(i) - 1))]);
    }

private:
    std::uint64_t s_;
};

std::uint64_t seedOf(std::string_view text);

}  // namespace mapgen
