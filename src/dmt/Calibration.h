#pragma once
// The membrane calibrations of a vertical (Calibration_n.dat): Delta A and
// Delta B in whole kPa with the date and time each was saved, in the order of
// saving, with the standards checks and the statistics the DMT test uses to
// choose its calibration.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class cls_Calibration {
public:
    void setPathFile(const std::filesystem::path& path) { path_ = path; }
    const std::filesystem::path& pathFile() const { return path_; }

    int16_t N() const { return static_cast<int16_t>(deltaA_.size()); }
    // valN > 0 sizes the list (keeping entries when blnPreserve); valN <= 0 empties it.
    void setN(int16_t valN, bool blnPreserve);

    // Replaces the list by the file's calibrations; a missing file empties it.
    // A failure is reported and leaves the list as it was (false then). Lines
    // without a Delta A and a Delta B that read are left out (reported); the
    // file then counts as not read whole, as after a failure.
    bool loadCalibrations();
    // Whether the last loadCalibrations read every line of the file (or found none).
    bool readWhole() const { return partialFile_.empty(); }
    // The user has agreed that the next save replaces a file not read whole.
    void allowReplacingPartialFile() { partialFile_.clear(); }

    // Entries by 0-based index; the caller keeps i within 0 to N-1.
    int16_t deltaA_i(int16_t i) const { return deltaA_.at(static_cast<size_t>(i)); }
    int16_t deltaB_i(int16_t i) const { return deltaB_.at(static_cast<size_t>(i)); }
    const std::string& data_i(int16_t i) const { return date_.at(static_cast<size_t>(i)); }
    const std::string& ora_i(int16_t i) const { return time_.at(static_cast<size_t>(i)); }

    void addCalibration(int16_t DA, int16_t DB, const std::string& dData, const std::string& dOra);
    // Removes one entry; false for an index outside the list.
    bool deleteCalibration(int16_t item);

    // Writes the whole list to the stored path (the argument is not used).
    // A failure is reported; false then. A file that was not read whole is
    // kept as it is unless allowReplacingPartialFile was called: the user is
    // told once, and the answer is true (the file lost nothing).
    bool saveToFile(const std::string& strFilePath = {}) const;

    // Standards checks: every value in range (Delta A 5 to 30, Delta B 5 to 80
    // kPa) and a spread of at most 25 kPa. False for an empty list.
    bool checkDeltaAStandards() const;
    bool checkDeltaBStandards() const;

    // Running minimum from 10000 and maximum from 0 (so 10000 and 0 for an empty list).
    int16_t minDeltaA() const;
    int16_t maxDeltaA() const;
    int16_t minDeltaB() const;
    int16_t maxDeltaB() const;

    // Rounded-down mean of the "DA" or "DB" list. No value for an empty list or
    // a sum beyond 16 bits; another selector shows "Error in calibration
    // selection" and gives no value.
    std::optional<int16_t> averageCalibration(const std::string& deltaType) const;

private:
    static bool checkStandards(const std::vector<int16_t>& values, int16_t lo, int16_t hi);
    static int16_t minOfList(const std::vector<int16_t>& values);
    static int16_t maxOfList(const std::vector<int16_t>& values);

    std::filesystem::path path_;
    std::vector<int16_t> deltaA_;
    std::vector<int16_t> deltaB_;
    std::vector<std::string> date_;
    std::vector<std::string> time_;
    // The file that was not read whole, kept from being written over.
    std::filesystem::path partialFile_;
    mutable bool toldKept_ = false;
};
