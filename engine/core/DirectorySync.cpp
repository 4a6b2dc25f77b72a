/*
 * Flushes a directory's own entries to disk; an empty name means the current directory.
 */
#include "engine/core/DirectorySync.h"

#include <fcntl.h>
#include <unistd.h>

namespace engine {

void SyncDirectory(const std::string& dir) {
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

}  // namespace engine
