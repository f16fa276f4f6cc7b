#include "site/cls_VERTICAL.h"

#include "app/DMTGlobal.h"
#include "app/Global.h"
#include "site/StoreNames.h"

namespace fs = std::filesystem;

namespace {
bool isFile(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec);
}

bool isFolder(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}
}  // namespace

cls_VERTICAL::cls_VERTICAL() { vDate = DMTGlobal::todayText(); }

bool cls_VERTICAL::setFolders(const std::string& sFolder, const std::string& vFolder) {
    siteFolder = sFolder;
    Folder = vFolder;
    const size_t underscore = Folder.rfind('_');
    indexFolder = underscore == std::string::npos ? Folder : Folder.substr(underscore + 1);
    if (!FS::isSiteFolder(sFolder) || !FS::isVertFolder(vFolder)) {
        pathFolder = vertDatPath = VsFolder = VsTIElabFile = VsPISismFiles = VpFolder = VpTIElabFile =
            VpPISismFiles = DMTFileFolder = InclinationFileFolder = NotesFileFolder = CalibrationFileFolder =
                DissipationFolder = GammaFile = UFile = fs::path();
        return false;
    }
    const std::string& n = indexFolder;
    pathFolder = Global::gSitesFolder / siteFolder / Folder;
    vertDatPath = pathFolder / (Folder + ".dat");
    VsFolder = pathFolder / ("VS_" + n);
    VsTIElabFile = pathFolder / ("VS_" + n + ".dat");
    VsPISismFiles = pathFolder / ("VS_PISISM_" + n + ".dat");
    VpFolder = pathFolder / ("VP_" + n);
    VpTIElabFile = pathFolder / ("VP_" + n + ".dat");
    VpPISismFiles = pathFolder / ("VP_PISISM_" + n + ".dat");
    DMTFileFolder = pathFolder / ("DMT_" + n + ".dat");
    InclinationFileFolder = pathFolder / ("Inclination_" + n + ".dat");
    NotesFileFolder = pathFolder / ("Notes_" + n + ".dat");
    CalibrationFileFolder = pathFolder / ("Calibration_" + n + ".dat");
    DissipationFolder = pathFolder / ("DISSIP_" + n);
    GammaFile = pathFolder / ("GAMMA_" + n + ".dat");
    UFile = pathFolder / ("U_" + n + ".dat");
    return true;
}

bool cls_VERTICAL::loadInfo() {
    if (vertDatPath.empty()) {
        DMTGlobal::showError(DMTGlobal::kErrPathNotFound,
                             "\"" + Folder + "\" is not a vertical folder of the store");
        return false;
    }
    if (!VerticalFile::read(vertDatPath, *this)) return false;
    // A switch stored on can only be switched off here: a kind whose files are
    // gone must not be loaded.
    isDMTActive = isDMTActive && isFile(DMTFileFolder);
    isVsActive = isVsActive && isFolder(VsFolder) && (isFile(VsPISismFiles) || isFile(VsTIElabFile));
    isVpActive = isVpActive && isFolder(VpFolder) && (isFile(VpPISismFiles) || isFile(VpTIElabFile));
    isDissActive = isDissActive && isFolder(DissipationFolder);
    isInclActive = isFile(InclinationFileFolder);
    return true;
}

bool cls_VERTICAL::saveVerticalFile() {
    if (pathFolder.empty()) {
        DMTGlobal::showError(DMTGlobal::kErrPathNotFound,
                             "\"" + Folder + "\" is not a vertical folder of the store");
        return false;
    }
    std::error_code ec;
    if (!fs::is_directory(pathFolder, ec)) {
        fs::create_directory(pathFolder, ec);
        if (ec) {
            DMTGlobal::showError(
                DMTGlobal::kErrPathAccess,
                "Cannot create the folder " + pathFolder.string() + " (" + ec.message() + ")");
            return false;
        }
    }
    return VerticalFile::write(*this, vertDatPath);
}

void cls_VERTICAL::loadData() {}
