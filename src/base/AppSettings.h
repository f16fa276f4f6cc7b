#pragma once
// The application settings of the whole program: every value kept under the
// application key "ZELK", read once at start-up into the process-wide variables
// of the modules that use them. A missing value, or one that does not read as
// the number it should be, takes its default and never stops the start; the
// reader never writes a default back.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "base/Settings.h"

namespace startup {
// The program's title: the caption of the main window and the default title of
// message boxes.
inline constexpr const char* kAppTitle = "Quarvel";
// The program version shown by the splash and the About window.
inline constexpr const char* kVersion = "1.0.0";
// Where the page of program updates is looked for unless the setting
// "General"/"UpdatesPage" names another address.
inline constexpr const char* kDefaultUpdatesPage = "https://zelk.example/software/indexUpdate.htm";

// What start-up asks of the serial link, the DMT interpretation and the live
// gauge. Those subsystems fill the members they offer before the start procedure
// runs; an empty member is skipped, so the program starts without them.
struct SubsystemHooks {
    // Takes the serial port, sets its number from "SerPort"/"Number", reads the
    // latencies "SerPort"/"txrx" and "txtx", and applies the port set-up without
    // opening the port. Any failure is the serial link's to trap: the start goes on.
    std::function<void()> preparePort;
    // The DMT interpretation defaults, which also forget the identified unit
    // and probe.
    std::function<void()> initGlobalSettings;
    // Puts the live pressure gauge back to its defaults.
    std::function<void()> resetGauge;
};
SubsystemHooks& hooks();

// Reads the settings wanted before the main window loads: "General"/"Pressure
// Unit" (the serial latencies are read by the serial link itself).
void readFirstSettings();

// Reads the remaining settings (after the main window has loaded), prepares the
// serial port without opening it, deletes the obsolete "Geometry"/"dHAMMER"
// value, and creates the folders "SITES" and "Temp" beside the program when they
// are missing. False when a folder could not be created (already reported).
bool readRemainingSettings();

// The address of the page of program updates.
std::string updatesPageAddress();
}  // namespace startup

// A settings store that can also delete a value. The start-up deletes an
// obsolete value through it when the installed store offers it.
class ErasableSettings {
public:
    virtual ~ErasableSettings() = default;
    virtual void erase(const std::string& app, const std::string& section, const std::string& key) = 0;
};

namespace Global {
// "SerPort"/"versionWarning": warn when the hardware changes. Any text but "0" is on.
extern bool gVersionWarning;
// "Seismic"/"numSamplesS" and "numSamplesP": samples per seismogram.
extern int16_t gNumSamplesS;
extern int16_t gNumSamplesP;
// "Graphics": paper of the result graphs (name in capitals, sizes in cm) and the
// resolutions of the result and seismogram pictures.
extern std::string gPaperName;
extern float gPaperHeight;
extern float gPaperWidth;
extern int32_t gResultsImageResolution;
extern int32_t gSeismicImageResolution;
}  // namespace Global

namespace DMTGlobal {
// "General"/"FIRM": the firm proposed for a new vertical.
extern std::string gDefaultFirm;

// Sets the temporary folder, the DMT interpretation defaults (forgetting the
// identified unit and probe), the base of the gain list and the live gauge.
// Run at start-up and again whenever the open site is closed.
void initApplication();
}  // namespace DMTGlobal

namespace FS {
// The first folder the folder picker offers (the user's home folder at start).
extern std::filesystem::path gLastBrowseFolder;
}  // namespace FS

namespace zelkCOMM {
// The serial line settings text, "9600,N,8,1": the serial link sets its port
// up with it; the options dialog saves it as "SerPort"/"Settings", which is
// never read back.
extern std::string gCommSettings;
// "SerPort"/"txtx" and "txrx": latencies read by the serial link at start-up
// and edited in the options dialog; no exchange uses them.
extern int16_t gTxTxLatency;
extern int16_t gTxRxLatency;
}  // namespace zelkCOMM

namespace digitalGuage {
// "DMT Acquisition"/"ZOffset": the zero offset of the live gauge, bar.
extern float gZOffset;
}  // namespace digitalGuage
