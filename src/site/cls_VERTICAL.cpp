/*
 * Ties the files of one vertical folder to the objects that hold their data. setFolders derives
 * the paths and must come first; loadInfo then reads the header and the two profiles and corrects
 * the switches, and loadData creates and reads the tests those switches allow. saveInfo writes the
 * tests back before the header. For the stiffness and density results, evalGamma first refreshes
 * the unit weight profile that the formulas read.
 */
#include "site/cls_VERTICAL.h"

#include "base/DMTGlobal.h"
#include "base/FileSystem.h"
#include "base/Global.h"
#include "base/SeismicSetup.h"
#include "site/StoreGuard.h"
#include "site/StoreNames.h"

namespace fs = std::filesystem;

namespace {
// An empty path counts as missing, so a vertical whose folder names were refused finds no files.
bool isFile(const fs::path& p) { return !p.empty() && FS::fileExists(p); }
bool isFolder(const fs::path& p) { return !p.empty() && FS::folderExists(p); }

bool noFolder(const std::string& folder) {
    DMTGlobal::showError(DMTGlobal::kErrPathNotFound,
                         "\"" + folder + "\" is not a vertical folder of the store");
    return false;
}

bool makeFolder(const fs::path& p) {
    if (FS::ensureFolder(p)) return true;
    DMTGlobal::showError(DMTGlobal::kErrPathAccess, "The folder cannot be made: " + p.string());
    return false;
}
}  // namespace

// The two profiles and the DMT test exist from the start, and loadInfo uses the profiles without a
// null check. The seismic, dissipation, calibration and inclination tests are made on demand.
cls_VERTICAL::cls_VERTICAL()
    : DmtTEST(std::make_shared<cls_DmtTEST>()),
      gamma(std::make_shared<cls_GAMMA>()),
      u(std::make_shared<cls_U>()) {
    vDate = DMTGlobal::todayText();
    u->Zw = vZw;
}

bool cls_VERTICAL::setFolders(const std::string& sFolder, const std::string& vFolder) {
    siteFolder = sFolder;
    Folder = vFolder;
    const size_t underscore = Folder.rfind('_');
    // The part after the last underscore names the files: "VERT_12" gives "12", and "VERT_007"
    // keeps its zeros.
    indexFolder = underscore == std::string::npos ? Folder : Folder.substr(underscore + 1);
    if (!FS::isSiteFolder(sFolder) || !FS::isVertFolder(vFolder)) {
        // All paths are emptied together, so none from an earlier folder survives; loading and
        // saving then stop at the empty path.
        pathFolder = vertDatPath = VsFolder = VsTIElabFile = VsPISismFiles = VpFolder = VpTIElabFile =
            VpPISismFiles = DMTFileFolder = InclinationFileFolder = NotesFileFolder = CalibrationFileFolder =
                DissipationFolder = GammaFile = UFile = fs::path();
    } else {
        const std::string& n = indexFolder;
        // For SITE_4 and VERT_2 this is SITE_4/VERT_2 under the sites root, where the folder VS_2
        // and the file VS_2.dat lie side by side.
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
    }
    // Done for refused names too, so that these objects do not keep an old path. Other tests get
    // their paths when they are created, so any made before a change of folder must be created
    // again.
    gamma->setPath(GammaFile);
    u->setPath(UFile);
    if (DmtTEST) DmtTEST->setDatPath(DMTFileFolder);
    return !pathFolder.empty();
}

bool cls_VERTICAL::loadInfo() {
    if (vertDatPath.empty()) return noFolder(Folder);
    // A failed read ends here, before the switches are compared with the disk and before the
    // profiles are read.
    if (!VerticalFile::read(vertDatPath, *this)) return false;
    // A switch stored on can only be switched off here: a kind whose files are
    // gone must not be loaded.
    isDMTActive = isDMTActive && isFile(DMTFileFolder);
    // A seismic kind needs its folder and at least one of its two files: with VS_2 present but
    // neither VS_2.dat nor VS_PISISM_2.dat, the switch goes off.
    isVsActive = isVsActive && isFolder(VsFolder) && (isFile(VsPISismFiles) || isFile(VsTIElabFile));
    isVpActive = isVpActive && isFolder(VpFolder) && (isFile(VpPISismFiles) || isFile(VpTIElabFile));
    isDissActive = isDissActive && isFolder(DissipationFolder);
    // A log that cannot be read is still the vertical's log: loading it keeps
    // it from being written over.
    isInclActive = FS::isThere(InclinationFileFolder);

    // The profiles are read afresh, not added to what they held. A file that
    // cannot be read has been reported and is kept from being written over;
    // the vertical works meanwhile as if it were missing, and the other
    // profile is still read.
    gamma->N(0);
    // Uses the corrected isDMTActive, so the switch checks must come before this. Methods 0 and 1
    // have evalGamma fill the profile from the DMT test; without DMT data they would have no
    // source, so method 2 is set, which evalGamma leaves alone.
    if (gamma->loadInfo() != 0) {
        gamma->Method(isDMTActive ? 0 : 2);
    } else if ((gamma->Method() == 0 || gamma->Method() == 1) && !isDMTActive) {
        gamma->Method(2);
    }
    u->N(0);
    if (u->loadInfo() != 0) u->Method(0);
    // Set after loading so that the water table of the header prevails over whatever the loading
    // left there.
    u->Zw = vZw;
    return true;
}

// Writes the header and the two profiles alone; the files of the tests are not touched.
bool cls_VERTICAL::saveVerticalFile() {
    if (pathFolder.empty()) return noFolder(Folder);
    if (!makeFolder(pathFolder)) return false;
    if (!VerticalFile::write(*this, vertDatPath)) return false;
    return gamma->saveInfo() && u->saveInfo();
}

// The header goes after the active tests, so if saving one of them fails, the earlier header file
// stays in place. Parts already written by then are not undone.
bool cls_VERTICAL::saveInfo() {
    if (pathFolder.empty()) return noFolder(Folder);
    if (!makeFolder(pathFolder)) return false;
    if (isDMTActive && DmtTEST && DmtTEST->saveFile() != 0) return false;
    // After loadInfo alone the switch can be on while both objects are still null; they are then
    // skipped and their files stay as they are.
    if (isVsActive && VsTEST && VsPseudo) {
        if (!makeFolder(VsFolder) || !VsTEST->saveInfo() || !VsPseudo->saveData()) return false;
    }
    if (isVpActive && VpTEST && VpPseudo) {
        if (!makeFolder(VpFolder) || !VpTEST->saveInfo() || !VpPseudo->saveData()) return false;
    }
    if (isDissActive && DissTESTS) {
        if (!makeFolder(DissipationFolder)) return false;
        if (!DissTESTS->saveInfo()) return false;
    }
    if (!VerticalFile::write(*this, vertDatPath)) return false;
    if (!gamma->saveInfo() || !u->saveInfo()) return false;
    return !CalibrationTEST || CalibrationTEST->saveToFile({});
}

// Expects loadInfo to have run, since it relies on the corrected switches and the loaded profiles.
// Each active kind starts with a new object, so loading twice does not add to earlier data.
bool cls_VERTICAL::loadData() {
    bool ok = true;
    if (isVsActive) {
        createNewVsTest();
        // The call stands before "&& ok" so that it runs even after an earlier failure; the other
        // way round, one bad file would keep the remaining tests from being read.
        ok = VsPseudo->loadData() && ok;
        ok = VsTEST->loadInfo() && ok;
    }
    if (isVpActive) {
        createNewVpTest();
        ok = VpPseudo->loadData() && ok;
        ok = VpTEST->loadInfo() && ok;
    }
    if (isDMTActive) {
        createNewDMTTest();
        ok = DmtTEST->loadFile() == 0 && ok;
        // The interpretation needs the readings just loaded and both profiles, so it follows
        // loadFile.
        ok = DmtTEST->evalDMT(*gamma, *u) == 0 && ok;
    }
    // Calibration has no switch in the header; the presence of its file decides.
    if (isFile(CalibrationFileFolder)) {
        createCalibrationTest();
        ok = CalibrationTEST->loadCalibrations() && CalibrationTEST->readWhole() && ok;
    }
    if (isInclActive) {
        createInclinationTest();
        // The file may have gone since the flag was set; the new object then stays empty and this
        // does not count as a failure.
        if (FS::isThere(InclinationFileFolder)) ok = InclTEST->loadFile() && InclTEST->readWhole() && ok;
    }
    if (isDissActive) {
        createNewDissipationTests();
        ok = DissTESTS->loadInfo() && ok;
    }
    return ok;
}

// Shares the tests and profiles instead of copying them: both verticals point to the same objects,
// so a change made through one shows in the other. Active is not carried over.
void cls_VERTICAL::cloneVertical(const cls_VERTICAL& v) {
    Folder = v.Folder;
    siteFolder = v.siteFolder;
    indexFolder = v.indexFolder;
    pathFolder = v.pathFolder;
    vertDatPath = v.vertDatPath;
    VsFolder = v.VsFolder;
    VsTIElabFile = v.VsTIElabFile;
    VsPISismFiles = v.VsPISismFiles;
    VpFolder = v.VpFolder;
    VpTIElabFile = v.VpTIElabFile;
    VpPISismFiles = v.VpPISismFiles;
    DMTFileFolder = v.DMTFileFolder;
    InclinationFileFolder = v.InclinationFileFolder;
    NotesFileFolder = v.NotesFileFolder;
    CalibrationFileFolder = v.CalibrationFileFolder;
    DissipationFolder = v.DissipationFolder;
    GammaFile = v.GammaFile;
    UFile = v.UFile;
    // When a kind is off in v, this vertical keeps its own object of that kind, although its
    // switch is turned off below.
    if (v.isDMTActive) DmtTEST = v.DmtTEST;
    if (v.isVsActive) {
        VsTEST = v.VsTEST;
        VsPseudo = v.VsPseudo;
    }
    if (v.isVpActive) {
        VpTEST = v.VpTEST;
        VpPseudo = v.VpPseudo;
    }
    if (v.isDissActive) DissTESTS = v.DissTESTS;
    if (v.isInclActive) InclTEST = v.InclTEST;
    // With no switch to ask, the pointer itself decides; a null one leaves the present calibration
    // in place.
    if (v.CalibrationTEST) CalibrationTEST = v.CalibrationTEST;
    gamma = v.gamma;
    u = v.u;
    isDMTActive = v.isDMTActive;
    isVsActive = v.isVsActive;
    isVpActive = v.isVpActive;
    isDissActive = v.isDissActive;
    isInclActive = v.isInclActive;
    vTestname = v.vTestname;
    vFirm = v.vFirm;
    vCustomer = v.vCustomer;
    vJob = v.vJob;
    vSite = v.vSite;
    vRemark = v.vRemark;
    vDate = v.vDate;
    vZw = v.vZw;
    vZabs = v.vZabs;
    vGPS = v.vGPS;
}

// Rebuilds the profile from the DMT results for methods 0 and 1; under any other method the stored
// points are kept.
void cls_VERTICAL::evalGamma() {
    if (gamma->Method() != 0 && gamma->Method() != 1) return;
    const int16_t n = DmtTEST ? DmtTEST->N() : 0;
    // The unit weights are results of the interpretation: make sure they are there.
    if (n > 0 && DmtTEST->vecGamma().size() < static_cast<size_t>(n)) DmtTEST->evalDMT(*gamma, *u);
    // Checked again because evalDMT may not have delivered a weight for every reading; in that
    // case the profile holds just its top point.
    const bool interpreted = n > 0 && DmtTEST->vecGamma().size() >= static_cast<size_t>(n);
    // One more point than readings: index 0 is the surface with sngGammaTop, and reading i goes to
    // i + 1. Three readings make four points.
    gamma->N(static_cast<int16_t>((interpreted ? n : 0) + 1));
    gamma->setZi(0, 0.0f);
    gamma->setYi(0, DmtTEST ? DmtTEST->sngGammaTop() : 0.0f);
    for (int16_t i = 0; interpreted && i < n; ++i) {
        gamma->setZi(static_cast<int16_t>(i + 1), DmtTEST->getZi(i));
        gamma->setYi(static_cast<int16_t>(i + 1), DmtTEST->getGammai(i));
    }
}

// Computes density times velocity squared, with density as unit weight over g. The result is as
// long as zv and stays 0 where the depth is not positive or has no velocity. The caller must run
// evalGamma first, since getYz reads the profile as it stands.
std::vector<float> cls_VERTICAL::g0At(const std::vector<float>& zv, const std::vector<float>& vsv) {
    const float g = Global::gravity();
    std::vector<float> out(zv.size(), 0.0f);
    for (size_t i = 0; i < zv.size() && i < vsv.size(); ++i) {
        // With a velocity of 200, a unit weight of 18 and g = 9.81: 40000 * 1.835 / 1000 gives
        // about 73.4.
        if (zv[i] > 0) out[i] = vsv[i] * vsv[i] * (gamma->getYz(zv[i]) / g) / 1000.0f;
    }
    return out;
}

std::vector<float> cls_VERTICAL::evalGoParsed(const std::vector<float>& zv, const std::vector<float>& vsv) {
    evalGamma();
    return g0At(zv, vsv);
}

std::vector<float> cls_VERTICAL::evalGo() {
    // Without a true-interval test the result is empty, not a row of zeros.
    if (!VsTEST) return {};
    evalGamma();
    return g0At(VsTEST->get_vecZ(), VsTEST->get_vecV());
}

std::vector<float> cls_VERTICAL::evalRho() {
    if (!VsTEST) return {};
    evalGamma();
    const float g = Global::gravity();
    const std::vector<float> zv = VsTEST->get_vecZ();
    std::vector<float> out(zv.size(), 0.0f);
    for (size_t i = 0; i < zv.size(); ++i) {
        // A unit weight of 18 with g = 9.81 gives about 1835; points at depth 0 or above stay 0.
        if (zv[i] > 0) out[i] = gamma->getYz(zv[i]) / g * 1000.0f;
    }
    return out;
}

// Replaces the pointer only, so a vertical cloned earlier goes on holding the former test.
void cls_VERTICAL::createNewDMTTest() {
    DmtTEST = std::make_shared<cls_DmtTEST>();
    DmtTEST->setDatPath(DMTFileFolder);
}

// Makes both shear-wave objects together, because loadData uses both and saveInfo skips the kind
// when either is null. setFolders must have run, as the paths are handed over here.
void cls_VERTICAL::createNewVsTest() {
    VsPseudo = std::make_shared<cls_VPseudo>();
    VsPseudo->strWaveType = "S";
    VsPseudo->strSeismogramFolder = VsFolder;
    VsPseudo->strFileSism = VsPISismFiles;
    VsTEST = std::make_shared<cls_VTEST>();
    VsTEST->setStrWave("S", VsFolder, VsTIElabFile);
}

// Drops the objects from memory; the files and the isVsActive switch stay as they are.
void cls_VERTICAL::deleteVsTest() {
    VsTEST.reset();
    VsPseudo.reset();
}

void cls_VERTICAL::createNewVpTest() {
    VpPseudo = std::make_shared<cls_VPseudo>();
    VpPseudo->strWaveType = "P";
    VpPseudo->strSeismogramFolder = VpFolder;
    VpPseudo->strFileSism = VpPISismFiles;
    VpTEST = std::make_shared<cls_VTEST>();
    VpTEST->setStrWave("P", VpFolder, VpTIElabFile);
}

void cls_VERTICAL::deleteVpTest() {
    VpTEST.reset();
    VpPseudo.reset();
}

void cls_VERTICAL::createNewDissipationTests() {
    DissTESTS = std::make_shared<cls_Dissipations>();
    DissTESTS->setDissipationFolder(DissipationFolder);
}

void cls_VERTICAL::createCalibrationTest() {
    CalibrationTEST = std::make_shared<cls_Calibration>();
    CalibrationTEST->setPathFile(CalibrationFileFolder);
}

void cls_VERTICAL::createInclinationTest() {
    InclTEST = std::make_shared<cls_Inclination>();
    InclTEST->setPathFile(InclinationFileFolder);
}

// These removals pass the sites root along with the path and act on the disk alone: the switches
// and loaded objects stay, so a later saveInfo can write the files again unless the caller clears
// them.
bool cls_VERTICAL::deleteDMTFile() { return StoreGuard::removeFile(Global::gSitesFolder, DMTFileFolder); }
bool cls_VERTICAL::deleteCalibrationFile() {
    return StoreGuard::removeFile(Global::gSitesFolder, CalibrationFileFolder);
}
bool cls_VERTICAL::deleteVsTIFile() { return StoreGuard::removeFile(Global::gSitesFolder, VsTIElabFile); }
bool cls_VERTICAL::deleteVsFolder() { return StoreGuard::removeTree(Global::gSitesFolder, VsFolder); }
bool cls_VERTICAL::deleteVpTIFile() { return StoreGuard::removeFile(Global::gSitesFolder, VpTIElabFile); }
bool cls_VERTICAL::deleteVpFolder() { return StoreGuard::removeTree(Global::gSitesFolder, VpFolder); }
bool cls_VERTICAL::deleteDissipFolder() {
    return StoreGuard::removeTree(Global::gSitesFolder, DissipationFolder);
}

// The switch and the pointer are not enough, because the constructor already supplies an empty
// test; there must be at least one reading.
bool cls_VERTICAL::isDMTSignificant() const { return isDMTActive && DmtTEST && DmtTEST->N() > 0; }

bool cls_VERTICAL::isVsSignificant() const { return isVsActive && VsTEST && VsTEST->STRIKES.Count() > 0; }

// Judged by the pseudo-interval test, unlike the shear-wave kind, which counts true-interval
// strikes. Points from one receiver suffice.
bool cls_VERTICAL::isVpSignificant() const {
    if (!isVpActive || !VpPseudo) return false;
    const bool receiver1 = VpPseudo->countSignificative(1) > 0;
    const bool receiver2 = VpPseudo->countSignificative(2) > 0;
    return receiver1 || receiver2;
}

bool cls_VERTICAL::isGraphSignificant() const {
    const bool dmt = isDMTSignificant();
    const bool vs = isVsSignificant();
    const bool vp = isVpSignificant();
    return dmt || vs || vp;
}
