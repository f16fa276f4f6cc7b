#include "support/RealDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

// Runs a program with the given environment additions, its input from
// /dev/null, its output to `log`, and `keepFd` (when not -1) left open for it.
// The child is ended when the test program dies. -1 when it cannot be started.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::filesystem::path& log, int keepFd) {
    // Everything the child needs is made before the fork.
    std::vector<std::string> environment(env);
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string key = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const std::string& added : env) replaced = replaced || added.rfind(key, 0) == 0;
        if (!replaced) environment.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments(argv);
    std::vector<char*> args;
    for (std::string& a : arguments) args.push_back(a.data());
    args.push_back(nullptr);
    const std::string logPath = log.string();

    const pid_t pid = fork();
    if (pid != 0) return pid;
    // The child: nothing but async-signal-safe calls until exec.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    setpgid(0, 0);
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in >= 0) dup2(in, STDIN_FILENO);
    if (out >= 0) {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
    }
    for (int fd = 3; fd < 1024; ++fd) {
        if (fd != keepFd) close(fd);
    }
    execvpe(args[0], args.data(), envp.data());
    _exit(127);
}

// Ends a child: asked first, then forced after two seconds.
void end(pid_t& pid) {
    if (pid <= 0) return;
    kill(-pid, SIGTERM);
    kill(pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid = -1;
}

bool exited(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == pid; }
}  // namespace

bool RealDisplay::start(int width, int height, std::chrono::milliseconds timeout) {
    stop();
    error_.clear();
    std::string pattern = (std::filesystem::temp_directory_path() / "zelk-display-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error_ = "no temporary folder for the display";
        return false;
    }
    folder_ = pattern;
    if (startServer(width, height, timeout) && startWindowManager(timeout)) return true;
    stop();
    return false;
}

bool RealDisplay::startServer(int width, int height, std::chrono::milliseconds timeout) {
    int fds[2];
    if (pipe(fds) != 0) {
        error_ = "no pipe for the X server";
        return false;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // -displayfd: the server takes the first free display and writes its
    // number once it accepts connections.
    server_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp",
                     "-noreset"},
                    {}, folder_ / "xvfb.log", fds[1]);
    close(fds[1]);
    if (server_ < 0) {
        close(fds[0]);
        error_ = "Xvfb could not be started";
        return false;
    }
    std::string number;
    const auto deadline = Clock::now() + timeout;
    while (number.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd p{fds[0], POLLIN, 0};
        if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) break;
        char buffer[32];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        number.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos || number.size() < 2) {
        error_ = "Xvfb did not become ready (see " + (folder_ / "xvfb.log").string() + ")";
        return false;
    }
    name_ = ":" + number.substr(0, number.find('\n'));
    return true;
}

bool RealDisplay::startWindowManager(std::chrono::milliseconds timeout) {
    // openbox runs its start-up command once it manages the screen; its own
    // settings are kept away from the user's.
    const std::filesystem::path ready = folder_ / "wm-ready";
    windowManager_ = spawn({"openbox", "--sm-disable", "--startup", "touch " + ready.string()},
                           {"DISPLAY=" + name_, "XDG_CONFIG_HOME=" + (folder_ / "config").string()},
                           folder_ / "openbox.log", -1);
    if (windowManager_ < 0) {
        error_ = "openbox could not be started";
        return false;
    }
    const auto deadline = Clock::now() + timeout;
    while (!std::filesystem::exists(ready)) {
        if (Clock::now() > deadline || exited(windowManager_)) {
            if (exited(windowManager_)) windowManager_ = -1;
            error_ = "openbox did not become ready (see " + (folder_ / "openbox.log").string() + ")";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void RealDisplay::stop() {
    end(windowManager_);
    end(server_);
    name_.clear();
    if (!folder_.empty()) {
        std::error_code ignored;
        // The logs stay when starting failed, so that the message can name them.
        if (error_.empty()) std::filesystem::remove_all(folder_, ignored);
        folder_.clear();
    }
}
