#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/core/Log.h"

namespace {

using engine::Log;

TEST(Log, KeepsTheLastLinesOnlyAndReadsSafelyWhileAnotherThreadLogs) {
    Log::setEchoToStderr(false);
    const std::size_t extra = 500;
    for (std::size_t i = 0; i < Log::kKeptLines + extra; ++i) Log::line("line " + std::to_string(i));
    auto kept = Log::lines();
    ASSERT_EQ(kept.size(), Log::kKeptLines);
    EXPECT_EQ(kept.front(), "line " + std::to_string(extra));
    EXPECT_EQ(kept.back(), "line " + std::to_string(Log::kKeptLines + extra - 1));
    EXPECT_FALSE(Log::contains("line 499"));

    // The audio callback logs from its own thread while the game reads the log.
    std::atomic<bool> done{false};
    std::thread audio([&] {
        for (int i = 0; i < 20000; ++i) Log::line("audio " + std::to_string(i));
        done = true;
    });
    std::size_t reads = 0;
    // At least one read, even when a busy machine lets the other thread finish first.
    do {
        auto now = Log::lines();
        EXPECT_LE(now.size(), Log::kKeptLines);
        ++reads;
    } while (!done);
    audio.join();
    EXPECT_GT(reads, 0u);
    EXPECT_EQ(Log::lines().back(), "audio 19999");
    Log::clear();
    EXPECT_TRUE(Log::lines().empty());
}

}  // namespace
