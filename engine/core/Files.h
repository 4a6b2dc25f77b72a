#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The app's two directories and the file operations the game uses. Paths given to
// the helpers are full paths; documentsPath()/resourcePath() join a relative name.
// A name that would leave its directory (absolute, or with a ".." part) is refused:
// the join answers an empty path, which every operation here fails on.
class Files {
public:
    Files();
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
    void failNextWriteBeforeRename() { failBeforeRename_ = true; }
    // Test hook: the process "dies" after `n` more changes to disk (writes, renames,
    // removals); every later change fails and touches nothing, so the folder is left
    // exactly as a kill at that moment would leave it. A negative `n` lifts it.
    void stopChangesAfter(int n) { changesLeft_ = n; }

private:
    // Counts one change against stopChangesAfter; false once the process is "dead".
    bool mayChange();

    std::string documents_, resources_, error_;
    bool failBeforeRename_ = false;
    int changesLeft_ = -1;
};

// What Files::readFile does, for readers without a Files at hand (the image and
// sound loaders): the whole regular file, opened without blocking, of at most
// Files::kMaxReadBytes; nothing otherwise, with `error` telling why.
std::optional<std::string> readRegularFile(const std::string& path, std::string& error);

}  // namespace engine
