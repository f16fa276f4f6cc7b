/*
 * Converts a VerticalHeader to and from a text file in which a line's position alone tells its
 * field. write sends the output of lines to the file; read fills the header through three pointer
 * tables taken one after another. The order in lines and in those tables must therefore stay the
 * same.
 */
#include "site/VerticalFile.h"

#include <charconv>

#include "base/DMTGlobal.h"
#include "base/NumberText.h"
#include "base/TextFile.h"

namespace VerticalFile {
namespace {
std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return text;
}

std::string flag(bool on) { return on ? "1" : "0"; }

// A switch line: a whole number (blanks around it and a sign allowed).
bool readSwitch(const std::string& line, bool& value) {
    size_t b = line.find_first_not_of(" \t");
    size_t e = line.find_last_not_of(" \t");
    // A blank line is refused here, before b is used as an index.
    if (b == std::string::npos) return false;
    // from_chars accepts a minus sign but not a plus sign, so the plus is stepped over first.
    if (line[b] == '+') ++b;
    long n = 0;
    const char* first = line.data() + b;
    const char* last = line.data() + e + 1;
    const auto [ptr, ec] = std::from_chars(first, last, n);
    // The whole text must be consumed: "1x" parses as 1 but stops at the x and is refused, as is a
    // number too large for long. value is then left unchanged.
    if (ec != std::errc() || ptr != last) return false;
    // Any number other than zero means on, so "-1" and "2" count like "1".
    value = n != 0;
    return true;
}
}  // namespace

std::vector<std::string> lines(const VerticalHeader& h) {
    return {oneLine(h.vTestname),
            oneLine(h.vFirm),
            oneLine(h.vCustomer),
            oneLine(h.vJob),
            oneLine(h.vSite),
            oneLine(h.vRemark),
            oneLine(h.vDate),
            oneLine(h.vGPS),
            Global::formatNumber(h.vZabs, ""),
            Global::formatNumber(h.vZw, ""),
            flag(h.isDMTActive),
            flag(h.isVsActive),
            flag(h.isVpActive),
            flag(h.isDissActive)};
}

bool write(const VerticalHeader& h, const std::filesystem::path& path) {
    return Global::writeLines(lines(h), path);
}

bool read(const std::filesystem::path& path, VerticalHeader& h) {
    std::vector<std::string> in;
    if (!Global::readLines(path, in)) {
        DMTGlobal::showError(DMTGlobal::kErrFileNotFound,
                             "The vertical file cannot be read: " + path.string());
        return false;
    }
    // Pointers to the fields in file order: eight texts, two levels, four switches.
    std::string* texts[] = {&h.vTestname, &h.vFirm,   &h.vCustomer, &h.vJob,
                            &h.vSite,     &h.vRemark, &h.vDate,     &h.vGPS};
    float* levels[] = {&h.vZabs, &h.vZw};
    bool* switches[] = {&h.isDMTActive, &h.isVsActive, &h.isVpActive, &h.isDissActive};
    // Asked before each line is used. A file of ten lines fills the texts and levels, then fails
    // at isDMTActive.
    const auto pastEnd = [&] {
        DMTGlobal::showError(DMTGlobal::kErrInputPastEnd,
                             "The vertical file ends before its 14th line: " + path.string());
        return false;
    };
    size_t line = 0;
    for (std::string* t : texts) {
        if (line >= in.size()) return pastEnd();
        *t = in[line++];
    }
    for (float* v : levels) {
        if (line >= in.size()) return pastEnd();
        *v = Global::parseNumber(in[line++]);
    }
    for (bool* s : switches) {
        if (line >= in.size()) return pastEnd();
        if (!readSwitch(in[line], *s)) {
            DMTGlobal::showError(DMTGlobal::kErrTypeMismatch,
                                 "Line " + std::to_string(line + 1) +
                                     " of the vertical file is not a number: " + path.string());
            return false;
        }
        ++line;
    }
    return true;
}
}  // namespace VerticalFile
