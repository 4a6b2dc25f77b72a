#include "tests/game/startup/GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace dctest {
namespace {

// A sanitized game starts several times slower than a plain one, and more so on a
// busy machine; the limit is there to catch a hang, not to time a start, so a
// slow build stretches it (DC_TIME_LIMIT_SCALE, at least 1).
long limitScale() {
    const char* s = std::getenv("DC_TIME_LIMIT_SCALE");
    const long scale = s ? std::atol(s) : 1;
    return scale > 1 ? scale : 1;
}

// Output comes through a pipe, not a file: a file-size limit on the child would
// cut a file short, and a pipe is no file.
struct Running {
    pid_t pid = -1;
    std::size_t index = 0;
    int out = -1;  // read end of the child's stdout and stderr
    std::string output;
    std::chrono::steady_clock::time_point deadline;
};

std::vector<std::string> childEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (v.rfind("SDL_VIDEODRIVER=", 0) == 0 || v.rfind("SDL_AUDIODRIVER=", 0) == 0) continue;
        env.push_back(v);
    }
    env.push_back("SDL_VIDEODRIVER=dummy");
    env.push_back("SDL_AUDIODRIVER=dummy");
    return env;
}

// Everything the child needs is made before fork: after it, only calls that are
// safe between fork and exec.
Running start(const std::vector<std::string>& args, std::size_t index, const GameProcessOptions& options) {
    Running r;
    r.index = index;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return r;

    std::vector<std::string> argStore = {DC_GAME_EXE};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore = childEnvironment();
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = ::fork();
    if (pid == 0) {
        if (options.fileSizeLimit) {
            ::signal(SIGXFSZ, SIG_IGN);
            struct rlimit lim {*options.fileSizeLimit, *options.fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &lim);
        }
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return r;
    }
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    r.out = fds[0];
    r.pid = pid;
    r.deadline = std::chrono::steady_clock::now() + options.limit * limitScale();
    return r;
}

// Takes what the child has written so far; answers false once the pipe is closed.
bool drain(Running& r) {
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(r.out, buf, sizeof buf);
        if (n > 0) {
            r.output.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

GameProcessResult finish(Running& r, int st, bool killed) {
    // Blocking now: the child is gone, so the pipe ends once its buffer is read.
    ::fcntl(r.out, F_SETFL, 0);
    drain(r);
    ::close(r.out);
    GameProcessResult res;
    res.killedAtLimit = killed;
    if (WIFEXITED(st)) res.status = WEXITSTATUS(st);
    if (WIFSIGNALED(st)) res.signal = WTERMSIG(st);
    res.output = std::move(r.output);
    return res;
}

}  // namespace

std::string GameProcessResult::describe() const {
    std::string s;
    if (killedAtLimit) s = "killed at the time limit (a hang)";
    else if (signal) s = "ended by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    else s = "exit status " + std::to_string(status);
    return s + "\n" + output;
}

std::vector<GameProcessResult> runGamesLimited(const std::vector<std::vector<std::string>>& runs,
                                               const GameProcessOptions& options, int parallel) {
    std::vector<GameProcessResult> results(runs.size());
    std::vector<Running> running;
    std::size_t next = 0;
    if (parallel < 1) parallel = 1;
    while (next < runs.size() || !running.empty()) {
        while (next < runs.size() && static_cast<int>(running.size()) < parallel) {
            Running r = start(runs[next], next, options);
            if (r.pid < 0) {
                results[next].output = "could not start the game";
            } else {
                running.push_back(r);
            }
            ++next;
        }
        bool progressed = false;
        for (auto it = running.begin(); it != running.end();) {
            drain(*it);
            int st = 0;
            pid_t done = ::waitpid(it->pid, &st, WNOHANG);
            bool killed = false;
            if (done == 0 && std::chrono::steady_clock::now() >= it->deadline) {
                ::kill(it->pid, SIGKILL);
                done = ::waitpid(it->pid, &st, 0);
                killed = true;
            }
            if (done < 0) {
                results[it->index].output = "lost the game's process: " + std::string(std::strerror(errno));
                ::close(it->out);
                it = running.erase(it);
                progressed = true;
            } else if (done == it->pid) {
                results[it->index] = finish(*it, st, killed);
                it = running.erase(it);
                progressed = true;
            } else {
                ++it;
            }
        }
        if (!progressed && !running.empty()) {
            std::vector<pollfd> fds;
            for (const auto& r : running) fds.push_back({r.out, POLLIN, 0});
            ::poll(fds.data(), fds.size(), 2);
        }
    }
    return results;
}

GameProcessResult runGameLimited(const std::vector<std::string>& args, const GameProcessOptions& options) {
    return runGamesLimited({args}, options, 1).front();
}

}  // namespace dctest
