#pragma once
// One vertical (sounding) of a site: its header, its test-kind switches, the
// paths of all its test files and folders, one object per kind of test and the
// unit weight and pore pressure profiles of its DMT interpretation. Test and
// profile objects are shared: a working copy (cloneVertical) and the windows
// work on the same objects.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "inclination/cls_Inclination.h"
#include "dissipation/cls_Dissipations.h"
#include "dmt/Calibration.h"
#include "dmt/DmtTest.h"
#include "dmt/GammaProfile.h"
#include "dmt/PorePressureProfile.h"
#include "seismic/interval/cls_VTEST.h"
#include "seismic/pseudo/cls_VPseudo.h"
#include "site/VerticalFile.h"

class cls_VERTICAL : public VerticalHeader {
public:
    // An empty vertical: an empty DMT test, new profiles, today's date.
    cls_VERTICAL();

    bool Active = false;      // the current vertical (set by cls_VERTICALS::activate)
    std::string Folder;       // VERT_n
    std::string siteFolder;   // SITE_k
    std::string indexFolder;  // n, the number every test file is named by

    // Full paths, built by setFolders from the sites root of that moment.
    std::filesystem::path pathFolder;
    std::filesystem::path vertDatPath;
    std::filesystem::path VsFolder, VsTIElabFile, VsPISismFiles;
    std::filesystem::path VpFolder, VpTIElabFile, VpPISismFiles;
    std::filesystem::path DMTFileFolder;
    std::filesystem::path InclinationFileFolder;
    std::filesystem::path NotesFileFolder;
    std::filesystem::path CalibrationFileFolder;
    std::filesystem::path DissipationFolder;
    std::filesystem::path GammaFile, UFile;

    // The test objects; empty means the vertical holds no object of that kind.
    std::shared_ptr<cls_Dissipations> DissTESTS;
    std::shared_ptr<cls_DmtTEST> DmtTEST;
    std::shared_ptr<cls_Calibration> CalibrationTEST;
    std::shared_ptr<cls_VTEST> VsTEST, VpTEST;
    std::shared_ptr<cls_VPseudo> VsPseudo, VpPseudo;
    std::shared_ptr<cls_Inclination> InclTEST;
    std::shared_ptr<cls_GAMMA> gamma;
    std::shared_ptr<cls_U> u;

    // Never stored: true exactly when the inclination file exists.
    bool isInclActive = false;

    // Names the vertical's folder and every file in it, and gives the profiles
    // and the DMT test their files. Only store folder names (SITE_<digits>,
    // VERT_<digits>) are taken: anything else leaves the paths empty and gives
    // false, so no path is ever built from a damaged name.
    bool setFolders(const std::string& sFolder, const std::string& vFolder);

    // Reads the vertical file and the two profiles, then switches off every
    // kind whose files are missing. Failures are reported; false then, and the
    // switches and profiles are left as they were.
    bool loadInfo();

    // Writes the vertical file and the two profiles (folder made when missing).
    bool saveVerticalFile();

    // Writes every test of the active kinds, the vertical file, the profiles
    // and the calibrations. The first failure (reported) ends it: false.
    bool saveInfo();

    // Creates and reads the test objects of the active kinds (the DMT test
    // interpreted at once) and the calibrations when their file exists. Objects
    // of inactive kinds are left as they are. False when a reader failed or the
    // calibration or inclination file was not read whole (reported); the other
    // kinds are loaded all the same.
    bool loadData();

    // Makes this object a working copy of v: its paths, header, switches and
    // its test and profile objects (shared, not duplicated). Active is not copied.
    void cloneVertical(const cls_VERTICAL& v);

    // Rebuilds the unit weight profile from the DMT test when it is taken from it
    // (methods 0 and 1): the surface point, then one point per reading.
    void evalGamma();
    // G0 in MPa for the depths and shear-wave velocities given (0 where z <= 0).
    std::vector<float> evalGoParsed(const std::vector<float>& zv, const std::vector<float>& vsv);
    // G0 and density (kg/m3) at the depths of the true-interval shear-wave test;
    // empty when the vertical holds no such test.
    std::vector<float> evalGo();
    std::vector<float> evalRho();

    // New empty test objects of a kind, or none; nothing is saved.
    void createNewDMTTest();
    void deleteDMTTest() { DmtTEST.reset(); }
    void createNewVsTest();
    void deleteVsTest();
    void createNewVpTest();
    void deleteVpTest();
    void createNewDissipationTests();
    void deleteDissipationTests() { DissTESTS.reset(); }
    void createCalibrationTest();
    void deleteCalibrationTest() { CalibrationTEST.reset(); }
    void createInclinationTest();

    // Deletions on disk, only inside the sites root; a missing item is no error.
    bool deleteDMTFile();
    bool deleteCalibrationFile();
    bool deleteVsTIFile();
    bool deleteVsFolder();
    bool deleteVpTIFile();
    bool deleteVpFolder();
    bool deleteDissipFolder();

    // Whether each kind holds data worth showing (needs the objects of loadData).
    bool isDMTSignificant() const;
    bool isVsSignificant() const;
    bool isVpSignificant() const;
    bool isGraphSignificant() const;
    bool isCalibration() const { return CalibrationTEST != nullptr; }

private:
    std::vector<float> g0At(const std::vector<float>& zv, const std::vector<float>& vsv);
};
