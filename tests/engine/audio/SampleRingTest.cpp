#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/audio/SampleRing.h"

namespace {

using engine::SampleRing;

std::vector<std::uint8_t> counting(std::size_t from, std::size_t n) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>(from + i);
    return v;
}

// Steps of writes and reads on a ring whose capacity is a multiple of a 6-byte frame,
// not a power of two, so positions wrap mid-way through a copy.
TEST(SampleRing, BytesComeOutInTheOrderTheyWentInAcrossTheWrapAndNoMoreThanThereIsRoomFor) {
    struct Step {
        bool write;
        std::size_t asked, moved;  // bytes
    };
    const std::vector<Step> steps = {
        {true, 10, 10},  {false, 4, 4},  {true, 20, 12},  // full at 18
        {true, 1, 0},    {false, 30, 18},                 // empty again, position 4 after a wrap
        {false, 1, 0},   {true, 17, 17}, {false, 5, 5},   // the write wrapped at the end
        {true, 6, 6},    {false, 18, 18}, {true, 0, 0},
    };
    SampleRing ring(18);
    std::size_t in = 0, out = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        if (s.write) {
            const auto bytes = counting(in, s.asked);
            EXPECT_EQ(ring.write(bytes.data(), s.asked), s.moved) << "step " << i;
            in += s.moved;
        } else {
            std::vector<std::uint8_t> got(s.asked, 0xee);
            ASSERT_EQ(ring.read(got.data(), s.asked), s.moved) << "step " << i;
            got.resize(s.moved);
            EXPECT_EQ(got, counting(out, s.moved)) << "step " << i;
            out += s.moved;
        }
        EXPECT_EQ(ring.readable(), in - out) << "step " << i;
        EXPECT_EQ(ring.writable(), 18 - (in - out)) << "step " << i;
    }
}

// One thread writes as the decoder does and one reads as the audio thread does, in
// pieces of changing sizes: every byte arrives once, in order (and the sanitized
// thread build sees no race).
TEST(SampleRing, AWriterAndAReaderOnTwoThreadsPassEveryByteOnceInOrder) {
    constexpr std::size_t kTotal = 1 << 20;
    SampleRing ring(4096 + 6);
    std::thread writer([&] {
        std::size_t sent = 0, piece = 1;
        while (sent < kTotal) {
            const auto bytes = counting(sent, std::min(piece, kTotal - sent));
            sent += ring.write(bytes.data(), bytes.size());
            piece = piece % 1500 + 97;
            if (ring.writable() == 0) std::this_thread::yield();
        }
    });
    std::size_t received = 0, piece = 1, wrong = 0;
    std::vector<std::uint8_t> got(4096);
    while (received < kTotal) {
        const std::size_t n = ring.read(got.data(), std::min(piece, got.size()));
        for (std::size_t i = 0; i < n; ++i) wrong += got[i] != static_cast<std::uint8_t>(received + i);
        received += n;
        piece = piece % 3000 + 131;
        if (n == 0) std::this_thread::yield();
    }
    writer.join();
    EXPECT_EQ(received, kTotal);
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(ring.readable(), 0u);
}

}  // namespace
