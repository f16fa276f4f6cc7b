#pragma once
// The sample site of the graph model tests (tests/data/graph/SITES) copied
// into a private sites root and opened as the open site, with its first
// vertical current.
#include <filesystem>

#include "GraphFixture.h"
#include "base/FileSystem.h"
#include "base/Global.h"
#include "base/Strings.h"
#include "site/CurrentVertical.h"
#include "support/StoredSite.h"

class GraphSiteTest : public GraphTest {
protected:
    void SetUp() override {
        GraphTest::SetUp();
        savedAppPath_ = Global::gAppPath;
        savedAllowed_ = FS::gAllowedRoots;
        Global::setAppPath(tempDir);
        copyTestSites("graph");
        // Messages come from the program's own English table.
        std::filesystem::create_directories(tempDir / "Language");
        std::filesystem::copy_file(std::filesystem::path(ZELK_SOURCE_DIR) / "Language" / "English.h",
                                   tempDir / "Language" / "English.h");
        Strings::gLanguage = "English";
        Strings::loadLanguage();
        openSite();
    }
    void TearDown() override {
        Global::clearCurrentVertical();
        startup::gCurrentSite = std::make_shared<cls_SITE>();
        Global::setAppPath(savedAppPath_);
        FS::gAllowedRoots = savedAllowed_;
        GraphTest::TearDown();
    }

    // Opens SITE_1 afresh and makes vertical `current` the current one.
    void openSite(int16_t current = 1) {
        ASSERT_TRUE(openStoredSite(current));
    }

    std::filesystem::path vertFolder(int n) const {
        return Global::gSitesFolder / "SITE_1" / ("VERT_" + std::to_string(n));
    }

private:
    std::filesystem::path savedAppPath_;
    std::vector<std::filesystem::path> savedAllowed_;
};
