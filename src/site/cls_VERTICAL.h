#pragma once
// One vertical (sounding) of a site: its header, its test-kind switches, the
// paths of all its test files and folders, and one object per kind of test.
#include <filesystem>
#include <memory>
#include <string>

#include "site/VerticalFile.h"

class cls_VERTICAL : public VerticalHeader {
public:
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

    // Never stored: true exactly when the inclination file exists.
    bool isInclActive = false;

    // Names the vertical's folder and every file in it. Only store folder names
    // (SITE_<digits>, VERT_<digits>) are taken: anything else leaves the paths
    // empty and gives false, so no path is ever built from a damaged name.
    bool setFolders(const std::string& sFolder, const std::string& vFolder);

    // Reads the vertical file and the two profiles, then switches off every
    // kind whose files are missing. Failures are reported; false then.
    bool loadInfo();

    // Writes the vertical file and the two profiles (folder made when missing).
    bool saveVerticalFile();

    // Creates and reads the test objects of the active kinds.
    void loadData();
};
