#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// One diagnostic log for the whole program: every line goes to stderr and to an
// in-memory ring of the last kKeptLines lines, which tests read back. Safe from
// any thread (the audio callback logs too).
class Log {
public:
    static constexpr std::size_t kKeptLines = 2000;

    static void line(const std::string& text);
    // A copy of the kept lines, oldest first.
    static std::vector<std::string> lines();
    static void clear();
    // Whether any kept line contains the given text.
    static bool contains(const std::string& needle);
    static void setEchoToStderr(bool echo);
};

}  // namespace engine
