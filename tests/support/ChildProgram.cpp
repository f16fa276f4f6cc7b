/*
 * Starts a program with its three standard streams on pipes and gathers what it writes until a
 * test takes it. All reading goes through pump, which moves ready bytes into the kept output and
 * error texts; the waiting methods call it again and again against a steady-clock deadline. A
 * descriptor of -1 means closed and a pid of -1 means no running program, and the other methods
 * rely on both marks. The exit code is collected once, by reap, and remembered until the next
 * start.
 */
#include "support/ChildProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;

// Resetting to -1 makes a second call harmless and keeps a reused descriptor number from being
// closed by mistake.
void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Never negative, because poll would take a negative time as waiting without end.
int msLeft(Clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}
}  // namespace

ChildProgram::~ChildProgram() { end(); }

bool ChildProgram::start(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment) {
    // A write to a program that has ended fails instead of ending the test.
    std::signal(SIGPIPE, SIG_IGN);
    // In each pair, [0] is the end read from and [1] the end written to.
    int in[2], out[2], err[2];
    // Close-on-exec keeps the pipe ends themselves out of the child. The copies made by adddup2
    // below do not carry the flag, so they survive as its standard streams.
    if (::pipe2(in, O_CLOEXEC) != 0) return false;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]), ::close(in[1]);
        return false;
    }
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(in[0]), ::close(in[1]), ::close(out[0]), ::close(out[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v) {
        const std::string variable = *v;
        // The name keeps its '=', so that setting LANG=C replaces LANG=de but leaves LANGUAGE=de
        // in place.
        const std::string name = variable.substr(0, variable.find('=') + 1);
        const bool replaced = std::any_of(environment.begin(), environment.end(),
                                          [&name](const std::string& e) { return e.rfind(name, 0) == 0; });
        if (!replaced) variables.push_back(variable);
    }
    variables.insert(variables.end(), environment.begin(), environment.end());
    // These pointers lead into the strings of variables, which must not change from here until the
    // spawn.
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    // Takes program as a path, without searching PATH, and returns the error number itself, 0 for
    // success.
    const int failed = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]), ::close(out[1]), ::close(err[1]);
    // Only the test's ends stay open. Were the child's ends still open here too, its outputs would
    // never reach end of file.
    in_ = in[1], out_ = out[0], err_ = err[0];
    output_.clear(), error_.clear();
    exit_.reset();
    if (failed != 0) {
        pid_ = -1;
        closeFd(in_), closeFd(out_), closeFd(err_);
        return false;
    }
    return true;
}

// A pipe may take only part of the text, so the rest is sent in further rounds. After closeInput,
// any text but an empty one gives false.
bool ChildProgram::write(const std::string& text) {
    size_t sent = 0;
    while (in_ >= 0 && sent < text.size()) {
        const ssize_t n = ::write(in_, text.data() + sent, text.size() - sent);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return sent == text.size();
}

void ChildProgram::closeInput() { closeFd(in_); }

// The result tells whether an output is still open, not whether something arrived: a plain timeout
// gives true.
bool ChildProgram::pump(int ms) {
    // poll skips a descriptor of -1, so a closed output needs no special case.
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    if (::poll(fds, 2, ms) > 0) {
        for (auto [fd, kept] : {std::pair{&out_, &output_}, std::pair{&err_, &error_}}) {
            const pollfd& p = fds[fd == &out_ ? 0 : 1];
            // A hang-up counts as ready too: an output closed with nothing left in it may report
            // only that, and the read then finds its end.
            if (*fd < 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[65536];
            // Takes at most 65536 bytes a round; poll reports the remainder again next time.
            const ssize_t n = ::read(*fd, buffer, sizeof buffer);
            if (n > 0)
                kept->append(buffer, static_cast<size_t>(n));
            else
                closeFd(*fd);
        }
    }
    return out_ >= 0 || err_ >= 0;
}

std::string& ChildProgram::waitFor(std::string& kept, int ms) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    // Collects what is already there, even when ms is 0.
    pump(0);
    while (kept.empty() && msLeft(until) > 0 && pump(msLeft(until))) {
    }
    return kept;
}

// Text after the line end stays for the next call: from "ab\r\ncd" it returns "ab" and keeps "cd".
// With ms 0 it looks only at text already kept.
std::string ChildProgram::readLine(int ms) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (true) {
        const auto end = output_.find('\n');
        if (end != std::string::npos) {
            std::string line = output_.substr(0, end);
            output_.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
        if (msLeft(until) == 0 || !pump(msLeft(until))) return {};
    }
}

std::string ChildProgram::takeOutput(int ms) { return std::move(waitFor(output_, ms)); }

std::string ChildProgram::takeError(int ms) { return std::move(waitFor(error_, ms)); }

void ChildProgram::reap(bool block) {
    if (pid_ <= 0) return;
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the program runs, so nothing is changed then.
    if (::waitpid(pid_, &status, block ? 0 : WNOHANG) != pid_) return;
    exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Once reaped, the number may be given to another process, so it must not be signalled again.
    pid_ = -1;
}

std::optional<int> ChildProgram::wait(int ms) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (true) {
        reap(false);
        if (exit_) {
            // What it wrote before it ended is kept too, until both its
            // outputs are closed.
            const auto drained = Clock::now() + std::chrono::seconds(1);
            // The limit matters when a process started by the program still holds its outputs
            // open, as their end would not come.
            while ((out_ >= 0 || err_ >= 0) && msLeft(drained) > 0 && pump(msLeft(drained))) {
            }
            return exit_;
        }
        if (msLeft(until) == 0) return std::nullopt;
        // poll does not notice the program's end, hence short steps. Reading meanwhile keeps the
        // program from blocking on a full pipe.
        pump(std::min(10, msLeft(until)));
    }
}

// Closing the input first lets a program that reads to the end of its input finish by itself.
void ChildProgram::end(int ms) {
    closeInput();
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        if (!wait(ms)) {
            ::kill(pid_, SIGKILL);
            // SIGKILL cannot be caught or ignored, so this wait may block.
            reap(true);
        }
    }
    closeFd(out_), closeFd(err_);
}

// Leaves the outputs open, so what was written before can still be taken.
void ChildProgram::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    reap(true);
}

std::vector<std::string> ChildProgram::openFiles() const {
    std::vector<std::string> files;
    if (pid_ <= 0) return files;
    std::error_code ec;
    // Errors go to ec instead of being thrown, since the program may end during the listing.
    for (std::filesystem::directory_iterator it("/proc/" + std::to_string(pid_) + "/fd", ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code gone;
        const auto target = std::filesystem::read_symlink(it->path(), gone);
        // A descriptor closed since it was listed is left out.
        if (!gone) files.push_back(target.string());
    }
    return files;
}
