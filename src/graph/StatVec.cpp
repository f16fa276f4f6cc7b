/*
 * Stores readings and reduces them to a summary in two passes: the first finds the mean and
 * extremes of the non-zero values, the second measures how far values lie above that mean.
 * Appending alone leaves the summary out of date until statCalculate runs.
 */
#include "graph/StatVec.h"

#include "base/DMTGlobal.h"
#include "base/NumberText.h"

namespace {
constexpr float kNoMax = -1000000.0f;
constexpr float kNoMin = 100000.0f;
constexpr std::size_t kMaxCount = 32767;  // the counts are 16-bit

// Numbers of the dump in their shortest general form.
std::string general(float x) { return Global::shortestText(x); }
std::string general(int16_t n) { return std::to_string(n); }
}  // namespace

// With N below 1 the new values replace whatever is stored. Gathering several vectors before a
// single calculation therefore needs appendValues, which does not look at N.
void cls_statVec::addVec(const std::vector<float>& vec) {
    if (N < 1) {
        vecValues = vec;
    } else {
        vecValues.insert(vecValues.end(), vec.begin(), vec.end());
    }
}

void cls_statVec::appendValues(const std::vector<float>& vec) {
    vecValues.insert(vecValues.end(), vec.begin(), vec.end());
}

void cls_statVec::setVecAndCalculate(const std::vector<float>& vettore, bool blnPlot) {
    if (vettore.empty()) return;
    addVec(vettore);
    statCalculate(blnPlot);
}

void cls_statVec::statCalculate(bool blnPlot) {
    media = 0.0f;
    nNon0 = 0;
    N = 0;
    max = kNoMax;
    min = kNoMin;
    double sum = 0.0;
    for (std::size_t i = 0; i < vecValues.size(); ++i) {
        if (i >= kMaxCount) {
            // The 16-bit count cannot hold more values: report and keep what was computed.
            DMTGlobal::showError(DMTGlobal::kErrOverflow, "Overflow");
            return;
        }
        const float x = vecValues[i];
        if (x == 0.0f) continue;
        if (blnPlot) DMTGlobal::debugTrace(std::to_string(x));
        sum += x;
        if (x > max) max = x;
        if (x < min) min = x;
        ++nNon0;
        media = static_cast<float>(sum / nNon0);
    }
    N = static_cast<int16_t>(vecValues.size());
    // A second pass is needed because values above the mean can be told only once the mean is
    // final. The values 0, 2, 4, 6 give N = 4, nNon0 = 3, a mean of 4, one value above it and a
    // mean excess of 2.
    if (nNon0 > 0) {
        nOltreMedia = 0;
        mediaOltreMedia = 0.0f;
        double excess = 0.0;
        int count = 0;
        for (float x : vecValues) {
            if (x > media) {
                excess += static_cast<float>(x - media);
                ++count;
            }
        }
        nOltreMedia = static_cast<int16_t>(count);
        if (count > 0) mediaOltreMedia = static_cast<float>(excess / count);
    }
}

void cls_statVec::add(const cls_statVec& sV) {
    const int total = nNon0 + sV.nNon0;
    if (total == 0) return;
    // Weighted by the non-zero counts: 2 values with mean 3 and 6 values with mean 7 give (6 + 42)
    // / 8 = 6.
    media = static_cast<float>(
        (static_cast<double>(nNon0) * media + static_cast<double>(sV.nNon0) * sV.media) / total);
    if (sV.max > max) max = sV.max;
    // Zeros are skipped when the extremes are sought, so a minimum of 0 marks a summary not yet
    // calculated and the other one's minimum is taken.
    if (min == 0.0f) {
        min = sV.min;
    } else if (sV.min != 0.0f && sV.min < min) {
        min = sV.min;
    }
    N = static_cast<int16_t>(N + sV.N);
    nNon0 = static_cast<int16_t>(total);
}

std::string cls_statVec::debugPrint() const {
    std::string s;
    s += "Media (" + general(media) + ")  \r\n";
    s += "Min (" + general(min) + ")  \r\n";
    s += "Max (" + general(max) + ")  \r\n";
    s += "nNon0 (" + general(nNon0) + ")  \r\n";
    s += "N (" + general(N) + ")  \r\n";
    s += "nOltreMedia (" + general(nOltreMedia) + ")  \r\n";
    s += "mediaOltreMedia (" + general(mediaOltreMedia) + ")\r\n";
    return s;
}
