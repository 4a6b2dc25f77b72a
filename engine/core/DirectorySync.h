#pragma once
#include <string>

namespace engine {

// Makes what was just created, renamed or removed in `dir` outlast the process.
// A rename is durable only once its directory is: on a disk that means syncing the
// directory itself; in the browser the folder lives in memory and is written through
// to the browser's storage. Failures are logged, never thrown: the game goes on as
// after any failed save.
//
//   if (std::rename(tmp.c_str(), path.c_str()) == 0) SyncDirectory(dirOf(path));
void SyncDirectory(const std::string& dir);

}  // namespace engine
