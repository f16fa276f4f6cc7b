/*
 * Checks how a vertical's header is stored as fourteen text lines, how folder names turn into the
 * paths of its data files, and how the stored switches are matched against the disk on loading.
 * Header values go out through saveVerticalFile or VerticalFile::write and come back through
 * loadInfo or VerticalFile::read. Tests that work on the store call setFolders first, because the
 * paths used for saving and loading come from it. Failures are observed twice, as a false return
 * and as a message collected by the prompter.
 */
#include "site/VerticalFile.h"

#include <gtest/gtest.h>

#include "site/SiteTestSupport.h"
#include "site/cls_VERTICAL.h"

namespace fs = std::filesystem;

namespace {
class VerticalFiles : public SiteTest {};

TEST_F(VerticalFiles, FourteenLinesByteForByte) {
    // The site folder is made beforehand but not VERT_12, so that one has to come into being on
    // the way to the saved file.
    fs::create_directory(root / "SITE_2");
    cls_VERTICAL v;
    ASSERT_TRUE(v.setFolders("SITE_2", "VERT_12"));
    v.vTestname = "DMT 1";
    v.vFirm = "Studio Geo";
    v.vCustomer = "Comune";
    v.vJob = "Ponte";
    v.vSite = "Riva";
    v.vRemark = "";
    v.vDate = "5 MAR 2026";
    v.vGPS = "45.1 N 9.2 E";
    v.vZabs = 0.0f;
    v.vZw = 2.25f;
    v.isDMTActive = true;
    v.isVsActive = false;
    v.isVpActive = true;
    v.isDissActive = false;
    ASSERT_TRUE(v.saveVerticalFile());
    // Eight texts, two numbers, then four switches. An empty remark still takes its line,
    // otherwise everything after it would move up by one. Numbers carry no padding: 0.0f is
    // written as 0 and 2.25f as 2.25.
    EXPECT_EQ(
        readFile(root / "SITE_2" / "VERT_12" / "VERT_12.dat"),
        "DMT 1\r\nStudio Geo\r\nComune\r\nPonte\r\nRiva\r\n\r\n5 MAR 2026\r\n45.1 N 9.2 E\r\n0\r\n2.25\r\n"
        "1\r\n0\r\n1\r\n0\r\n");
}

TEST_F(VerticalFiles, LineBreaksInHeaderTextsBecomeBlanks) {
    VerticalHeader h;
    h.vTestname = "two\r\nlines";
    h.vRemark = "cr\ronly and lf\nonly";
    const auto lines = VerticalFile::lines(h);
    ASSERT_EQ(lines.size(), 14u);
    // CR and LF are replaced one for one, so the pair "\r\n" leaves two blanks. A break let
    // through would add a line and shift the fields behind it.
    EXPECT_EQ(lines[0], "two  lines");
    EXPECT_EQ(lines[5], "cr only and lf only");
    ASSERT_TRUE(VerticalFile::write(h, tempDir / "v.dat"));
    VerticalHeader back;
    ASSERT_TRUE(VerticalFile::read(tempDir / "v.dat", back));
    EXPECT_EQ(back.vTestname, "two  lines");
    // Neither value was set on h, so both are header defaults that went through the file.
    EXPECT_EQ(back.vZw, 3.0f);
    EXPECT_TRUE(back.isDMTActive);
}

TEST_F(VerticalFiles, AFailedWriteKeepsThePreviousFileWhole) {
    makeVertical("SITE_1", "VERT_1", "Before");
    const auto before = tree(root);
    cls_VERTICAL v;
    v.setFolders("SITE_1", "VERT_1");
    v.vTestname = "\xE4\xB8\xAD";  // a character the file's code page cannot hold
    EXPECT_FALSE(v.saveVerticalFile());
    EXPECT_EQ(tree(root), before);
    ASSERT_EQ(prompter.shown.size(), 1u);
    // rfind with position 0 can match at the very start or not at all, which makes this a "begins
    // with" check.
    EXPECT_EQ(prompter.shown[0].text.rfind("Error: ", 0), 0u);
}

TEST_F(VerticalFiles, PathsFollowTheFolderNumber) {
    cls_VERTICAL v;
    ASSERT_TRUE(v.setFolders("SITE_007", "VERT_12"));
    const fs::path p = root / "SITE_007" / "VERT_12";
    // The number comes from the vertical's folder, not the site's, and is repeated in the names of
    // the data files and folders below.
    EXPECT_EQ(v.indexFolder, "12");
    EXPECT_EQ(v.pathFolder, p);
    EXPECT_EQ(v.vertDatPath, p / "VERT_12.dat");
    EXPECT_EQ(v.DMTFileFolder, p / "DMT_12.dat");
    EXPECT_EQ(v.VsFolder, p / "VS_12");
    EXPECT_EQ(v.VsTIElabFile, p / "VS_12.dat");
    EXPECT_EQ(v.VsPISismFiles, p / "VS_PISISM_12.dat");
    EXPECT_EQ(v.VpFolder, p / "VP_12");
    EXPECT_EQ(v.VpTIElabFile, p / "VP_12.dat");
    EXPECT_EQ(v.VpPISismFiles, p / "VP_PISISM_12.dat");
    EXPECT_EQ(v.InclinationFileFolder, p / "Inclination_12.dat");
    EXPECT_EQ(v.NotesFileFolder, p / "Notes_12.dat");
    EXPECT_EQ(v.CalibrationFileFolder, p / "Calibration_12.dat");
    EXPECT_EQ(v.DissipationFolder, p / "DISSIP_12");
    EXPECT_EQ(v.GammaFile, p / "GAMMA_12.dat");
    EXPECT_EQ(v.UFile, p / "U_12.dat");
}

TEST_F(VerticalFiles, NoPathFromANameThatIsNoStoreFolder) {
    cls_VERTICAL v;
    // One name climbs out of the store, the other has a prefix no vertical folder uses. After both
    // refusals the paths are still empty, so the save and the load that follow have nothing to
    // work on.
    EXPECT_FALSE(v.setFolders("SITE_1", "..\\..\\X"));
    EXPECT_FALSE(v.setFolders("SITE_1", "X_5"));
    EXPECT_TRUE(v.pathFolder.empty());
    EXPECT_TRUE(v.DMTFileFolder.empty());
    EXPECT_FALSE(v.saveVerticalFile());
    EXPECT_FALSE(v.loadInfo());
    EXPECT_EQ(prompter.shown.size(), 2u);
}

TEST_F(VerticalFiles, SwitchesAreCorrectedAgainstTheDisk) {
    struct Case {
        const char* name;
        std::vector<std::string> present;  // files and folders (ending in "/") made beside the vertical file
        bool dmt, vs, vp, diss, incl;
    };
    // The rows spell out the rule: DMT and inclination need their file, dissipation needs its
    // folder, and VS needs its folder together with the true-interval or the pseudo file. Either
    // half of VS alone switches it off.
    const Case cases[] = {
        {"nothing on disk", {}, false, false, false, false, false},
        {"dmt file", {"DMT_1.dat"}, true, false, false, false, false},
        {"VS folder alone", {"VS_1/"}, false, false, false, false, false},
        {"VS folder and true-interval file", {"VS_1/", "VS_1.dat"}, false, true, false, false, false},
        {"VS folder and pseudo file", {"VS_1/", "VS_PISISM_1.dat"}, false, true, false, false, false},
        {"VS files without folder", {"VS_1.dat", "VS_PISISM_1.dat"}, false, false, false, false, false},
        {"VP folder and file", {"VP_1/", "VP_1.dat"}, false, false, true, false, false},
        {"dissipation folder", {"DISSIP_1/"}, false, false, false, true, false},
        {"inclination file", {"Inclination_1.dat"}, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        // Files left by the previous row would otherwise count as present in this one.
        fs::remove_all(root / "SITE_1");
        // The stored switches are 1, 1, 2 and -1. Nonzero values count as on, so a switch found
        // off after loading was turned off by the disk check.
        makeVertical("SITE_1", "VERT_1", "V", "1\r\n1\r\n2\r\n-1\r\n");
        for (const auto& item : c.present) {
            // substr drops the marker slash: "VS_1/" makes the folder VS_1.
            if (item.back() == '/') {
                fs::create_directories(root / "SITE_1" / "VERT_1" / item.substr(0, item.size() - 1));
            } else {
                writeFile("SITES/SITE_1/VERT_1/" + item, "x");
            }
        }
        cls_VERTICAL v;
        v.setFolders("SITE_1", "VERT_1");
        // Inclination has no line among the fourteen, so it is set by hand here to show that
        // loading clears it when the file is missing.
        v.isInclActive = true;
        ASSERT_TRUE(v.loadInfo()) << c.name;
        EXPECT_EQ(v.isDMTActive, c.dmt) << c.name;
        EXPECT_EQ(v.isVsActive, c.vs) << c.name;
        EXPECT_EQ(v.isVpActive, c.vp) << c.name;
        EXPECT_EQ(v.isDissActive, c.diss) << c.name;
        EXPECT_EQ(v.isInclActive, c.incl) << c.name;
    }
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(VerticalFiles, StoredSwitchOffStaysOffWhateverIsOnDisk) {
    // The disk check can turn a stored switch off but not on: DMT_1.dat exists, yet the stored 0
    // wins.
    makeVertical("SITE_1", "VERT_1", "V", "0\r\n0\r\n0\r\n0\r\n");
    writeFile("SITES/SITE_1/VERT_1/DMT_1.dat", "x");
    cls_VERTICAL v;
    v.setFolders("SITE_1", "VERT_1");
    ASSERT_TRUE(v.loadInfo());
    EXPECT_FALSE(v.isDMTActive);
}

TEST_F(VerticalFiles, BrokenFilesAreReportedAndKeepWhatWasRead) {
    struct Case {
        const char* name;
        std::string content;
    };
    const Case cases[] = {
        {"empty switch line", "N\r\nF\r\nC\r\nJ\r\nS\r\nR\r\nD\r\nG\r\n1.5\r\n2\r\n\r\n0\r\n0\r\n0\r\n"},
        {"letters in a switch", "N\r\nF\r\nC\r\nJ\r\nS\r\nR\r\nD\r\nG\r\n1.5\r\n2\r\nyes\r\n0\r\n0\r\n0\r\n"},
        {"thirteen lines", "N\r\nF\r\nC\r\nJ\r\nS\r\nR\r\nD\r\nG\r\n1.5\r\n2\r\n1\r\n0\r\n0\r\n"},
    };
    for (const auto& c : cases) {
        prompter.shown.clear();
        VerticalHeader h;
        // A value from before the read, so that finding "G" afterwards proves the lines ahead of
        // the fault were taken over.
        h.vGPS = "old";
        writeFile("v.dat", c.content);
        EXPECT_FALSE(VerticalFile::read(tempDir / "v.dat", h)) << c.name;
        EXPECT_EQ(h.vTestname, "N") << c.name;
        EXPECT_EQ(h.vGPS, "G") << c.name;
        EXPECT_EQ(h.vZabs, 1.5f) << c.name;
        ASSERT_EQ(prompter.shown.size(), 1u) << c.name;
        EXPECT_EQ(prompter.shown[0].text.rfind("Error: ", 0), 0u);
    }
    VerticalHeader h;
    EXPECT_FALSE(VerticalFile::read(tempDir / "missing.dat", h));
}

TEST_F(VerticalFiles, LinesAfterTheFourteenthAreIgnoredAndNumbersUseThePoint) {
    writeFile("v.dat",
              "N\r\nF\r\nC\r\nJ\r\nS\r\nR\r\nD\r\nG\r\n-12.75\r\nabc\r\n 2 \r\n0\r\n0\r\n0\r\nextra\r\n");
    VerticalHeader h;
    ASSERT_TRUE(VerticalFile::read(tempDir / "v.dat", h));
    EXPECT_EQ(h.vZabs, -12.75f);
    // Unlike a switch, a number that cannot be parsed is no error: "abc" reads as 0. The switch "
    // 2 " is accepted with its blanks and, being nonzero, is on.
    EXPECT_EQ(h.vZw, 0.0f);
    EXPECT_TRUE(h.isDMTActive);
}
}  // namespace
