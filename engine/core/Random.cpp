#include "engine/core/Random.h"

namespace engine {
namespace {

inline std::uint64_t rotl(std::uint64_t x, int n) { return (x << n) | (x >> (64 - n)); }

}  // namespace

std::uint64_t Random::nextU64() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

void Random::seed_(std::uint64_t s) {
    // The same spreading of a single seed as Lua's math.randomseed(n): a fixed
    // non-zero word keeps the state away from all zeros, and the first sixteen
    // outputs are thrown away.
    s_[0] = s;
    s_[1] = 0xff;
    s_[2] = 0;
    s_[3] = 0;
    for (int i = 0; i < 16; ++i) nextU64();
}

double Random::random() {
    return static_cast<double>(nextU64() >> 11) * (0.5 / (static_cast<std::uint64_t>(1) << 52));
}

// Uniform value in [0, n] from ran: masks to the smallest 2^b - 1 covering n and
// draws again while the result is above n (no modulo bias).
std::uint64_t Random::project(std::uint64_t ran, std::uint64_t n) {
    if ((n & (n + 1)) == 0) return ran & n;
    std::uint64_t lim = n;
    lim |= lim >> 1;
    lim |= lim >> 2;
    lim |= lim >> 4;
    lim |= lim >> 8;
    lim |= lim >> 16;
    lim |= lim >> 32;
    while ((ran &= lim) > n) ran = nextU64();
    return ran;
}

long long Random::random(long long n) { return random(1, n); }

long long Random::random(long long m, long long n) {
    std::uint64_t rv = nextU64();
    // An empty interval is a caller's mistake; answer the lower end rather than
    // wandering over the whole integer range.
    if (m > n) return m;
    std::uint64_t span = static_cast<std::uint64_t>(n) - static_cast<std::uint64_t>(m);
    return static_cast<long long>(project(rv, span) + static_cast<std::uint64_t>(m));
}

}  // namespace engine
