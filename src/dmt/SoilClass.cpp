// Soil class and class unit weight from the Id-Ed chart, and the lookups of
// interpreted values at an arbitrary depth.
#include <array>
#include <cmath>

#include "base/Strings.h"
#include "dmt/DmtTest.h"

namespace {
// Chart lines 10^(c x ln X + b) bounding the five Ed bands (10 x Ed in bar).
constexpr std::array<double, 4> kLineSlope{0.2540655, 0.2697003, 0.2853351, 0.3014042};
constexpr std::array<double, 4> kLineOffset{1.737, 2.013, 2.289, 2.564};

// Class unit weights in t/m3 by Id band (rows) and Ed band (columns).
constexpr float kClassGamma[7][5] = {
    {1.6f, 1.7f, 1.8f, 1.9f, 2.05f}, {1.6f, 1.7f, 1.8f, 1.9f, 2.05f}, {1.6f, 1.7f, 1.8f, 1.95f, 2.1f},
    {1.6f, 1.7f, 1.8f, 1.95f, 2.1f}, {1.6f, 1.7f, 1.8f, 1.95f, 2.1f}, {1.7f, 1.8f, 1.9f, 2.0f, 2.15f},
    {1.7f, 1.8f, 1.9f, 2.0f, 2.15f},
};

int16_t idBand(float Id) {
    if (Id < 0.33f) return 1;
    if (Id < 0.6f) return 2;
    if (Id < 0.8f) return 3;
    if (Id < 1.2f) return 4;
    if (Id < 1.8f) return 5;
    if (Id < 3.3f) return 6;
    return 7;
}
}  // namespace

int16_t cls_DmtTEST::classSoil(float Id, float Ed) {
    const float E = 10.0f * Ed;
    const float X = Id >= 0.1f ? Id : 0.1f;
    const double lnX = std::log(static_cast<double>(X));
    std::array<double, 4> line{};
    for (size_t k = 0; k < 4; ++k) line[k] = std::pow(10.0, kLineSlope[k] * lnX + kLineOffset[k]);
    line[3] = static_cast<double>(static_cast<float>(line[3]));  // the last line is held in single precision
    const double e = static_cast<double>(E);
    int16_t edBand = 5;
    for (size_t k = 0; k < 4; ++k) {
        if (e < line[k]) {
            edBand = static_cast<int16_t>(k + 1);
            break;
        }
    }
    if (E < 12.0f) return Id < 0.1f ? 36 : 37;
    return static_cast<int16_t>(5 * (idBand(Id) - 1) + edBand);
}

float cls_DmtTEST::gammaOfSoilClass(int16_t cl) {
    if (cl >= 1 && cl <= 35) return kClassGamma[(cl - 1) / 5][(cl - 1) % 5];
    if (cl == 36) return 1.4f;
    if (cl == 37) return 1.5f;
    return 0.0f;
}

float cls_DmtTEST::chartGammaByIdRange(float Id, float Ed) {
    const int16_t cl = classSoil(Id, Ed);
    if (cl < 1 || cl > 35) return gammaOfSoilClass(cl);
    // First row of each range: Id bands 1-2, 3-5 and 6-7 share their weights.
    const size_t row = Id < 0.6f ? 0 : Id < 1.8f ? 2 : 5;
    return kClassGamma[row][static_cast<size_t>((cl - 1) % 5)];
}

std::string cls_DmtTEST::getDescrGamma(int16_t cl) {
    if (cl >= 1 && cl <= 35) return Strings::getString(static_cast<int16_t>(3800 + (cl - 1) / 5));
    if (cl == 36) return Strings::getString(3807);
    if (cl == 37) return Strings::getString(3808);
    return {};
}

float cls_DmtTEST::valueAtDepth(float z, const std::vector<float>& vec, float tolerance) const {
    const size_t n = vZ_.size();
    if (n == 0 || vec.size() < n) return 0.0f;
    for (size_t i = 0; i < n; ++i) {
        if (!(vZ_[i] >= z)) continue;
        if (vZ_[i] == z) return vec[i];
        if (i > 0) return vec[i - 1] + (vec[i] - vec[i - 1]) * (z - vZ_[i - 1]) / (vZ_[i] - vZ_[i - 1]);
        return vZ_[0] - z <= tolerance ? vec[0] : 0.0f;
    }
    return z - vZ_[n - 1] <= tolerance ? vec[n - 1] : 0.0f;
}

float cls_DmtTEST::getMFromZ(float z) const { return valueAtDepth(z, vecM_, 0.5f); }
float cls_DmtTEST::getEdFromZ(float z) const { return valueAtDepth(z, vecEd_, 0.5f); }
float cls_DmtTEST::getIdFromZ(float z) const { return valueAtDepth(z, vecId_, 0.5f); }
float cls_DmtTEST::getKdFromZ(float z) const { return valueAtDepth(z, vecKd_, 0.5f); }
float cls_DmtTEST::getOCRFromZ(float z) const { return valueAtDepth(z, vecOCR_, 0.5f); }
float cls_DmtTEST::getKoFromZ(float z) const { return valueAtDepth(z, vecKo_, 0.5f); }
float cls_DmtTEST::getSigmaEffVFromZ(float z) const { return valueAtDepth(z, vecSigmaEff_, 0.11f); }
float cls_DmtTEST::getMhFromZ(float z) const { return getKoFromZ(z) * getMFromZ(z); }
