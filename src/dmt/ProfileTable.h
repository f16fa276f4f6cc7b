#pragma once
// The (depth, value) table shared by the unit weight and pore pressure
// profiles, with the depth searches and the interpolation both use. Depths are
// matched at 3 decimals so that a depth typed as 1.0004 finds the point at 1.0.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class ProfileTable {
public:
    // Number of points: 0 for a table never sized or holding only the empty marker.
    int16_t count() const;
    // n >= 1 keeps the first points and adds (0, 0); n <= 0 leaves the empty marker (-1, -1).
    void resize(int16_t n);
    void append(float depth, float value);

    // Point accessors; false (nothing changed / 0 given) for an index outside the table.
    bool setDepth(int16_t i, float z);
    bool setValue(int16_t i, float v);
    float depth(int16_t i) const;
    float value(int16_t i) const;

    // First point whose depth equals z at 3 decimals; -1 when none.
    int16_t findExactZIndex(float z) const;
    // First point whose depth is not less than z at 3 decimals; count() when none.
    int16_t findNextZIndex(float z) const;
    // Linear interpolation between the points around z (z inside the table's
    // range and not on a point).
    float interpolateAtZ(float z) const;

    // Lines "depth:value" ("0.0#" each) of every point.
    std::vector<std::string> pointLines() const;
    // Reads "depth:value" lines from `from` on, stopping at the first line with
    // no ":" after its first character; the points are appended.
    void readPointLines(const std::vector<std::string>& lines, size_t from);

private:
    std::vector<float> z_;
    std::vector<float> v_;
};

// The file of one profile as its reader sees it, and the guard that keeps a
// file that exists but could not be read from being written over by the
// profile in memory: the person would lose the file. Only setting the profile
// in its editor lets the next save replace it.
class ProfileFile {
public:
    struct Content {
        int16_t method = 0;              // the value of the first character of line 1
        std::vector<std::string> lines;  // every line, line 1 included
    };
    // The lines of an existing file. A file that cannot be read, that has no
    // line, or whose first line does not begin with a digit is reported
    // through the common error report and guarded; no content then.
    std::optional<Content> read(const std::filesystem::path& file);
    // Reports and guards a file whose content breaks a rule of its profile.
    void refuse(const std::filesystem::path& file, int number, const std::string& why);
    // A file read whole is no longer guarded.
    void accept() { unreadable_.clear(); }
    // Whether saving to `file` must leave it as it is.
    bool guards(const std::filesystem::path& file) const;

private:
    std::filesystem::path unreadable_;
};

namespace ProfileText {
// The method code of a profile file's first line: the value of its first
// character, which must be a digit; -1 when it is not.
int16_t methodOfFirstLine(const std::string& line);
}  // namespace ProfileText
