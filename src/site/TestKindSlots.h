#pragma once
// What a vertical asks of the test kinds whose records are not part of the
// program yet: the pseudo-interval seismic test. The record joins by filling
// its factory; until then a vertical holds no object of that kind, its file
// stays on disk untouched and it is neither loaded nor saved.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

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

namespace SiteTestKinds {
// Makers of new, empty records; an empty maker means the record is not available.
struct Factories {
    std::function<std::shared_ptr<PseudoTestSlot>()> newPseudoTest;
};
Factories& factories();
}  // namespace SiteTestKinds
