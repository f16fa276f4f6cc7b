#pragma once
// A real-display window test: the program started as it starts for the user
// (the main window shown by the start procedure, every subsystem joined), the
// sample site of tests/data/site open, and its vertical "SDMT 1", which holds
// every kind of test, selected in the site window. The main window is resized
// and the work windows are opened from its toolbar as a user does, and the
// test waits for the window manager and for the windows to settle.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <vector>

#include "app/ui/UiTestSupport.h"
#include "base/FileSystem.h"
#include "display/WindowChecks.h"
#include "platform/QtPrompter.h"
#include "site/CurrentVertical.h"
#include "site/cls_SITE.h"
#include "site/ui/SiteWindows.h"
#include "support/Waits.h"

class DisplayTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        main = startOnSampleSite();
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main, kWait));
        ASSERT_NO_FATAL_FAILURE(selectSampleSdmt());
    }
    void TearDown() override {
        Global::installPrompter(&prompter);
        resetFrame();
        forgetSite();
        UiTest::TearDown();
    }

    // The main window at this outer size, once the window manager has made it so.
    void resizeMain(QSize outer) {
        const QSize frame = main->frameGeometry().size() - main->size();
        const QSize inner = outer - frame;
        main->resize(inner);
        EXPECT_TRUE(QTest::qWaitFor([&] { return main->size() == inner; }, kWait))
            << "the window manager left the main window at " << main->width() << " x " << main->height();
        settle();
    }

    // The toolbar buttons shown for the vertical, work windows only (the site
    // editor is a dialog of its own).
    std::vector<int> workWindowButtons() const {
        std::vector<int> views;
        for (int v = 2; v <= startup::kViewCount; ++v) {
            QAction* a = action(QString("tlbButton%1").arg(v).toLatin1());
            if (a && a->isVisible() && a->isEnabled()) views.push_back(v);
        }
        return views;
    }

    // Clicks toolbar button `view` with the mouse and returns its window once
    // it is shown and settled; null when it did not come up.
    QWidget* openFromToolbar(int view) {
        QAction* a = action(QString("tlbButton%1").arg(view).toLatin1());
        auto* toolbar = main->findChild<QToolBar*>("tlbToolbar");
        QWidget* button = toolbar ? toolbar->widgetForAction(a) : nullptr;
        EXPECT_TRUE(button && button->isVisible()) << "toolbar button " << view;
        if (!button || !button->isVisible()) return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        const startup::WindowSlot* slot = startup::slotOfView(view);
        QWidget* w = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                w = slot ? slot->loaded() : nullptr;
                return w && w->isVisible();
            },
            kWait))
            << "the window of toolbar button " << view << " did not come up";
        settle();
        return slot ? slot->loaded() : nullptr;
    }

    // Lets the windows finish what showing and resizing set going.
    void settle() { display::settle(main); }

    // From now on the program's own message, input and file boxes, to be
    // answered as a person answers them (the scripted prompter until then).
    void useTheProgramsBoxes() {
        boxes_.setOwner(main);
        Global::installPrompter(&boxes_);
    }

    // How long a step may take before the test gives up: the tests' guard.
    static constexpr int kWait = kGiveUpMs;
    frmMain* main = nullptr;

private:
    QtPrompter boxes_;
};
