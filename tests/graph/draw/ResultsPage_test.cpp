// A whole results page built by the graph model and drawn through the drawing
// layer into an image, the way the result plot and the report pictures do it.
// The pages are kept as PNG files in the test's working folder for a person to
// look at.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <filesystem>

#include "canvas/DrawPictureBox.h"
#include "graph/DrawManager.h"
#include "graph/FakeVertical.h"
#include "graph/GraphGlobals.h"
#include "graph/ParameterScales.h"
#include "graph/ResultsRebuild.h"
#include "graph/SiteFixture.h"
#include "graph/SiteResults.h"
#include "graph/draw/DrawZELK.h"
#include "graph/draw/ResultsPageParts.h"
#include "support/TestSupport.h"

using namespace DrawPictureBox;

namespace {
std::shared_ptr<FakeVertical> soundingVertical(const std::string& name, float phase) {
    auto v = fakeVertical(name);
    ResultVector z, logId, m, cu, kd;
    for (int i = 1; i <= 75; ++i) {
        const float depth = 0.2f * static_cast<float>(i);
        const float wave = std::sin(depth * 0.9f + phase);
        z.push_back(depth);
        logId.push_back(1.08575f * std::log(0.6f + 0.5f * (wave + 1)) + 2.5f);
        m.push_back(12 + 8 * wave + depth);
        cu.push_back(depth < 6 ? 40 + 15 * wave : 0);
        kd.push_back(3 + 1.5f * wave);
    }
    v->depths[""] = z;
    v->plot["ID"] = {logId};
    v->plot["M"] = {m};
    v->plot["CU"] = {cu};
    v->plot["KD"] = {kd};
    ResultVector vz, vs;
    for (int i = 1; i <= 14; ++i) {
        vz.push_back(static_cast<float>(i));
        vs.push_back(150 + 10 * static_cast<float>(i));
    }
    v->depths["VS"] = vz;
    v->plot["VS"] = {vs};
    v->dmt[DmtResult::M] = m;
    v->dmt[DmtResult::Cu] = cu;
    v->dmt[DmtResult::Kd] = kd;
    v->vs = vs;
    v->dmtData = v->vsData = true;
    v->bottomDepth = 15;
    v->zw = 2.5f;
    v->strFirm = "Field Geotechnics";
    v->strSite = "North embankment";
    return v;
}

// The page model as the graph window builds it for the page options.
void buildPage() {
    ASSERT_TRUE(DrawManager::buildBoxLines());
    ASSERT_TRUE(DrawManager::autorangeBoxes());
    ASSERT_TRUE(DrawManager::setFullZRange());
    ASSERT_TRUE(DrawManager::setWindowZScale());
    ASSERT_TRUE(DrawManager::layoutGraph());
    ASSERT_TRUE(DrawManager::applyLineStyles());
    ASSERT_TRUE(DrawManager::buildLegend());
    ASSERT_TRUE(DrawManager::setDefaultLabels());
}

// A landscape picture of the results graph at 1320 x 900 pixels.
QImage pageImage() {
    QImage page(1320, 900, QImage::Format_RGB32);
    page.setDotsPerMeterX(3780);
    page.setDotsPerMeterY(3780);
    return page;
}

class ResultsPage : public ZelkTest {
protected:
    void TearDown() override {
        DMTGlobal::initGraphGlobals();
        ZelkTest::TearDown();
    }
};
}  // namespace

TEST_F(ResultsPage, ACompositePageIsDrawnFromTheModelAlone) {
    DMTGlobal::initGraphGlobals();
    auto data = std::make_shared<cls_DataGraph>();
    data->loadResults({soundingVertical("SDMT 1", 0), soundingVertical("SDMT 2", 1.5f)}, 1);
    Global::gDataGraph = data;
    DMTGlobal::gStatistics.evaluateStatistics(data->allVerticals());
    auto options = std::make_shared<cls_ResultsGraphOptions>();
    Global::gGraphOptions = options;
    options->setBestRGO();
    options->blnGridZ = true;
    data->setAutoStyle();
    ASSERT_EQ(options->graphType(), "C");
    ASSERT_EQ(options->graphCode(), 1);  // DMT and Vs without friction angles

    ASSERT_NO_FATAL_FAILURE(buildPage());
    ASSERT_EQ(Global::gGraphBoxes->size(), 5u);

    QImage page = pageImage();
    ASSERT_TRUE(DrawZELK::drawResultsGraph(page));

    const auto file = tempDir / "results_page.png";
    ASSERT_TRUE(page.save(QString::fromStdString(file.string())));

    // The left edge of the Id panel runs down the page at its LX, as a
    // results page's canvas maps it on a picture of that size.
    QImage probe = pageImage();
    Canvas cv;
    ASSERT_TRUE(DrawZELK::setupResultsPage(cv, probe, *Global::gGraphOptions));
    cv.releasePicture();
    const auto& id = *Global::gGraphBoxes->front();
    const int x = static_cast<int>(std::lround((cv.getOriginX() + cv.getScaleX() * id.LX) / cv.tppX()));
    const int yMid =
        static_cast<int>(std::lround((cv.getOriginY() + cv.getScaleY() * (id.TY + id.BY) / 2) / cv.tppY()));
    bool frame = false;
    for (int dx = -2; dx <= 2; ++dx) frame = frame || page.pixel(x + dx, yMid) == qRgb(0, 0, 0);
    EXPECT_TRUE(frame);
    // The curves are black on a single-vertical page.
    EXPECT_EQ(Global::gDataGraph->colDraw.size(), 1u);
}

namespace {
class SiteResultsPage : public GraphSiteTest {
protected:
    void TearDown() override { GraphSiteTest::TearDown(); }
};
}  // namespace

TEST_F(SiteResultsPage, TheFirstVerticalsPageIsDrawnTheSameEveryTime) {
    ASSERT_TRUE(GraphModel::rebuildResults(GraphModel::loadSiteResults));
    auto& data = *Global::gDataGraph;
    auto options = std::make_shared<cls_ResultsGraphOptions>();
    Global::gGraphOptions = options;
    options->setBestRGO();
    options->blnGridZ = true;
    data.setAutoStyle();
    ASSERT_TRUE(data.selectVerticalsToPlot());
    ASSERT_NO_FATAL_FAILURE(buildPage());

    QImage page = pageImage();
    ASSERT_TRUE(DrawZELK::drawResultsGraph(page));
    ASSERT_TRUE(page.save(
        QString::fromStdString((tempDir / "fixture_site_page.png").string())));
    // Ink on a good part of the page, in more than the frame's colour.
    int inked = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) inked += page.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(inked, page.width() * page.height() / 50);

    const QImage first = page.copy();
    page.fill(Qt::darkCyan);
    ASSERT_TRUE(DrawZELK::drawResultsGraph(page));
    EXPECT_EQ(page, first);
}

TEST_F(SiteResultsPage, TheSampleSitesVerticalsAreDrawnSuperimposedFromTheModelAlone) {
    ASSERT_TRUE(GraphModel::rebuildResults(GraphModel::loadSiteResults));
    auto& data = *Global::gDataGraph;
    ASSERT_EQ(data.Count(), 4);
    auto options = std::make_shared<cls_ResultsGraphOptions>();
    Global::gGraphOptions = options;
    options->setBestRGO();
    options->graphType("C");
    options->graphCode(1);  // Id, M, Cu, Kd and Vs
    options->isSuperimposed(true);
    data.setAutoStyle();
    ASSERT_TRUE(data.selectVerticalsToPlot());
    // The two verticals with DMT or Vs data.
    EXPECT_EQ(data.getVertIndexes(), (std::vector<int16_t>{1, 2}));

    ASSERT_NO_FATAL_FAILURE(buildPage());
    ASSERT_EQ(Global::gGraphBoxes->size(), 5u);
    EXPECT_NEAR(options->sngZBottom, 6.6f, 1e-5);

    QImage page = pageImage();
    ASSERT_TRUE(DrawZELK::drawResultsGraph(page));
    ASSERT_TRUE(
        page.save(QString::fromStdString((tempDir / "site_page.png").string())));

    // The second vertical's curve colour appears in the M panel.
    const QRgb second = qRgb(DMTGlobal::curveColor(2) & 0xFF, (DMTGlobal::curveColor(2) >> 8) & 0xFF,
                             (DMTGlobal::curveColor(2) >> 16) & 0xFF);
    const auto& m = *(*Global::gGraphBoxes)[1];
    QImage probe = pageImage();
    Canvas cv;
    ASSERT_TRUE(DrawZELK::setupResultsPage(cv, probe, *Global::gGraphOptions));
    cv.releasePicture();
    bool found = false;
    for (int x = static_cast<int>((cv.getOriginX() + cv.getScaleX() * m.LX) / cv.tppX());
         !found && x < static_cast<int>((cv.getOriginX() + cv.getScaleX() * m.RX) / cv.tppX()); ++x)
        for (int y = 0; !found && y < page.height(); ++y) found = page.pixel(x, y) == second;
    EXPECT_TRUE(found);
}
