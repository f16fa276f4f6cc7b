#pragma once
// An X server of the test program's own, for the window tests that need a real
// display: Xvfb on the first free display (the server picks it and says which
// once it accepts connections) with openbox managing its windows, so that
// windows are shown, resized and maximised as on a desk. Both programs end
// with this object, and with the test program if it dies first.
#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>

class RealDisplay {
public:
    RealDisplay() = default;
    RealDisplay(const RealDisplay&) = delete;
    RealDisplay& operator=(const RealDisplay&) = delete;
    ~RealDisplay() { stop(); }

    // Starts the server with one screen of the given size and then the window
    // manager, waiting for each to be ready at most `timeout`. False, with the
    // reason in error(), when either does not start or is not ready in time.
    bool start(int width, int height, std::chrono::milliseconds timeout);
    // Ends the window manager and the server; nothing when they are not running.
    void stop();

    // The display's name for DISPLAY (":N"); empty before start().
    const std::string& name() const { return name_; }
    const std::string& error() const { return error_; }

private:
    bool startServer(int width, int height, std::chrono::milliseconds timeout);
    bool startWindowManager(std::chrono::milliseconds timeout);

    pid_t server_ = -1;
    pid_t windowManager_ = -1;
    std::filesystem::path folder_;
    std::string name_;
    std::string error_;
};
