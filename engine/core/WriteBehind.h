#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Saves written on a thread of their own, in the order they were handed over, so
// a frame never waits for the disk: a safe save flushes twice (the file, then its
// folder), and each flush takes 5-50 ms on a phone's flash or a busy disk, where
// the saves themselves are a few kilobytes.
//
//   WriteBehind saves([](const std::string& path, const std::string& text, std::string& error) {
//       return writeSafely(path, text, error);
//   });
//   saves.write("/docs/PlayerData.json", json);   // returns at once
//   saves.pending("/docs/PlayerData.json");       // that text, until it is on disk
//   saves.flush();                                // every save handed over is done
//   for (auto& f : saves.takeFailures()) log(f.error);
//
// A second save of a file still waiting replaces the text in its place in the
// line rather than joining the end: the newer text then reaches the disk sooner,
// never later, than the one it replaces, so files saved one after the other still
// land in that order.
class WriteBehind {
public:
    // Writes one file whole; false with `error` saying why. Called on the thread.
    using Writer = std::function<bool(const std::string& path, const std::string& contents, std::string& error)>;
    struct Failure {
        std::string path, error, note;
    };

    explicit WriteBehind(Writer writer);
    // Writes what is still waiting, then stops the thread.
    ~WriteBehind();
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    // `note` comes back with the failure, should the save fail.
    void write(std::string path, std::string contents, std::string note = {});
    // The newest text handed over for `path` that is not yet known to be on disk
    // (waiting, or being written), so a read sees its own saves at once.
    std::optional<std::string> pending(const std::string& path) const;
    // Whether a text for `path` is waiting or being written, without copying it.
    bool has(const std::string& path) const;
    // Returns once every save handed over before the call has been written or failed.
    void flush();
    // The saves that failed since the last call, oldest first.
    std::vector<Failure> takeFailures();

private:
    struct Job {
        std::string path, contents, note;
    };
    void run();

    Writer writer_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Job> waiting_;
    std::optional<Job> writing_;
    std::vector<Failure> failures_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
