#pragma once
// A private store for each site test: the sites root points into the test's
// temporary folder, the open site and the current vertical start empty, and
// a folder tree can be captured whole to show that a refused operation left
// every byte of the store as it was.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/TestSupport.h"

class SiteTest : public ZelkTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path root;  // the sites root of the test

    // Every folder (value "<dir>") and file (its bytes) under `top`, by relative path.
    static std::map<std::string, std::string> tree(const std::filesystem::path& top);

    // A vertical folder as the store writes it: the 14-line vertical file
    // with the given test name and switches, plus the named empty files.
    std::filesystem::path makeVertical(const std::string& site, const std::string& vert,
                                       const std::string& name,
                                       const std::string& switches = "1\r\n0\r\n0\r\n0\r\n");
    // A site folder with its site file: the name line and the listed lines.
    std::filesystem::path makeSite(const std::string& site, const std::string& name,
                                   const std::string& listed = {});

private:
    std::filesystem::path savedAppPath_;
    std::vector<std::filesystem::path> savedAllowed_;
};
