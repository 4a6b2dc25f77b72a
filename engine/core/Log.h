#pragma once
#include <string>
#include <vector>

namespace engine {

// One diagnostic log for the whole program: every line goes to stderr and to an
// in-memory sink that tests read back.
class Log {
public:
    static void line(const std::string& text);
    static const std::vector<std::string>& lines();
    static void clear();
    // Whether any captured line contains the given text.
    static bool contains(const std::string& needle);
    static void setEchoToStderr(bool echo);
};

}  // namespace engine
