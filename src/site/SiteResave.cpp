#include "site/SiteResave.h"

#include "base/FileSystem.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/TextFile.h"

namespace Seismic {
namespace {
// "These verticals could not be read whole and were left as they are:"
constexpr int16_t kMsgVerticalsLeft = 2433;
// "XXX (a folder of this vertical leads outside the vertical's own folder)"
constexpr int16_t kMsgFolderLeadsOutside = 6873;

// A seismogram or dissipation folder that is a link would have the re-save
// write every file of it outside the vertical: such a vertical is left alone.
bool hasMisplacedFolder(const cls_VERTICAL& v) {
    for (const auto& folder : {v.VsFolder, v.VpFolder, v.DissipationFolder}) {
        if (!FS::storeFolderRefusal(folder, folder, "Not written").empty()) return true;
    }
    return false;
}

// Whether every file of the vertical was read whole: a file that was not is
// never written over by the re-save.
bool readWhole(cls_VERTICAL& v) {
    const bool loaded = v.loadData();
    return loaded && (!v.DmtTEST || v.DmtTEST->thrustReadWhole());
}
}  // namespace

SiteResaveResult resaveSite(cls_SITE& site, const BatchProgress& progress) {
    SiteResaveResult result;
    const int total = site.VERTICALS.Count();
    int done = 0;
    for (const auto& v : site.VERTICALS) {
        const BatchProgress perFile = [&](int, int) { return !progress || progress(done, total); };
        // A vertical not read whole is never written over its files.
        if (hasMisplacedFolder(*v)) {
            result.leftAlone.push_back(Strings::getStringReplaced(kMsgFolderLeadsOutside, v->vTestname));
        } else if (!readWhole(*v)) {
            result.leftAlone.push_back(v->vTestname);
        } else {
            BatchResult folder;
            if (v->isVsActive) folder = resaveSeismogramFolder(v->VsFolder, perFile);
            if (!folder.stopped && v->isVpActive) folder = resaveSeismogramFolder(v->VpFolder, perFile);
            if (folder.stopped) {
                result.stopped = true;
                break;
            }
            if (v->saveInfo()) {
                if (v->InclTEST) v->InclTEST->saveInclination();
                // Notes are written back only when they were read whole.
                std::vector<std::string> notes;
                if (FS::fileExists(v->NotesFileFolder) && Global::readLines(v->NotesFileFolder, notes))
                    Global::writeLines(notes, v->NotesFileFolder);
                ++result.verticals;
            }
        }
        ++done;
        if (progress && !progress(done, total)) {
            result.stopped = true;
            break;
        }
    }
    site.saveInfo();
    if (!result.leftAlone.empty()) {
        Strings::msgBoxList(Strings::getString(kMsgVerticalsLeft) + Global::vbCrLf, result.leftAlone,
                            Prompt::OkOnly + Prompt::Exclamation, Strings::getString(101));
    }
    return result;
}
}  // namespace Seismic
