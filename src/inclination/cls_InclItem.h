#pragma once
// One inclination reading: the raw outputs of the probe's two inclinometers at
// one depth, the zero offsets in force when it was taken, the ids of the probe
// and of the surface unit, and its time and date. The angles are derived from
// the raw counts, never stored: the file line holds the counts.
#include <cstdint>
#include <string>

class cls_InclItem {
public:
    float sngZ = 0;    // depth, m
    float angle1 = 0;  // inclination measured by inclinometer 1, degrees, -90..90
    float angle2 = 0;  // inclination measured by inclinometer 2, degrees, -90..90
    float angle = 0;   // total inclination from the vertical, degrees, 0..90
    std::string strTime;
    std::string strDate;
    int16_t intSD = 0;        // hardware id of the probe
    int16_t intOffsetI1 = 0;  // zero offsets of the inclinometers, raw counts
    int16_t intOffsetI2 = 0;
    int16_t intSU = 0;  // hardware id of the surface unit

    float Z() const { return sngZ; }
    void setZ(float z) { sngZ = z; }

    // Sets the raw readings only; the angles are not derived again.
    void I1(int16_t value) { intI1_ = value; }
    void I2(int16_t value) { intI2_ = value; }

    // Fills the record from a file line (depth, raw 1, raw 2, time, date, probe
    // id, offset 1, offset 2, unit id) and derives the angles. A line that ends
    // early or holds a count that is not a whole number stops at that field: the
    // fields before it are set, the rest and the angles stay. False then, and
    // also for a depth that is no number (it reads as 0).
    bool stringToData(const std::string& strdata);
    // The file line of the record.
    std::string dataToString() const;
    // A new reading from the probe; the depth is set separately.
    void createItem(int16_t vI1, int16_t vI2, const std::string& t, const std::string& d, int16_t sd,
                    int16_t oI1, int16_t oI2, int16_t su);

private:
    void computeAngles();

    int16_t intI1_ = 0;  // raw readings, counts (127 = vertical)
    int16_t intI2_ = 0;
};
