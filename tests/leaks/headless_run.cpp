// Runs a program in a fresh scratch copy of the run folder and reports how it ended, for the
// leak checks. In "wait" mode the program ends by itself (the scripted sessions). In "quit"
// mode it is one of the real programs, which nothing can give input on the dummy video driver:
// once SDL has installed its SIGTERM handler and the program has run its loop for a while, a
// SIGTERM makes SDL queue a quit event, so the program leaves through its own exit path, where
// LeakSanitizer checks it. Any end but status 0 fails.
//
//   headless_run RUN_FOLDER SCRATCH_FOLDER wait|quit PROGRAM [EXPECTED_FILE SIZE]
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Generous: start-up under ASan takes well under a second.
constexpr double kStartDeadlineSeconds = 60.0;
// CPU time the real program spends before it is asked to quit, so that its loop has run.
constexpr double kLoopCpuSeconds = 0.5;

int failure(const std::string& what) {
    std::fprintf(stderr, "headless_run: %s\n", what.c_str());
    return 1;
}

double monotonicSeconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

void pause10ms() {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Whether the process catches SIGTERM: bit 14 of SigCgt in /proc/PID/status.
bool catchesSigterm(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) == 0) {
            const std::uint64_t mask = std::strtoull(line.c_str() + 7, nullptr, 16);
            return (mask >> (SIGTERM - 1) & 1) != 0;
        }
    }
    return false;
}

// User plus system time of the process, from fields 14 and 15 of /proc/PID/stat.
double cpuSeconds(pid_t pid) {
    std::ifstream statFile("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    // The command name may hold spaces; the fields after it are plain numbers.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) {
        return 0.0;
    }
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    unsigned long long ticks = 0;
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14 || index == 15) {
            ticks += std::strtoull(field.c_str(), nullptr, 10);
        }
    }
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool exited(pid_t pid, int& status) {
    const pid_t got = waitpid(pid, &status, WNOHANG);
    return got == pid;
}

std::string describe(int status) {
    if (WIFEXITED(status)) {
        return "exited with status " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return std::string("was killed by ") + strsignal(WTERMSIG(status));
    }
    return "ended oddly";
}

// Waits for the SIGTERM handler and some loop time, then sends SIGTERM; gives the status.
bool askToQuit(pid_t pid, int& status, std::string& problem) {
    const double deadline = monotonicSeconds() + kStartDeadlineSeconds;
    while (!catchesSigterm(pid) || cpuSeconds(pid) < kLoopCpuSeconds) {
        if (exited(pid, status)) {
            problem = "the program ended before it was asked to quit";
            return false;
        }
        if (monotonicSeconds() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            problem = "the program never installed SDL's SIGTERM handler";
            return false;
        }
        pause10ms();
    }
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 7) {
        return failure(
            "usage: headless_run RUN_FOLDER SCRATCH_FOLDER wait|quit PROGRAM "
            "[EXPECTED_FILE SIZE]");
    }
    const fs::path runFolder = argv[1];
    const fs::path scratch = argv[2];
    const std::string mode = argv[3];
    const std::string program = fs::absolute(argv[4]).string();
    if (mode != "wait" && mode != "quit") {
        return failure("the mode is wait or quit, not " + mode);
    }

    std::error_code error;
    fs::remove_all(scratch, error);
    fs::create_directories(scratch, error);
    fs::copy(runFolder, scratch, fs::copy_options::recursive, error);
    if (error) {
        return failure("cannot copy " + runFolder.string() + " to " + scratch.string() + ": " +
                       error.message());
    }
    // A map that a run of stealth_demo left in the run folder stays behind: every check starts
    // from a blank map.
    for (const char* name : {"map", "map.tmp"}) {
        fs::remove(scratch / name, error);
    }

    const pid_t pid = fork();
    if (pid < 0) {
        return failure(std::string("fork: ") + std::strerror(errno));
    }
    if (pid == 0) {
        if (chdir(scratch.c_str()) != 0) {
            std::perror("chdir");
            _exit(127);
        }
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        std::perror(program.c_str());
        _exit(127);
    }

    int status = 0;
    if (mode == "quit") {
        std::string problem;
        if (!askToQuit(pid, status, problem)) {
            return failure(problem + "; it " + describe(status));
        }
    } else {
        waitpid(pid, &status, 0);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return failure(program + " " + describe(status));
    }

    if (argc == 7) {
        const fs::path expected = scratch / argv[5];
        const std::uintmax_t size = fs::file_size(expected, error);
        if (error || size != std::strtoull(argv[6], nullptr, 10)) {
            return failure("expected " + expected.string() + " of " + argv[6] +
                           " bytes after the run");
        }
    }
    fs::remove_all(scratch, error);
    return 0;
}
