/*
 * Exercises verticals as parts of an opened site: loading, activating, evaluating, copying,
 * deleting and saving them. Each test gets its own copy of the sample store, and openSample opens
 * SITE_1 from it and installs it as the current site. After opening, headers, switches and the
 * gamma and u profiles can be used at once; the tests call loadData or activate before they look
 * at measured data. saveInfo then writes the loaded data back, and several tests compare the
 * resulting files or read them with a second record.
 */
#include <gtest/gtest.h>

#include "site/CurrentVertical.h"
#include "site/SiteTestSupport.h"
#include "site/cls_SITE.h"

namespace fs = std::filesystem;

namespace {
class VerticalRecords : public SiteTest {
protected:
    void SetUp() override {
        SiteTest::SetUp();
        // Working on a copy lets the tests overwrite and delete files without changing the sample
        // data.
        fs::copy(testData("site/SITES"), root, fs::copy_options::recursive);
    }

    // Uses EXPECT rather than ASSERT because a fatal assertion needs a function returning void.
    // The global and the caller share ownership of the site, so references to its verticals stay
    // valid during the test.
    std::shared_ptr<cls_SITE> openSample() {
        auto site = std::make_shared<cls_SITE>();
        EXPECT_TRUE(site->sOpen("SITE_1"));
        site->Active = true;
        startup::gCurrentSite = site;
        return site;
    }
};

TEST_F(VerticalRecords, TheSampleSiteOpensInItsOrderWithItsSwitches) {
    auto site = openSample();
    EXPECT_EQ(site->siteName, "Riverside quay");
    ASSERT_EQ(site->VERTICALS.Count(), 3);
    // Positions start at 1 and follow the site's own order, while the variables are named after
    // the folder numbers: VERT_2 comes first, VERT_1 second.
    const auto& v2 = *site->VERTICALS.item(1);
    const auto& v1 = *site->VERTICALS.item(2);
    const auto& v3 = *site->VERTICALS.item(3);
    EXPECT_EQ(v2.vTestname, "DMT 2");
    EXPECT_EQ(v1.vTestname, "SDMT 1");
    EXPECT_TRUE(v1.isDMTActive && v1.isVsActive && v1.isVpActive && v1.isDissActive && v1.isInclActive);
    EXPECT_TRUE(v2.isDMTActive);
    EXPECT_FALSE(v2.isVsActive || v2.isVpActive || v2.isDissActive || v2.isInclActive);
    EXPECT_FALSE(v3.isDMTActive);
    EXPECT_EQ(v1.vZabs, 2.5f);
    EXPECT_EQ(v1.u->Zw, 3.0f);
    // Method 0 takes the unit weight from the DMT test, method 2 from the profile's own points.
    // The third vertical has no DMT test, so it ends up with 2.
    EXPECT_EQ(v1.gamma->Method(), 0);
    EXPECT_EQ(v2.gamma->Method(), 2);
    EXPECT_EQ(v2.gamma->N(), 3);
    EXPECT_EQ(v2.u->Method(), 1);
    EXPECT_EQ(v3.gamma->Method(), 2);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(VerticalRecords, UnitWeightMethodFollowsTheDmtSwitch) {
    // With the profile file gone a method has to be chosen, and with the DMT file gone as well it
    // cannot be 0.
    fs::remove(root / "SITE_1" / "VERT_1" / "GAMMA_1.dat");
    fs::remove(root / "SITE_1" / "VERT_1" / "DMT_1.dat");
    auto site = openSample();
    const auto& v1 = *site->VERTICALS.item(2);
    EXPECT_FALSE(v1.isDMTActive);
    EXPECT_EQ(v1.gamma->Method(), 2);
    writeFile("SITES/SITE_1/VERT_3/GAMMA_3.dat", "1:18.5\r\n");
    // A separate record is loaded because the opened site had read VERT_3 before this file was
    // written.
    cls_VERTICAL v3;
    v3.setFolders("SITE_1", "VERT_3");
    ASSERT_TRUE(v3.loadInfo());
    EXPECT_EQ(v3.gamma->Method(), 2);  // taken from a DMT test the vertical does not have
}

// A profile file that cannot be read is reported when the site opens; the
// vertical joins its site with the method that fits it, the other profile is
// read, and saving the vertical leaves the broken file as it is.
TEST_F(VerticalRecords, UnreadableProfileIsReportedAndKeptThroughSaves) {
    // A word stands on the first line, where a number is expected. It is written before opening,
    // so the fault is met by sOpen.
    const std::string broken = "two\r\n0.0:17.0\r\n1.5:18.5\r\n";
    writeFile("SITES/SITE_1/VERT_2/GAMMA_2.dat", broken);
    auto site = openSample();
    ASSERT_EQ(site->VERTICALS.Count(), 3);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_TRUE(prompter.anyContains("GAMMA_2.dat"));
    cls_VERTICAL& v2 = *site->VERTICALS.item(1);
    EXPECT_EQ(v2.vTestname, "DMT 2");
    EXPECT_EQ(v2.gamma->Method(), 0);  // as if missing: from the DMT test
    EXPECT_EQ(v2.u->Method(), 1);
    EXPECT_EQ(v2.u->N(), 3);
    EXPECT_EQ(v2.u->Zw, v2.vZw);

    v2.vRemark = "checked";
    // Two ways of saving are tried, the header alone and then everything after loadData. Neither
    // may replace the broken profile with the stand-by method chosen in memory, or the user's data
    // would be lost.
    ASSERT_TRUE(v2.saveVerticalFile());
    EXPECT_EQ(readFile(root / "SITE_1" / "VERT_2" / "GAMMA_2.dat"), broken);
    EXPECT_EQ(readFile(root / "SITE_1" / "VERT_2" / "U_2.dat"), "1\r\n0.0:0.0\r\n2.0:0.0\r\n5.0:29.43\r\n");
    ASSERT_TRUE(v2.loadData());
    ASSERT_TRUE(v2.saveInfo());
    EXPECT_EQ(readFile(root / "SITE_1" / "VERT_2" / "GAMMA_2.dat"), broken);
    // Still the one message from opening: the later load and saves do not report the fault again.
    EXPECT_EQ(prompter.shown.size(), 1u);
}

TEST_F(VerticalRecords, ActivateLoadsAndInterpretsTheCurrentVertical) {
    auto site = openSample();
    // activate returns 0 on success.
    EXPECT_EQ(site->VERTICALS.activate(2, "SITE_1"), 0);
    const auto& v1 = *site->VERTICALS.item(2);
    EXPECT_TRUE(v1.Active);
    EXPECT_FALSE(site->VERTICALS.item(1)->Active);
    EXPECT_EQ(Global::gCurrentVerticalIndex, 2);
    // The current vertical is the very object held in the site's list, not a copy, so changes made
    // through either are seen by both.
    EXPECT_EQ(Global::gCurrentVertical.get(), &v1);
    EXPECT_EQ(site->activeVertical(), 2);
    ASSERT_TRUE(v1.DmtTEST);
    EXPECT_EQ(v1.DmtTEST->N(), 3);
    EXPECT_EQ(v1.DmtTEST->getAi(0), 150);
    EXPECT_EQ(v1.DmtTEST->vecId().size(), 3u);  // interpreted at once
    EXPECT_GT(v1.DmtTEST->vecId()[0], 0.0f);
    ASSERT_TRUE(v1.CalibrationTEST);
    EXPECT_EQ(v1.CalibrationTEST->N(), 2);
    ASSERT_TRUE(v1.DissTESTS);
    EXPECT_EQ(v1.DissTESTS->numDissipations(), 2);
    ASSERT_TRUE(v1.VsTEST && v1.VpTEST);
    EXPECT_EQ(v1.VsTEST->STRIKES.Count(), 2);
    EXPECT_EQ(v1.VpTEST->STRIKES.Count(), 1);
    ASSERT_TRUE(v1.InclTEST);
    EXPECT_EQ(v1.InclTEST->NItems(), 3);
    ASSERT_TRUE(v1.VsPseudo && v1.VpPseudo);
    EXPECT_EQ(v1.VpPseudo->N(1), 2);
    EXPECT_EQ(v1.VsPseudo->N(1), 0);  // no pseudo-interval file for the shear waves
    EXPECT_TRUE(prompter.shown.empty());

    // Position 0 deactivates the vertical without choosing another. activeVertical then gives 0,
    // while gCurrentVerticalIndex keeps the last position, so the two must not be used
    // interchangeably.
    site->VERTICALS.activate(0, "SITE_1");
    EXPECT_FALSE(v1.Active);
    EXPECT_EQ(site->activeVertical(), 0);
    EXPECT_EQ(Global::gCurrentVerticalIndex, 2);
}

TEST_F(VerticalRecords, ActivatingAgainReadsTheTestsAfresh) {
    auto site = openSample();
    site->VERTICALS.activate(1, "SITE_1");
    auto& v2 = *site->VERTICALS.item(1);
    // Holding the old test keeps its memory from being reused, so the comparison of pointers below
    // is meaningful. The 999 set on it is not saved and must be gone after the second activation.
    const auto first = v2.DmtTEST;
    first->setAi(0, 999);
    site->VERTICALS.activate(1, "SITE_1");
    EXPECT_NE(v2.DmtTEST, first);
    EXPECT_EQ(v2.DmtTEST->getAi(0), 150);
    EXPECT_FALSE(v2.CalibrationTEST);
    EXPECT_FALSE(v2.DissTESTS);
}

TEST_F(VerticalRecords, SeismicTestsAreReadAndWrittenThroughTheirRecords) {
    auto site = openSample();
    auto& v1 = *site->VERTICALS.item(2);
    const fs::path p = root / "SITE_1" / "VERT_1";
    // The bytes are kept before loading, so that saving unchanged data can be shown to reproduce
    // both files exactly.
    const std::string vsFile = readFile(p / "VS_1.dat");
    const std::string pseudoFile = readFile(p / "VP_PISISM_1.dat");
    ASSERT_TRUE(v1.loadData());
    EXPECT_EQ(v1.VsTEST->strSeismogramFolder, p / "VS_1");
    EXPECT_EQ(v1.VsTEST->strWave(), "S");
    EXPECT_EQ(v1.VpTEST->strWave(), "P");
    EXPECT_EQ(v1.VsTEST->get_vecV(), (std::vector<float>{180.0f, 205.0f}));
    EXPECT_EQ(v1.VpPseudo->strWaveType, "P");
    EXPECT_EQ(v1.VpPseudo->strSeismogramFolder, p / "VP_1");
    EXPECT_EQ(v1.VpPseudo->strFileSism, p / "VP_PISISM_1.dat");
    EXPECT_EQ(v1.VsPseudo->strFileSism, p / "VS_PISISM_1.dat");
    EXPECT_TRUE(v1.isVsSignificant());
    EXPECT_TRUE(v1.isVpSignificant());
    EXPECT_TRUE(v1.isGraphSignificant());
    ASSERT_TRUE(v1.saveInfo());
    EXPECT_EQ(readFile(p / "VS_1.dat"), vsFile);
    EXPECT_EQ(readFile(p / "VP_PISISM_1.dat"), pseudoFile);
    EXPECT_TRUE(prompter.shown.empty());

    auto& v2 = *site->VERTICALS.item(1);
    v2.loadData();
    EXPECT_FALSE(v2.isVsSignificant() || v2.isVpSignificant());
    EXPECT_TRUE(v2.isDMTSignificant());
}

TEST_F(VerticalRecords, ShearModulusAndDensityFromTheProfile) {
    cls_VERTICAL v;
    v.setFolders("SITE_1", "VERT_9");
    // A single point at depth 0 supplies the unit weight for the depths used below.
    v.gamma->Method(2);
    v.gamma->N(1);
    v.gamma->setZi(0, 0.0f);
    v.gamma->setYi(0, 19.62f);
    const auto g0 = v.evalGoParsed({1.0f, 0.0f, -1.0f}, {200.0f, 200.0f, 200.0f});
    ASSERT_EQ(g0.size(), 3u);
    // 19.62 / 9.81 gives a density of 2000, the value evalRho returns below. 2000 x 200 x 200 =
    // 80,000,000, expressed in millions as 80; with 250 the same sum gives 125. Entries whose
    // first value is zero or negative yield 0.
    EXPECT_FLOAT_EQ(g0[0], 80.0f);
    EXPECT_EQ(g0[1], 0.0f);
    EXPECT_EQ(g0[2], 0.0f);
    // No VS test has been created yet, so there are no velocities and the result is empty rather
    // than an error.
    EXPECT_TRUE(v.evalGo().empty());
    writeFile("SITES/SITE_1/VERT_9/VS_9.dat",
              "1.00:200:0:0.00:1:1:5,180;4;0,0::::\r\n2.00:250:0:0.00:2:2:5,180;4;0,0::::\r\n");
    v.createNewVsTest();
    ASSERT_TRUE(v.VsTEST->loadInfo());
    const auto go = v.evalGo();
    ASSERT_EQ(go.size(), 2u);
    EXPECT_FLOAT_EQ(go[0], 80.0f);
    EXPECT_FLOAT_EQ(go[1], 125.0f);
    const auto rho = v.evalRho();
    ASSERT_EQ(rho.size(), 2u);
    EXPECT_FLOAT_EQ(rho[0], 2000.0f);
}

TEST_F(VerticalRecords, UnitWeightProfileFollowsTheDmtTest) {
    cls_VERTICAL v;
    v.setFolders("SITE_1", "VERT_9");
    v.evalGamma();
    // Without DMT readings the profile is a single point at depth 0 with the test's top value.
    ASSERT_EQ(v.gamma->N(), 1);
    EXPECT_EQ(v.gamma->getZi(0), 0.0f);
    EXPECT_EQ(v.gamma->getYi(0), v.DmtTEST->sngGammaTop());

    auto site = openSample();
    auto& v1 = *site->VERTICALS.item(2);
    v1.loadData();
    v1.evalGamma();
    // Three readings and the surface point make four. Point 0 is the surface, so reading i sits at
    // point i + 1: point 3 holds the value of reading 2.
    ASSERT_EQ(v1.gamma->N(), 4);
    EXPECT_EQ(v1.gamma->getZi(1), v1.DmtTEST->getZi(0));
    EXPECT_EQ(v1.gamma->getYi(3), v1.DmtTEST->getGammai(2));
}

TEST_F(VerticalRecords, AWorkingCopySharesTheTestObjects) {
    auto site = openSample();
    auto& v1 = *site->VERTICALS.item(2);
    v1.loadData();
    // Set so that the check on the copy shows that cloning does not carry the active state over.
    v1.Active = true;
    cls_VERTICAL copy;
    const auto ownVs = copy.VsTEST;
    copy.cloneVertical(v1);
    // The pointers are equal, so editing a test through the copy changes the original too. Texts
    // such as vTestname are separate.
    EXPECT_EQ(copy.DmtTEST, v1.DmtTEST);
    EXPECT_EQ(copy.DissTESTS, v1.DissTESTS);
    EXPECT_EQ(copy.CalibrationTEST, v1.CalibrationTEST);
    EXPECT_EQ(copy.gamma, v1.gamma);
    EXPECT_EQ(copy.vertDatPath, v1.vertDatPath);
    EXPECT_EQ(copy.vTestname, "SDMT 1");
    EXPECT_FALSE(copy.Active);
    copy.vTestname = "changed";
    EXPECT_EQ(v1.vTestname, "SDMT 1");

    cls_VERTICAL other;
    auto& v2 = *site->VERTICALS.item(1);
    other.createNewDissipationTests();
    const auto keep = other.DissTESTS;
    other.cloneVertical(v2);  // no dissipation tests there: the copy keeps its own
    EXPECT_EQ(other.DissTESTS, keep);
    // ownVs is what a fresh vertical held before any cloning; matching it shows that v2, which has
    // no VS test, brought none in.
    EXPECT_EQ(other.VsTEST, ownVs);
}

TEST_F(VerticalRecords, DeletionsStayInsideTheStore) {
    auto site = openSample();
    auto& v1 = *site->VERTICALS.item(2);
    ASSERT_TRUE(v1.deleteVsFolder());
    ASSERT_TRUE(v1.deleteVsTIFile());
    ASSERT_TRUE(v1.deleteDissipFolder());
    ASSERT_TRUE(v1.deleteCalibrationFile());
    ASSERT_TRUE(v1.deleteDMTFile());
    ASSERT_TRUE(v1.deleteVpFolder());
    ASSERT_TRUE(v1.deleteVpTIFile());
    const fs::path p = root / "SITE_1" / "VERT_1";
    for (const char* gone :
         {"VS_1", "VS_1.dat", "DISSIP_1", "Calibration_1.dat", "DMT_1.dat", "VP_1", "VP_1.dat"}) {
        EXPECT_FALSE(fs::exists(p / gone)) << gone;
    }
    // Files that no call named must survive.
    EXPECT_TRUE(fs::exists(p / "Notes_1.dat"));
    EXPECT_TRUE(fs::exists(p / "Inclination_1.dat"));
    EXPECT_TRUE(v1.deleteVsFolder());  // already gone: no error

    fs::create_directories(tempDir / "victim");
    // The path begins with the store's folder but leaves it: up from SITE_1 to root, up again to
    // tempDir, then into victim. Judging by the beginning of the text alone would let the deletion
    // through.
    v1.VsFolder = root / "SITE_1" / ".." / ".." / "victim";
    EXPECT_FALSE(v1.deleteVsFolder());
    EXPECT_TRUE(fs::exists(tempDir / "victim"));
}

TEST_F(VerticalRecords, SaveWritesEveryActiveKindAndTheHeader) {
    auto site = openSample();
    auto& v2 = *site->VERTICALS.item(1);
    v2.loadData();
    v2.vRemark = "checked\r\non site";
    v2.DmtTEST->setAi(1, 165);
    ASSERT_TRUE(v2.saveInfo());
    // A second record reads from disk, so the values found are those written and not those still
    // in memory. loadInfo goes first, as it brings in the header and switches.
    cls_VERTICAL back;
    back.setFolders("SITE_1", "VERT_2");
    ASSERT_TRUE(back.loadInfo());
    EXPECT_EQ(back.vRemark, "checked  on site");
    back.loadData();
    EXPECT_EQ(back.DmtTEST->getAi(1), 165);
    EXPECT_EQ(back.gamma->N(), 3);
}
}  // namespace
