#pragma once
// The settings with which the probe's seismic module records the next strike,
// as the operator chooses them in either seismic acquisition window: trigger
// type with its sensitivity, shift or delay, amplifier gain, sampling time and
// samples per channel; and their packing into the 12 configuration bytes the
// unit receives before every strike.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "acquisition/SeismicRecording.h"

namespace SeismicAcq {
// Trigger types, the positions of the trigger list.
enum TriggerType : int16_t { kTriggerAutomatic = 0, kTriggerExternal = 1, kTriggerImmediate = 2 };

// The sampling times the unit offers (microseconds), in the order of the list.
const std::vector<int16_t>& samplingTimes();
// The entries of the sampling time list as texts ("50" ... "1000").
std::vector<std::string> samplingTimeTexts();
// The gains of the gain list as texts ("20" ... "20480").
std::vector<std::string> gainTexts();

// Stage codes (0..7) of the amplifier's two stages for a position of the gain
// list; false, both left as they were, for a position outside 0..20.
bool translateGain(int gainIndex, uint8_t& a1, uint8_t& a2);
// The unit's two timing bytes of a sampling time; false, both left as they
// were, for a time the unit does not offer.
bool translateTs(int32_t Ts, uint8_t& LSB, uint8_t& MSB);
// The position of the sampling time closest to Ts (a tie goes to the longer).
int closerTs_idx(int32_t Ts);
// The position of the first entry equal to the text; 0 when none is.
int getIdx_byValue(const std::string& text, const std::vector<std::string>& entries);

// The largest trigger delay the delay slider offers at a value: 500 above 150,
// else 200.
int trigDelayMaximum(int value);

// Samples per channel and the position of the sample-count slider (0..10):
// samples = position x 100 + 700; a count gives the position nearest to it,
// halves to even.
inline constexpr int16_t kFewestSamples = 700;
inline constexpr int16_t kMostSamples = 1700;
int16_t samplesOfSlider(int position);
int sliderOfSamples(int16_t samples);

// What the window's controls hold when a strike starts.
struct AcquireSettings {
    int gainIndex = 0;                // position in the gain list
    int triggerType = kTriggerExternal;
    int sensitivity = 1;              // automatic trigger, 1..255
    int delay = 0;                    // external trigger, steps of the unit's time base
    int shift = 100;                  // automatic trigger, samples, 1..250
    std::string samplingText = "200"; // the sampling time as the list shows it
    int16_t numSamples = kFewestSamples;
    int16_t waveType = 0;             // 0 shear (S), 1 compression (P)
};

// The 12 configuration bytes of the settings. Every byte starts at 0: a
// sampling time the unit does not offer is sent as two zero bytes, and a
// value that is no byte leaves its byte 0.
zelkCOMM::SeismicConfig buildSeismicConfig(const AcquireSettings& settings);
// Builds the bytes and stores them for the next configuration write; sends nothing.
void Set_AcquireSettings(const AcquireSettings& settings);

// The wave of a wave letter: 0 for "S", 1 for "P", none for anything else.
int16_t waveTypeOf(const std::string& wave);
// "Vs" for the wave "S", "Vp" for "P", else an empty text.
std::string waveLabel(const std::string& wave);
// The samples per channel read at start-up for the wave; `current` for a
// letter other than "S" and "P".
int16_t samplesOfWave(const std::string& wave, int16_t current);
// Writes the samples per channel of the wave to its setting ("Seismic" /
// "numSamplesS" or "numSamplesP"); nothing for another letter. The count read
// at start-up stays: the setting counts from the next start.
void saveSamplesOfWave(const std::string& wave, int16_t samples);
}  // namespace SeismicAcq
