#pragma once
#include <cstdint>

namespace engine {

// The one seeded generator all game randomness comes from. xoshiro256** with the
// draws of a Lua-style math.random, written out so every standard library gives
// the same sequence for the same seed.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) { seed_(seed); }
    void seed(std::uint64_t s) { seed_(s); }

    double random();                         // [0, 1)
    long long random(long long n);           // 1..n inclusive (n >= 1)
    long long random(long long m, long long n);  // m..n inclusive (m <= n)
    std::uint64_t nextU64();

private:
    void seed_(std::uint64_t s);
    std::uint64_t project(std::uint64_t ran, std::uint64_t n);
    std::uint64_t s_[4]{};
};

}  // namespace engine
