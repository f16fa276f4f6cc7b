/*
 * Holds a profile as two parallel vectors of depths and values, and remembers the one profile file
 * that must not be written over. On loading, read delivers the lines and the method code, and
 * readPointLines appends the points to a table; pointLines turns the table back into the same kind
 * of text. A failed read or a later refuse stores the path that guards checks, and accept clears
 * it.
 */
#include "dmt/ProfileTable.h"

#include <algorithm>

#include "base/DMTGlobal.h"
#include "base/FileSystem.h"
#include "base/NumberText.h"
#include "base/Rounding.h"
#include "base/TextFile.h"

namespace {
double at3(float x) { return Rounding::toDecimals(static_cast<double>(x), 3); }
}  // namespace

int16_t ProfileTable::count() const {
    if (z_.empty()) return 0;
    // The marker is recognised by exact comparison, so a single point (-1, -1) counts as an empty
    // table.
    if (z_.size() == 1 && z_[0] == -1.0f && v_[0] == -1.0f) return 0;
    return static_cast<int16_t>(z_.size());
}

void ProfileTable::resize(int16_t n) {
    if (n <= 0) {
        z_.assign(1, -1.0f);
        v_.assign(1, -1.0f);
        return;
    }
    if (count() == 0) {  // the empty marker is not a point to keep
        z_.clear();
        v_.clear();
    }
    // Both vectors must keep the same length, because the accessors check an index against
    // count(), which follows z_ alone.
    z_.resize(static_cast<size_t>(n), 0.0f);
    v_.resize(static_cast<size_t>(n), 0.0f);
}

void ProfileTable::append(float depth, float value) {
    // The count is taken before resizing: for the empty marker it is 0, resize drops the marker,
    // and the new point lands at index 0.
    const int16_t n = count();
    resize(static_cast<int16_t>(n + 1));
    z_[static_cast<size_t>(n)] = depth;
    v_[static_cast<size_t>(n)] = value;
}

bool ProfileTable::setDepth(int16_t i, float z) {
    if (i < 0 || i >= count()) return false;
    z_[static_cast<size_t>(i)] = z;
    return true;
}

bool ProfileTable::setValue(int16_t i, float v) {
    if (i < 0 || i >= count()) return false;
    v_[static_cast<size_t>(i)] = v;
    return true;
}

float ProfileTable::depth(int16_t i) const {
    return i >= 0 && i < count() ? z_[static_cast<size_t>(i)] : 0.0f;
}

float ProfileTable::value(int16_t i) const {
    return i >= 0 && i < count() ? v_[static_cast<size_t>(i)] : 0.0f;
}

int16_t ProfileTable::findExactZIndex(float z) const {
    const double target = at3(z);
    for (int16_t i = 0; i < count(); ++i) {
        if (at3(z_[static_cast<size_t>(i)]) == target) return i;
    }
    return -1;
}

int16_t ProfileTable::findNextZIndex(float z) const {
    const double target = at3(z);
    for (int16_t i = 0; i < count(); ++i) {
        // This gives the next point only while depths ascend, and nothing here sorts them. With
        // depths 1, 2 and 3, z = 2 gives index 1, 2.5 gives 2 and 3.5 gives 3.
        if (!(at3(z_[static_cast<size_t>(i)]) < target)) return i;
    }
    return count();
}

float ProfileTable::interpolateAtZ(float z) const {
    const int16_t k = findNextZIndex(z);
    // There is no extrapolation: k is 0 at or above the first point and count() below the last,
    // and both give 0.
    if (k <= 0 || k >= count()) return 0.0f;
    const size_t b = static_cast<size_t>(k), a = b - 1;
    // Point a is below z at 3 decimals and b is not, so their depths differ and the divisor is not
    // 0. Between (1, 10) and (3, 20), z = 2 gives 10 + 1/2 * 10 = 15.
    return v_[a] + (z - z_[a]) / (z_[b] - z_[a]) * (v_[b] - v_[a]);
}

std::vector<std::string> ProfileTable::pointLines() const {
    std::vector<std::string> lines;
    for (int16_t i = 0; i < count(); ++i) {
        const size_t k = static_cast<size_t>(i);
        lines.push_back(Global::formatNumber(z_[k], "0.0#") + ":" + Global::formatNumber(v_[k], "0.0#"));
    }
    return lines;
}

void ProfileTable::readPointLines(const std::vector<std::string>& lines, size_t from) {
    // The bound on count() keeps n + 1 in append within 16 bits; beyond it the number would turn
    // negative and resize would empty the table.
    for (size_t i = from; i < lines.size() && count() < INT16_MAX; ++i) {
        const std::string& line = lines[i];
        const size_t colon = line.size() > 1 ? line.find(':', 1) : std::string::npos;
        if (colon == std::string::npos) return;
        append(Global::parseNumber(line.substr(0, colon)), Global::parseNumber(line.substr(colon + 1)));
    }
}

std::optional<ProfileFile::Content> ProfileFile::read(const std::filesystem::path& file) {
    Content content;
    if (!Global::readLines(file, content.lines)) {
        refuse(file, DMTGlobal::kErrFileAccess, "The profile file cannot be read");
        return std::nullopt;
    }
    if (content.lines.empty()) {
        refuse(file, DMTGlobal::kErrInputPastEnd,
               "Input past end of file: the profile file has no method line");
        return std::nullopt;
    }
    // An editor may put blanks before the method code.
    std::string& first = content.lines[0];
    // A line of blanks only gives npos, which min turns into the line's length; the line becomes
    // empty and is refused below.
    first.erase(0, std::min(first.find_first_not_of(" \t"), first.size()));
    content.method = ProfileText::methodOfFirstLine(first);
    if (content.method < 0) {
        refuse(file, DMTGlobal::kErrTypeMismatch,
               "Type mismatch: the first line of the profile file is not a method code");
        return std::nullopt;
    }
    // An earlier guard is not lifted here, since the caller may still refuse the content; it calls
    // accept once its own checks pass.
    return content;
}

void ProfileFile::refuse(const std::filesystem::path& file, int number, const std::string& why) {
    unreadable_ = file;
    DMTGlobal::showError(number, why + ": " + file.string() + Global::vbCrLf +
                                     "The file is kept as it is until the profile is set in its editor.");
}

bool ProfileFile::guards(const std::filesystem::path& file) const {
    // Paths are compared as written, without resolving them. A file that has since been removed is
    // not guarded.
    return !unreadable_.empty() && unreadable_ == file && FS::fileExists(file);
}

namespace ProfileText {
int16_t methodOfFirstLine(const std::string& line) {
    // Only the first character counts: "12" gives method 1.
    if (line.empty() || line[0] < '0' || line[0] > '9') return -1;
    return static_cast<int16_t>(line[0] - '0');
}
}  // namespace ProfileText
