#pragma once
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

    // Whole file, or nothing when it cannot be read; error() tells why.
    std::optional<std::string> readFile(const std::string& path);
    // Temporary file in the same directory, flushed, then renamed over the old one,
    // so a crash or a full disk leaves the old file whole.
    bool writeFileAtomic(const std::string& path, const std::string& contents);
    std::vector<std::string> listDirectory(const std::string& dir);  // names, sorted
    bool isDirectory(const std::string& path) const;
    bool exists(const std::string& path) const;
    bool removeFile(const std::string& path);  // false with error() = the system's message
    bool renameFile(const std::string& from, const std::string& to);
    const std::string& error() const { return error_; }

    // Test hook: the next atomic write stops after writing the temporary file and
    // before the rename, as a crash there would.
    void failNextWriteBeforeRename() { failBeforeRename_ = true; }

private:
    std::string documents_, resources_, error_;
    bool failBeforeRename_ = false;
};

}  // namespace engine
