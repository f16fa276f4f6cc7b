#pragma once
// The inclination log of a vertical: its inclination readings down the
// sounding, in depth order, stored one per line in the file Inclination_n.dat
// under a header line.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "inclination/cls_InclItem.h"

class cls_Inclination {
public:
    using Item = std::shared_ptr<cls_InclItem>;

    void setPathFile(const std::filesystem::path& strIPath) { path_ = strIPath; }
    const std::filesystem::path& pathFile() const { return path_; }

    // Inserts the reading at its place in depth order, after any reading of the
    // same depth. The log keeps the caller's object itself.
    void addInclItem(const Item& curIItem);
    // Writes the whole log, replacing the file (atomically), with the lines
    // of the file that did not read as readings written back byte for byte,
    // each after the reading it followed. The header and the readings are
    // Windows-1252, or UTF-8 after the file's byte-order mark when the file
    // read was one an editor saved as UTF-8: a log stays in one encoding.
    // A file that could not be read at all is never replaced: the log goes to
    // a file beside it, named once to the user (asideFile). Failures are
    // reported; false then, and the log in memory is unchanged. A reading
    // that cannot be written leaves the others written.
    bool saveInclination() const;
    // Replaces the log by the readings of the file, put in depth order as
    // every reading of the log is (readings of one depth in file order). A
    // file that cannot be read, or is empty (not even the header line), is
    // reported and leaves the log as it was; false then. Lines that do not read
    // as readings are not part of the log (reported); they are kept for the
    // file, and the file then counts as not read whole.
    bool loadFile();
    // Whether the last loadFile read every line of an existing file (or none was read).
    bool readWhole() const { return keptLines_.empty() && unreadFile_.empty(); }
    // Where the log is written while its own file cannot be read; empty
    // until it has been written there.
    const std::filesystem::path& asideFile() const { return asideFile_; }

    size_t NItems() const { return items_.size(); }
    // The reading at a 1-based position; none outside 1..NItems.
    Item getItem(size_t index) const;
    float getMaxZ() const;  // depth of the last (deepest) reading; 0 for an empty log
    // Per reading in log order: depth, total angle, angle 1, angle 2.
    std::vector<float> vecZ() const;
    std::vector<float> vecA() const;
    std::vector<float> vecA1() const;
    std::vector<float> vecA2() const;
    float maxAngle() const;       // largest total angle; 0 for an empty log
    bool existsZ(float Z) const;  // a reading has exactly this depth

private:
    std::filesystem::path path_;
    std::vector<Item> items_;
    // A line of the file that is no reading, as its bytes are there, with the
    // reading it followed (none: it came before the first).
    struct KeptLine {
        Item after;
        std::string bytes;
    };
    std::vector<KeptLine> keptLines_;
    // The byte-order mark of the file read, when it was read as UTF-8; empty
    // for a log in Windows-1252.
    std::string utf8Mark_;
    // The file that could not be read, kept from being written over.
    std::filesystem::path unreadFile_;
    mutable std::filesystem::path asideFile_;
};
