#pragma once
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class WriteBehind;

// The app's two directories and the file operations the game uses. Paths given to
// the helpers are full paths; documentsPath()/resourcePath() join a relative name.
// A name that would leave its directory (absolute, or with a ".." part) is refused:
// the join answers an empty path, which every operation here fails on.
class Files {
public:
    Files();
    ~Files();  // writes what is still waiting
    void setDocumentsDir(const std::string& dir);   // created if missing
    void setResourceDir(const std::string& dir);
    const std::string& documentsDir() const { return documents_; }
    const std::string& resourceDir() const { return resources_; }
    std::string documentsPath(const std::string& name) const;
    std::string resourcePath(const std::string& name) const;

    // Nothing the game reads comes near this; a file above it is damaged, not data.
    static constexpr std::size_t kMaxReadBytes = std::size_t{64} << 20;

    // Whole file, or nothing when it cannot be read; error() tells why. Only regular
    // files (links to them followed) of at most kMaxReadBytes are read: a FIFO would
    // block for ever and a link to /dev/zero never ends.
    std::optional<std::string> readFile(const std::string& path);
    // Temporary file in the same directory, flushed, then renamed over the old one,
    // so a crash or a full disk leaves the old file whole.
    bool writeFileAtomic(const std::string& path, const std::string& contents);
    // The same write for the saves a game makes while it plays. With write-behind
    // on, it is handed to a thread of its own and answers true at once; the reads
    // and presence checks here see the new text straight away, and every other
    // change to disk (a rename, a removal, a write now) first waits for the saves
    // handed over before it, so the folder changes in the order asked. A save that
    // fails behind the game's back is told by reportFailedWrites(), after the
    // caller's own `failureLine` when it gives one. Off, it is writeFileAtomic.
    bool writeFileBehind(const std::string& path, const std::string& contents, const std::string& failureLine = {});
    // The game turns it on; tests that look at the folder straight after a save
    // leave it off. Turning it off writes what is waiting first. The browser has no
    // threads, and its saves go to memory anyway: there it stays off.
    void setWriteBehind(bool on);
    bool writeBehind() const { return behind_ != nullptr; }
    // Returns once every save handed over is on disk or has failed.
    void flushWrites();
    // Logs each save that failed behind the game's back since the last call (its
    // failure line, then "could not save <path>: <reason>") and answers how many.
    int reportFailedWrites();
    std::vector<std::string> listDirectory(const std::string& dir);  // names, sorted
    bool isDirectory(const std::string& path) const;
    bool exists(const std::string& path) const;
    // Whether anything has this name, even a link that leads nowhere (or in a loop),
    // which exists() would answer false for.
    bool present(const std::string& path) const;
    bool removeFile(const std::string& path);  // false with error() = the system's message
    bool renameFile(const std::string& from, const std::string& to);
    const std::string& error() const { return error_; }

    // Removes the temporary files that interrupted atomic writes left in `dir`
    // ("<name>.tmp-XXXXXX", regular files only); answers the names removed.
    std::vector<std::string> removeStaleTemporaries(const std::string& dir);

    // Test hook: the next atomic write stops after writing the temporary file and
    // before the rename, as a crash there would.
    void failNextWriteBeforeRename() {
        flushWrites();
        failBeforeRename_ = true;
    }
    // Test hook: the process "dies" after `n` more changes to disk (writes, renames,
    // removals); every later change fails and touches nothing, so the folder is left
    // exactly as a kill at that moment would leave it. A negative `n` lifts it.
    void stopChangesAfter(int n) {
        flushWrites();
        changesLeft_ = n;
    }

private:
    // Counts one change against stopChangesAfter; false once the process is "dead".
    bool mayChange(std::string& error);
    // The atomic write itself, on whichever thread saves; the test hooks are
    // shared between them, hence the lock.
    bool writeNow(const std::string& path, const std::string& contents, std::string& error);
    std::optional<std::string> pendingText(const std::string& path) const;

    std::string documents_, resources_, error_;
    std::mutex hooks_;
    bool failBeforeRename_ = false;
    int changesLeft_ = -1;
    std::unique_ptr<WriteBehind> behind_;
};

// What Files::readFile does, for readers without a Files at hand (the image and
// sound loaders): the whole regular file, opened without blocking, of at most
// Files::kMaxReadBytes; nothing otherwise, with `error` telling why.
std::optional<std::string> readRegularFile(const std::string& path, std::string& error);

}  // namespace engine
