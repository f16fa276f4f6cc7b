/*
 * Fills the process-wide settings variables at start-up. The early pass reads the pressure unit,
 * and the later one does the port, geometry, sampling, graphics, folders and gauge offset. Stored
 * values arrive as text. A number has its whole text checked before it is converted, the default
 * replaces one that fails, and several results are then held to a range. Other subsystems are
 * reached through the hook table, whose members are tested before each call, so they must be
 * filled before the start procedure runs.
 */
#include "base/AppSettings.h"

#include <algorithm>

#include <cctype>
#include <cstdlib>
#include <limits>
#include <optional>
#include <system_error>

#include "base/DMTGlobal.h"
#include "base/Global.h"
#include "base/NumberText.h"
#include "base/PressureText.h"

namespace Global {
// The starting values of this and the following variables equal the defaults used when the
// settings are read, so code running before that sees the same numbers. Change both places
// together.
bool gVersionWarning = false;
int16_t gNumSamplesS = 700;
int16_t gNumSamplesP = 1700;
std::string gPaperName = "A4";
float gPaperHeight = 29.70f;
float gPaperWidth = 21.00f;
int32_t gResultsImageResolution = 1250;
int32_t gSeismicImageResolution = 1250;
}  // namespace Global

namespace DMTGlobal {
std::string gDefaultFirm = "FIRM";
}  // namespace DMTGlobal

namespace FS {
std::filesystem::path gLastBrowseFolder;
}  // namespace FS

namespace zelkCOMM {
std::string gCommSettings = "9600,N,8,1";
int16_t gTxTxLatency = 10;
int16_t gTxRxLatency = 10;
}  // namespace zelkCOMM

namespace digitalGuage {
float gZOffset = 0.896666f;
}  // namespace digitalGuage

namespace startup {
namespace {
// Only spaces and tabs are cut, so a line break stays and makes the number checks below fail.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// A whole number of the given range, or nothing for any other text.
std::optional<long long> wholeNumber(const std::string& text, long long lo, long long hi) {
    const std::string t = trimmed(text);
    std::size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    // Empty text and a lone sign both leave i at the end. The limit of 12 characters, sign
    // included, keeps strtoll far from overflow, yet leaves room for the 11 of "-2147483648".
    if (i == t.size() || t.size() > 12) return std::nullopt;
    for (std::size_t j = i; j < t.size(); ++j) {
        // The cast matters because isdigit is undefined for a negative char.
        if (!std::isdigit(static_cast<unsigned char>(t[j]))) return std::nullopt;
    }
    const long long v = std::strtoll(t.c_str(), nullptr, 10);
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

// Whether a text is a decimal number in the program's form: sign, digits, one
// optional "." and an optional exponent.
bool isDecimalText(const std::string& text) {
    // "5", ".5", "-2." and "1e-3" pass. "1,5" stops the first loop at the comma and fails at the
    // end, and "." fails for want of a digit.
    const std::string t = trimmed(text);
    std::size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
        // An exponent needs at least one digit, so "1e" and "1e+" are refused.
        if (i == t.size()) return false;
        for (; i < t.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
        }
    }
    return i == t.size();
}

int16_t readInteger(const char* section, const char* key, int16_t def) {
    // The default goes in as text, so a missing setting takes the same way through the check as a
    // stored one.
    const auto v = wholeNumber(Global::getSetting(section, key, std::to_string(def)),
                               std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
    return v ? static_cast<int16_t>(*v) : def;
}

int32_t readLong(const char* section, const char* key, int32_t def) {
    const auto v = wholeNumber(Global::getSetting(section, key, std::to_string(def)),
                               std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    return v ? static_cast<int32_t>(*v) : def;
}

// Decimal values are stored with "." (their default given as its stored text).
float readSingle(const char* section, const char* key, const char* def) {
    const std::string text = Global::getSetting(section, key, def);
    return Global::parseNumber(isDecimalText(text) ? text : def);
}

std::string upperCased(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool ensureFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    // Success is judged by the error code, not by the return value, which is also false when the
    // folder already exists.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        DMTGlobal::showError(DMTGlobal::kErrPathAccess, folder.string() + ": " + ec.message());
        return false;
    }
    return true;
}

std::filesystem::path homeFolder() {
    const char* home = std::getenv("HOME");
    // A variable that is set but empty counts as missing.
    if (!home || !*home) home = std::getenv("USERPROFILE");
    return (home && *home) ? std::filesystem::path(home) : std::filesystem::path("/");
}
}  // namespace

SubsystemHooks& hooks() {
    // A local static is built at the first call, so a subsystem may fill its members even during
    // static initialisation.
    static SubsystemHooks h;
    return h;
}

void readFirstSettings() { DMTGlobal::gPressureUnit = readInteger("General", "Pressure Unit", 0); }

std::string updatesPageAddress() {
    const std::string address = trimmed(Global::getSetting("General", "UpdatesPage", kDefaultUpdatesPage));
    return address.empty() ? kDefaultUpdatesPage : address;
}

bool readRemainingSettings() {
    if (hooks().preparePort) hooks().preparePort();

    Global::gVersionWarning = Global::getSetting("SerPort", "versionWarning", "0") != "0";

    // The acquisition builds its strikes from these: a value outside what the
    // probe and the unit can do is taken at the nearest end of its range.
    Global::gGeometry[0] = std::clamp(readSingle("Geometry", "dCenters", "0.5"), 0.0f, 10.0f);
    // The text check comes before the clamp: a stored "0" becomes 0.05, but "abc" gives the
    // default 0.5.
    Global::gGeometry[1] = std::clamp(readSingle("Geometry", "dG1G2", "0.5"), 0.05f, 5.0f);
    Global::gGeometry[2] = std::clamp(readSingle("Geometry", "dG3G4", "0.604"), 0.05f, 5.0f);

    // The 16-bit range is applied first: "2000" is cut to 1700, while "40000" does not fit and
    // gives the default 700.
    Global::gNumSamplesS = std::clamp<int16_t>(readInteger("Seismic", "numSamplesS", 700), 700, 1700);
    Global::gNumSamplesP = std::clamp<int16_t>(readInteger("Seismic", "numSamplesP", 1700), 700, 1700);

    // An obsolete value of older versions; an empty one is left alone.
    if (!Global::getSetting("Geometry", "dHAMMER", "").empty()) {
        // A store without this interface simply keeps the old value.
        if (auto* erasable = dynamic_cast<ErasableSettings*>(&Global::settings())) {
            erasable->erase(Global::kAppKey, "Geometry", "dHAMMER");
        }
    }

    // Index 5 is not read here, because initApplication sets it.
    Global::gGeometry[3] = std::clamp(readSingle("Geometry", "distanceHammerVs", "1.40"), 0.01f, 50.0f);
    Global::gGeometry[4] = std::clamp(readSingle("Geometry", "distanceHammerVp", "1.60"), 0.01f, 50.0f);
    Global::gGeometry[6] = std::clamp(readSingle("Geometry", "seismicDeltaZ", "0.5"), 0.01f, 10.0f);
    Global::gGeometry[7] = std::clamp(readSingle("Geometry", "seismicDeltaZVp", "1.0"), 0.01f, 10.0f);

    Global::gPaperName = upperCased(Global::getSetting("Graphics", "PaperName", "A4"));
    Global::gPaperHeight = readSingle("Graphics", "PaperHeight", "29.70");
    Global::gPaperWidth = readSingle("Graphics", "PaperWidth", "21.00");
    Global::gResultsImageResolution = readLong("Graphics", "ZELKImageResolution", 1250);
    Global::gSeismicImageResolution = readLong("Graphics", "SISMImageResolution", 1250);

    FS::gLastBrowseFolder = homeFolder();

    // Both results are taken before they are combined, so a failure on the first folder neither
    // skips the second nor the settings after it. The temporary folder's path comes from
    // initApplication, which therefore belongs before this call.
    const bool sites = ensureFolder(Global::gSitesFolder);
    const bool temp = ensureFolder(Global::gTempFolder);

    // The gauge reads 0 to 100 bar: an offset outside that could never be a line at rest.
    digitalGuage::gZOffset = std::clamp(readSingle("DMT Acquisition", "ZOffset", "0.896666"), 0.0f, 100.0f);
    DMTGlobal::gDefaultFirm = Global::getSetting("General", "FIRM", "FIRM");
    return sites && temp;
}
}  // namespace startup

namespace DMTGlobal {
void initApplication() {
    Global::gTempFolder = Global::gAppPath / "Temp";
    if (startup::hooks().initGlobalSettings) startup::hooks().initGlobalSettings();
    // Set after the hook has run, so 20 stands whatever the hook does to the array. The path above
    // needs gAppPath to be set already.
    Global::gGeometry[5] = 20.0f;
    if (startup::hooks().resetGauge) startup::hooks().resetGauge();
}
}  // namespace DMTGlobal
