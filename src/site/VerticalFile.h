#pragma once
// The vertical file VERT_n.dat: 14 lines of header texts, levels and test-kind
// switches, Windows-1252 with CR LF.
#include <filesystem>
#include <string>
#include <vector>

// What the vertical file holds, in the order of its lines.
struct VerticalHeader {
    std::string vTestname;      // 1: the vertical's name in lists, graphs and reports
    std::string vFirm;          // 2
    std::string vCustomer;      // 3
    std::string vJob;           // 4
    std::string vSite;          // 5
    std::string vRemark;        // 6
    std::string vDate;          // 7
    std::string vGPS;           // 8
    float vZabs = 0.0f;         // 9: absolute level of the top, m
    float vZw = 3.0f;           // 10: water table depth below the top, m
    bool isDMTActive = true;    // 11
    bool isVsActive = false;    // 12: shear-wave test (true- and pseudo-interval)
    bool isVpActive = false;    // 13: compression-wave test
    bool isDissActive = false;  // 14: dissipation tests
};

namespace VerticalFile {
// The 14 lines as they are written. A line break inside a header text would
// shift every later line, so CR and LF in a text are written as blanks.
std::vector<std::string> lines(const VerticalHeader& h);

// Writes the file atomically; a failure is reported and leaves the previous
// file whole.
bool write(const VerticalHeader& h, const std::filesystem::path& path);

// Reads the file into `h` line by line. The first missing line or switch line
// that is not a whole number stops the reading with the common error report;
// the fields read before it keep their new values. Lines after the 14th are
// ignored.
bool read(const std::filesystem::path& path, VerticalHeader& h);
}  // namespace VerticalFile
