/*
 * Brings the seismograms of a folder into a test under file numbers that do not clash with its
 * own. The files are listed, sorted by depth and checked against the numbers in use; each is then
 * loaded, numbered, evaluated, saved and entered in the record of its depth. The set of held
 * numbers grows with every file saved, so later files are also checked against earlier ones of the
 * same import. The test is saved once, after the loop.
 */
#include "seismic/interval/StrikeImport.h"

#include <algorithm>
#include <set>

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "seismic/Seismogram.h"
#include "seismic/interval/ListText.h"
#include "seismic/interval/SeismogramNames.h"

namespace fs = std::filesystem;

namespace {
// "These files were not imported ..." followed by the names.
constexpr int16_t kMsgSkippedFiles = 1405;
// "These seismograms were imported under new numbers ..." followed by the pairs.
constexpr int16_t kMsgRenumbered = 1406;
// "No free file number is left for XXX ..."
constexpr int16_t kMsgNoFreeNumber = 1407;

// The file numbers the test's lists hold, by value ("07" and "7" are one file).
std::set<int32_t> heldNumbers(const cls_VTEST& test) {
    // The set is ordered, so the caller can take its last element as the highest number. Entries
    // that give no number are passed over.
    std::set<int32_t> held;
    for (const auto& record : test.STRIKES) {
        const std::string* lists[] = {&record->goodList(), &record->badList(), &record->noiseList};
        for (const std::string* list : lists)
            for (const std::string& entry : Seismic::splitList(*list, ','))
                if (const auto n = Seismic::fileNumberOf(entry)) held.insert(*n);
    }
    return held;
}

}  // namespace

namespace Seismic {
void reportSkippedSeismograms(const std::vector<std::string>& skipped) {
    if (skipped.empty()) return;
    Strings::msgBoxList(Strings::getString(kMsgSkippedFiles) + Global::vbCrLf, skipped,
                        Prompt::OkOnly + Prompt::Exclamation, Strings::getString(101));
}
}  // namespace Seismic

namespace FS {
int16_t importSeismicStrikes(const fs::path& folder, cls_VTEST& test,
                             const Seismic::ImportProgress& progress) {
    Seismic::SeismogramListing listing = Seismic::listSeismogramFiles(folder);
    Seismic::reportSkippedSeismograms(listing.skipped);
    std::vector<fs::path>& files = listing.files;
    if (files.empty()) return 0;
    sortSeismogramFilesByZ(files, progress);

    // A number the test already holds names a strike that is kept: the
    // imported file takes a number above every held and every imported one.
    std::set<int32_t> held = heldNumbers(test);
    // Example: with 3 and 7 held and files 5 and 12 in the folder, nextFree starts at 8, stays 8
    // after file 5 and becomes 13 after file 12.
    int32_t nextFree = held.empty() ? 1 : *held.rbegin() + 1;
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        // Dropping four characters removes ".zlk". The result is dereferenced unchecked, so the
        // listing must hand over numbered names only.
        nextFree = std::max<int32_t>(nextFree, *Seismic::fileNumberOf(name.substr(0, name.size() - 4)) + 1);
    }
    std::vector<std::string> renumbered;

    const int total = static_cast<int>(files.size());
    for (int k = 0; k < total; ++k) {
        if (progress) progress(k, total);
        const fs::path& file = files[static_cast<size_t>(k)];
        const std::string name = file.filename().string();
        cls_SEISMOGRAM seism;
        if (seism.loadFile(file) != 0) continue;
        std::string number = name.substr(0, name.size() - 4);
        // Numbers are compared by value, so when a folder holds both "7" and "07", the second is
        // renumbered once the first is saved.
        if (held.count(*Seismic::fileNumberOf(number)) > 0) {
            if (nextFree > Seismic::kMaxFileNumber) {
                Strings::msgBoxStringReplaced(kMsgNoFreeNumber, file.string(),
                                              Prompt::OkOnly + Prompt::Exclamation, Strings::getString(101));
                // Only this file is dropped; later files whose own number is free can still be
                // imported.
                continue;
            }
            renumbered.push_back(name + " -> " + std::to_string(nextFree) + ".zlk");
            number = std::to_string(nextFree++);
        }
        // A noise recording is saved without evaluation, and no velocity is passed on with it.
        const bool noise = seism.intTypeTrig == 2;
        if (!noise) {
            seism.setDefaultElabParameters();
            seism.prepareForEvalv();
            seism.evalV();
        }
        const auto target = Seismic::seismogramPath(test.strSeismogramFolder, number);
        // The file is written before any list is touched, so a failed save leaves no entry
        // pointing to a file that was not written.
        if (!target || seism.saveFile(*target) != 0) continue;
        held.insert(*Seismic::fileNumberOf(number));

        int16_t index = test.STRIKES.getIndex_byZ(seism.Z());
        // Both 0 (no records) and -1 (no matching depth) lead to a new record. Its depth is set
        // before add, which sorts by it.
        if (index <= 0) {
            auto record = std::make_shared<cls_zSTRIKES>();
            record->Z(seism.Z());
            index = test.STRIKES.add(record);
        }
        const auto record = test.STRIKES.item(index);
        if (noise)
            record->addNoise(number, seism.get_elabString());
        else
            record->addGood(number, seism.V(), seism.get_elabString());
    }
    if (progress) progress(total, total);
    test.saveInfo();
    if (!renumbered.empty()) {
        Strings::msgBoxList(Strings::getString(kMsgRenumbered) + Global::vbCrLf, renumbered,
                            Prompt::OkOnly + Prompt::Information, Strings::getString(101));
    }
    return static_cast<int16_t>(total);
}
}  // namespace FS
