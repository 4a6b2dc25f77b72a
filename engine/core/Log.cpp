#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::string> lines;
    bool echo = true;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void Log::line(const std::string& text) {
    // The audio callback thread may log too, so the sink is guarded.
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lines.push_back(text);
    if (s.echo) {
        std::fputs(text.c_str(), stderr);
        std::fputc('\n', stderr);
    }
}

const std::vector<std::string>& Log::lines() { return state().lines; }

void Log::clear() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lines.clear();
}

bool Log::contains(const std::string& needle) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (const auto& l : s.lines)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

void Log::setEchoToStderr(bool echo) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.echo = echo;
}

}  // namespace engine
