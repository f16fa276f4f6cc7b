// The DMT interpretation: corrected pressures, stresses, the indexes Id, Kd,
// Ed, Ud and the parameters Ko, OCR, M, Cu, Phi and the soil class of every
// reading. Values are held in single precision; terms with a logarithm, a power
// or a decimal constant are formed in double precision and stored as single,
// and every bound is applied in the order the method defines.
#include <cmath>

#include "base/DMTGlobal.h"
#include "base/MathHelpers.h"
#include "base/NumberText.h"
#include "base/SeismicSetup.h"
#include "base/Strings.h"
#include "dmt/DmtTest.h"
#include "dmt/GammaProfile.h"
#include "dmt/InterpretationOptions.h"
#include "dmt/PorePressureProfile.h"

namespace {
double d(float v) { return static_cast<double>(v); }
float f(double v) { return static_cast<float>(v); }

// m x x^n + k with a coefficient set.
double correlation(const std::array<float, 3>& c, float x) {
    return d(c[0]) * std::pow(d(x), d(c[1])) + d(c[2]);
}

// The readings of one row as the interpretation takes them: B is ignored when
// below A or without A; the code says which are valid (100 A and B, 50 A only).
struct Reading {
    float A = 0, B = 0, C = 0;
    int16_t code = 0;
};

// C passes through untouched. A 200 with B 150 loses its B and gets code 50; A 0 with B 500 loses
// its B too and gets code 0.
Reading takeReading(float a, float b, float c) {
    Reading r{a, b, c, 0};
    if (r.B < r.A) r.B = 0;
    if (r.A == 0) r.B = 0;
    r.code = r.A != 0 && r.B != 0 ? 100 : (r.A != 0 ? 50 : 0);
    return r;
}

// Above the water level the product is negative and becomes 0. A negative zw, water standing over
// the ground, gives a pressure even at depth 0.
float hydrostaticU0(float z, float zw) {
    const float u0 = (z - zw) * DMTGlobal::gWaterDensity * Global::gravity();
    return u0 < 0 ? 0.0f : u0;
}

// Pressures of one reading: p0, p1, p2 and Ud.
struct Pressures {
    float p0 = 0, p1 = 0, p2 = 0, Ud = 0;
    // Kept apart from p2 because a C reading can correct to a p2 of exactly 0.
    bool hasC = false;
};
}  // namespace

namespace {
// B corrected by Delta B and the gauge zeros: p1 of a reading with A and B.
float bCorrected(float b, float zmAB, float zmCal, int16_t dB) {
    return b - zmAB - static_cast<float>(dB) + zmCal;
}

Pressures correctedPressures(const Reading& r, float u0, float zmAB, float zmCal, float zmC, int16_t dA,
                             int16_t dB, float c1, float c2) {
    Pressures p;
    const float Ap = r.A - zmAB + static_cast<float>(dA) + zmCal;
    const float Bp = bCorrected(r.B, zmAB, zmCal, dB);
    // Only a full reading can be extrapolated from both pressures; otherwise p0 is the corrected A
    // alone.
    if (r.code == 100 && DMTGlobal::gIFeeler) {
        p.p0 = c1 * Ap - c2 * Bp;
        // p0 may not fall below 60 percent of the corrected A: with Ap 100, a result of 55 becomes
        // 60.
        if (0.6 * d(Ap) > d(p.p0)) p.p0 = f(0.6 * d(Ap));
        // The 0.11 puts p0 just over the 0.1 margin above u0 that evalDMT asks for before it
        // divides by p0 - u0.
        if (p.p0 < u0) p.p0 = f(d(u0) + 0.11);
    } else {
        p.p0 = Ap;
    }
    if (p.p0 < 0) p.p0 = 0;
    // Without A, Ap holds nothing but calibration terms, so p0 returns to 0, which the callers
    // read as no pressure.
    if (r.code == 0) p.p0 = 0;
    p.p1 = r.code == 100 ? Bp : 0.0f;
    if (r.C != 0) {
        p.hasC = true;
        p.p2 = r.C - zmC + static_cast<float>(dA) + zmCal;
        if (r.A != 0 && p.p0 != u0) p.Ud = (p.p2 - u0) / (p.p0 - u0);
    }
    return p;
}

// Ratio RM between M and Ed by the standard rule of Id and Kd (Kd > 0).
float modulusRatio(float Id, float Kd) {
    const double lnKd = std::log(d(Kd));
    float rm;
    if (d(Id) <= 0.6) {
        rm = f(0.14 + 1.024948 * lnKd);
    } else if (d(Id) >= 3) {
        rm = f(0.5 + 0.8686 * lnKd);
    } else {
        // The factor 0.4343 turns the natural logarithm into a decimal one. Id 1.8 gives rm0 0.32,
        // and with Kd 5 a ratio of about 1.84. At Id 0.6 and 3 this meets the two fixed formulas.
        const float rm0 = f(0.14 + 0.15 * (d(Id) - 0.6));
        rm = f(d(rm0) + (2.5 - d(rm0)) * 0.4343 * lnKd);
    }
    // A Kd above 10 replaces the result whatever Id is, so this has to follow the Id branches and
    // precede the lower bound.
    if (d(Kd) > 10) rm = f(0.32 + 0.946774 * lnKd);
    if (d(rm) < 0.85) rm = 0.85f;
    return rm;
}
}  // namespace

// Works down the rows in one pass, because the stress at a row depends on the unit weight stored
// for the row above. Returns 0 when done or when there are no readings, and 1 when a row gives a
// value that is not finite. In that last case calculateRealEdIdUd is not reached, so its results
// are not renewed.
int16_t cls_DmtTEST::evalDMT(const cls_GAMMA& gamma, const cls_U& u) {
    using namespace DMTGlobal;
    // Gamma method 2 takes unit weights from the gamma profile, other methods from the soil class.
    // Pore pressure method 1 reads the u profile, other methods assume hydrostatic pressure below
    // zw.
    const bool gammaFromDmt = gamma.Method() != 2;
    const bool uHydrostatic = u.Method() != 1;
    const size_t n = vZ_.size();
    if (n < 1) return 0;

    for (std::vector<float>* v :
         {&vecPo_, &vecP1_,  &vecP2_, &vecGamma_, &vecSigmaEff_, &vecSigmah_, &vecSigmaV_,
          &vecEd_, &vecUo_,  &vecUd_, &vecId_,    &vecLogId_,    &vecSoil_,   &vecKd_,
          &vecKo_, &vecOCR_, &vecM_,  &vecDMTVs_, &vecCu_,       &vecPhi_})
        v->assign(n, 0.0f);
    vecCODREAD_.assign(n, 0);
    // Found again from the C readings on each run; DmtEditor::load uses it to decide whether the C
    // column shows.
    isCeditable = false;
    const float zw = zw_;
    const int16_t dA = deltaA_, dB = deltaB_;
    const float g = Global::gravity();
    // The thrust methods need this test's own thrust readings; the mode is process-wide.
    const bool thrustData = hasThrustReadings();
    const bool phiFromThrustHere = gPhiFromThrust == 1 && thrustData;

    // A row without a usable A and B borrows the class and unit weight of the row above. Both
    // start at 0, so such rows at the top bring no weight of their own.
    float sigmaV = 0, carriedGamma = 0;
    int16_t carriedClass = 0;
    for (size_t i = 0; i < n; ++i) {
        const float z = vZ_[i];
        const Reading r = takeReading(vA_[i], vB_[i], vC_[i]);
        const float u0 = uHydrostatic ? hydrostaticU0(z, zw) : u.getUz(z);
        Pressures p = correctedPressures(r, u0, sngZMAB, sngZMCal, sngZMc, dA, dB, c1_, c2_);
        if (p.hasC) isCeditable = true;

        float Id = 0, Ed = 0, Kd = 0, Ko = 0, OCR = 0, M = 0, Cu = 0, Phi = 0, sigmaH = 0, phiT = 0;
        bool phiTDone = false;
        if (p.p0 != 0 && r.code == 100) {
            // Too small a margin over u0 would make the quotient explode, so Id becomes 0 and then
            // the 0.001 minimum. Normally p0 200, p1 500 and u0 50 give 300 / 150 = 2.
            if (d(p.p0 - u0) <= 0.1) {
                Id = 0;
            } else {
                Id = (p.p1 - p.p0) / (p.p0 - u0);
            }
            if (Id <= 0) Id = 0.001f;
            if (d(Id) > 99.9) Id = 99.9f;
            Ed = factorEd_ * (p.p1 - p.p0) / 1000.0f;
            if (Ed < 0) Ed = 0;
            if (d(Ed) > 999.9) Ed = 999.9f;
        }

        float rowGamma;
        int16_t rowClass;
        if (d(p.p0) > 0.1 && r.code == 100) {
            rowClass = classSoil(Id, Ed);
            rowGamma = gammaFromDmt ? g * gammaOfSoilClass(rowClass) : gamma.getYz(z);
            carriedClass = rowClass;
        } else {
            rowClass = carriedClass;
            rowGamma = carriedGamma;
        }

        // The first row carries the ground above it at the GAMMA top weight. Water over the ground
        // adds its own weight, matching the head that hydrostaticU0 counts for a negative zw.
        if (i == 0) {
            sigmaV = z * gammaTop_;
            if (zw < 0) sigmaV = sigmaV + -zw * DMTGlobal::gWaterDensity * g;
        } else {
            const float dz = isZeditable ? z - vZ_[i - 1] : step_;
            // The layer between two rows has the weight of the upper one, so this row's own soil
            // class affects only the stress of the next row.
            sigmaV = sigmaV + vecGamma_[i - 1] * DMTGlobal::gWaterDensity * dz;
        }
        const float sigmaEff = sigmaV - u0;

        if (r.code == 50 || r.code == 100) {
            // With almost no effective stress Kd stays 0 instead of being divided out; a negative
            // quotient becomes 0.01.
            if (d(sigmaEff) > 0.01) Kd = (p.p0 - u0) / sigmaEff;
            if (Kd < 0) Kd = 0.01f;
            if (d(Kd) > 99.9) Kd = 99.9f;
            if (Id <= gIdLimitCuK0Ocr) {
                Ko = f(correlation(gK0Coef, Kd));
                if (d(Ko) < 0.3) Ko = 0.3f;
                sigmaH = Ko * sigmaEff;
            }
        }

        if (r.code == 100) {
            if (Id <= gIdLimitCuK0Ocr) {
                OCR = f(correlation(gOcrCoef, Kd));
                // Only results between 0.01 and 0.8 are raised; smaller ones pass unchanged.
                if (d(OCR) > 0.01 && d(OCR) < 0.8) OCR = 0.8f;
                if (d(OCR) > 99.9) OCR = 99.9f;
            }
            if (Kd <= 0) {
                M = 0;
            } else {
                const float rm = gRmUseFormula ? f(correlation(gRmCoef, Kd)) : modulusRatio(Id, Kd);
                M = rm * Ed;
                if (d(M) > 999.9) M = 999.9f;
                if (d(M) < 0.01) M = 0;
            }
            if (Id <= gIdLimitCuK0Ocr) {
                Cu = f(d(gCuCoef[0] * sigmaEff) * std::pow(d(Kd), d(gCuCoef[1])) + d(gCuCoef[2]));
                if (Cu < 0) Cu = 0.01f;
                if (Id == 0) Cu = 0;
                if (Cu > 9990) Cu = 9990;
            }
            // Phi is for soils above the Id limit that ends Cu and OCR, so a row does not get both
            // Cu and Phi.
            if (Id > gIdLimitCuK0Ocr && Id >= gIdLimitPhi) {
                if (phiFromThrustHere) {
                    // The stresses go in divided by 100, from kPa to bar. vTH_ is indexed only
                    // where thrustData holds.
                    phiT = phiFromThrust(z, vTH_[i], sigmaEff / 100.0f, Kd, Id, u0 / 100.0f, p.p0 / 100.0f);
                    phiTDone = true;
                    Phi = adjustPhi(sigmaEff / 100.0f, phiT);
                } else {
                    if (d(Kd) > 0.5 && d(Kd) < 99) {
                        const float L = f(0.4343 * std::log(d(Kd)));
                        // Kd 10 gives L 1 and Phi 28 + 14.6 - 2.1 = 40.5.
                        Phi = f(28 + 14.6 * d(L) - 2.1 * d(L) * d(L));
                    }
                }
            }
            if (gKoFromThrust && thrustData && Id >= gIdLimitKoThrust) {
                // phiT is the angle before adjustPhi; it is computed here only if the Phi branch
                // has not done so.
                if (!phiTDone) {
                    phiT = phiFromThrust(z, vTH_[i], sigmaEff / 100.0f, Kd, Id, u0 / 100.0f, p.p0 / 100.0f);
                    phiTDone = true;
                }
                Ko = koFromKdPhi(Id, Kd, phiT);
            }
        }

        if (gOcrFromThrust == 1 && phiFromThrustHere) {
            if (d(Id) < 1.2) {
                // For example, Kd 4 gives 2 to the power 1.56, about 2.95.
                OCR = f(std::pow(0.5 * d(Kd), 1.56));
            } else {
                OCR = 0;
                if (d(phiT) > 5 && d(phiT) <= 65 && Ko > 0) {
                    // The part above 32 degrees counts for two thirds: 41 becomes 38.
                    const float phiEff = d(phiT) > 32 ? f(d(phiT) - (d(phiT) - 32) / 3) : phiT;
                    const double sinPhi = std::sin(d(DMTGlobal::degToRad(phiEff)));
                    OCR = f(std::pow(d(Ko) / (1 - sinPhi), 1.25 / sinPhi));
                }
            }
            if (OCR < 0) OCR = 0;
        }

        // A value out of range (a correlation of the options dialog raising 0 to
        // a negative power, a stress that overflows) stops the interpretation
        // with the error report: this row and the later ones stay 0.
        for (float v :
             {p.p0, p.p1, p.p2, p.Ud, u0, rowGamma, sigmaEff, sigmaH, Id, Ed, Kd, Ko, OCR, M, Cu, Phi}) {
            if (!std::isfinite(v)) {
                DMTGlobal::showError(DMTGlobal::kErrOverflow,
                                     Strings::getStringReplaced(3853, Global::formatNumber(z, "0.00")));
                return 1;
            }
        }

        bool rejected = false;
        // A row with A only has p1 0 and always ends here, so the Kd, Ko and sigmaH worked out for
        // it are not stored.
        if (p.p1 <= p.p0) {
            rejected = true;
            p.p1 = 0;
        }
        const std::array<float, 4>& lim = gFilterLimits;
        // The limits stand in the order Id, OCR, Kd, Ed, and one of 0 or less is off. An OCR of 0
        // means none was found and does not reject the row.
        if ((lim[0] > 0 && Id < lim[0]) || (lim[1] > 0 && OCR > 0 && OCR < lim[1]) ||
            (lim[2] > 0 && Kd < lim[2]) || (lim[3] > 0 && Ed < lim[3]))
            rejected = true;
        if (rejected) {
            // Pressures, stresses and unit weight survive a rejection, since the rows below build
            // on them.
            Id = Ed = OCR = Kd = Ko = sigmaH = M = Cu = Phi = 0;
        }

        vecCODREAD_[i] = r.code;
        vecPo_[i] = p.p0;
        vecP1_[i] = p.p1;
        vecP2_[i] = p.p2;
        vecUo_[i] = u0;
        vecGamma_[i] = rowGamma;
        vecSigmaEff_[i] = sigmaEff;
        vecSigmaV_[i] = sigmaEff + u0;
        vecSigmah_[i] = sigmaH;
        vecEd_[i] = Ed;
        vecUd_[i] = p.Ud;
        vecKo_[i] = Ko;
        vecM_[i] = M;
        vecCu_[i] = Cu;
        vecId_[i] = Id;
        // This is 2.5 times the decimal logarithm plus 2.5: Id 1 gives 2.5 and Id 10 gives 5. An
        // Id at its 99.9 cap falls outside and gets 0.
        vecLogId_[i] = d(Id) > 0.1 && d(Id) < 99.9 ? f(1.08575 * std::log(d(Id)) + 2.5) : 0.0f;
        // A p0 less than 5 percent above the pore pressure, such as 104 against 100, leaves no
        // meaningful Id.
        if (u0 != 0 && d(std::fabs(p.p0 / u0)) < 1.05) {
            vecId_[i] = 0;
            vecLogId_[i] = 0;
        }
        vecKd_[i] = d(Kd) >= 99.9 ? 100.0f : Kd;
        // The factor comes after the filter, which therefore compares the unscaled OCR.
        vecOCR_[i] = OCR * gOcrFactor;
        vecPhi_[i] = Phi > 0 ? Phi : 0.0f;
        if (!rejected) vecSoil_[i] = static_cast<float>(rowClass);
        carriedGamma = rowGamma;
    }
    calculateRealEdIdUd();
    return 0;
}

// Recomputes Ed, Id and Ud without the bounds and filters of evalDMT, so negative values show, and
// tracks the lowest Ed and Id. It reads vecEd_, vecId_ and vecUo_ and so must run after the main
// loop.
void cls_DmtTEST::calculateRealEdIdUd() {
    const size_t n = vZ_.size();
    if (n == 0) return;
    vecIdReal_.assign(n, 0.0f);
    vecEdReal_.assign(n, 0.0f);
    vecUdReal_.assign(n, 0.0f);
    // The search starts from the first nonzero interpreted value. If there is none it starts from
    // 0 with index -1, and only a negative value can then become the minimum.
    EdMin_Value = 0;
    EdMin_I = -1;
    for (size_t i = 0; i < n && i < vecEd_.size(); ++i) {
        if (vecEd_[i] != 0) {
            EdMin_Value = vecEd_[i];
            EdMin_I = static_cast<float>(i);
            break;
        }
    }
    IdMin_Value = 0;
    IdMin_I = -1;
    for (size_t i = 0; i < n && i < vecId_.size(); ++i) {
        if (vecId_[i] != 0) {
            IdMin_Value = vecId_[i];
            IdMin_I = static_cast<float>(i);
            break;
        }
    }
    UdOutOfRange = false;
    for (size_t i = 0; i < n; ++i) {
        if (vA_[i] == 0) continue;
        const float u0 = i < vecUo_.size() ? vecUo_[i] : 0.0f;
        const float Ap = static_cast<float>(vA_[i]) - sngZMAB + static_cast<float>(deltaA_) + sngZMCal;
        // B is not compared with A here, unlike in takeReading, so a B below A still yields its
        // negative Ed.
        const bool hasB = vB_[i] >= 1;
        float p0 = Ap, edReal = 0, idReal = 0, udReal = 0;
        if (hasB) {
            const float Bp = correctedB(static_cast<float>(vB_[i]));
            p0 = c1_ * Ap - c2_ * Bp;
            if (0.6 * d(Ap) > d(p0)) p0 = f(0.6 * d(Ap));
            const float p1 = Bp;
            edReal = (p1 - p0) * factorEd_ / 1000.0f;
            if (p0 != u0) idReal = (p1 - p0) / (p0 - u0);
        }
        if (vC_[i] != 0) {
            const float p2 = static_cast<float>(vC_[i]) - sngZMc + static_cast<float>(deltaA_) + sngZMCal;
            if (p0 != u0) {
                udReal = (p2 - u0) / (p0 - u0);
                // With u0 50, p0 250 and p2 300, Ud is 1.25 and sets the flag, which one such row
                // is enough to do.
                if (d(udReal) < -0.3 || d(udReal) > 1.2) UdOutOfRange = true;
            }
        }
        if (hasB) {
            if (edReal < EdMin_Value) {
                EdMin_Value = edReal;
                EdMin_I = static_cast<float>(i);
            }
            if (idReal < IdMin_Value) {
                IdMin_Value = idReal;
                IdMin_I = static_cast<float>(i);
            }
        }
        vecIdReal_[i] = idReal;
        vecEdReal_[i] = edReal;
        vecUdReal_[i] = udReal;
    }
}

float cls_DmtTEST::correctedB(float b) const { return bCorrected(b, sngZMAB, sngZMCal, deltaB_); }

// Makes the same choice of method as evalDMT, so a single depth agrees with the full run.
float cls_DmtTEST::precalcU0(const cls_U& u, float z) const {
    return u.Method() != 1 ? hydrostaticU0(z, zw_) : u.getUz(z);
}

// Evaluates one row from the given readings without touching the stored ones; no stress is needed,
// so the rows above play no part. The result is read by position: Ed, Id, Ud, soil class, p0. Ed
// and Id are not bounded as in evalDMT, and the class is 0 at depth 0 or unless both are positive.
std::vector<float> cls_DmtTEST::getColPrecalculate(const cls_U& u, float z, float a, float b, float c) const {
    const float u0 = precalcU0(u, z);
    const Reading r = takeReading(a, b, c);
    const Pressures p = correctedPressures(r, u0, sngZMAB, sngZMCal, sngZMc, deltaA_, deltaB_, c1_, c2_);
    float Id = 0, Ed = 0;
    if (p.p0 != 0 && r.code == 100) {
        Id = d(p.p0 - u0) <= 0.1 ? 0.0f : (p.p1 - p.p0) / (p.p0 - u0);
        Ed = factorEd_ * (p.p1 - p.p0) / 1000.0f;
    }
    const int16_t cl = z != 0 && Ed > 0 && Id > 0 ? classSoil(Id, Ed) : 0;
    return {Ed, Id, p.Ud, static_cast<float>(cl), p.p0};
}
