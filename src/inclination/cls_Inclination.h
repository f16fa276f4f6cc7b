#pragma once
// The inclination log of a vertical: its inclination readings down the
// sounding, in depth order, stored one per line in the file Inclination_n.dat
// under a header line.
#include <cstdint>
#include <filesystem>
#include <memory>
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
    // Writes the whole log, replacing the file (atomically). Failures are
    // reported; false then, and the log in memory is unchanged. A file that
    // was not read whole is never replaced: the log is only ever saved by the
    // readings logged at the strikes, and writing it would lose the lines that
    // could not be read. The user is told once; true then.
    bool saveInclination() const;
    // Replaces the log by the readings of the file, put in depth order as
    // every reading of the log is (readings of one depth in file order). A
    // file that cannot be read, or is empty (not even the header line), is
    // reported and leaves the log as it was; false then. Lines that do not read
    // as readings are left out (reported), and the file then counts as not
    // read whole.
    bool loadFile();
    // Whether the last loadFile read every line of an existing file (or none was read).
    bool readWhole() const { return partialFile_.empty(); }

    int16_t NItems() const { return static_cast<int16_t>(items_.size()); }
    // The reading at a 1-based position; none outside 1..NItems.
    Item getItem(int index) const;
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
    // The file that was not read whole, kept from being written over.
    std::filesystem::path partialFile_;
    mutable bool toldKept_ = false;
};
