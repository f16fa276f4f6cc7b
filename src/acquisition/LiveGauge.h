#pragma once
// The live pressure gauge: while the acquisition unit streams, every sample is
// two bytes, the pressure in the control line (high byte first) whose lowest bit
// is the membrane contact. The gauge decodes each sample, keeps the stream
// aligned, smooths the pressure, keeps a short history with the times the
// contact turned on and off, answers the questions the reading machines ask,
// applies and stores the zero offset, and tells the window that shows it what
// to draw. There is one gauge for the whole program; the window in front binds
// its display and chooses the mode.
#include <array>
#include <cstdint>
#include <vector>

namespace digitalGuage {

// What a window shows of the gauge: the dial with its needle, the digital
// read-out and the contact lamp. The gauge calls these as the samples come.
class GaugeDisplay {
public:
    virtual ~GaugeDisplay() = default;
    // Clears the dial and empties the digital read-out.
    virtual void clearDial() = 0;
    // Draws the whole face at the present scale.
    virtual void drawDialFace() = 0;
    // Removes the needle drawn last (at gLastShownPressure).
    virtual void eraseNeedle() = 0;
    // Draws the needle and the digital read-out at gSmoothedPressure.
    virtual void drawNeedle() = 0;
    // The lamp and the ON / OFF labels from gShownBeeper.
    virtual void showBeeperLamp() = 0;
};

// Gauge modes: calibration (Delta A, Delta B), DMT readings, dissipation.
inline constexpr int16_t kModeCalibration = 0;
inline constexpr int16_t kModeDmt = 1;
inline constexpr int16_t kModeDissipation = 2;

// The rate the unit is asked to stream at, samples per second. The unit
// decides its rate and the program reads what comes; the reading machines'
// rates of change are per sample and are given for this rate.
inline constexpr double kUnitSampleRate = 20.0;

extern int16_t gGaugeMode;
// A zero was confirmed: the next accepted sample applies it.
extern bool gZeroRequested;
// Two zero bytes arrived (unit connected, no signal); cleared by resetGauge.
extern bool gGaugeNoSignal;
extern int16_t gHistoryLength;
// The kept samples, newest first (element 0 is the newest): pressure in bar
// after the zero offset, contact 0 or 1, and the change from the sample before.
extern std::vector<float> gGaugeHistory;
extern std::vector<float> gBeeperHistory;
extern std::vector<float> gPressureChangeHistory;
// Samples pushed since the history was last cleared (at most gHistoryLength).
extern int16_t gSamplesInHistory;
extern float gSmoothedPressure;
extern float gLastShownPressure;
extern float gNewBeeper;
extern float gShownBeeper;
// Time of day (s) the contact last turned on / off; 0 while it is off / on.
extern double gBeeperOnSince;
extern double gBeeperOffSince;
// The bytes of the sample being decoded and of the last accepted one (0, 0: none).
extern std::array<uint8_t, 2> gSamplePair;
extern std::array<uint8_t, 2> gPreviousSamplePair;

// The dial's scale in bar.
struct GaugeScale {
    float minimum = 0, maximum = 10;
    float majorStep = 1, midStep = 0.5f, minorStep = 0.1f;
};
extern GaugeScale gScale;

// Mode 1, ten samples, empty histories, no zero request, no lost signal.
void resetGauge();
// Empty histories; smoothed and shown values 0. The contact times, the newest
// contact and the previous sample pair are kept.
void clearGaugeHistory();
void sizeHistory();

// The display of the window in front; none releases it (the gauge then draws
// nothing).
void bindGaugeControls(GaugeDisplay* display);
void releaseGaugeControls();
// Releases the display only when it is the one bound.
void releaseGaugeControls(GaugeDisplay* display);
GaugeDisplay* boundDisplay();

// Connects to the unit on its present port and starts the pressure stream;
// tells the operator when the unit does not answer or refuses. While the unit
// refuses and still answers, the operator is asked again, and may give up
// (Cancel), after which nothing more is sent. True when the stream runs.
bool connectGauge();
// connectGauge for a unit found quiet. Such a unit may yet be in its stream,
// fallen silent for a while (its signal lost): it then answers no greeting,
// only the stop, and goes on sending once its signal is back. On the newer
// generation the stop goes first.
bool connectQuietGauge();

// Reads, checks, decodes and stores one sample and updates the display; false
// when no valid sample could be read (time-out, abort, no signal).
bool readGaugeSample();
// A whole sample waits to be read after the one read last: the reader has
// fallen behind the stream (the loop was held while the unit went on sending).
bool isSampleWaiting();

// Pressure in bar of a sample: full scale 100 bar, to two decimals, less the zero offset.
float samplePressure(const std::array<uint8_t, 2>& pair);

// Means over the newest n entries (at most the history length).
float meanPressure(int16_t n);
float meanPressureChange(int16_t n);
float meanBeeper(int16_t n);
// Entry i, 1 newest.
bool isBeeperOn(int16_t i);
bool isBeeperOff(int16_t i);
// The contact is on (off) at the newest sample and has been for t seconds.
bool isBeeperOnFor(double t);
bool isBeeperOffFor(double t);
// The mean change over the history is below -r / above r (bar per sample).
bool isPressureFalling(float r);
bool isPressureRising(float r);

// Adds the mean of the samples received (at most the history) to the offset,
// so that the deflated system reads zero, and saves it.
void applyZeroOffset();

void setCalibrationScale();
// The scale that follows the smoothed pressure; the face is drawn again when
// its maximum changed.
void autoRangeScale();
// The scale rule alone.
GaugeScale scaleFor(int16_t mode, float smoothedPressure);

// The dial's geometry in twips from the picture's size.
struct DialGeometry {
    float startAngle = 45, sweep = 270, arcStep = 0.5f;
    float centreX = 0, centreY = 0, radius = 0;
    int32_t arcWidth = 0, majorTickWidth = 0, midTickWidth = 0, minorTickWidth = 0;
    float hubWidth = 0, needleWidth = 0;
};
DialGeometry computeDialGeometry(float widthTwips, float heightTwips);
// Dial angle (degrees from the scale minimum) of a scale value.
float dialAngle(const GaugeScale& scale, float value);
// The point at a dial angle and radius (twips, y downwards).
float dialX(const DialGeometry& g, float angle, float radius);
float dialY(const DialGeometry& g, float angle, float radius);
// The number of the scale whose text is longest (the last of the longest wins);
// the numbers' font is fitted to it.
float widestScaleNumber(const GaugeScale& scale);

// Back and fore colours of a mode (0x00BBGGRR; the highlight colour of the
// system for mode 2 is kSystemHighlight).
inline constexpr int32_t kSystemHighlight = -1;
int32_t gaugeBackColor(int16_t mode);
int32_t gaugeForeColor(int16_t mode);
}  // namespace digitalGuage
