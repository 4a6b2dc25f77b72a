#include "engine/audio/SampleRing.h"

#include <algorithm>
#include <cstring>

namespace engine {

std::size_t SampleRing::write(const std::uint8_t* from, std::size_t n) {
    const std::size_t at = written_.load(std::memory_order_relaxed);
    n = std::min(n, capacity() - (at - read_.load(std::memory_order_acquire)));
    if (n == 0) return 0;
    const std::size_t start = at % capacity();
    const std::size_t first = std::min(n, capacity() - start);
    std::memcpy(bytes_.data() + start, from, first);
    std::memcpy(bytes_.data(), from + first, n - first);
    // The bytes are in place before the reader can see the count that covers them.
    written_.store(at + n, std::memory_order_release);
    return n;
}

std::size_t SampleRing::read(std::uint8_t* to, std::size_t n) {
    const std::size_t at = read_.load(std::memory_order_relaxed);
    n = std::min(n, written_.load(std::memory_order_acquire) - at);
    if (n == 0) return 0;
    const std::size_t start = at % capacity();
    const std::size_t first = std::min(n, capacity() - start);
    std::memcpy(to, bytes_.data() + start, first);
    std::memcpy(to + first, bytes_.data(), n - first);
    // Copied out before the writer may reuse the room.
    read_.store(at + n, std::memory_order_release);
    return n;
}

}  // namespace engine
