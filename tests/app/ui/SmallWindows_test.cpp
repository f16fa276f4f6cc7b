// The About and debug windows.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/ui/UiTestSupport.h"
#include "app/ui/frmAbout.h"
#include "app/ui/frmDebug.h"
#include "base/AppSettings.h"

namespace {
// Both windows are driven as a user would, with controls found by object name. The About window is
// modal, so its contents are read from a callback queued before the menu command and checked after
// it has closed. The debug window is built directly and never shown.
class SmallWindowsTest : public UiTest {};

TEST_F(SmallWindowsTest, AboutShowsTitleVersionAndDescriptionAndOkClosesIt) {
    frmMain* main = loadMainWindow();
    main->show();
    QString caption, title, version, description;
    bool sysInfoVisible = true;
    // Queued before the trigger, because the menu command does not return until the window closes.
    // The texts go into outer variables so they can be checked afterwards, and the OK click is
    // what lets the command return.
    whenModal([&](QWidget* w) {
        caption = w->windowTitle();
        title = w->findChild<QLabel*>("lbl_Title")->text() + ' ' + w->findChild<QLabel*>("lblTitle")->text();
        version =
            w->findChild<QLabel*>("lbl_Version")->text() + ' ' + w->findChild<QLabel*>("lblVersion")->text();
        description = w->findChild<QLabel*>("lbl_Description")->text();
        sysInfoVisible = w->findChild<QPushButton*>("cmdSysInfo")->isVisible();
        QTest::mouseClick(w->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    });
    action("mnuHelpAbout")->trigger();
    EXPECT_EQ(caption, "About");
    EXPECT_EQ(title, "Title: Quarvel");
    EXPECT_EQ(version, QString("Version: ") + startup::kVersion);
    EXPECT_EQ(description, "Description:");
#ifndef Q_OS_WIN
    EXPECT_FALSE(sysInfoVisible);
#endif
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(SmallWindowsTest, DebugWindowCollectsLinesInAFixedFont) {
    frmDebug debug;
    EXPECT_EQ(debug.windowTitle(), "Debug");
    auto* text = debug.findChild<QPlainTextEdit*>("txtDebug");
    EXPECT_TRUE(text->toPlainText().isEmpty());
    debug.addText("first");
    debug.addText("second");
    // Each added text is preceded by a line break, so the first line stays empty.
    EXPECT_EQ(text->toPlainText(), "\nfirst\nsecond");
    EXPECT_EQ(text->font().family(), "Courier New");
}
}  // namespace
