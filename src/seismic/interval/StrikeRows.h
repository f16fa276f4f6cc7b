#pragma once
// The strikes of a true-interval test in the order the elaboration window
// lists them, and the commands that change one strike: marking it good, best,
// bad or noise and moving it to another depth.
//
// A strike is always found through the record that holds its file number,
// never through a depth position remembered earlier: positions shift whenever
// a depth record is added or removed, and a command must never act on another
// depth's strike.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "seismic/interval/cls_VTEST.h"

namespace Seismic {
// One row: a seismogram file of the test and the list that holds it.
struct StrikeRow {
    std::string fileNumber;
    char quality = 'G';     // 'P' best, 'G' good, 'B' bad, 'N' noise
    std::string velocity;   // good: its entry of Repeatability; bad: ""; noise: "-"
    int32_t depthIndex = 0; // position of the record when the rows were listed
};

// Rows of every depth record in depth order: the good files in list order,
// then the bad ones, then the noise ones. mode 0 all, 1 good only, 2 bad and
// noise only.
std::vector<StrikeRow> strikeRows(const cls_VTEST& test, int mode = 0);

// The record whose good, bad or noise list holds the file, with its position
// (1-based) in `index` when given; none when no record holds it.
cls_STRIKES::Record recordOfFile(const cls_STRIKES& strikes, const std::string& fileNumber,
                                 int32_t* index = nullptr);

// What a strike command did.
enum class StrikeChange {
    Unchanged,     // the strike already was so: nothing written
    Changed,       // the lists changed and the test file was written
    Missing,       // no record holds the file (told to the user)
    NotSaved,      // the lists changed but the test file was not written (reported)
    NotRead,       // the seismogram file could not be read (reported): nothing changed
};

// The commands of the strike popup menu. setGood with best also makes the
// file the best of its depth. The file is that of the test's folder.
StrikeChange markBad(cls_VTEST& test, const std::string& fileNumber);
StrikeChange markNoise(cls_VTEST& test, const std::string& fileNumber);
StrikeChange markGood(cls_VTEST& test, const std::string& fileNumber, bool best);

// Gives the strike's file the depth znew: the file is rewritten with it and
// the strike moves, with its list, processing text and velocity, to the record
// of that depth (made when missing); an emptied record goes.
StrikeChange changeSeismogramZ(cls_VTEST& test, const std::string& fileNumber, float znew);

// Tells the user that no record of the test holds the file (the list shown
// is older than the test).
void reportStrikeMissing(const std::string& fileNumber);
}  // namespace Seismic
