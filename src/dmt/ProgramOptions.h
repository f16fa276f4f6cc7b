#pragma once
// The values the options dialog edits, as one record: the interface language
// and pressure unit, the serial-link warning, two seismic set-up values, the
// DMT interpretation options, the report paper and picture resolutions.
//
// The dialog reads every control into a record, checks it, and hands it over
// in one step: planOptions works out what changes, which settings are written
// (in order) and how often the DMT results are marked out of date;
// commitOptions carries the plan out. Nothing changes before that step, so a
// cancelled dialog leaves everything as it was.
#include <array>
#include <cfloat>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dmt/Correlations.h"

namespace options {
struct CorrelationValue {
    int16_t choice = 0;
    std::array<float, 3> coef{};  // m, n, k
    bool operator==(const CorrelationValue&) const = default;
};

// The interpretation options: never stored, back to their defaults at start-up
// and at every site close.
struct InterpretationValues {
    std::array<CorrelationValue, 4> correlations;  // in the order of kParams
    bool rmUseFormula = false;
    float ocrFactor = 1.0f;
    float waterDensity = 1.0f;  // t/m3
    bool feeler = true;
    float idLimit = 1.2f;                  // Cu, K0 and OCR up to this Id
    std::array<float, 4> filters{};        // lower limits of Id, OCR, Kd, Ed (MPa); 0 = off
    CorrelationValue& operator[](Param p) { return correlations[static_cast<size_t>(p)]; }
    const CorrelationValue& operator[](Param p) const { return correlations[static_cast<size_t>(p)]; }
    bool operator==(const InterpretationValues&) const = default;
};
InterpretationValues currentInterpretation();

struct ProgramOptions {
    std::string language;
    int16_t pressureUnit = 0;  // 0 bar, 1 kPa
    std::string commSettings;  // the serial line settings, written back as they are
    bool versionWarning = false;
    float dCenters = 0;        // distance between the receiver centres, m
    float seismicDeltaZ = 0;   // seismic depth step, m
    InterpretationValues interpretation;
    std::string paperName;     // "A4" or "Letter" as listed; empty when none is chosen
    float paperHeight = 0;     // cm; a chosen paper brings its own sizes
    float paperWidth = 0;
    int32_t resultsResolution = 0;
    int32_t seismicResolution = 0;
};
// The values in effect; the serial line settings are the serial link's own.
ProgramOptions currentOptions(const std::string& commSettings);

// The report papers offered: name as listed, width and height in cm as shown.
struct Paper {
    const char* name;
    const char* width;
    const char* height;
};
const std::vector<Paper>& papers();
// The paper of a name in any case; none for a name not offered.
std::optional<size_t> paperIndex(const std::string& name);

// Picture resolutions are offered from 700 to 1500 twips per cm.
inline constexpr int32_t kResolutionMin = 700;
inline constexpr int32_t kResolutionSpan = 800;

// The limit written into a data filter's box when the user ticks it, by the
// filter's index (Id, OCR, Kd, Ed).
const char* filterDefaultText(size_t filter);

// The ranges a typed number must lie in; a bound counts as allowed when its
// flag is set.
struct NumberRule {
    float min;
    float max;
    bool minIncluded;
    bool maxIncluded;
};
// A latency is a whole number that the serial link keeps in 16 bits.
inline constexpr NumberRule kLatencyRule{0.0f, 32767.0f, false, true};
inline constexpr NumberRule kIdLimitRule{1.2f, 1.8f, true, true};
// Spacings, the water unit weight and the OCR factor: above 0.
inline constexpr NumberRule kPositiveRule{0.0f, FLT_MAX, false, true};
inline constexpr NumberRule kFilterRule{0.0f, FLT_MAX, true, true};
inline constexpr NumberRule kCoefficientRule{-FLT_MAX, FLT_MAX, true, true};
// Checks a typed number and tells the user what is wrong with it.
bool checkNumber(const std::string& text, const std::string& field, const NumberRule& rule);
// The whole number of a latency text (halves to even), kept within 16 bits.
int16_t latencyOf(const std::string& text);

struct SettingWrite {
    std::string section;
    std::string key;
    std::string value;
    bool operator==(const SettingWrite&) const = default;
};

struct OptionsPlan {
    // The process-wide values that change, named as the program names them, in
    // the order they are applied.
    std::vector<std::string> changed;
    // The settings written, in order.
    std::vector<SettingWrite> writes;
    // How often the DMT results are marked out of date: once for each changed
    // interpretation value.
    int dmtChanges = 0;
    bool unitChanged = false;
    // A different language that has a language file.
    bool languageChanged = false;
};
OptionsPlan planOptions(const ProgramOptions& before, const ProgramOptions& after);

// Sets the process-wide values, writes the settings in order, marks the DMT
// results out of date, and switches the language last (its table loaded, every
// view marked out of date). The windows' captions are the caller's to refresh.
void commitOptions(const ProgramOptions& after, const OptionsPlan& plan);
}  // namespace options
