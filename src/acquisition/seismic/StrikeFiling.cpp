#include "acquisition/seismic/StrikeFiling.h"

#include <system_error>

#include "base/Prompter.h"
#include "base/Refresh.h"
#include "base/Strings.h"
#include "seismic/Seismogram.h"
#include "seismic/interval/SeismogramNames.h"
#include "seismic/interval/cls_VTEST.h"
#include "seismic/pseudo/cls_VPseudo.h"

namespace SeismicAcq {
namespace {
std::filesystem::path fileOf(const std::filesystem::path& folder, int16_t n) {
    return folder / (std::to_string(n) + ".zlk");
}

// Writes the strike as file n of the folder (the folder made when missing).
bool writeStrike(cls_SEISMOGRAM& s, const std::filesystem::path& folder, int16_t n) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    s.intFilenumber = n;
    if (s.saveFile(fileOf(folder, n)) == 0) return true;
    Strings::msgBoxString(460, Prompt::Exclamation, Strings::getString(101));
    return false;
}

// The number for the strike, or 0 after telling the user that none is left.
int16_t numberFor(const std::filesystem::path& folder, int32_t first) {
    const int16_t n = freeFileNumber(folder, first);
    if (n == 0) Strings::msgBoxString(461, Prompt::Exclamation, Strings::getString(101));
    return n;
}
}  // namespace

std::optional<std::filesystem::path> strikeFile(const std::filesystem::path& folder, const std::string& entry) {
    const auto number = Seismic::fileNumberOf(entry);
    if (!number) return std::nullopt;
    return fileOf(folder, *number);
}

int16_t freeFileNumber(const std::filesystem::path& folder, int32_t first) {
    if (first < 1) return 0;
    for (int32_t n = first; n <= Seismic::kMaxFileNumber; ++n) {
        std::error_code ec;
        if (!std::filesystem::exists(fileOf(folder, static_cast<int16_t>(n)), ec) && !ec)
            return static_cast<int16_t>(n);
    }
    return 0;
}

std::string savedNotes(const std::string& notes, const std::string& checksumMark) {
    if (checksumMark.empty()) return notes;
    return notes.empty() ? checksumMark : notes + " " + checksumMark;
}

SavedStrike saveTrueIntervalStrike(cls_VTEST& test, cls_SEISMOGRAM& s, float strikeZ, const std::string& notes) {
    SavedStrike saved;
    s.Z(strikeZ);
    s.strNotes = notes;
    const int16_t n = numberFor(test.strSeismogramFolder, test.nextFileNumber());
    if (n == 0) {
        saved.outcome = SaveOutcome::NoFileNumber;
        return saved;
    }
    if (!writeStrike(s, test.strSeismogramFolder, n)) return saved;
    int16_t index = test.STRIKES.getIndex_byZ(s.Z());
    if (index <= 0) {
        auto record = std::make_shared<cls_zSTRIKES>();
        record->Z(s.Z());
        index = test.STRIKES.add(record);
    }
    const auto record = test.STRIKES.item(index);
    if (s.intTypeTrig == 2)
        record->addNoise(std::to_string(n), s.get_elabString());
    else
        record->addGood(std::to_string(n), s.V(), s.get_elabString());
    test.saveInfo();
    DMTGlobal::gRefresh.dirtied();
    saved.outcome = SaveOutcome::Saved;
    saved.fileNumber = n;
    saved.recordIndex = index;
    return saved;
}

SavedStrike savePseudoIntervalStrike(cls_VPseudo& test, cls_VTEST* vTest, cls_SEISMOGRAM& s, float strikeZ,
                                     const std::string& notes) {
    SavedStrike saved;
    s.Z(strikeZ);
    s.strNotes = notes;
    const int16_t n = numberFor(test.strSeismogramFolder, int32_t{test.maxFilenumberSeism} + 1);
    if (n == 0) {
        saved.outcome = SaveOutcome::NoFileNumber;
        return saved;
    }
    if (!writeStrike(s, test.strSeismogramFolder, n)) return saved;
    const char* code = s.intTypeTrig == 1 ? "S" : s.intTypeTrig == 2 ? "N" : "D";
    test.addSeismogram(s, code);
    test.saveData();
    if (vTest) {
        test.addSeismogramToVTest(s.ZSensor(1), 1, *vTest);
        test.addSeismogramToVTest(s.ZSensor(2), 2, *vTest);
    }
    DMTGlobal::gRefresh.dirtied();
    saved.outcome = SaveOutcome::Saved;
    saved.fileNumber = n;
    return saved;
}
}  // namespace SeismicAcq
