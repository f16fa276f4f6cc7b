#pragma once
// Arrival-time picking on one channel of one seismogram, without user help.
// The P pick is the first local extremum after the window start; the S pick
// the sample of strongest downward curvature below the trace mean, scanning
// from the window start until the curvature turns positive. Without an
// expected window, the window is the first strong negative half-wave lasting
// 2.5 to 10 ms.
//
// The trace lives in the shared store DMTGlobal::gTraceStats (TraceCurve.h):
// setData replaces it, so a setData for another trace in between changes what
// a later pick works on.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "seismic/Seismogram.h"
#include "seismic/Semionda.h"

class cls_StatTrace {
public:
    // Takes channel canale (1 or 2) of the record, filtered or raw, with the
    // record's time axis, into the trace store; any other channel leaves the
    // store with the time axis only.
    void setData(const cls_SEISMOGRAM& Seismogram, int16_t canale, bool blnFiltered);

    // Writes the half-wave table of the last automatic-window pick (the
    // header alone before any); false when the file could not be written.
    bool printcolSemiondeCollection(const std::filesystem::path& strFilename) const;

    // First and second derivatives of the stored trace into the store.
    void evalDerivate();

    // Arrival times (us on the trace's time axis) within tMinArrival ..
    // tMaxArrival, or in the automatic window when tMinArrival is exactly -1.
    // No value when there is no pick.
    std::optional<float> returnArrivalTimeP(float tMinArrival, float tMaxArrival);
    std::optional<float> returnArrivalTimeS(float tMinArrival, float tMaxArrival);

    // Half-waves of the last automatic-window pick.
    const std::vector<cls_Semionda>& colSemionde() const { return colSemionde_; }

private:
    // The tests reach the splitter no pick uses through it.
    friend struct StatTraceAccess;

    std::optional<std::pair<int, int>> pickWindow(float tMinArrival, float tMaxArrival);
    // The half-waves of the trace, samples of small deviation counted as quiet.
    void splitHalfWaves();
    // The half-waves on the plain sign of the deviation from the mean, with no
    // quiet level; no pick uses it.
    void splitHalfWavesAboutMean();
    void splitHalfWavesAbove(float quietLevel);
    float clippedAmplitudeAt(int i, float quietLevel) const;
    int skipQuietSamples(int i, float quietLevel) const;
    void evalHalfWaveReference();

    std::vector<cls_Semionda> colSemionde_;
    float sngTcamp_ = 0;
    float sngQuietLevel_ = 0;
    float maxEnergyPos_ = 0, maxEnergyNeg_ = 0;
    float maxPeakPos_ = 0, maxPeakNeg_ = 0;
};
