// The seismic elaboration window as the engineer reaches it on the sample site
// (tests/data/site): the vertical "SDMT 1" selected in the site window,
// toolbar button 9, a blow marked bad from the main window's strike menu and a
// new filter chosen in the filtering dialog; the shear-wave profile the test
// file gives changes with each.
#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>

#include "app/ui/UiTestSupport.h"
#include "base/FileSystem.h"
#include "seismic/interval/ui/frmSismElab.h"
#include "canvas/ui/TracePicture.h"
#include "site/CurrentVertical.h"
#include "site/cls_SITE.h"
#include "site/cls_VERTICAL.h"
#include "site/ui/SiteWindows.h"
#include "site/ui/frmSite.h"

namespace fs = std::filesystem;

namespace {
class SampleSiteElab : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        savedAllowed_ = FS::gAllowedRoots;
        copyTestSites("site");
        auto site = std::make_shared<cls_SITE>();
        ASSERT_TRUE(site->sOpen("SITE_1"));
        site->Active = true;
        startup::gCurrentSite = site;
    }
    void TearDown() override {
        resetFrame();
        startup::windowSetMakers() = {};
        Global::clearCurrentVertical();
        startup::gCurrentSite = std::make_shared<cls_SITE>();
        FS::gAllowedRoots = savedAllowed_;
        UiTest::TearDown();
    }

    // The profile of the shear-wave test as its file holds it: depth and V.
    std::vector<std::pair<float, float>> storedProfile() const {
        cls_VTEST t;
        t.setStrWave("S", Global::gCurrentVertical->VsFolder, Global::gCurrentVertical->VsTIElabFile);
        EXPECT_TRUE(t.loadInfo());
        std::vector<std::pair<float, float>> profile;
        const auto z = t.get_vecZ(), v = t.get_vecV();
        for (size_t k = 0; k < z.size(); ++k) profile.emplace_back(z[k], v[k]);
        return profile;
    }

private:
    std::vector<fs::path> savedAllowed_;
};
}  // namespace

TEST_F(SampleSiteElab, MarkingABlowBadAndChangingAFilterChangeTheVelocities) {
    frmMain* main = loadMainWindow();
    siteui::connectSiteWindows();
    SeismicUi::connectSeismicElabWindow();
    main->resize(1400, 900);
    main->show();

    ASSERT_NO_FATAL_FAILURE(selectSampleSdmt());
    main->toolbarClick(startup::kViewSeismicElab);
    QApplication::processEvents();
    auto* w = qobject_cast<frmSismElab*>(startup::gSeismicElabWindow.loaded());
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    auto* grid = w->findChild<QTableWidget*>("Grid");
    const auto cell = [grid](int row, int column) { return grid->item(row, column)->text().toStdString(); };
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(cell(0, 1), "180");
    EXPECT_EQ(cell(1, 1), "205");
    EXPECT_EQ(cell(2, 2), "bad");
    using Profile = std::vector<std::pair<float, float>>;
    EXPECT_EQ(storedProfile(), (Profile{{1.0f, 180.0f}, {1.5f, 205.0f}}));

    // Each good blow evaluates again to the velocity of the ground it was
    // recorded in (170.5 and 194 m/s), which the file's older figures miss.
    for (const auto& [file, velocity] : {std::pair{"1", 170}, std::pair{"2", 195}}) {
        grid->setCurrentCell(w->rowOfFile(file), 0);
        ASSERT_NE(w->workingSeismogram(), nullptr);
        EXPECT_EQ(w->workingSeismogram()->V(), velocity) << file;
    }

    // The blow at 1.00 m marked bad from the strike menu: that depth has no
    // velocity left.
    grid->setCurrentCell(w->rowOfFile("1"), 0);
    w->activateWindow();
    ASSERT_EQ(main->activeChildWindow(), w);
    action("mnuGSE_setBad")->trigger();
    EXPECT_EQ(cell(w->rowOfFile("1"), 2), "bad");
    EXPECT_EQ(storedProfile(), (Profile{{1.0f, 0.0f}, {1.5f, 205.0f}}));

    // A first-order filter for the blow at 1.50 m in place of the 4th-order
    // one: the row and the profile show its velocity, the strike keeps the
    // filter, and the velocity stays the ground's.
    const int row = w->rowOfFile("2");
    grid->setCurrentCell(row, 0);
    whenModal([](QWidget* d) {
        d->findChild<QListWidget*>("lstFilterCode")->setCurrentRow(0);
        QTest::mouseClick(d->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    });
    QTest::mouseClick(w->findChild<QPushButton*>("cmdElabButton_0"), Qt::LeftButton);
    const int16_t after = w->workingSeismogram()->V();
    EXPECT_NEAR(after, 194, 194 * 0.02);
    EXPECT_EQ(w->workingSeismogram()->elab_filterCode, 2);
    EXPECT_EQ(cell(row, 1), std::to_string(after));
    EXPECT_EQ(storedProfile(), (Profile{{1.0f, 0.0f}, {1.5f, static_cast<float>(after)}}));
    cls_VTEST stored;
    stored.setStrWave("S", Global::gCurrentVertical->VsFolder, Global::gCurrentVertical->VsTIElabFile);
    ASSERT_TRUE(stored.loadInfo());
    EXPECT_EQ(stored.STRIKES.item(stored.STRIKES.getIndex_byZ(1.5f))->getElab_byFName("2").substr(0, 2), "2,");
}

// The strike grid gives every column the width of its texts and shares the
// rest of its width among them; the seismogram strips below take the height
// left under the grid's rows, up to their plot's proportions, drawn at their
// size.
TEST_F(SampleSiteElab, TheGridAndTheStripsShareTheWindow) {
    frmMain* main = loadMainWindow();
    siteui::connectSiteWindows();
    SeismicUi::connectSeismicElabWindow();
    main->show();
    selectVerticalInSiteWindow(1);
    for (const QSize size : {QSize(1024, 768), QSize(1680, 1050)}) {
        SCOPED_TRACE(size.width());
        main->resize(size);
        QApplication::processEvents();
        main->toolbarClick(startup::kViewSeismicElab);
        QApplication::processEvents();
        auto* w = qobject_cast<frmSismElab*>(startup::gSeismicElabWindow.loaded());
        ASSERT_NE(w, nullptr);
        auto* grid = w->findChild<QTableWidget*>("Grid");
        ASSERT_EQ(grid->rowCount(), 3);
        grid->setCurrentCell(0, 0);
        grid->selectRow(0);
        QApplication::processEvents();

        EXPECT_GE(grid->viewport()->height(), grid->verticalHeader()->length());
        std::vector<int> shown;
        int widths = 0;
        for (int c = 0; c < grid->columnCount(); ++c) {
            shown.push_back(grid->columnWidth(c));
            if (!grid->isColumnHidden(c)) widths += grid->columnWidth(c);
        }
        EXPECT_GE(widths, grid->viewport()->width() - 1);
        EXPECT_LE(widths, grid->viewport()->width());  // all in view
        // No text is cut: fitted to its texts, no column would grow.
        for (int c = 0; c < grid->columnCount(); ++c) {
            if (grid->isColumnHidden(c)) continue;
            grid->resizeColumnToContents(c);
            EXPECT_LE(grid->columnWidth(c), shown[static_cast<size_t>(c)]) << c;
        }

        for (const char* name : {"pic_GRAPH1", "pic_GRAPH2"}) {
            SCOPED_TRACE(name);
            auto* strip = w->findChild<TracePicture*>(name);
            ASSERT_NE(strip, nullptr);
            EXPECT_FALSE(strip->isBlank());
            EXPECT_EQ(strip->drawnSize(), strip->size());
            // Higher than the strip of the design, in the proportions its plot is drawn for.
            EXPECT_GT(strip->height(), 180);
            EXPECT_GE(strip->height(), strip->width() * 45 / 100 - 2);
            EXPECT_GT(strip->width(), w->width() / 3);
            const QRect onWindow(strip->mapTo(w, QPoint(0, 0)), strip->size());
            EXPECT_TRUE(w->rect().contains(onWindow));
        }
    }
}
