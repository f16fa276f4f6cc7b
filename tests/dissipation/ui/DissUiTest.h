#pragma once
// A dissipation window test: the sample site (tests/data/site) copied into
// the test's own store and opened with VERT_1 ("SDMT 1", second in the site's
// order, dissipation tests at 7.50 and 12.00 m, a DMT test) current, no
// current dissipation test, and the helpers to reach controls by name.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "app/ui/UiTestSupport.h"
#include "base/FileSystem.h"
#include "base/Refresh.h"
#include "base/ui/Captions.h"
#include "dissipation/CurrentDissTest.h"
#include "dissipation/DissTestData.h"
#include "dissipation/cls_DissTEST.h"
#include "site/CurrentVertical.h"
#include "site/cls_SITE.h"
#include "site/cls_VERTICAL.h"
#include "site/ui/SiteWindows.h"
#include "support/StoredSite.h"

class DissUiTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        savedAllowed_ = FS::gAllowedRoots;
        copyTestSites("site");
        DMTGlobal::gCurrentDissTest.reset();
        DMTGlobal::gDissipationTab = 1;
        openSite();
    }
    void TearDown() override {
        DMTGlobal::gCurrentDissTest.reset();
        DMTGlobal::gDissipationTab = 1;
        startup::windowSetMakers() = {};
        Global::clearCurrentVertical();
        startup::gCurrentSite = std::make_shared<cls_SITE>();
        FS::gAllowedRoots = savedAllowed_;
        UiTest::TearDown();
    }

    // Opens SITE_1 afresh with VERT_1 current.
    void openSite() {
        ASSERT_TRUE(openStoredSite(2));
        ASSERT_TRUE(Global::gCurrentVertical);
        ASSERT_EQ(Global::gCurrentVertical->vTestname, "SDMT 1");
    }
    cls_VERTICAL& vertical() const { return *Global::gCurrentVertical; }
    std::filesystem::path dissFolder() const { return vertical().DissipationFolder; }

    // A test of the current vertical made current: the known cubic (flex at
    // 10 min and 400 kPa) at depth zd, saved in the vertical's folder.
    std::shared_ptr<cls_DissTEST> currentTestOnCubic(float zd = 8.9f) {
        auto test = std::make_shared<cls_DissTEST>(
            DissTestData::onCubic(DissTestData::cubicWithFlexAt(1), DissTestData::kFiveToThreeBar));
        test->TstName = "SDMT 1";
        EXPECT_TRUE(test->setZd(zd, dissFolder()));
        test->calculate();
        test->setAutoDissOptions();
        EXPECT_TRUE(test->saveFile());
        DMTGlobal::gCurrentDissTest = test;
        return test;
    }

    static QString text(QWidget* w, const char* name) { return child<QLineEdit>(w, name)->text(); }
    static QStringList items(QComboBox* cmb) {
        QStringList out;
        for (int i = 0; i < cmb->count(); ++i) out << cmb->itemText(i);
        return out;
    }

private:
    std::vector<std::filesystem::path> savedAllowed_;
};
