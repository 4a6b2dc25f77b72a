/*
 * Reads, writes, lists and removes files for the game, and can leave saves to a writer thread. A
 * read looks first at text still waiting to be written, then goes to disk through readRegularFile.
 * Saves end in writeNow, called directly or by the WriteBehind object; it reports into a string it
 * is handed, so a background failure does not overwrite error_, which the other operations share.
 * Removing, renaming, listing and writing directly flush the waiting saves first, and mayChange
 * can refuse a write, removal or rename before it touches the disk.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/DirectorySync.h"
#include "engine/core/Log.h"
#include "engine/core/WriteBehind.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// A bare name such as "a.txt" has an empty parent, which SyncDirectory takes as the current
// directory.
std::string parentOf(const std::string& path) { return fs::path(path).parent_path().string(); }

// A variable that is set but empty counts as unset. With only HOME=/home/me the folder lies under
// /home/me/.local/share; with neither variable it falls back to the temporary directory.
std::string defaultDocumentsDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return (fs::path(xdg) / "dungeoncamp").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / ".local" / "share" / "dungeoncamp").string();
    return (fs::temp_directory_path() / "dungeoncamp").string();
}

std::string systemMessage(int err) { return std::strerror(err); }

// Names joined onto the app's directories come from the game's data (map names,
// save names), so they must stay inside the directory they are joined to.
bool isContainedName(const std::string& name) {
    // The system calls stop at the first NUL, so a name holding one would open a different path
    // from the one checked here.
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    fs::path p(name);
    // Joining an absolute path with "/" drops the directory on the left altogether.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Whole parts are compared: "..a" passes, while "a/../b" is refused even though it would end
    // up inside.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::string join(const std::string& dir, const std::string& name) {
    if (!isContainedName(name)) {
        Log::line("refused file name outside its directory: " + name);
        return {};
    }
    return (fs::path(dir) / name).string();
}

bool writeAll(int fd, const std::string& contents) {
    const char* p = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        // A write may take fewer bytes than asked: of 100 bytes it may take 60, and the next round
        // offers the remaining 40. An interrupted call is simply repeated.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

Files::Files() : documents_(defaultDocumentsDir()), resources_(DC_DEFAULT_RESOURCE_DIR) {}

// A folder that cannot be created is logged but stays the documents directory, so later saves into
// it fail with their own errors.
void Files::setDocumentsDir(const std::string& dir) {
    documents_ = dir.empty() ? defaultDocumentsDir() : dir;
    std::error_code ec;
    fs::create_directories(documents_, ec);
    if (ec) Log::line("cannot create the documents directory " + documents_ + ": " + ec.message());
}

void Files::setResourceDir(const std::string& dir) { resources_ = dir.empty() ? DC_DEFAULT_RESOURCE_DIR : dir; }

std::string Files::documentsPath(const std::string& name) const { return join(documents_, name); }

std::string Files::resourcePath(const std::string& name) const { return join(resources_, name); }

std::optional<std::string> readRegularFile(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "no file name";
        return std::nullopt;
    }
    // Non-blocking, so a FIFO in a file's place answers at once instead of waiting
    // for a writer that never comes; it is then refused like any other non-file.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": " + systemMessage(errno);
        return std::nullopt;
    }
    // The checks use the open descriptor, not the path, so they describe the very file that is
    // read below, even if the name is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = path + ": " + systemMessage(errno);
        ::close(fd);
        return std::nullopt;
    }
    // Opening a directory for reading succeeds, so directories are turned away here too.
    if (!S_ISREG(st.st_mode)) {
        error = path + ": not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    const std::string tooLarge = path + ": larger than " + std::to_string(Files::kMaxReadBytes >> 20) + " MiB";
    if (static_cast<std::size_t>(st.st_size) > Files::kMaxReadBytes) {
        error = tooLarge;
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    // The cap holds even for a file that grows while it is read.
    while (out.size() <= Files::kMaxReadBytes) {
        // A file of exactly 64 MiB is accepted: the loop goes round once more at the limit and
        // this read answers 0. One extra byte takes the size past the limit and ends the loop.
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = path + ": " + systemMessage(errno);
            ::close(fd);
            return std::nullopt;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (out.size() > Files::kMaxReadBytes) {
        error = tooLarge;
        return std::nullopt;
    }
    error.clear();
    return out;
}

std::optional<std::string> Files::readFile(const std::string& path) {
    // Until the writer thread is done, the disk still holds the older text.
    if (auto text = pendingText(path)) {
        error_.clear();
        return text;
    }
    return readRegularFile(path, error_);
}

// Defined here because destroying behind_ needs the complete WriteBehind type, which the header
// only declares.
Files::~Files() { setWriteBehind(false); }

std::optional<std::string> Files::pendingText(const std::string& path) const {
    if (!behind_ || path.empty()) return std::nullopt;
    return behind_->pending(path);
}

namespace {
// A save handed over but not yet on disk already counts as the file.
bool waitsToBeWritten(const WriteBehind* behind, const std::string& path) {
    return behind && !path.empty() && behind->has(path);
}
}  // namespace

void Files::setWriteBehind(bool on) {
#ifdef __EMSCRIPTEN__
    on = false;
#endif
    // Switching on twice must not replace the object, which may still hold saves.
    if (on == (behind_ != nullptr)) return;
    if (on) {
        // The callback keeps a pointer to this Files, so the object has to outlive its
        // WriteBehind.
        behind_ = std::make_unique<WriteBehind>(
            [this](const std::string& path, const std::string& contents, std::string& error) {
                return writeNow(path, contents, error);
            });
    } else {
        // The order matters: flushing settles the outcome of the waiting saves, and the failures
        // must be collected before behind_ goes, as reportFailedWrites answers 0 without it.
        behind_->flush();
        reportFailedWrites();
        behind_.reset();
    }
}

void Files::flushWrites() {
    if (behind_) behind_->flush();
}

// Counts saves, not log lines: two failures, one of them with a note, give three lines and the
// answer 2.
int Files::reportFailedWrites() {
    if (!behind_) return 0;
    const auto failed = behind_->takeFailures();
    for (const auto& f : failed) {
        if (!f.note.empty()) Log::line(f.note);
        Log::line("could not save " + f.error);
    }
    return static_cast<int>(failed.size());
}

// With changesLeft_ at 2, two changes pass and the third is refused. The count stays at 0 from
// then on, and a negative value means no limit. A change that is let through uses up its count
// even if it then fails.
bool Files::mayChange(std::string& error) {
    std::lock_guard<std::mutex> lock(hooks_);
    if (changesLeft_ < 0) return true;
    if (changesLeft_ == 0) {
        error = "stopped: the process is taken to have died";
        return false;
    }
    --changesLeft_;
    return true;
}

bool Files::writeFileAtomic(const std::string& path, const std::string& contents) {
    // Without this wait, an older save of the same path could land afterwards and replace the
    // newer text.
    flushWrites();
    return writeNow(path, contents, error_);
}

bool Files::writeFileBehind(const std::string& path, const std::string& contents,
                            const std::string& failureLine) {
    // An empty path takes the direct route so that the caller gets the error at once.
    if (!behind_ || path.empty()) return writeFileAtomic(path, contents);
    behind_->write(path, contents, failureLine);
    error_.clear();
    return true;
}

bool Files::writeNow(const std::string& path, const std::string& contents, std::string& error) {
    if (path.empty()) {
        error = "no file name";
        return false;
    }
    // One permitted change covers the temporary file, the rename and the directory sync together.
    if (!mayChange(error)) return false;
    bool failBeforeRename;
    {
        std::lock_guard<std::mutex> lock(hooks_);
        // The flag is taken and reset in one step, so it stops a single write.
        failBeforeRename = std::exchange(failBeforeRename_, false);
    }

    // mkstemp fills in the six X in place, giving for example "save.tmp-a1B2c3". Staying beside
    // the target keeps the rename within one directory.
    std::string tmpl = path + ".tmp-XXXXXX";
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        error = path + ": " + systemMessage(errno);
        return false;
    }
    // mkstemp makes the file private; saves are ordinary files like any other.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);

    // The data must be on disk before the rename; otherwise a crash could leave the new name on an
    // incomplete file.
    bool ok = writeAll(fd, contents) && ::fsync(fd) == 0;
    // Kept now because close and unlink may change errno. A close error counts only if nothing
    // failed earlier, so the first cause is reported.
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmpl.c_str());
        error = path + ": " + systemMessage(err);
        return false;
    }
    // The temporary file stays behind on purpose, as after a crash; removeStaleTemporaries can
    // pick it up.
    if (failBeforeRename) {
        error = path + ": stopped before the rename";
        return false;
    }
    if (std::rename(tmpl.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(tmpl.c_str());
        error = path + ": " + systemMessage(err);
        return false;
    }
    SyncDirectory(parentOf(path));
    error.clear();
    return true;
}

std::vector<std::string> Files::listDirectory(const std::string& dir) {
    flushWrites();  // a save handed over is a file of the folder
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) {
        error_ = dir + ": " + ec.message();
        return names;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        names.push_back(it->path().filename().string());
    }
    // A failure part way through still returns the names found so far, so error() is what tells a
    // partial or unreadable folder from a complete one.
    if (ec) error_ = dir + ": " + ec.message();
    else error_.clear();
    std::sort(names.begin(), names.end());
    return names;
}

bool Files::isDirectory(const std::string& path) const {
    std::error_code ec;
    // A path with a waiting save is about to be a regular file, so the answer is false without
    // asking the disk.
    return !path.empty() && !waitsToBeWritten(behind_.get(), path) && fs::is_directory(path, ec);
}

bool Files::exists(const std::string& path) const {
    std::error_code ec;
    return !path.empty() && (waitsToBeWritten(behind_.get(), path) || fs::exists(path, ec));
}

bool Files::present(const std::string& path) const {
    struct stat st {};
    // lstat looks at the link itself and does not follow it.
    return !path.empty() && (waitsToBeWritten(behind_.get(), path) || ::lstat(path.c_str(), &st) == 0);
}

std::vector<std::string> Files::removeStaleTemporaries(const std::string& dir) {
    // The suffix mkstemp fills in: ".tmp-" and six letters or digits.
    auto isTemporaryName = [](const std::string& name) {
        const std::string mark = ".tmp-";
        // At least one character must precede the mark. "a.tmp-Ab12Cd" has 12 characters, so the
        // mark is looked for at 12 - 6 - 5 = 1; ".tmp-Ab12Cd" has only 11 and is passed over.
        if (name.size() <= mark.size() + 6) return false;
        const std::size_t at = name.size() - 6 - mark.size();
        if (name.compare(at, mark.size(), mark) != 0) return false;
        for (std::size_t i = name.size() - 6; i < name.size(); ++i)
            if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
        return true;
    };
    std::vector<std::string> removed;
    // Listing flushes the waiting saves first, so a temporary the writer thread is still using
    // does not get into the list.
    for (const auto& name : listDirectory(dir)) {
        if (!isTemporaryName(name)) continue;
        const std::string path = (fs::path(dir) / name).string();
        struct stat st {};
        // With lstat, a link that happens to have such a name is left alone.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (removeFile(path)) removed.push_back(name);
        else Log::line("cannot remove the stale temporary " + path + ": " + error_);
    }
    return removed;
}

bool Files::removeFile(const std::string& path) {
    if (path.empty()) {
        error_ = "no file name";
        return false;
    }
    // A save still waiting for this path would otherwise bring the file back after its removal.
    flushWrites();
    if (!mayChange(error_)) return false;
    if (std::remove(path.c_str()) != 0) {
        error_ = systemMessage(errno);
        return false;
    }
    SyncDirectory(parentOf(path));
    error_.clear();
    return true;
}

bool Files::renameFile(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty()) {
        error_ = "no file name";
        return false;
    }
    // A waiting save of `from` must exist on disk to be moved, and one of `to` must not overwrite
    // the moved file later.
    flushWrites();
    if (!mayChange(error_)) return false;
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        error_ = systemMessage(errno);
        return false;
    }
    SyncDirectory(parentOf(to));
    error_.clear();
    return true;
}

}  // namespace engine
