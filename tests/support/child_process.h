// Runs part of a test in a child process: bounded in time, so that a call which blocks (a FIFO
// opened for reading) fails the test instead of hanging the suite, optionally as the
// unprivileged user nobody (when the tests run as root, as in CI), with its stderr captured.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace test_support {

enum class RunAs { Self, Unprivileged };

struct ChildOutcome {
    bool exited = false;  // ended by exit with status, not by a signal
    int status = -1;
    int signal = 0;   // SIGALRM: it ran out of time
    std::string err;  // what it wrote on stderr

    // For a failed expectation's message.
    std::string describe() const {
        if (signal == SIGALRM) {
            return "blocked until the time ran out";
        }
        if (!exited) {
            return "killed by signal " + std::to_string(signal);
        }
        return "exited with " + std::to_string(status) + ", stderr: " + err;
    }
};

// Who "unprivileged" is: nobody when we are root, ourselves otherwise (a user whom file
// permissions already bind). Gives false with the reason when root and there is no nobody.
inline bool unprivilegedUser(uid_t& uid, gid_t& gid, std::string& whyNot) {
    if (geteuid() != 0) {
        uid = geteuid();
        gid = getegid();
        return true;
    }
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) {
        whyNot = "the tests run as root and there is no user nobody to drop to";
        return false;
    }
    uid = nobody->pw_uid;
    gid = nobody->pw_gid;
    return true;
}

// Empty when unprivileged cases can run here, else why not (for GTEST_SKIP).
inline std::string unprivilegedSkipReason() {
    uid_t uid = 0;
    gid_t gid = 0;
    std::string whyNot;
    return unprivilegedUser(uid, gid, whyNot) ? std::string() : whyNot;
}

// Lets the unprivileged user work in a folder made by root: it becomes that user's.
inline void handToUnprivileged(const std::filesystem::path& folder) {
    uid_t uid = 0;
    gid_t gid = 0;
    std::string whyNot;
    if (geteuid() == 0 && unprivilegedUser(uid, gid, whyNot)) {
        if (chown(folder.c_str(), uid, gid) != 0) {
            std::perror("chown");
        }
    }
}

// Runs body in a child process that is killed after seconds; its result is the exit status.
// body may also end the process itself with std::exit, which runs the exit handlers.
inline ChildOutcome runInChild(const std::function<int()>& body, unsigned seconds = 10,
                               RunAs who = RunAs::Self) {
    ChildOutcome outcome;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        outcome.err = "pipe failed";
        return outcome;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        outcome.err = "fork failed";
        return outcome;
    }
    if (pid == 0) {
        close(pipeEnds[0]);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[1]);
        alarm(seconds);
        if (who == RunAs::Unprivileged && geteuid() == 0) {
            uid_t uid = 0;
            gid_t gid = 0;
            std::string whyNot;
            if (!unprivilegedUser(uid, gid, whyNot) || setgroups(0, nullptr) != 0 ||
                setgid(gid) != 0 || setuid(uid) != 0) {
                _exit(126);
            }
        }
        // _exit: the child must not run the test program's own exit work (gtest, LSan).
        _exit(body());
    }
    close(pipeEnds[1]);
    char block[512];
    ssize_t n = 0;
    while ((n = read(pipeEnds[0], block, sizeof block)) != 0) {
        if (n > 0) {
            outcome.err.append(block, static_cast<std::size_t>(n));
        } else if (errno != EINTR) {
            break;
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    outcome.exited = WIFEXITED(status);
    outcome.status = outcome.exited ? WEXITSTATUS(status) : -1;
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return outcome;
}

}  // namespace test_support
