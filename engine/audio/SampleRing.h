#pragma once
// Bytes handed from one thread to one other, in order, without a lock: a song's
// decoder writes what the audio thread will copy out, so neither waits for the
// other. Only one thread may write and only one may read.
//
//   SampleRing ring(64 * 1024);
//   ring.write(decoded, n);         // the decoder: as much as there is room for
//   ring.read(out, len);            // the audio thread: as much as there is, in order
//   if (ring.readable() < len) ...  // it fell behind
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class SampleRing {
public:
    explicit SampleRing(std::size_t capacity) : bytes_(capacity) {}
    SampleRing(const SampleRing&) = delete;
    SampleRing& operator=(const SampleRing&) = delete;

    std::size_t capacity() const { return bytes_.size(); }
    std::size_t readable() const { return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire); }
    std::size_t writable() const { return capacity() - readable(); }

    // Both answer how many bytes they moved: at most n, less when the ring is full
    // (write) or has less to give (read).
    std::size_t write(const std::uint8_t* from, std::size_t n);
    std::size_t read(std::uint8_t* to, std::size_t n);

private:
    std::vector<std::uint8_t> bytes_;
    // Counts since the start; a position in the ring is the count modulo capacity,
    // so the capacity need not be a power of two (a frame may be 6 bytes).
    std::atomic<std::size_t> written_{0}, read_{0};
};

}  // namespace engine
