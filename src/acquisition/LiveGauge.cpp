#include "acquisition/LiveGauge.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "acquisition/SerialLink.h"
#include "acquisition/UnitCommands.h"
#include "base/AppSettings.h"
#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Settings.h"
#include "base/Strings.h"

namespace digitalGuage {
int16_t gGaugeMode = kModeDmt;
bool gZeroRequested = false;
bool gGaugeNoSignal = false;
int16_t gHistoryLength = 10;
std::vector<float> gGaugeHistory;
std::vector<float> gBeeperHistory;
std::vector<float> gPressureChangeHistory;
int16_t gSamplesInHistory = 0;
float gSmoothedPressure = 0;
float gLastShownPressure = 0;
float gNewBeeper = 0;
float gShownBeeper = 0;
double gBeeperOnSince = 0;
double gBeeperOffSince = 0;
std::array<uint8_t, 2> gSamplePair{};
std::array<uint8_t, 2> gPreviousSamplePair{};
GaugeScale gScale;

namespace {
GaugeDisplay* gDisplay = nullptr;

constexpr double kSecondsPerDay = 86400.0;
constexpr float kByteTimeOut = 1.0f;
// A realignment checks the realigned stream again; a stream that never settles
// (noise on the line) must not nest the checks without end.
constexpr int kMaxRealignments = 4;

double since(double start) {
    double elapsed = zelkCOMM::timeOfDay() - start;
    if (elapsed < 0) elapsed += kSecondsPerDay;
    return elapsed;
}

int16_t entries(int16_t n) {
    return static_cast<int16_t>(std::clamp<int>(n, 0, static_cast<int>(gGaugeHistory.size())));
}

float meanOf(const std::vector<float>& history, int16_t n) {
    const int16_t m = entries(n);
    if (m <= 0) return 0.0f;
    float sum = 0;
    for (int16_t i = 0; i < m; ++i) sum += history[static_cast<size_t>(i)];
    return sum / static_cast<float>(m);
}

bool receiveInto(uint8_t& target) {
    target = zelkCOMM::receiveByte(kByteTimeOut);
    return zelkCOMM::lastExchangeOk();
}

// Drops one byte of the stream and reads the previous and the present sample
// afresh; false when a byte did not come.
bool resyncSample() {
    return receiveInto(gPreviousSamplePair[0]) && receiveInto(gPreviousSamplePair[0]) &&
           receiveInto(gPreviousSamplePair[1]) && receiveInto(gSamplePair[0]) && receiveInto(gSamplePair[1]);
}

// The high byte of the pressure changes slowly: a jump shows that the reader
// has lost step by one byte. Then further pairs are read (and dropped); from
// the fourth on, first bytes that jump between pairs are low bytes, and one
// byte is dropped to get back in step.
bool checkSampleSync(int depth) {
    if (gPreviousSamplePair[0] == 0 && gPreviousSamplePair[1] == 0) return true;
    if (std::abs(gSamplePair[0] - gPreviousSamplePair[0]) < 2) return true;
    int previousFirst = -1;
    for (int pair = 1; pair <= 5; ++pair) {
        uint8_t first = 0, second = 0;
        if (!receiveInto(first) || !receiveInto(second)) return false;
        if (pair >= 4 && std::abs(first - previousFirst) > 1) {
            // A realignment cut short by a silent line gives no sample: its
            // missing bytes would read as zeros.
            if (!resyncSample()) return false;
            if (depth < kMaxRealignments) checkSampleSync(depth + 1);
            return true;
        }
        previousFirst = first;
    }
    return true;
}

bool readSampleBytes() {
    if (!receiveInto(gSamplePair[0]) || !receiveInto(gSamplePair[1])) return false;
    if (!checkSampleSync(0)) return false;
    if (gSamplePair[0] == 0 && gSamplePair[1] == 0) {
        if (gDisplay) gDisplay->clearDial();
        gGaugeNoSignal = true;
        return false;
    }
    gNewBeeper = (gSamplePair[1] & 1) ? 1.0f : 0.0f;
    gPreviousSamplePair = gSamplePair;
    zelkCOMM::pumpEvents();
    return true;
}

void pushSample() {
    for (size_t i = gGaugeHistory.size() - 1; i >= 1; --i) {
        gGaugeHistory[i] = gGaugeHistory[i - 1];
        gBeeperHistory[i] = gBeeperHistory[i - 1];
        gPressureChangeHistory[i] = gPressureChangeHistory[i - 1];
    }
    gGaugeHistory[0] = samplePressure(gSamplePair);
    gBeeperHistory[0] = gNewBeeper;
    gPressureChangeHistory[0] = gGaugeHistory.size() > 1 ? gGaugeHistory[0] - gGaugeHistory[1] : 0.0f;
    gSamplesInHistory = std::min<int16_t>(static_cast<int16_t>(gSamplesInHistory + 1), gHistoryLength);
    const double now = zelkCOMM::timeOfDay();
    if (meanBeeper(1) < 0.5f) {
        gBeeperOnSince = 0;
        if (gBeeperOffSince == 0) gBeeperOffSince = now;
    } else {
        gBeeperOffSince = 0;
        if (gBeeperOnSince == 0) gBeeperOnSince = now;
    }
}
}  // namespace

void sizeHistory() {
    const auto n = static_cast<size_t>(std::max<int16_t>(gHistoryLength, 1));
    gGaugeHistory.assign(n, 0.0f);
    gBeeperHistory.assign(n, 0.0f);
    gPressureChangeHistory.assign(n, 0.0f);
    gSamplesInHistory = 0;
}

void resetGauge() {
    gGaugeMode = kModeDmt;
    gHistoryLength = 10;
    sizeHistory();
    gZeroRequested = false;
    gGaugeNoSignal = false;
}

void clearGaugeHistory() {
    sizeHistory();
    gSmoothedPressure = 0;
    gLastShownPressure = 0;
    gShownBeeper = 0;
}

void bindGaugeControls(GaugeDisplay* display) { gDisplay = display; }
void releaseGaugeControls() { gDisplay = nullptr; }
void releaseGaugeControls(GaugeDisplay* display) {
    if (gDisplay == display) gDisplay = nullptr;
}
GaugeDisplay* boundDisplay() { return gDisplay; }

bool connectGauge() {
    // A link the program let go of (it is ending) is no unit that does not
    // answer: there is nothing to tell.
    if (!zelkCOMM::hasLink() || !zelkCOMM::beginSequence()) return false;
    if (!zelkCOMM::helloPresentPort()) {
        Global::msgBox(Strings::getString(408) + Global::vbCrLf + Global::vbCrLf + Strings::getString(105));
        return false;
    }
    for (;;) {
        if (zelkCOMM::selectPressureMode() == 1) {
            zelkCOMM::startPressureStream();
            return true;
        }
        if (zelkCOMM::selectPressureMode() != -1) {
            Strings::msgBoxString(5110, Prompt::Exclamation);
            return false;
        }
        if (gDisplay) gDisplay->clearDial();
        // The operator who cannot mend the signal gives up here: nothing more
        // is asked of the unit.
        if (Strings::msgBoxString(5100, Prompt::OkCancel) == Prompt::Cancel) return false;
        if (!zelkCOMM::isUnitReady()) return false;
    }
}

bool connectQuietGauge() {
    // An exchange ended before (the window left, a wait given up) leaves the
    // abort flag set, and the stop would not go; the greeting clears it anyway.
    if (!zelkCOMM::beginSequence()) return false;
    zelkCOMM::sendStop();
    return connectGauge();
}

bool readGaugeSample() {
    if (gGaugeHistory.empty()) sizeHistory();
    if (!readSampleBytes()) return false;
    pushSample();
    gSmoothedPressure = gSmoothedPressure + 0.3f * (gGaugeHistory[0] - gSmoothedPressure);
    if (gSmoothedPressure != gLastShownPressure) {
        if (gDisplay) gDisplay->eraseNeedle();
        if (gGaugeMode != kModeCalibration) autoRangeScale();
        if (gDisplay) gDisplay->drawNeedle();
    }
    gShownBeeper = gNewBeeper;
    if (gDisplay) gDisplay->showBeeperLamp();
    if (gZeroRequested) {
        gZeroRequested = false;
        applyZeroOffset();
    }
    gLastShownPressure = gSmoothedPressure;
    return true;
}

bool isSampleWaiting() { return zelkCOMM::bytesWaiting() >= static_cast<int32_t>(gSamplePair.size()); }

float samplePressure(const std::array<uint8_t, 2>& pair) {
    const float fullScale =
        (static_cast<float>(pair[0]) / 256.0f + static_cast<float>(pair[1]) / 65536.0f) * 100.0f;
    return static_cast<float>(Rounding::toDecimals(static_cast<double>(fullScale), 2)) - gZOffset;
}

float meanPressure(int16_t n) { return meanOf(gGaugeHistory, n); }
float meanPressureChange(int16_t n) { return meanOf(gPressureChangeHistory, n); }
float meanBeeper(int16_t n) { return meanOf(gBeeperHistory, n); }

bool isBeeperOn(int16_t i) {
    if (i < 1 || i > static_cast<int16_t>(gBeeperHistory.size())) return false;
    return gBeeperHistory[static_cast<size_t>(i - 1)] >= 0.5f;
}
bool isBeeperOff(int16_t i) {
    if (i < 1 || i > static_cast<int16_t>(gBeeperHistory.size())) return false;
    return gBeeperHistory[static_cast<size_t>(i - 1)] < 0.5f;
}
bool isBeeperOnFor(double t) { return isBeeperOn(1) && since(gBeeperOnSince) >= t; }
bool isBeeperOffFor(double t) { return isBeeperOff(1) && since(gBeeperOffSince) >= t; }

bool isPressureFalling(float r) { return meanPressureChange(gHistoryLength) < -r; }
bool isPressureRising(float r) { return meanPressureChange(gHistoryLength) > r; }

void applyZeroOffset() {
    // Entries not yet filled since the history was cleared are no samples:
    // averaging them in would pull the offset towards zero.
    if (gSamplesInHistory <= 0) return;
    gZOffset = gZOffset + meanPressure(gSamplesInHistory);
    Global::saveSetting("DMT Acquisition", "ZOffset", Global::formatNumber(gZOffset, "0.0000"));
}

GaugeScale scaleFor(int16_t mode, float p) {
    if (mode == kModeCalibration) return {-1.5f, 1.5f, 0.5f, 0.1f, 0.05f};
    if (p < 9.5f) return {0, 10, 1, 0.5f, 0.1f};
    if (p < 45.0f) return {0, 50, 10, 5, 1};
    return {0, 100, 10, 5, 1};
}

void setCalibrationScale() { gScale = scaleFor(kModeCalibration, 0); }

void autoRangeScale() {
    const GaugeScale next = scaleFor(kModeDmt, gSmoothedPressure);
    const bool changed = next.maximum != gScale.maximum || next.minimum != gScale.minimum;
    gScale = next;
    if (changed && gDisplay) {
        gDisplay->drawDialFace();
        gDisplay->drawNeedle();
    }
}

DialGeometry computeDialGeometry(float width, float height) {
    DialGeometry g;
    g.centreX = 0.5f * width;
    g.centreY = 0.56f * height;
    // The numbers stand beside the arc out to 1.31 R (at 1.17 R, a box of up
    // to 0.28 R wide): a picture narrower than it is high keeps them inside.
    g.radius = std::min(0.83f * std::min(width, height) / 2.0f, width / 2.62f);
    g.arcWidth = Rounding::toLong(static_cast<double>(g.radius / 500.0f));
    g.majorTickWidth = Rounding::toLong(g.arcWidth / 1.5);
    g.midTickWidth = Rounding::toLong(g.majorTickWidth / 1.5);
    g.minorTickWidth = Rounding::toLong(g.midTickWidth / 1.5);
    g.hubWidth = g.radius / 130.0f;
    g.needleWidth = g.radius / 450.0f;
    return g;
}

float dialAngle(const GaugeScale& scale, float value) {
    const float range = scale.maximum - scale.minimum;
    if (range == 0) return 0;
    return (value - scale.minimum) / range * 270.0f;
}

namespace {
constexpr double kPi = 3.14159265358979;
double radians(float degrees) { return static_cast<double>(degrees) * kPi / 180.0; }
}  // namespace

float dialX(const DialGeometry& g, float angle, float radius) {
    return static_cast<float>(g.centreX - radius * std::cos(radians(angle - g.startAngle)));
}
float dialY(const DialGeometry& g, float angle, float radius) {
    return static_cast<float>(g.centreY - radius * std::sin(radians(angle - g.startAngle)));
}

float widestScaleNumber(const GaugeScale& scale) {
    float widest = scale.minimum;
    if (scale.majorStep <= 0) return widest;
    const int steps = static_cast<int>(std::lround((scale.maximum - scale.minimum) / scale.majorStep));
    for (int k = 1; k <= steps; ++k) {
        const float v = scale.minimum + static_cast<float>(k) * scale.majorStep;
        if (Global::formatNumber(v).size() >= Global::formatNumber(widest).size()) widest = v;
    }
    return widest;
}

int32_t gaugeBackColor(int16_t mode) {
    switch (mode) {
        case kModeCalibration:
            return 0x0C0C7F;  // RGB(127, 12, 12)
        case kModeDmt:
            return 0x7F0C0C;  // RGB(12, 12, 127)
        case kModeDissipation:
            return kSystemHighlight;
        default:
            return 0;
    }
}

int32_t gaugeForeColor(int16_t mode) { return mode >= 0 && mode <= 2 ? 0xFFFFFF : 0; }
}  // namespace digitalGuage
