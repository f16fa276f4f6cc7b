/*
 * Points the sites root of each test into its temporary folder and puts the shared globals back
 * afterwards. SetUp runs the base fixture first, because tempDir is needed from then on, then
 * redirects the application path, loads the messages and installs an empty open site. TearDown
 * runs the base fixture last. The helpers write small store folders in their on-disk form or
 * capture a folder tree as a map for comparison.
 */
#include "site/SiteTestSupport.h"

#include "base/FileSystem.h"
#include "base/Global.h"
#include "base/Strings.h"
#include "site/CurrentVertical.h"

namespace fs = std::filesystem;

void SiteTest::SetUp() {
    ZelkTest::SetUp();
    savedAppPath_ = Global::gAppPath;
    // Taken before setAppPath and put back after it in TearDown, so the list ends as it began even
    // if setAppPath alters it.
    savedAllowed_ = FS::gAllowedRoots;
    Global::setAppPath(tempDir);
    root = Global::gSitesFolder;
    fs::create_directories(root);
    // The messages are read from the program's own English table.
    fs::create_directories(tempDir / "Language");
    fs::copy_file(fs::path(ZELK_SOURCE_DIR) / "Language" / "English.h", tempDir / "Language" / "English.h");
    Strings::gLanguage = "English";
    Strings::loadLanguage();
    startup::gCurrentSite = std::make_shared<cls_SITE>();
    Global::clearCurrentVertical();
}

void SiteTest::TearDown() {
    Global::clearCurrentVertical();
    startup::gCurrentSite = std::make_shared<cls_SITE>();
    Global::setAppPath(savedAppPath_);
    FS::gAllowedRoots = savedAllowed_;
    ZelkTest::TearDown();
}

std::map<std::string, std::string> SiteTest::tree(const fs::path& top) {
    std::map<std::string, std::string> out;
    // The default-constructed iterator marks the end. A link to a folder is recorded as "<dir>"
    // but not descended into.
    for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator(); ++it) {
        const std::string rel = fs::relative(it->path(), top).generic_string();
        out[rel] = it->is_directory() ? std::string("<dir>") : readFile(it->path());
    }
    return out;
}

fs::path SiteTest::makeVertical(const std::string& site, const std::string& vert, const std::string& name,
                                const std::string& switches) {
    const auto n = vert.substr(vert.rfind('_') + 1);
    // Ten fixed lines plus the four switch lines make the 14 of the vertical file.
    writeFile("SITES/" + site + "/" + vert + "/" + vert + ".dat",
              name + "\r\nFIRM\r\nCUSTOMER\r\nJOB\r\nSITE\r\n\r\n5 MAR 2026\r\n\r\n0\r\n3\r\n" + switches);
    return root / site / vert;
}

fs::path SiteTest::makeSite(const std::string& site, const std::string& name, const std::string& listed) {
    writeFile("SITES/" + site + "/" + site + ".dat", name + "\r\n" + listed);
    return root / site;
}
