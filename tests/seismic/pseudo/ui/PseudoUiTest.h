#pragma once
// A pseudo-interval window test: the sample site (tests/data/site) copied
// into the test's own store and opened, its vertical VERT_1 (second in the
// site's order) current with its compression-wave pseudo-interval test, and
// the page geometry to click at a row and a time.
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <filesystem>

#include "app/ui/UiTestSupport.h"
#include "base/FileSystem.h"
#include "base/NumberText.h"
#include "base/Refresh.h"
#include "base/ui/Captions.h"
#include "canvas/CanvasLayouts.h"
#include "seismic/draw/DrawSismograms.h"
#include "seismic/draw/PseudoTracePage.h"
#include "seismic/pseudo/cls_VPseudo.h"
#include "canvas/ui/TracePicture.h"
#include "seismic/pseudo/ui/frmPseudoInterval.h"
#include "site/CurrentVertical.h"
#include "site/cls_SITE.h"
#include "site/cls_VERTICAL.h"
#include "site/ui/SiteWindows.h"
#include "support/StoredSite.h"

class PseudoUiTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        savedAllowed_ = FS::gAllowedRoots;
        copyTestSites("site");
        DMTGlobal::initPseudoPageSettings();
        openSite();
    }
    void TearDown() override {
        delete window;
        window = nullptr;
        startup::windowSetMakers() = {};
        Global::clearCurrentVertical();
        startup::gCurrentSite = std::make_shared<cls_SITE>();
        FS::gAllowedRoots = savedAllowed_;
        DMTGlobal::gChosenSeismogramView.processed = true;
        UiTest::TearDown();
    }

    // Opens SITE_1 afresh with VERT_1 current.
    void openSite() {
        ASSERT_TRUE(openStoredSite(2));
        ASSERT_TRUE(Global::gCurrentVertical);
        ASSERT_EQ(Global::gCurrentVertical->vTestname, "SDMT 1");
        test = Global::gCurrentVertical->VpPseudo;
        ASSERT_TRUE(test);
    }

    // The window as the vertical's window set makes it, shown.
    frmPseudoInterval* openWindow() {
        pseudoui::connectPseudoWindows();
        window = static_cast<frmPseudoInterval*>(
            startup::windowSetMakers().pseudoElab("P", Global::gCurrentVertical));
        window->show();
        QApplication::processEvents();
        return window;
    }

    std::filesystem::path pseudoFile() const { return test->strFileSism; }

    template <class T>
    T* child(const char* name) const {
        T* c = window->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    TracePicture* page(int receiver) const {
        return child<TracePicture>(receiver == 2 ? "picP_2" : "picP_1");
    }
    void click(const char* name) {
        auto* b = child<QPushButton>(name);
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Types into a box and leaves it, as the user does.
    void typeAndLeave(const char* name, const QString& text) {
        auto* box = child<QLineEdit>(name);
        box->setText(text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
        QApplication::processEvents();
    }

    // The page layout of a receiver's picture (twips).
    DrawPictureBox::CanvasLayout layout(int receiver) const {
        const TracePicture* p = page(receiver);
        return DrawPictureBox::stackedTracesCanvas(p->width() * 15.0f, p->height() * 15.0f).layout;
    }
    // The pixel of row r (1-based) at a fraction of the time axis.
    QPoint at(int receiver, int row, double fraction) const {
        const auto l = layout(receiver);
        const double R = l.plotHeight / DMTGlobal::gPseudoTracesScreen;
        const double x = l.marginLeft + fraction * l.plotWidth;
        const double y = l.marginTop + (row - 0.5) * R;
        return {static_cast<int>(std::lround(x / 15)), static_cast<int>(std::lround(y / 15))};
    }
    // The time (us) a press at that pixel stands for.
    double timeAt(int receiver, QPoint p) const {
        const auto l = layout(receiver);
        const double tmin = test->getTmin(static_cast<int16_t>(receiver));
        const double tmax = test->getTmax(static_cast<int16_t>(receiver));
        return (p.x() * 15.0 - l.marginLeft) / (l.plotWidth / (tmax - tmin)) + tmin;
    }
    void press(int receiver, QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(page(receiver), button, {}, p);
        QTest::mouseRelease(page(receiver), button, {}, p);
    }
    // The rows of the velocity table below its two header rows, each cell's text.
    std::vector<std::vector<std::string>> gridRows() const {
        auto* grid = child<QTableWidget>("gridDelay");
        std::vector<std::vector<std::string>> rows;
        for (int r = 2; r < grid->rowCount(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < 4; ++c)
                row.push_back(grid->item(r, c) ? grid->item(r, c)->text().toStdString() : "");
            rows.push_back(row);
        }
        return rows;
    }
    // The rows the table should show for a receiver, from the test itself.
    std::vector<std::vector<std::string>> expectedRows(int16_t receiver) const {
        std::vector<std::vector<std::string>> rows;
        if (test->countSignificative(receiver) < 1) return rows;
        test->evalV(receiver);
        int n = 1;
        for (const cls_PseudoChannel& c : *test->colPseudoCanale(receiver))
            rows.push_back({std::to_string(n++) + " ", Global::formatNumber(c.ZTop, "0.000#"),
                            Global::formatNumber(c.ZBot, "0.000#"),
                            c.V > 0 ? Global::formatNumber(c.V, "0") : ""});
        return rows;
    }

    frmPseudoInterval* window = nullptr;
    std::shared_ptr<cls_VPseudo> test;

private:
    std::vector<std::filesystem::path> savedAllowed_;
};
