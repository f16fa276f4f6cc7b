/*
 * Turns the lists of a test's depth records into display rows and applies the user's changes to
 * single strikes. Each command looks up the holding record by file number, reporting it when there
 * is none, changes the record and then writes the test through saved. Requests that would alter
 * nothing return early, so the test file is not rewritten for them.
 */
#include "seismic/interval/StrikeRows.h"

#include "base/Prompter.h"
#include "base/Strings.h"
#include "seismic/interval/ListText.h"
#include "seismic/interval/SeismogramNames.h"

namespace Seismic {
namespace {
// "No depth of the test holds the seismogram XXX ..."
constexpr int16_t kMsgStrikeMissing = 2420;

// The lists have already changed in memory when this runs, and a failed write does not undo them.
StrikeChange saved(cls_VTEST& test) { return test.saveInfo() ? StrikeChange::Changed : StrikeChange::NotSaved; }

cls_STRIKES::Record heldOrReported(const cls_VTEST& test, const std::string& fileNumber) {
    cls_STRIKES::Record record = recordOfFile(test.STRIKES, fileNumber);
    if (!record) reportStrikeMissing(fileNumber);
    return record;
}
}  // namespace

std::vector<StrikeRow> strikeRows(const cls_VTEST& test, int mode) {
    std::vector<StrikeRow> rows;
    int32_t index = 0;
    for (const auto& record : test.STRIKES) {
        // Counted for every record, even one that adds no row in this mode, so that depthIndex
        // remains a true position.
        ++index;
        if (mode == 0 || mode == 1) {
            const std::vector<std::string> files = splitList(record->goodList(), ',');
            const std::vector<std::string> velocities = splitList(record->Repeatability, ',');
            // Repeatability is matched to the good list by place: entry j belongs to file j. If it
            // is shorter, the remaining files get an empty velocity.
            for (size_t j = 0; j < files.size(); ++j) {
                rows.push_back({files[j], files[j] == record->Best ? 'P' : 'G',
                                j < velocities.size() ? velocities[j] : std::string(), index});
            }
        }
        if (mode == 0 || mode == 2) {
            for (const std::string& f : splitList(record->badList(), ',')) rows.push_back({f, 'B', "", index});
            for (const std::string& f : splitList(record->noiseList, ',')) rows.push_back({f, 'N', "-", index});
        }
    }
    return rows;
}

cls_STRIKES::Record recordOfFile(const cls_STRIKES& strikes, const std::string& fileNumber, int32_t* index) {
    int32_t position = 0;
    for (const auto& record : strikes) {
        ++position;
        if (!record->getListTypeFromFilename(fileNumber).empty()) {
            // The first record holding the file wins; the search goes no further.
            if (index) *index = position;
            return record;
        }
    }
    if (index) *index = 0;
    return nullptr;
}

void reportStrikeMissing(const std::string& fileNumber) {
    Strings::msgBoxStringReplaced(kMsgStrikeMissing, fileNumber, Prompt::OkOnly + Prompt::Exclamation,
                                  Strings::getString(101));
}

StrikeChange markBad(cls_VTEST& test, const std::string& fileNumber) {
    const auto record = heldOrReported(test, fileNumber);
    if (!record) return StrikeChange::Missing;
    if (record->isBad(fileNumber)) return StrikeChange::Unchanged;
    record->setBad(fileNumber);
    return saved(test);
}

StrikeChange markNoise(cls_VTEST& test, const std::string& fileNumber) {
    const auto record = heldOrReported(test, fileNumber);
    if (!record) return StrikeChange::Missing;
    if (record->isNoise(fileNumber)) return StrikeChange::Unchanged;
    record->setNoise(fileNumber);
    return saved(test);
}

StrikeChange markGood(cls_VTEST& test, const std::string& fileNumber, bool best) {
    const auto record = heldOrReported(test, fileNumber);
    if (!record) return StrikeChange::Missing;
    const bool good = record->isGood(fileNumber);
    // A file already good needs work only when it is to become best and is not so yet: with Best
    // "3", asking for "5" as best goes on. Without best, a file that is already the best stays so.
    if (good && !(best && fileNumber != record->Best)) return StrikeChange::Unchanged;
    if (!good) {
        const auto path = seismogramPath(test.strSeismogramFolder, fileNumber);
        // Making a strike good goes through its file, hence the path; a file already good skips
        // this. A failure returns before Best is touched, so Best cannot name a strike that was
        // not made good.
        if (!path || !record->setGood(*path)) return StrikeChange::NotRead;
    }
    if (best) record->Best = fileNumber;
    return saved(test);
}

StrikeChange changeSeismogramZ(cls_VTEST& test, const std::string& fileNumber, float znew) {
    const auto record = heldOrReported(test, fileNumber);
    if (!record) return StrikeChange::Missing;
    const auto path = seismogramPath(test.strSeismogramFolder, fileNumber);
    // The strike leaves the record that holds it, whatever depth its file's
    // header may give after a change made outside the test.
    if (!path || !test.STRIKES.moveFile(*path, record->Z(), znew)) return StrikeChange::NotRead;
    return saved(test);
}
}  // namespace Seismic
