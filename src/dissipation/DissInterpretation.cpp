// Interpretation of the decay curve: the least-squares cubic of log10 T against
// A / 100, its inflection point (the flex point, Tflex), and from Tflex the
// horizontal coefficients of consolidation Ch and permeability Kh.
#include <cmath>

#include "base/MathHelpers.h"
#include "base/SignificantDigits.h"
#include "dissipation/cls_DissTEST.h"

namespace {
using Matrix = std::array<std::array<double, 4>, 4>;
using Vector = std::array<double, 4>;

void swapRow(Matrix& mA, Vector& mb, int i1, int i2) {
    std::swap(mA[i1], mA[i2]);
    std::swap(mb[i1], mb[i2]);
}

void swapCol(Matrix& mA, Vector& mC, int j1, int j2) {
    for (auto& row : mA) std::swap(row[j1], row[j2]);
    std::swap(mC[j1], mC[j2]);
}
}  // namespace

void cls_DissTEST::clearFlex() {
    flexT_ = 0;
    flexA_ = 0;
    goodFlex_ = false;
}

bool cls_DissTEST::calculate() {
    coef_ = {0, 0, 0, 0};
    // Every calculation starts afresh: a test too short for a fit, or one whose
    // fit fails, has no flex point rather than the one of an earlier fit.
    clearFlex();
    if (N() <= 3) return true;

    std::array<double, 7> S{};
    Vector tpol{};
    for (int32_t i = 0; i < N(); ++i) {
        // The reading at T = 0 enters the fit with log10 T = 0; a negative time
        // has no logarithm.
        const auto y = DMTGlobal::log10OrZero(t_[i]);
        if (!y) return false;
        const double x = a_[i] / 100.0;
        double power = 1;
        for (int k = 0; k <= 6; ++k) {
            S[k] += power;
            if (k <= 3) tpol[k] += power * *y;
            power *= x;
        }
    }
    for (int k = 0; k < 4; ++k) {
        for (int l = 0; l < 4; ++l) fitA_[k][l] = S[k + l];
    }
    fitTpol_ = tpol;
    if (!solveLS()) {
        coef_ = {0, 0, 0, 0};
        return false;
    }

    const float c0 = coef_[0], c1 = coef_[1], c2 = coef_[2], c3 = coef_[3];
    if (c3 == 0) return false;
    const float xf = -c2 / (3.0f * c3);
    const double yf = c0 + static_cast<double>(c1) * xf + c2 * std::pow(static_cast<double>(xf), 2) +
                      c3 * std::pow(static_cast<double>(xf), 3);
    if (yf >= -2 && yf <= 6) {
        flexT_ = static_cast<float>(std::pow(10.0, yf));
        flexA_ = 100.0f * xf;
    } else {
        flexT_ = -1;
        flexA_ = -1;
    }
    setIfGoodFlex();
    return true;
}

// Gauss elimination with complete pivoting of fitA_ x = fitTpol_; the solution
// goes into coef_. False on a zero pivot.
bool cls_DissTEST::solveLS() {
    Matrix mA = fitA_;
    Vector mb = fitTpol_;
    Vector mC = {0, 1, 2, 3};  // column order: the unknown held by each column position
    for (int k = 0; k < 4; ++k) {
        int pivotRow = k, pivotCol = k;
        for (int r = k; r < 4; ++r) {
            for (int c = k; c < 4; ++c) {
                if (std::fabs(mA[r][c]) > std::fabs(mA[pivotRow][pivotCol])) {
                    pivotRow = r;
                    pivotCol = c;
                }
            }
        }
        if (pivotRow != k) swapRow(mA, mb, pivotRow, k);
        if (pivotCol != k) swapCol(mA, mC, pivotCol, k);
    }
    for (int j = 0; j < 3; ++j) {
        if (mA[j][j] == 0) return false;
        for (int r = j + 1; r < 4; ++r) {
            const double factor = mA[r][j] / mA[j][j];
            for (int l = j; l < 4; ++l) mA[r][l] -= factor * mA[j][l];
            mb[r] -= factor * mb[j];
        }
    }
    Vector x{};
    for (int r = 3; r >= 0; --r) {
        if (mA[r][r] == 0) return false;
        double sum = mb[r];
        for (int p = r + 1; p < 4; ++p) sum -= mA[r][p] * x[static_cast<int>(mC[p])];
        x[static_cast<int>(mC[r])] = sum / mA[r][r];
    }
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(static_cast<float>(x[i]))) return false;
        coef_[i] = static_cast<float>(x[i]);
    }
    return true;
}

void cls_DissTEST::setIfGoodFlex() {
    goodFlex_ = flexT_ > MinT() && flexT_ < MaxT() && flexA_ < MaxA() && b2minus4ac() <= 0 && mflex() < 0;
}

float cls_DissTEST::b2minus4ac() const {
    const double c1 = coef_[1], c2 = coef_[2], c3 = coef_[3];
    return static_cast<float>(std::pow(2 * c2, 2) - 4 * (3 * c3) * c1);
}

float cls_DissTEST::mflex() const {
    const double c1 = coef_[1], c2 = coef_[2], c3 = coef_[3];
    if (c3 == 0) return 0;
    return static_cast<float>(c1 - std::pow(c2, 2) / (3 * c3));
}

float cls_DissTEST::Po() const {
    if (!(BFinal > 0) || t_.empty()) return 0;
    // The corrected pressures are singles; the correction itself is worked in double.
    const float a = a_.back() - Zm + DeltaA;
    const float b = BFinal - Zm - DeltaB;
    return static_cast<float>(1.05 * a - 0.05 * b);
}

std::string cls_DissTEST::strCh() const {
    if (!(flexT_ > 0)) return {};
    return Global::scientificText(7.0f / (60.0f * flexT_), 2);
}

std::string cls_DissTEST::strKh() const {
    if (!(flexT_ > 0) || Mh == 0) return {};
    return Global::scientificText(7.0f / (60.0f * flexT_ * 10000.0f * Mh), 2);
}

std::string cls_DissTEST::ChMinutes() const {
    if (!(flexT_ > 0)) return {};
    return Global::scientificText(7.0f / flexT_, 3);
}
