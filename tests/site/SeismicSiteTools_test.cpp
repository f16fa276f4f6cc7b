// Site-wide seismic tools: re-saving every vertical of a site, and the
// synthetic sounding built from a real true-interval test.
#include <gtest/gtest.h>

#include "base/Strings.h"
#include "seismic/SeismicTestSupport.h"
#include "seismic/interval/ListText.h"
#include "site/SiteResave.h"
#include "site/SiteTestSupport.h"
#include "site/SyntheticSounding.h"

namespace fs = std::filesystem;

namespace {
class SeismicSiteTools : public SiteTest {
protected:
    std::shared_ptr<cls_SITE> openSample() {
        fs::copy(testData("site/SITES"), root, fs::copy_options::recursive);
        auto site = std::make_shared<cls_SITE>();
        EXPECT_TRUE(site->sOpen("SITE_1"));
        return site;
    }
};
}  // namespace

TEST_F(SeismicSiteTools, ResavingASiteWritesWhatEachVerticalHasAndNothingElse) {
    auto site = openSample();
    const fs::path v1 = root / "SITE_1" / "VERT_1", v2 = root / "SITE_1" / "VERT_2";
    const std::string notes = readFile(v1 / "Notes_1.dat");
    writeFile("SITES/SITE_1/VERT_1/VS_1/9.zlk", "Z [m] = 1\r\nNSamples = x\r\n");
    const auto result = Seismic::resaveSite(*site);
    EXPECT_EQ(result.verticals, 3);
    EXPECT_TRUE(result.leftAlone.empty());
    EXPECT_EQ(readFile(v1 / "Notes_1.dat"), notes);
    EXPECT_TRUE(fs::exists(v1 / "Inclination_1.dat"));
    // A vertical without notes or inclination log gets neither.
    EXPECT_FALSE(fs::exists(v2 / "Notes_2.dat"));
    EXPECT_FALSE(fs::exists(v2 / "Inclination_2.dat"));
    EXPECT_EQ(readFile(v1 / "VS_1" / "9.zlk"), "Z [m] = 1\r\nNSamples = x\r\n");
    EXPECT_TRUE(prompter.anyContains("9.zlk"));
    cls_SITE reread;
    ASSERT_TRUE(reread.sOpen("SITE_1"));
    EXPECT_EQ(reread.VERTICALS.Count(), 3);
}

TEST_F(SeismicSiteTools, AVerticalNotReadWholeIsLeftAsItIs) {
    auto site = openSample();
    const fs::path v1 = root / "SITE_1" / "VERT_1";
    writeFile("SITES/SITE_1/VERT_1/VS_1.dat", "1.00:180:0:0.00:1:1:5,180;4;0,0::::\r\n1.50:bad\r\n");
    const auto before = tree(v1);
    const auto result = Seismic::resaveSite(*site);
    EXPECT_EQ(result.leftAlone, std::vector<std::string>{"SDMT 1"});
    EXPECT_EQ(result.verticals, 2);
    EXPECT_EQ(tree(v1), before);
    EXPECT_TRUE(prompter.anyContains("SDMT 1"));

    // Stopped after the first vertical: the site file is still written whole.
    int asked = 0;
    const auto stopped = Seismic::resaveSite(*site, [&](int done, int) { return ++asked, done < 1; });
    EXPECT_TRUE(stopped.stopped);
    cls_SITE reread;
    ASSERT_TRUE(reread.sOpen("SITE_1"));
    EXPECT_EQ(reread.VERTICALS.Count(), 3);
}

// A damaged line of the inclination log or of the calibrations is left out
// on reading: a re-save would write the file without it, so the vertical is
// left as it is and named.
TEST_F(SeismicSiteTools, AVerticalWithALineThatCouldNotBeReadIsLeftAsItIs) {
    const struct {
        const char* file;
        const char* damaged;
    } cases[] = {
        {"Inclination_1.dat", "2.50,bad\r\n"},
        {"Calibration_1.dat", "DeltaA = x, DeltaB = 40\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        fs::remove_all(root / "SITE_1");
        auto site = openSample();
        const fs::path v1 = root / "SITE_1" / "VERT_1";
        writeFile("SITES/SITE_1/VERT_1/" + std::string(c.file), readFile(v1 / c.file) + c.damaged);
        const auto before = tree(v1);
        prompter.shown.clear();
        const auto result = Seismic::resaveSite(*site);
        EXPECT_EQ(result.leftAlone, std::vector<std::string>{"SDMT 1"});
        EXPECT_EQ(result.verticals, 2);
        EXPECT_EQ(tree(v1), before);
    }
}

// A seismogram folder that is a link would have every file it leads to
// written again: the vertical is left alone and the reason named.
TEST_F(SeismicSiteTools, AVerticalWithALinkedFolderIsLeftAsItIs) {
    auto site = openSample();
    const fs::path v1 = root / "SITE_1" / "VERT_1";
    const fs::path outside = tempDir / "outside";
    fs::copy(v1 / "VS_1", outside, fs::copy_options::recursive);
    fs::remove_all(v1 / "VS_1");
    fs::create_directory_symlink(outside, v1 / "VS_1");
    const auto before = tree(outside);
    const auto result = Seismic::resaveSite(*site);
    ASSERT_EQ(result.leftAlone.size(), 1u);
    EXPECT_EQ(result.leftAlone[0], Strings::getStringReplaced(6873, "SDMT 1"));
    EXPECT_EQ(result.verticals, 2);
    EXPECT_EQ(tree(outside), before);
}

namespace {
// A real shear-wave test in its own folder: good blows of 2500 samples at
// 15.4 and 15.5 m whose first samples are a known background, and a template
// of 400 samples whose wave reaches receiver 2 20 samples (2 ms) after
// receiver 1.
class SyntheticSounding : public SeismicSiteTools {
protected:
    cls_VTEST real;
    Seismic::SyntheticRequest request;
    std::shared_ptr<cls_SITE> site;

    void SetUp() override {
        SeismicSiteTools::SetUp();
        makeSite("SITE_1", "Trials");
        site = std::make_shared<cls_SITE>();
        ASSERT_TRUE(site->sOpen("SITE_1"));
        const fs::path folder = tempDir / "real" / "VS_1";
        fs::create_directories(folder);
        real.setStrWave("S", folder, tempDir / "real" / "VS_1.dat");
        int number = 0;
        for (float z : {15.4f, 15.5f}) {
            auto record = std::make_shared<cls_zSTRIKES>();
            record->Z(z);
            for (int k = 0; k < 2; ++k) {
                ++number;
                cls_SEISMOGRAM s = SeismicTest::makeRecord(
                    2500, 100, [=](int i) { return 120 + (i * 7 + number) % 17; },
                    [=](int i) { return 130 - (i * 5 + number) % 13; });
                s.Z(z);
                s.intTypeTrig = 1;
                ASSERT_EQ(s.saveFile(folder / (std::to_string(number) + ".zlk")), 0);
                record->addGood(std::to_string(number), 250, "");
            }
            real.STRIKES.add(record);
        }
        cls_SEISMOGRAM tpl = SeismicTest::makeRecord(
            400, 100, [](int i) { return 128 + SeismicTest::ricker(i * 100.0, 10000, 150, 100); },
            [](int i) { return 128 + SeismicTest::ricker(i * 100.0, 12000, 150, 70); });
        request.templateFile = tempDir / "template.zlk";
        ASSERT_EQ(tpl.saveFile(request.templateFile), 0);
        request.depths = {15.4f, 15.5f};
        request.amplitudeFactors = {{15.4f, 0.5f}};
        request.bands = {{15.45f, 200, 300}, {16.0f, 262, 300}};
        request.testName = "Trial";
        prompter.shown.clear();
    }
    static cls_SEISMOGRAM load(const fs::path& p) {
        cls_SEISMOGRAM s;
        EXPECT_EQ(s.loadFile(p), 0) << p;
        return s;
    }
};

int32_t windowStart(const std::string& elab) {
    return std::stoi(Seismic::splitList(Seismic::splitList(elab, ';')[1], ',')[1]);
}
}  // namespace

TEST_F(SyntheticSounding, EachDepthGetsABlowInItsBandSplicedIntoRealBackground) {
    std::mt19937 random(11);
    const auto v = Seismic::buildSyntheticVertical(*site, real, request, random);
    ASSERT_TRUE(v);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(v->vTestname, "Trial (synthetic)");
    ASSERT_EQ(v->VsTEST->STRIKES.Count(), 2);
    const auto first = v->VsTEST->STRIKES.item(1), second = v->VsTEST->STRIKES.item(2);
    EXPECT_EQ(first->goodList(), "500");
    EXPECT_EQ(second->goodList(), "501");
    EXPECT_GE(first->V, 200);
    EXPECT_LE(first->V, 300);
    EXPECT_GE(second->V, 262);
    EXPECT_LE(second->V, 300);

    const cls_SEISMOGRAM b0 = load(v->VsFolder / "500.zlk"), b1 = load(v->VsFolder / "501.zlk");
    EXPECT_EQ(b0.strNotes, Seismic::kSyntheticNotes);
    EXPECT_EQ(b0.intN(), 2500);
    EXPECT_FLOAT_EQ(b0.Gain(), 20480);
    EXPECT_EQ(b0.TrigDelay(), 300);
    // The window starts 150 ms + 3 ms into the recording at the first depth,
    // and later by the first depth's delay plus one sample at the second.
    const int32_t w0 = windowStart(first->gElab), w1 = windowStart(second->gElab);
    EXPECT_EQ(w0, 1530);
    const double delaySamples = b0.DeltaS() * 1000 / first->V * 10;
    EXPECT_NEAR(w1 - w0, delaySamples + 1, 1.0);
    // Before the window: the start of the real recordings end to end, centred
    // on mid-scale and scaled by the depth's factor.
    const cls_SEISMOGRAM g1 = load(real.strSeismogramFolder / "1.zlk"), g2 = load(real.strSeismogramFolder / "2.zlk");
    EXPECT_NEAR(b0.vG1r()[10], (g1.vG1r()[10] - 127.5f) * 0.5f + 127.5f, 0.001);
    EXPECT_NEAR(b0.vG2r()[775 + 3], (g2.vG2r()[3] - 127.5f) * 0.5f + 127.5f, 0.001);
    // The second depth has no factor: its background is the recordings as they are.
    EXPECT_NEAR(b1.vG1r()[3], load(real.strSeismogramFolder / "3.zlk").vG1r()[3], 0.001);

    cls_SITE reread;
    ASSERT_TRUE(reread.sOpen("SITE_1"));
    ASSERT_EQ(reread.VERTICALS.Count(), 1);
    EXPECT_EQ(reread.VERTICALS.item(1)->vTestname, "Trial (synthetic)");
}

TEST_F(SyntheticSounding, ADepthThatCannotBeMadeWritesNothingAndSaysWhy) {
    struct Case {
        const char* name;
        std::function<void(Seismic::SyntheticRequest&)> change;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"no record", [](auto& r) { r.depths = {15.4f, 17.0f}; }, "no strike record with a best seismogram at 17.00 m"},
        {"no band", [](auto& r) { r.bands = {{15.45f, 200, 300}}; }, "no velocity band covers 15.50 m"},
        {"band never reached", [](auto& r) {
             r.bands = {{16.0f, 5000, 6000}};
             r.maxRestarts = 2;
         },
         "band of 15.40 m was not reached"},
    };
    for (const Case& c : cases) {
        Seismic::SyntheticRequest r = request;
        c.change(r);
        prompter.shown.clear();
        std::mt19937 random(3);
        EXPECT_FALSE(Seismic::buildSyntheticVertical(*site, real, r, random)) << c.name;
        EXPECT_TRUE(prompter.anyContains(c.why)) << c.name;
        EXPECT_FALSE(fs::exists(root / "SITE_1" / "VERT_1")) << c.name;
        EXPECT_EQ(site->VERTICALS.Count(), 0) << c.name;
    }
    // Recordings too short for the signal after 150 ms.
    for (const char* n : {"1", "2", "3", "4"}) {
        cls_SEISMOGRAM s = load(real.strSeismogramFolder / (std::string(n) + ".zlk"));
        cls_SEISMOGRAM shorter = SeismicTest::makeRecord(
            1200, 100, [](int) { return 128; }, [](int) { return 128; });
        shorter.Z(s.Z());
        shorter.intTypeTrig = 1;
        ASSERT_EQ(shorter.saveFile(real.strSeismogramFolder / (std::string(n) + ".zlk")), 0);
    }
    std::mt19937 random(3);
    prompter.shown.clear();
    EXPECT_FALSE(Seismic::buildSyntheticVertical(*site, real, request, random));
    EXPECT_TRUE(prompter.anyContains("does not fit into the recording at 15.40 m"));
}
