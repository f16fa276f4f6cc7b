#pragma once
// The dissipation tests of one vertical: one file per test in the vertical's
// dissipation folder DISSIP_n, named by the test depth in cm. The collection
// reads every test file of the folder, keeps the tests in depth order, creates
// a new test without ever overwriting another one's file, deletes a test with
// its file, writes all tests back, and carries the report's choice of tables.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "dissipation/cls_DissTEST.h"

class cls_Dissipations {
public:
    using Test = std::shared_ptr<cls_DissTEST>;

    // The tests, in depth order after loadInfo; a new test is appended.
    // Shared: the window's current test may still hold a removed one.
    std::vector<Test> colDissips;

    void setDissipationFolder(const std::filesystem::path& strFolder) { folder_ = strFolder; }
    const std::filesystem::path& dissipationFolder() const { return folder_; }
    int16_t numDissipations() const { return static_cast<int16_t>(colDissips.size()); }
    // The test at a 1-based position; none outside 1..numDissipations.
    Test item(int indice) const;

    // Reads every "*.dis" file of the folder into a new collection, interprets
    // each test and sorts them by depth (equal depths keep the order of their
    // file names). A file that is not a dissipation file or cannot be read whole
    // is reported and left out, so it is never written back. False when a file
    // was left out. A missing folder gives an empty collection.
    bool loadInfo();

    // A new test at depth zd with the vertical's header values, saved at once and
    // appended. Refused, with a message, when the depth names the file of
    // another test (two depths rounding to the same centimetre) or a file that
    // is already in the folder; also when the depth names no file or the file
    // cannot be written (reported). None when refused.
    Test createDissipation(float zd, const DissVerticalData& vertical);

    // Deletes the file of the test at the 1-based position, then removes the
    // test. A position outside the collection or a file that cannot be deleted
    // is reported; the test then stays.
    bool removeDissipation(int indice);

    bool isDissipationsSignificant() const;  // some test has readings
    void setDefaultTabDissipations();        // the report prints the tests that have readings
    void removeAllTabDissips();
    bool existTabSelected() const;

    // Writes every test's file; false when a write failed (each failure reported).
    bool saveInfo() const;

private:
    std::filesystem::path folder_;
};
