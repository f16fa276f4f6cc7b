#pragma once
// A seismic acquisition window test: the sample site (tests/data/site) in the
// test's own store with its vertical VERT_1 current, the serial link on the
// simulated unit (virtual clock) whose probe sits with its blade at 3 m, and
// an operator who strikes whenever the program asks for the blow.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "SimulatedLink.h"
#include "acquisition/HardwareIdentity.h"
#include "acquisition/InclinometerDetection.h"
#include "acquisition/SeismicRecording.h"
#include "acquisition/SerialLink.h"
#include "acquisition/seismic/ui/StrikeWindows.h"
#include "acquisition/seismic/ui/frmAPSISM.h"
#include "acquisition/seismic/ui/frmASISM.h"
#include "app/ui/UiTestSupport.h"
#include "base/AppSettings.h"
#include "base/FileSystem.h"
#include "base/NumberText.h"
#include "base/Refresh.h"
#include "base/ui/Captions.h"
#include "seismic/draw/DrawSismograms.h"
#include "seismic/interval/cls_VTEST.h"
#include "seismic/pseudo/cls_VPseudo.h"
#include "site/CurrentVertical.h"
#include "site/cls_SITE.h"
#include "site/cls_VERTICAL.h"
#include "site/ui/SiteWindows.h"
#include "support/StoredSite.h"

class AcqWindowTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        savedAllowed_ = FS::gAllowedRoots;
        copyTestSites("site");
        prepareStore();
        Global::gGeometry = Global::kDefaultGeometry;
        Global::gNumSamplesS = 700;
        Global::gNumSamplesP = 1700;
        DMTGlobal::initHardwareState();
        DMTGlobal::gInclinometerSeen = false;
        zelkCOMM::resetSeismicConfig();
        zelkCOMM::initSerialLink(&sim, &sim, [this] { pump(); });
        ASSERT_TRUE(openStoredSite(2));
        vertical = Global::gCurrentVertical;
        ASSERT_TRUE(vertical);
        SeismicAcqUi::connectSeismicAcqWindows();
    }
    void TearDown() override {
        frmWorking::unload();
        frmAScroll::unload();
        delete window;
        window = nullptr;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        zelkCOMM::initSerialLink(nullptr);
        startup::windowSetMakers() = {};
        Global::clearCurrentVertical();
        startup::gCurrentSite = std::make_shared<cls_SITE>();
        FS::gAllowedRoots = savedAllowed_;
        DMTGlobal::gChosenSeismogramView.processed = true;
        DMTGlobal::initHardwareState();
        UiTest::TearDown();
    }

    // A change to the copied store before the site is opened.
    virtual void prepareStore() {}
    // VERT_1 without strikes of either wave: the sounding starts afresh.
    static void storeWithoutStrikes() {
        const std::filesystem::path v = Global::gSitesFolder / "SITE_1" / "VERT_1";
        for (const char* f : {"VS_1", "VP_1"}) {
            std::filesystem::remove_all(v / f);
            std::filesystem::create_directories(v / f);
        }
        // A test without depths is one empty line.
        for (const char* f : {"VS_1.dat", "VP_1.dat"}) std::ofstream(v / f, std::ios::binary) << "\r\n";
        std::filesystem::remove(v / "VP_PISISM_1.dat");
    }

    // What the operator does while the program waits.
    void pump() {
        QApplication::processEvents();
        if (frmWorking::loaded() && blowOnWait) sim.unit.strike(sim.elapsed());
        if (onPump) onPump();
    }

    frmASISM* openTrueInterval() {
        window = startup::windowSetMakers().seismicAcq("S", vertical);
        window->show();
        QApplication::processEvents();
        return static_cast<frmASISM*>(window);
    }
    frmAPSISM* openPseudoInterval() {
        window = startup::windowSetMakers().pseudoAcq("P", vertical);
        window->show();
        QApplication::processEvents();
        return static_cast<frmAPSISM*>(window);
    }

    template <class T>
    T* child(const char* name) const {
        T* c = window->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QString text(const char* box) const { return child<QLineEdit>(box)->text(); }
    void click(const char* name) {
        auto* b = child<QPushButton>(name);
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Types into a box and leaves it, as the user does.
    void typeAndLeave(const char* name, const QString& typed) {
        auto* box = child<QLineEdit>(name);
        box->selectAll();
        QTest::keyClicks(box, typed);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
        QApplication::processEvents();
    }
    void key(Qt::Key k) {
        QTest::keyClick(window, k);
        QApplication::processEvents();
    }
    std::string cell(const char* grid, int row, int column) const {
        QTableWidgetItem* item = child<QTableWidget>(grid)->item(row, column);
        return item ? item->text().toStdString() : "";
    }
    std::filesystem::path folder(const char* wave) const {
        return std::string(wave) == "S" ? vertical->VsFolder : vertical->VpFolder;
    }
    // The commands the unit received, once the line carried every byte written.
    std::vector<std::string> sent() {
        sim.waitUntilSent();
        return sim.unit.commandNames();
    }

    probesim::SimulatedLink sim;
    std::shared_ptr<cls_VERTICAL> vertical;
    QWidget* window = nullptr;
    bool blowOnWait = true;
    std::function<void()> onPump;

private:
    std::vector<std::filesystem::path> savedAllowed_;
};
