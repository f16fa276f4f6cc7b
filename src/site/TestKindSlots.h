#pragma once
// What a vertical asks of the test kinds whose records live in other
// subsystems and are not part of this library yet: the true-interval and the
// pseudo-interval seismic tests and the inclination log. Each record joins by
// filling its factory; until then a vertical holds no object of that kind, its
// files stay on disk untouched and the kind is neither loaded nor saved.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A true-interval seismic test of one wave (the strike lists of each depth).
class IntervalTestSlot {
public:
    virtual ~IntervalTestSlot() = default;
    // Wave "S" or "P", the seismogram folder and the test file; touches no file.
    virtual void setStrWave(const std::string& strw, const std::filesystem::path& strFolder,
                            const std::filesystem::path& strFile) = 0;
    // Reads the test file; a missing file leaves the test without depth records.
    virtual void loadInfo() = 0;
    // Writes the test file; false (reported) on a failure.
    virtual bool saveInfo() = 0;
    // The number of depth records.
    virtual int32_t strikeCount() const = 0;
    // Depth (m) and interval velocity (m/s) of each depth record.
    virtual std::vector<float> get_vecZ() const = 0;
    virtual std::vector<float> get_vecV() const = 0;
};

// A pseudo-interval seismic test of one wave (two receivers).
class PseudoTestSlot {
public:
    virtual ~PseudoTestSlot() = default;
    // Wave "S" or "P", the seismogram folder and the test file.
    virtual void setFiles(const std::string& strWaveType, const std::filesystem::path& strSeismogramFolder,
                          const std::filesystem::path& strFileSism) = 0;
    // Reads the test file; a missing or unreadable file leaves it without data.
    virtual void loadData() = 0;
    // Writes the test file; false on a failure.
    virtual bool saveData() = 0;
    // The number of points of receiver 1 or 2's velocity profile.
    virtual int16_t countSignificative(int16_t iCanale) = 0;
};

// The inclination log of a vertical.
class InclinationSlot {
public:
    virtual ~InclinationSlot() = default;
    virtual void setPathFile(const std::filesystem::path& strIPath) = 0;
    // Reads the file; failures are reported by the log itself.
    virtual void loadFile() = 0;
};

namespace SiteTestKinds {
// Makers of new, empty records of each kind; an empty maker means the kind's
// record is not available.
struct Factories {
    std::function<std::shared_ptr<IntervalTestSlot>()> newIntervalTest;
    std::function<std::shared_ptr<PseudoTestSlot>()> newPseudoTest;
    std::function<std::shared_ptr<InclinationSlot>()> newInclination;
};
Factories& factories();
}  // namespace SiteTestKinds
