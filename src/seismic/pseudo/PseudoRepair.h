#pragma once
// Repairs of a stored pseudo-interval test: arrival times worked out from the
// arrival one depth up and a velocity, the arrivals of a receiver set from a
// table of depths, and a new source distance for the test's seismogram files
// and depth items. No window offers them; the pseudo-interval window hands its
// test and its receiver to them.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "seismic/pseudo/cls_VPseudo.h"

namespace PseudoRepair {
// Item i (1-based, 2 or more) of the list gets the arrival of item i - 1 plus
// its path difference travelled at v m/s. False, nothing changed, for the
// first item, a position past the list or a velocity of 0.
bool setTArrival(cls_VPseudo::ItemList& items, int16_t i, float v);

// One row of a depth table: a reference row gives the arrival (us) at a depth
// (m); a band row gives the velocity (m/s) down to an upper depth (m).
struct DepthRow {
    enum class Kind { Reference, Band };
    Kind kind = Kind::Band;
    double depth = 0;      // reference row: the depth of the arrival
    double arrival = 0;    // reference row: us
    float upperDepth = 0;  // band row: the band reaches down to here
    float velocity = 0;    // band row: m/s
    static DepthRow reference(double depth, double arrival) {
        return {Kind::Reference, depth, arrival, 0, 0};
    }
    static DepthRow band(float upperDepth, float velocity) {
        return {Kind::Band, 0, 0, upperDepth, velocity};
    }
};
// Rows in increasing depth; below the last band the final velocity holds.
struct DepthTable {
    std::vector<DepthRow> rows;
    float finalVelocity = 0;
};

// Sets the arrival of every item of the receiver from the first row that
// covers its depth (a reference row at exactly its depth, both taken as
// singles; a band row reaching down to at least its depth), else from the
// final velocity, each computed arrival building on the one just set above it;
// then writes the test file. Stops at the first item it cannot set (the first
// item needs a reference row) without writing. False when stopped or not
// written.
bool setArrivalsFromDepthTable(cls_VPseudo& test, int16_t canale, const DepthTable& table);

// What resetHammerDistance did with the file numbers 1 to n.
struct HammerResetResult {
    std::vector<int16_t> rewritten;  // files given the new distance
    std::vector<int16_t> failed;     // files of the test that could not be read or written (reported)
    bool testSaved = false;          // the test file written with the new distance
};

// Shows the folder it works on, then gives the source distance d (m) to the
// seismogram files numbered 1 to n in the folder that the test lists (a file
// the test does not hold is not touched), skipping a file that cannot be read,
// and finally to every depth item of the test, whose file is written.
HammerResetResult resetHammerDistance(cls_VPseudo& test, const std::filesystem::path& seismogramFolder,
                                      int16_t n, float d);
}  // namespace PseudoRepair
