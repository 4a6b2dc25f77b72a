#pragma once
#include <sys/resource.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace dctest {

// The built game (DC_GAME_EXE) as a child process with a time limit: a run still
// going at the limit is killed (SIGKILL), so a hang shows as a failed case instead
// of a stuck suite. No shell is involved; arguments are passed as they are.
//
//   GameProcessResult r = runGameLimited({"--headless", "--frames", "5", "--documents", dir});
//   EXPECT_TRUE(r.exitedWith(0)) << r.describe();
struct GameProcessOptions {
    std::chrono::milliseconds limit{30000};
    // RLIMIT_FSIZE for the child, in bytes: a write past it fails with EFBIG, as on
    // a full disk (SIGXFSZ is ignored so the write fails instead of the process).
    std::optional<rlim_t> fileSizeLimit;
};

struct GameProcessResult {
    int status = -1;  // exit status; -1 when it did not exit
    int signal = 0;   // the signal that ended it, 0 when it exited
    bool killedAtLimit = false;
    std::string output;  // stdout and stderr together

    bool exitedWith(int code) const { return signal == 0 && status == code; }
    std::string describe() const;
};

GameProcessResult runGameLimited(const std::vector<std::string>& args, const GameProcessOptions& options = {});

// Many runs, at most `parallel` at once; the results come back in the runs' order.
std::vector<GameProcessResult> runGamesLimited(const std::vector<std::vector<std::string>>& runs,
                                               const GameProcessOptions& options, int parallel);

}  // namespace dctest
