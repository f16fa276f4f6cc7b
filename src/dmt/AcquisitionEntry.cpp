// Reading entry while a sounding is made: the next depth, storing A, B and C
// readings, and choosing the membrane calibration that keeps the readings
// consistent.
#include <cmath>

#include "base/Rounding.h"
#include "dmt/Calibration.h"
#include "dmt/DmtTest.h"

namespace {
// Depths closer than this are the same reading. Differences are taken at
// 0.1 mm so that two depths typed 1 cm apart never count as one.
constexpr double kSameDepth = 0.01;
// Rounding removes float noise: 1.01f - 1.00f comes out slightly off 0.01 and could otherwise fall
// below kSameDepth.
double depthDifference(float a, float b) { return Rounding::toDecimals(static_cast<double>(a - b), 4); }

// Checks the rounded value, because readings are stored as int16_t: 32767.4 fits and 32768 does
// not. NaN fails both comparisons and is refused.
bool fitsReading(float v) {
    const double whole = std::nearbyint(static_cast<double>(v));
    return whole >= INT16_MIN && whole <= INT16_MAX;
}
}  // namespace

// Repeats the last depth step: after 1.0 and 1.2 it proposes 1.4. With fewer than two depths there
// is no step to repeat, so 0.2 is used.
float cls_DmtTEST::suggestNextZ() const {
    const size_t n = vZ_.size();
    if (n == 0) return 0.2f;
    if (n == 1) return static_cast<float>(static_cast<double>(vZ_[0]) + 0.2);
    return 2.0f * vZ_[n - 1] - vZ_[n - 2];
}

// Returns the index of the reading at this depth, or -1. The early exit relies on depths in
// ascending order: once a stored depth lies more than kSameDepth below ZVal, no later one can
// match.
int16_t cls_DmtTEST::isZCollision(float ZVal) const {
    for (size_t i = 0; i < vZ_.size(); ++i) {
        if (std::fabs(depthDifference(ZVal, vZ_[i])) < kSameDepth) return static_cast<int16_t>(i);
        if (depthDifference(vZ_[i], ZVal) > kSameDepth) return -1;
    }
    return -1;
}

// Gives the one-based place of the first deeper reading: with 0.2, 0.4 and 0.6 stored, 0.5 gives
// 3. The result 0 covers an empty list, a depth above the first reading and one with nothing
// deeper.
int16_t cls_DmtTEST::getZnewCorrectIndex(float ZVal) const {
    if (vZ_.empty() || ZVal < vZ_[0]) return 0;
    for (size_t k = 0; k < vZ_.size(); ++k) {
        if (vZ_[k] > ZVal) return static_cast<int16_t>(k + 1);
    }
    return 0;
}

// Checks all three values before touching the arrays, so a refused reading leaves no partial row.
// An existing depth is rewritten only with blnOverwrite; refusals are silent.
void cls_DmtTEST::addZABCtoData(float Z, float A, float B, float C, bool blnOverwrite) {
    if (!fitsReading(A) || !fitsReading(B) || !fitsReading(C)) return;
    const int16_t r = isZCollision(Z);
    int16_t row;
    if (r >= 0) {
        if (!blnOverwrite) return;
        row = r;
    } else {
        // New rows go at the end, so a depth not beyond Zf() is refused to keep the ascending
        // order isZCollision needs. The size limit keeps row indices within int16_t.
        if (Z <= Zf() || vZ_.size() >= static_cast<size_t>(INT16_MAX)) return;
        row = N();
        ensureReadingCapacity(static_cast<int16_t>(row + 1));
        vZ_[ix(row)] = Z;
        vTH_[ix(row)] = 0;
    }
    setAi(row, A);
    setBi(row, B);
    setCi(row, C);
}

// On an existing depth only C changes, and A and B stay. A new depth gets A and B of 0, which
// readingCalibrationMargin takes as nothing to evaluate.
void cls_DmtTEST::addCReading(float Z, float C, bool blnOverwrite) {
    if (!fitsReading(C)) return;
    const int16_t r = isZCollision(Z);
    if (r >= 0) {
        if (blnOverwrite) setCi(r, C);
        return;
    }
    if (Z <= Zf() || vZ_.size() >= static_cast<size_t>(INT16_MAX)) return;
    const int16_t row = N();
    ensureReadingCapacity(static_cast<int16_t>(row + 1));
    vZ_[ix(row)] = Z;
    vTH_[ix(row)] = 0;
    vA_[ix(row)] = 0;
    vB_[ix(row)] = 0;
    setCi(row, C);
}

// Unlike addZABCtoData, this accepts depths between existing ones and overwrites a matching depth
// without asking. Returns the row used, or -1 when the reading is refused.
int16_t cls_DmtTEST::insertZABCReading(float Z, float A, float B, float C) {
    if (!fitsReading(A) || !fitsReading(B) || !fitsReading(C)) return -1;
    int16_t row = isZCollision(Z);
    if (row < 0) {
        if (vZ_.size() >= static_cast<size_t>(INT16_MAX)) return -1;
        // Finds the first deeper reading: for 0.5 among 0.2, 0.4 and 0.6 it stops at index 2. All
        // five arrays are inserted at that place, so that one index keeps meaning one reading.
        size_t at = 0;
        while (at < vZ_.size() && vZ_[at] <= Z) ++at;
        const auto pos = static_cast<std::ptrdiff_t>(at);
        vZ_.insert(vZ_.begin() + pos, Z);
        vTH_.insert(vTH_.begin() + pos, 0.0f);
        vA_.insert(vA_.begin() + pos, int16_t{0});
        vB_.insert(vB_.begin() + pos, int16_t{0});
        vC_.insert(vC_.begin() + pos, int16_t{0});
        row = static_cast<int16_t>(at);
    }
    setAi(row, A);
    setBi(row, B);
    setCi(row, C);
    return row;
}

float cls_DmtTEST::lastAValue() const {
    if (vA_.empty()) return 0;
    return static_cast<float>(vA_.back() / 100.0);
}

float cls_DmtTEST::averageAValue() const {
    if (vA_.empty()) return 0;
    // 32 bits are enough: 32767 readings of 32767 add up to about 1.07 billion.
    int32_t sum = 0;
    for (int16_t a : vA_) sum += a;
    return static_cast<float>(static_cast<double>(sum) / static_cast<double>(vA_.size()));
}

// Measures how far the corrected B lies above the larger of p0 and 0.6 times the corrected A. Were
// c1_ 1.05 and c2_ 0.05, Ap 200 and Bp 240 would give p0 = 210 - 12 = 198, above the floor of 120,
// and a margin of 42. An index out of range makes at() throw.
float cls_DmtTEST::readingCalibrationMargin(int16_t i) const {
    const int16_t A = vA_.at(ix(i)), B = vB_.at(ix(i));
    if (A == 0 || B == 0) return 0;
    const float zm = sngZMAB - sngZMCal;
    const float Ap = static_cast<float>(A) + static_cast<float>(deltaA_) - zm;
    const float Bp = static_cast<float>(B) - static_cast<float>(deltaB_) - zm;
    const float p0 = c1_ * Ap - c2_ * Bp;
    const double floor06 = 0.6 * static_cast<double>(Ap);
    const double lower = static_cast<double>(p0) >= floor06 ? static_cast<double>(p0) : floor06;
    return static_cast<float>(std::nearbyint(static_cast<double>(Bp) - lower));
}

void cls_DmtTEST::collectCalibrationConflicts() {
    conflicts_.clear();
    for (size_t i = 0; i < vZ_.size(); ++i) {
        // The margin is already rounded to a whole number, so a gap of 0.4 counts as 0 and is a
        // conflict.
        if (readingCalibrationMargin(static_cast<int16_t>(i)) <= 0)
            conflicts_.push_back(static_cast<int32_t>(i));
    }
}

// Not a pure query: the trial pair stays in deltaA_ and deltaB_, and conflicts_ is rebuilt for it.
int16_t cls_DmtTEST::conflictsForCalibration(int16_t DA, int16_t DB) {
    deltaA_ = DA;
    deltaB_ = DB;
    collectCalibrationConflicts();
    return countCalibrationConflicts();
}

// Bisection needs a count that does not fall as the deltas rise. With positive c1_ and c2_ this
// holds, since a larger deltaA_ raises Ap, a larger deltaB_ lowers Bp, and both shrink the margin.
void cls_DmtTEST::searchBestCalibration(int16_t target, const cls_Calibration& Calib) {
    const int32_t minA = Calib.minDeltaA(), maxA = Calib.maxDeltaA();
    const int32_t minB = Calib.minDeltaB(), maxB = Calib.maxDeltaB();
    // Bisection for the largest value whose count stays at or below the target.
    const auto bisect = [target](int32_t lo, int32_t hi, const auto& countAt) {
        // If shares up to 60 pass, the range 0 to 100 is tried at 50, 75, 62, 56, 59, 60 and 61,
        // and 60 is returned. If no trial passes, the lower bound comes back untested.
        do {
            const int32_t mid = static_cast<int32_t>(std::nearbyint((lo + hi) / 2.0));
            if (countAt(mid) > target)
                hi = mid;
            else
                lo = mid;
        } while (hi - lo > 1);
        return lo;
    };
    const auto i16 = [](int32_t v) { return static_cast<int16_t>(v); };
    if (minA == maxA) {
        const int32_t lo =
            bisect(minB, maxB, [&](int32_t mid) { return conflictsForCalibration(i16(minA), i16(mid)); });
        // Assigned again because the last trial may have been a rejected value.
        deltaA_ = i16(minA);
        deltaB_ = i16(lo);
    } else if (minB == maxB) {
        const int32_t lo =
            bisect(minA, maxA, [&](int32_t mid) { return conflictsForCalibration(i16(mid), i16(minB)); });
        deltaA_ = i16(lo);
        deltaB_ = i16(minB);
    } else {
        // The pair at share t (per cent) of the way from the minima to the maxima.
        const auto pairAt = [&](int32_t t) {
            // Both deltas move together, so one number describes the pair: from minima 10 and 40
            // to maxima 30 and 80, share 25 gives 15 and 50.
            return std::pair<int16_t, int16_t>{
                i16(static_cast<int32_t>(std::floor(minA + (maxA - minA) * t / 100.0))),
                i16(static_cast<int32_t>(std::floor(minB + (maxB - minB) * t / 100.0)))};
        };
        const int32_t lo = bisect(0, 100, [&](int32_t t) {
            const auto [da, db] = pairAt(t);
            return conflictsForCalibration(da, db);
        });
        const auto [da, db] = pairAt(lo);
        deltaA_ = da;
        deltaB_ = db;
    }
}

void cls_DmtTEST::setRecommendedCalibrationValues(const cls_Calibration& Calib) {
    const std::optional<int16_t> avgA = Calib.averageCalibration("DA");
    const std::optional<int16_t> avgB = Calib.averageCalibration("DB");
    if (!avgA || !avgB) return;  // no calibration to recommend from
    if (vZ_.empty()) {
        deltaA_ = *avgA;
        deltaB_ = *avgB;
        return;
    }
    // This trial already puts the averages in force, so a count of 0 needs no further step.
    const int16_t count1 = conflictsForCalibration(*avgA, *avgB);
    if (count1 == 0) return;
    const int16_t count2 = conflictsForCalibration(Calib.minDeltaA(), Calib.minDeltaB());
    // Searches only when the minima do better than the averages. With target 0 it moves from the
    // minima towards the maxima as far as no reading conflicts.
    if (count2 < count1) searchBestCalibration(0, Calib);
}
