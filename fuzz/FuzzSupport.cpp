/*
 * Gives each fuzz input an emptied program folder, moves bytes in and out of files there, and
 * aborts the process when a property fails. The folder path is shared state that the first
 * freshFolder call sets, so a target calls it before write, which resolves relative paths against
 * it. requireSameSaves prints both files in readable form before it aborts through require.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "base/Global.h"

namespace fs = std::filesystem;

namespace Fuzz {
namespace {
// Empty until setUp has run, which is how freshFolder knows the first call.
fs::path gRunFolder;

void removeRunFolder() {
    // The error_code overload keeps a failed removal from throwing out of an exit handler.
    std::error_code ignored;
    fs::remove_all(gRunFolder, ignored);
}

void setUp() {
    // In memory where the machine offers it: every save is flushed to the disk.
    std::error_code ec;
    const fs::path parent =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    // The process id keeps fuzzing processes that run side by side out of each other's files.
    gRunFolder = parent / ("zelk-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(gRunFolder);
    std::atexit(removeRunFolder);
    Global::setAppPath(gRunFolder);
}
}  // namespace

const fs::path& freshFolder() {
    if (gRunFolder.empty()) setUp();
    std::error_code ec;
    for (fs::directory_iterator it(gRunFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        fs::remove_all(it->path(), ignored);
    }
    // The loop above removed these two folders with the rest, so they are made again for every
    // input.
    fs::create_directories(Global::gSitesFolder);
    fs::create_directories(Global::gTempFolder);
    return gRunFolder;
}

fs::path write(const std::string& relative, const std::string& content) {
    const fs::path path = gRunFolder / relative;
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

fs::path write(const std::string& relative, const uint8_t* data, size_t size) {
    return write(relative, std::string(reinterpret_cast<const char*>(data), size));
}

std::string bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "Property failed: %s\n", property);
    std::abort();
}

// The bytes as text for the report: controls and bytes above 126 as \xNN.
std::string shown(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c == '\n' || (c >= 32 && c < 127)) {
            out += static_cast<char>(c);
        } else {
            // Room for the four characters and the terminator: a tab becomes \x09.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

void requireSameSaves(const fs::path& first, const fs::path& second) {
    const std::string a = bytes(first), b = bytes(second);
    if (a == b) return;
    std::fprintf(stderr, "First save (%s):\n%s\nSecond save (%s):\n%s\n", first.c_str(), shown(a).c_str(),
                 second.c_str(), shown(b).c_str());
    require(false, "a file the program wrote, read back and written again, comes out the same");
}
}  // namespace Fuzz
