/*
 * Keeps the reading rows of one sounding consistent. Depth, A, B, C and thrust live in parallel
 * vectors, so the functions that change the row count resize all five together. While rows are
 * read, the arrays grow in blocks, a new row can be moved up into depth order, and the spare rows
 * are trimmed at the end. Before a save, the rows are scanned to decide whether C and depth
 * columns are needed. Setting the Ed factor also derives the two p0 coefficients.
 */
#include "dmt/DmtTest.h"

#include <cmath>

#include "base/DateText.h"
#include "base/Rounding.h"

cls_DmtTEST::cls_DmtTEST() : date_(DMTGlobal::todayText()) {}

void cls_DmtTEST::factorEd(float v) {
    // Stored first, because s0() derives the displacement from this member.
    factorEd_ = v;
    // The default factor takes the rounded pair 1.05 and 0.05; the formula below would give about
    // 1.0476 and 0.0476, from an s0 of 1.1008 mm.
    if (v == 34.7f) {
        c1_ = 1.05f;
        c2_ = 0.05f;
        return;
    }
    const double s = static_cast<double>(s0());
    c1_ = static_cast<float>(0.05 / (s - 0.05) + 1.0);
    c2_ = static_cast<float>(0.05 / (s - 0.05));
}

float cls_DmtTEST::s0() const {
    return static_cast<float>(120.0 / (3.14159265358979 * static_cast<double>(factorEd_)));
}

void cls_DmtTEST::vZ(const std::vector<float>& v) {
    vZ_ = v;
    vA_.resize(vZ_.size(), 0);
    vB_.resize(vZ_.size(), 0);
    vC_.resize(vZ_.size(), 0);
    vTH_.resize(vZ_.size(), 0.0f);
}

void cls_DmtTEST::N(int16_t n) {
    const size_t rows = n > 0 ? static_cast<size_t>(n) : 0;
    vZ_.assign(rows, 0.0f);
    vTH_.assign(rows, 0.0f);
    vA_.assign(rows, 0);
    vB_.assign(rows, 0);
    vC_.assign(rows, 0);
}

bool cls_DmtTEST::setReading(std::vector<int16_t>& v, int16_t i, float value) {
    const double whole = std::nearbyint(static_cast<double>(value));
    // The negated range test refuses NaN too. It follows the rounding, so 32767.4 is stored as
    // 32767 while 32767.5 becomes 32768 and is refused.
    if (!(whole >= INT16_MIN && whole <= INT16_MAX)) return false;
    v.at(ix(i)) = static_cast<int16_t>(whole);
    return true;
}

bool cls_DmtTEST::setAi(int16_t i, float v) { return setReading(vA_, i, v); }
bool cls_DmtTEST::setBi(int16_t i, float v) { return setReading(vB_, i, v); }
bool cls_DmtTEST::setCi(int16_t i, float v) { return setReading(vC_, i, v); }

void cls_DmtTEST::growReadingArrays(int16_t i) {
    if (i == 0) {
        vZ_.assign(101, 0.0f);
        vTH_.assign(101, 0.0f);
        vA_.assign(101, 0);
        vB_.assign(101, 0);
        vC_.assign(101, 0);
        return;
    }
    // With 101 rows, index 100 already triggers the growth to 201, so a spare row stays beyond the
    // one being filled.
    if (static_cast<size_t>(i) + 1 >= vZ_.size()) {
        const size_t rows = vZ_.size() + 100;
        vZ_.resize(rows, 0.0f);
        vTH_.resize(rows, 0.0f);
        vA_.resize(rows, 0);
        vB_.resize(rows, 0);
        vC_.resize(rows, 0);
    }
}

// n is the last index to keep, not a count; a negative n still leaves one row.
void cls_DmtTEST::trimReadingArrays(int16_t n) {
    const size_t rows = n < 0 ? 1 : static_cast<size_t>(n) + 1;
    vZ_.resize(rows, 0.0f);
    vTH_.resize(rows, 0.0f);
    vA_.resize(rows, 0);
    vB_.resize(rows, 0);
    vC_.resize(rows, 0);
}

void cls_DmtTEST::ensureReadingCapacity(int16_t n) {
    if (N() >= n) return;
    const size_t rows = static_cast<size_t>(n);
    vZ_.resize(rows, 0.0f);
    vTH_.resize(rows, 0.0f);
    vA_.resize(rows, 0);
    vB_.resize(rows, 0);
    vC_.resize(rows, 0);
}

void cls_DmtTEST::keepDepthOrder(int16_t i) {
    // Rows before i must already be sorted, as the walk stops at the first one that is not deeper.
    // Rows of equal depth keep their order of arrival.
    while (i >= 1 && vZ_[ix(i)] < vZ_[ix(i) - 1]) {
        swapReadingRows(i, static_cast<int16_t>(i - 1));
        --i;
    }
}

void cls_DmtTEST::swapReadingRows(int16_t p, int16_t q) {
    std::swap(vZ_[ix(p)], vZ_[ix(q)]);
    std::swap(vA_[ix(p)], vA_[ix(q)]);
    std::swap(vB_[ix(p)], vB_[ix(q)]);
    std::swap(vC_[ix(p)], vC_[ix(q)]);
}

void cls_DmtTEST::checkCeditable() {
    isCeditable = false;
    for (int16_t c : vC_) {
        if (c != 0) {
            isCeditable = true;
            return;
        }
    }
}

void cls_DmtTEST::checkZeditable() {
    const size_t n = vZ_.size();
    if (n <= 1) {
        step_ = 0.2f;
    } else if (n == 2) {
        step_ = vZ_[1] - vZ_[0];
    } else {
        step_ = vZ_[1] - vZ_[0];
        // Intervals are compared at 3 decimals, so 0.2 and 0.2004 count as one step.
        const double step3 = Rounding::toDecimals(static_cast<double>(step_), 3);
        for (size_t k = 1; k + 1 < n; ++k) {
            const float interval = vZ_[k + 1] - vZ_[k];
            if (Rounding::toDecimals(static_cast<double>(interval), 3) != step3) {
                step_ = 0;
                break;
            }
        }
    }
    // The file keeps the step to 3 decimals: a step that is 0 there would put
    // every row at the first depth, so such rows carry their own depths.
    isZeditable = Rounding::toDecimals(static_cast<double>(step_), 3) <= 0;
}

void cls_DmtTEST::selectColumnFormat() {
    checkCeditable();
    checkZeditable();
    layout_ = "ABCZ";
    if (!isCeditable) layout_.erase(layout_.find('C'), 1);
    if (!isZeditable) {
        layout_.erase(layout_.find('Z'), 1);
    } else {
        // A step of 0 in the header tells the reader that the rows carry depths.
        step_ = 0;
    }
}

// The result is a fraction from 0 to 1: 3 rows with C out of 12 give 0.25.
float cls_DmtTEST::CReadingPercentAge() const {
    if ((layout_ != "ABC" && layout_ != "ABCZ") || vC_.empty()) return 0;
    int16_t withC = 0;
    for (int16_t c : vC_) withC = static_cast<int16_t>(withC + (c != 0));
    return static_cast<float>(withC) / static_cast<float>(vC_.size());
}

std::string cls_DmtTEST::getDescrSoilReal(int16_t i) const {
    if (i < 0 || ix(i) >= vecCODREAD_.size() || vecCODREAD_[ix(i)] != 100) return {};
    return getDescrGamma(static_cast<int16_t>(std::trunc(vecSoil_[ix(i)])));
}
