#include "acquisition/seismic/StrikeFiling.h"

#include <system_error>

#include "base/DMTGlobal.h"
#include "base/FileSystem.h"
#include "base/Prompter.h"
#include "base/Refresh.h"
#include "base/Strings.h"
#include "seismic/Seismogram.h"
#include "seismic/interval/SeismogramNames.h"
#include "seismic/interval/cls_VTEST.h"
#include "seismic/pseudo/cls_VPseudo.h"

namespace SeismicAcq {
namespace {
// "The strike was written to XXX, but the test file was not saved ... Delete it?"
constexpr int16_t kMsgStrikeNotFiled = 6910;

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

// The number for the strike: the file the window kept from its failed save
// while it is there and no list names it or a later number; else the first
// free number, or 0 after telling the user that none is left.
int16_t numberFor(const std::filesystem::path& folder, int32_t first, int16_t keptFile) {
    std::error_code ec;
    if (keptFile >= first && keptFile > 0 && std::filesystem::is_regular_file(fileOf(folder, keptFile), ec))
        return keptFile;
    const int16_t n = freeFileNumber(folder, first);
    if (n == 0) Strings::msgBoxString(461, Prompt::Exclamation, Strings::getString(101));
    return n;
}

// The strike file n is written but the test file is not (its failure told):
// nothing is filed, and the user chooses whether the file goes or stays for
// the window's next save.
SavedStrike notFiled(const std::filesystem::path& folder, int16_t n) {
    SavedStrike saved;
    saved.outcome = SaveOutcome::NotFiled;
    saved.fileNumber = n;
    const std::filesystem::path file = fileOf(folder, n);
    if (Strings::msgBoxStringReplaced(kMsgStrikeNotFiled, file.string(), Prompt::YesNo + Prompt::Exclamation,
                                      Strings::getString(101)) != Prompt::Yes)
        return saved;
    // A failure is told by the file helper; the number then stays kept.
    if (FS::removeFile(file)) saved.fileNumber = 0;
    return saved;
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

SavedStrike saveTrueIntervalStrike(cls_VTEST& test, cls_SEISMOGRAM& s, float strikeZ, const std::string& notes,
                                   int16_t keptFile) {
    SavedStrike saved;
    s.Z(strikeZ);
    s.strNotes = notes;
    const int16_t n = numberFor(test.strSeismogramFolder, test.nextFileNumber(), keptFile);
    if (n == 0) {
        saved.outcome = SaveOutcome::NoFileNumber;
        return saved;
    }
    if (!writeStrike(s, test.strSeismogramFolder, n)) return saved;
    int16_t index = test.STRIKES.getIndex_byZ(s.Z());
    const bool newRecord = index <= 0;
    if (newRecord) {
        auto record = std::make_shared<cls_zSTRIKES>();
        record->Z(s.Z());
        index = test.STRIKES.add(record);
    }
    const auto record = test.STRIKES.item(index);
    const cls_zSTRIKES before = *record;
    if (s.intTypeTrig == 2)
        record->addNoise(std::to_string(n), s.get_elabString());
    else
        record->addGood(std::to_string(n), s.V(), s.get_elabString());
    if (!test.saveInfo()) {
        // The test goes back to what its file holds.
        if (newRecord)
            test.STRIKES.Remove(index);
        else
            *record = before;
        return notFiled(test.strSeismogramFolder, n);
    }
    DMTGlobal::gRefresh.dirtied();
    saved.outcome = SaveOutcome::Saved;
    saved.fileNumber = n;
    saved.recordIndex = index;
    return saved;
}

SavedStrike savePseudoIntervalStrike(cls_VPseudo& test, cls_VTEST* vTest, cls_SEISMOGRAM& s, float strikeZ,
                                     const std::string& notes, int16_t keptFile) {
    SavedStrike saved;
    s.Z(strikeZ);
    s.strNotes = notes;
    const int16_t n = numberFor(test.strSeismogramFolder, int32_t{test.maxFilenumberSeism} + 1, keptFile);
    if (n == 0) {
        saved.outcome = SaveOutcome::NoFileNumber;
        return saved;
    }
    if (!writeStrike(s, test.strSeismogramFolder, n)) return saved;
    const char* code = s.intTypeTrig == 1 ? "S" : s.intTypeTrig == 2 ? "N" : "D";
    const cls_VPseudo::Snapshot before = test.snapshot();
    test.addSeismogram(s, code);
    if (!test.saveData()) {
        test.restore(before);
        return notFiled(test.strSeismogramFolder, n);
    }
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
