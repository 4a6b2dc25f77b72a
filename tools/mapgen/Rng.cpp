/*
 * Hashes names into seeds and steps one 64-bit state; range, unit and chance all draw through
 * next(), so their calls share one sequence.
 */
#include "tools/mapgen/Rng.h"

namespace mapgen {

std::uint64_t seedOf(std::string_view text) {
    std::uint64_t h = 1469598103934665603ULL;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return h;
}

// Reads the state without advancing it, so a fork depends on how far the parent has drawn.
Rng Rng::fork(std::string_view part) const { return Rng(s_ ^ (seedOf(part) * 0x9e3779b97f4a7c15ULL)); }

// splitmix64: every seed, zero included, gives a full-period sequence.
std::uint64_t Rng::next() {
    std::uint64_t z = (s_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int Rng::range(int lo, int hi) {
    if (hi <= lo) return lo;
    const std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
    return lo + static_cast<int>(next() % span);
}

// The top 53 bits over 2^53 give 0 up to, but never reaching, 1.
double Rng::unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }

bool Rng::chance(double p) { return unit() < p; }

}  // namespace mapgen
