#pragma once
// The strike records of one true-interval test, one per depth, in ascending
// depth order. Two depths are the same depth when they differ by less than
// 0.0005 m (in single precision); insertion and the closest-depth search
// compare exactly. Positions are counted from 1.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "seismic/interval/cls_zSTRIKES.h"

class cls_SEISMOGRAM;

class cls_STRIKES {
public:
    using Record = std::shared_ptr<cls_zSTRIKES>;

    // List letter ("g", "b", "n") of the file at the depth; "" when the depth
    // or the file is not there.
    std::string getQualityOfSeismogram(float Z, const std::string& sName) const;
    // Processing text of the file at the depth; "" when the depth is not there.
    std::string getElabStringOfSeismogram(float Z, const std::string& sName) const;
    // Stores the reprocessed seismogram's text and velocity in the record at
    // its depth; false when no record has that depth.
    bool updateSeismogramElab(const cls_SEISMOGRAM& seism, const std::string& sName);

    // Inserts the record in depth order, in front of records of the same
    // depth, and gives its position.
    int16_t add(const Record& zSTRIKES, const std::string& sKey = {});
    // The record at a position; none outside 1..Count.
    Record item(int32_t vntIndexKey) const;
    int32_t Count() const { return static_cast<int32_t>(records_.size()); }
    // Depths that have a good strike.
    int32_t countSignicative() const;
    // Removes the record at a position; false for a position outside 1..Count.
    bool Remove(int32_t vntIndexKey);
    std::vector<Record>::const_iterator begin() const { return records_.begin(); }
    std::vector<Record>::const_iterator end() const { return records_.end(); }

    // Position of the first record within 0.0005 m of Z; 0 for an empty
    // collection, -1 when no depth matches.
    int16_t getIndex_byZ(float Z) const;
    // Position of a record exactly at Z, or minus the position of the closest
    // one (the deeper on a tie); 0 for an empty collection.
    int16_t getIndex_ClosestZ(float Z) const;
    void Clear() { records_.clear(); }

    // Gives a seismogram another depth: its file is rewritten with the new
    // depth (reprocessed when good or bad) and its strike moves, with its
    // list, processing text and new velocity, to the record of the new depth
    // (created when missing); an emptied record goes. False, nothing changed,
    // when fromZ is not a depth of the collection or the file cannot be read
    // or written (reported). The caller saves the test.
    bool moveFile(const std::filesystem::path& fileFullPath, float fromZ, float toZ);

    int16_t deepestIndex() const { return static_cast<int16_t>(records_.size()); }
    float getDeepestZ() const { return records_.empty() ? 0.0f : records_.back()->Z(); }

private:
    std::vector<Record> records_;
};
