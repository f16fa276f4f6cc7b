#pragma once
// Saving the strike a seismic acquisition window holds: its seismogram file
// n.zlk is written first, and only once it is on disk is its number filed in
// the test. A file of that name that exists already (one no list names) is
// never written over: the next free number is taken, unless it is the file
// the window kept from its own save that failed. A strike counts as saved
// only when the test file is written too; otherwise the test is left as it
// was and the user chooses whether the strike file goes or is kept for the
// next save.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

class cls_SEISMOGRAM;
class cls_VTEST;
class cls_VPseudo;

namespace SeismicAcq {
enum class SaveOutcome {
    Saved,
    NoFileNumber,  // no number up to 32767 is left (told to the user)
    WriteFailed,   // the file could not be written; nothing filed (told to the user)
    NotFiled,      // the file was written, the test file not (told); nothing filed
};
struct SavedStrike {
    SaveOutcome outcome = SaveOutcome::WriteFailed;
    int16_t fileNumber = 0;  // NotFiled: the strike file kept for the next save, 0 when removed
    int16_t recordIndex = 0;  // true-interval test: the position of the strike's depth record
};

// The file of an entry of a test's strike lists. The lists are read from the
// test file, so an entry that is no file number (1..32767) gives no path and
// nothing outside the folder is ever read for it.
std::optional<std::filesystem::path> strikeFile(const std::filesystem::path& folder, const std::string& entry);

// The first number from `first` on whose file does not exist in the folder;
// 0 when none up to 32767 is left (or `first` is not above 0).
int16_t freeFileNumber(const std::filesystem::path& folder, int32_t first);

// Files the strike in the true-interval test at the strike depth (the
// receivers' centre): the good list with its velocity, or the noise list for a
// noise record; the test file is rewritten. `keptFile` is the number of the
// file a failed save of the window kept (0 for none).
SavedStrike saveTrueIntervalStrike(cls_VTEST& test, cls_SEISMOGRAM& s, float strikeZ, const std::string& notes,
                                   int16_t keptFile = 0);

// Files the strike in the pseudo-interval test at the depths of both receivers
// (selected for the external trigger, noise for the immediate one, discarded
// otherwise), rewrites its file, and keeps the true-interval test of the wave
// in step when there is one.
SavedStrike savePseudoIntervalStrike(cls_VPseudo& test, cls_VTEST* vTest, cls_SEISMOGRAM& s, float strikeZ,
                                     const std::string& notes, int16_t keptFile = 0);

// The notes of a strike as they are saved: the operator's notes, followed by
// the mark of a failed checksum when there is one.
std::string savedNotes(const std::string& notes, const std::string& checksumMark);
}  // namespace SeismicAcq
