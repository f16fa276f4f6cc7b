/*
 * Writes filtered copies of a site's good shear-wave seismograms into a folder the user picks. The
 * site is opened again from the store, and each vertical with an active shear-wave test gets its
 * own subfolder. Every strike number in the good lists then goes through exportStrike, whose
 * result either raises the written count or adds a line to the skipped list. The summary of both
 * is shown at the end.
 */
#include "site/ui/FilteredSeismogramExport.h"

#include "base/DMTGlobal.h"
#include "base/FileSystem.h"
#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Strings.h"
#include "base/ui/MainFrame.h"
#include "base/ui/WindowHelpers.h"
#include "seismic/Seismogram.h"
#include "seismic/interval/ListText.h"
#include "seismic/interval/cls_VTEST.h"
#include "site/CurrentVertical.h"

namespace fs = std::filesystem;

namespace siteui {
namespace {
// One good strike: read, processed with its own set, written filtered.
bool exportStrike(const cls_VTEST& test, const cls_zSTRIKES& record, const std::string& number,
                  const fs::path& folder) {
    // The number comes from list text and becomes a file name for both reading and writing, so it
    // is checked before any path is built.
    if (!FS::isSafeName(number)) return false;
    cls_SEISMOGRAM raw;
    if (raw.loadFile(test.strSeismogramFolder / (number + ".zlk")) != 0) return false;
    cls_SEISMOGRAM copy;
    copy.cloneSeismogram(raw);
    // The strike's own processing set has to be in place before prepareForEvalv and evalV, and a
    // set that is refused ends the strike with nothing written.
    if (!copy.set_elabString(record.getElab_byFName(number))) return false;
    copy.prepareForEvalv();
    if (!copy.evalV()) return false;
    return copy.saveFileFiltered(folder / (number + ".zlk"));
}
}  // namespace

FilteredExportSummary exportFilteredSeismograms(const fs::path& target) {
    FilteredExportSummary summary;
    if (!startup::gCurrentSite) return summary;
    cls_SITE copy;
    if (!copy.sOpen(startup::gCurrentSite->Folder)) return summary;
    for (const auto& v : copy.VERTICALS) {
        if (!v->isVsActive) continue;
        cls_VTEST test;
        // The wave, folder and file are set before loadInfo, which is called without arguments.
        test.setStrWave("S", v->VsFolder, v->VsTIElabFile);
        test.loadInfo();
        const fs::path folder = target / (v->Folder + "-SWF");
        std::error_code ec;
        fs::create_directories(folder, ec);
        // The folder's presence decides, not the error code of the creation, so an existing folder
        // is accepted. Stopping here leaves completed false but keeps the counts reached so far.
        if (!fs::is_directory(folder, ec)) {
            DMTGlobal::showError(DMTGlobal::kErrPathAccess, "The folder cannot be made: " + folder.string());
            return summary;
        }
        for (const auto& record : test.STRIKES) {
            // A good list of "3,5" leads to 3.zlk and 5.zlk, each counted separately.
            for (const std::string& number : Seismic::splitList(record->goodList(), ',')) {
                if (exportStrike(test, *record, number, folder))
                    ++summary.written;
                else
                    summary.skipped.push_back(v->Folder + "/" + number + ".zlk");
                Global::doEvents();
            }
        }
    }
    summary.completed = true;
    return summary;
}

void exportFilteredSeismogramsToChosenFolder() {
    if (!startup::gCurrentSite || !startup::gCurrentSite->Active) return;
    const fs::path target = FS::browseForFolder({}, Global::gAppPath.root_path());
    if (target.empty() || !FS::folderExists(target)) return;
    const FilteredExportSummary summary = exportFilteredSeismograms(target);
    const std::string crlf = Global::vbCrLf;
    std::string text = Strings::getString(2532) + crlf + crlf +
                       Strings::getStringReplaced(2533, std::to_string(summary.written));
    text += crlf + Strings::getStringReplaced(2534, std::to_string(summary.skipped.size()));
    for (const auto& s : summary.skipped) text += crlf + "  " + s;
    Global::prompter().showText(Strings::getString(102), text);
}
}  // namespace siteui
