#include "engine/core/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    // A long session logs without end; only the recent past is worth keeping.
    std::deque<std::string> lines;
    bool echo = true;
};

LogState& state() {
    // Never destroyed: the audio thread may still log while statics go at exit.
    static auto* s = new LogState;
    return *s;
}

}  // namespace

void Log::line(const std::string& text) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lines.push_back(text);
    if (s.lines.size() > kKeptLines) s.lines.pop_front();
    if (s.echo) {
        std::fputs(text.c_str(), stderr);
        std::fputc('\n', stderr);
    }
}

std::vector<std::string> Log::lines() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return {s.lines.begin(), s.lines.end()};
}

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
