// The dissipation page: title block, results with the Ch formula, and the
// graph body, each at its place in the page's centimetres (result lines
// 0.75 cm apart from 21.7 cm, time decades 3.25 cm high from 3 cm, the A
// axis from 7 to 17 cm).
#include "dissipation/draw/DissipationPage.h"

#include <gtest/gtest.h>

#include "DissDrawFixture.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "dissipation/CurrentDissTest.h"
#include "graph/GraphGlobals.h"
#include "graph/draw/DrawZELK.h"

using DrawZELK::dissipationPoint;
using DrawZELK::drawDissipationGraph;

namespace {
// Adds the header and result values the page prints to the interpreted test of DissDrawTest. A
// test adjusts options or axes, calls draw(), then looks up the recorded shapes by text, position
// or width, in page centimetres.
class DissPageTest : public DissDrawTest {
protected:
    void SetUp() override {
        DissDrawTest::SetUp();
        // These options are global, so settings left by an earlier test could otherwise change the
        // page.
        Global::gGraphOptions.reset();
        test.Firm = "Geo Lab";
        test.TstName = "SDMT 1";
        test.setZd(8.9f, tempDir);
        test.U0 = 120;
        test.Id = 0.35f;
        test.OCR = 1.8f;
        test.Mh = 10;
        test.BFinal = 600;
        // The base class set the options before U0, Id, OCR, Mh and BFinal had their values, so
        // they are worked out again here. Tests that want other axes must set them after this.
        test.setAutoDissOptions();
    }
    bool draw() {
        // Without this, shapes of an earlier drawing would be counted again in tests that draw
        // twice.
        rec.clear();
        return drawDissipationGraph(image, test);
    }
    // The x of the texts drawn with exactly this string.
    std::vector<float> xOf(const std::string& text) const {
        // Positions come in drawing order, and a text that was not drawn gives an empty list, so
        // one comparison checks count and place.
        std::vector<float> out;
        for (const auto& s : rec.texts(text)) out.push_back(s.x1);
        return out;
    }
};
}  // namespace

TEST_F(DissPageTest, ResultLinesMoveLeftOnlyForTheOptionsThatAreOn) {
    ASSERT_TRUE(draw());
    // Each line that is on takes the next place 0.75 cm further left, so Tflex, the fifth, lands
    // at 21.7 - 4 * 0.75 = 18.7.
    EXPECT_EQ(xOf("Uo,equil"), (std::vector<float>{21.7f}));
    EXPECT_EQ(xOf("Id"), (std::vector<float>{20.95f}));
    EXPECT_EQ(xOf("OCR"), (std::vector<float>{20.2f}));
    EXPECT_EQ(xOf("Po,final"), (std::vector<float>{19.45f}));
    EXPECT_EQ(xOf("Tflex"), (std::vector<float>{18.7f, 3.3f - 0.4f}));  // the line, then the formula's denominator
    EXPECT_EQ(rec.texts("120 kPa").size(), 1u);
    EXPECT_EQ(rec.texts("10 min").size(), 1u);
    // The Ch formula and the Kh line with a good flex.
    EXPECT_EQ(rec.texts(test.strCh()).size(), 1u);
    EXPECT_EQ(rec.texts(Strings::getString(5430) + " Mh = 10 MPa, Kh = " + test.strKh() + " cm/sec").size(), 1u);

    auto& o = test.dissOptions;
    o.blnWriteU0 = o.blnWriteId = o.blnWriteOCR = o.blnWriteP0 = false;
    ASSERT_TRUE(draw());
    // With the four lines before it off, Tflex moves up to the first place. Only the front entry
    // is checked because the formula's denominator has the same text.
    EXPECT_EQ(xOf("Tflex").front(), 21.7f);
    EXPECT_TRUE(rec.texts("Uo,equil").empty());
}

TEST_F(DissPageTest, TheTitleBlockCarriesTheHeaderAndTheDepth) {
    ASSERT_TRUE(draw());
    EXPECT_EQ(xOf("Geo Lab"), (std::vector<float>{26.5f - 1.88f * 0.27f}));
    EXPECT_EQ(rec.texts(Global::upperCase(Strings::getString(2238)) + " 'DMT A'").size(), 1u);
    EXPECT_EQ(rec.texts("Zd = 8.90 m").size(), 1u);
    EXPECT_EQ(rec.texts(Global::upperCase(Strings::getString(5431)) + " = 8.90 m").size(), 1u);
    EXPECT_EQ(rec.countLines(23.8f, 0, 23.8f, 18), 1);
    EXPECT_EQ(rec.countLines(24.62f, 0, 24.62f, 15), 1);
}

TEST_F(DissPageTest, FourDecadesOfThreeAndAQuarterCentimetres) {
    // From 0.1 to 1000 min are four decades, 4 * 3.25 = 13 cm, so the axis runs from 3 to 16 cm.
    axes(0.1f, 1000, 0, 400);
    ASSERT_TRUE(draw());
    const std::vector<std::string> labels = {".1", "1", "10", "100", "1000"};
    for (size_t i = 0; i < labels.size(); ++i) {
        std::vector<PageRecorder::Shape> found;
        // The alignment tells time labels from A labels, which are right-aligned and share texts
        // such as "100".
        for (const auto& t : rec.texts(labels[i]))
            if (t.align == "c") found.push_back(t);
        ASSERT_EQ(found.size(), 2u) << labels[i];  // beside both edges
        EXPECT_NEAR(found[0].y1, 3 + 3.25f * static_cast<float>(i), 1e-4) << labels[i];
        // Both columns stand 0.55 cm outside the frame, whose edges are at 7 and 17 cm.
        EXPECT_FLOAT_EQ(found[0].x1, 6.45f);
        EXPECT_FLOAT_EQ(found[1].x1, 17.55f);
    }
    // Decade lines belong only to the inner limits 1, 10 and 100 min; none is drawn at the axis
    // start.
    for (float y : {6.25f, 9.5f, 12.75f}) EXPECT_EQ(rec.countLines(7, y, 17, y, 1e-4f), 1) << y;
    EXPECT_EQ(rec.countLines(7, 3, 17, 3, 1e-4f), 0);
}

TEST_F(DissPageTest, ALabelsRunAcrossFromAMin) {
    // 400 kPa over 10 cm puts 100 kPa at 7 + 10 * 100 / 400 = 9.5 cm.
    axes(0.1f, 1000, 0, 400);
    ASSERT_TRUE(draw());
    const std::vector<std::pair<std::string, float>> labels = {
        {"0", 7}, {"100", 9.5f}, {"200", 12}, {"300", 14.5f}, {"400", 17}};
    for (const auto& [text, x] : labels) {
        bool found = false;
        // The text alone is not enough, since "100" is also a time label; alignment and both
        // coordinates single out the A label.
        for (const auto& s : rec.texts(text))
            if (s.align == "r" && std::fabs(s.x1 - x) < 1e-4f && s.y1 == 2.8f) found = true;
        EXPECT_TRUE(found) << text;
    }
}

TEST_F(DissPageTest, U0AndFlexOutsideTheAxesDrawNothing) {
    axes(0.01f, 1000, 0, 600);
    ASSERT_TRUE(draw());
    EXPECT_EQ(rec.texts("Uo").size(), 1u);
    EXPECT_EQ(rec.texts("TFlex").size(), 1u);
    // 700 kPa lies beyond the A axis, which ends at 600.
    test.U0 = 700;
    axes(20, 1000, 0, 600);  // the flex at 10 min lies before the axis
    ASSERT_TRUE(draw());
    EXPECT_TRUE(rec.texts("Uo").empty());
    EXPECT_TRUE(rec.texts("TFlex").empty());
}

TEST_F(DissPageTest, Code2ExtendsTheCurveToTheTimeAxisEnds) {
    // The readings run from 10^-1.5 (about 0.03 min) at 500 kPa to 10^3.5 (about 3160 min) at 300
    // kPa. This axis leaves room on both sides, without which the two ways of plotting would look
    // alike.
    axes(0.01f, 100000, 0, 600);
    // Finds the curve's extent down the page from the lines of width 1.2. If there are none, the
    // starting values 100 and 0 come back and fail the checks.
    const auto span = [&] {
        float top = 100, bottom = 0;
        for (const auto& l : rec.lines()) {
            if (std::fabs(l.width - 1.2f) > 1e-4f) continue;
            top = std::min({top, l.y1, l.y2});
            bottom = std::max({bottom, l.y1, l.y2});
        }
        return std::make_pair(top, bottom);
    };
    ASSERT_TRUE(draw());
    const auto readings = span();
    EXPECT_NEAR(readings.first, dissipationPoint(test, 500, test.vT(0)).y, 0.05);
    EXPECT_NEAR(readings.second, dissipationPoint(test, 300, test.vT(test.N() - 1)).y, 0.05);
    test.dissOptions.codePolyPlot = 2;
    ASSERT_TRUE(draw());
    const auto axis = span();
    // The seven decades here fill the same 13 cm as four do, from 3 to 16 cm.
    EXPECT_NEAR(axis.first, 3, 0.05);
    EXPECT_NEAR(axis.second, 16, 0.05);
}

TEST_F(DissPageTest, AReadingAtTheTopOfTheAAxisLiesOnTheFrame) {
    // With the axis ending at 500 kPa the first reading falls exactly on the edge at 17 cm, which
    // must count as inside.
    axes(0.01f, 100000, 0, 500);
    const auto p = dissipationPoint(test, 500, test.vT(0));
    EXPECT_FLOAT_EQ(p.x, 17);
    EXPECT_TRUE(DrawZELK::isInsideDissipationFrame(p));
    ASSERT_TRUE(draw());
    // One diagonal stroke of the reading's cross, reaching 13/120 cm to either side of the point
    // in x and y.
    EXPECT_EQ(rec.countLines(p.x - 13.0f / 120, p.y - 13.0f / 120, p.x + 13.0f / 120, p.y + 13.0f / 120), 1);
}

TEST_F(DissPageTest, WithoutAGoodFlexTheFormulaGivesWayToTheNotice) {
    // The A readings and the curve's shape are the fixture's; only the flex time changes, from 10
    // min to 10^6.2, about 1.6 million min. So it is the time that makes this flex unusable.
    test = DissTestData::onCubic(DissTestData::cubicWithFlexAt(6.2), DissTestData::kFiveToThreeBar);
    test.calculate();
    test.setAutoDissOptions();
    ASSERT_TRUE(draw());
    EXPECT_EQ(rec.texts(Strings::getString(5429)).size(), 1u);
    EXPECT_TRUE(rec.texts("h,OC").empty());
    EXPECT_TRUE(rec.texts("Tflex").empty());
}

TEST_F(DissPageTest, TheCurrentTestIsDrawnWhenThereIsOne) {
    // The current test is global: cleared first to show that drawing without one returns false,
    // and again at the end so that no later test finds it.
    DMTGlobal::gCurrentDissTest.reset();
    EXPECT_FALSE(drawDissipationGraph(image));
    DMTGlobal::gCurrentDissTest = std::make_shared<cls_DissTEST>(test);
    EXPECT_TRUE(drawDissipationGraph(image));
    DMTGlobal::gCurrentDissTest.reset();
}
