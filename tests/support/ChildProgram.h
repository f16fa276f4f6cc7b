#pragma once
// A program a test runs beside itself (the independent document reader, the
// simulated unit), with its standard input, output and error on pipes.
//
// It is started with posix_spawn, not QProcess. Qt starts a child by a raw
// clone system call that shares the test's memory (vfork) and runs the child
// there, through functions ThreadSanitizer watches, until it execs. The
// sanitizer cannot see that clone: it takes the child's steps for the test
// thread's own, and from then on reports races on data the test hands over
// under a mutex (`make tsan`; a mutex hand-over between two threads is clean
// before a QProcess is started and reported after it). posix_spawn runs the
// child only in the C library's own code until it execs.
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

class ChildProgram {
public:
    ChildProgram() = default;
    // Ends the program if it still runs.
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // False when the program cannot be started. It gets the test's own
    // environment, with the variables of `environment` ("NAME=value") set.
    bool start(const std::string& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment = {});
    // Its process id while it runs, -1 once it has ended.
    pid_t pid() const { return pid_; }
    // Sends text to its standard input; false when it is not taken whole.
    bool write(const std::string& text);
    void closeInput();

    // Waits up to ms for a whole line on its standard output and takes it,
    // without its line end; empty when none came.
    std::string readLine(int ms);
    // What it wrote to its standard output or error and was not taken yet,
    // waiting up to ms for some when there is none.
    std::string takeOutput(int ms = 0);
    std::string takeError(int ms = 0);

    // Waits up to ms for it to end, keeping what it writes meanwhile: its
    // exit code (-1 when a signal ended it), none while it still runs.
    std::optional<int> wait(int ms);
    // Asks it to end (SIGTERM), waits up to ms, then kills it.
    void end(int ms = 5000);
    // Ends it at once, as kill -9 does: it can do nothing more.
    void kill();

    // The files it has open, as the system names them (a file without a
    // name: its folder, "/#" and a number, then " (deleted)"); empty once it has ended.
    std::vector<std::string> openFiles() const;

private:
    // Keeps what is ready on its output and error within ms; false when both
    // are closed.
    bool pump(int ms);
    std::string& waitFor(std::string& kept, int ms);
    void reap(bool block);

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    std::string output_, error_;
    std::optional<int> exit_;
};
