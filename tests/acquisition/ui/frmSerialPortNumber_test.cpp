// The help dialog for a USB serial adapter on a port the link cannot use.
#include "acquisition/ui/frmSerialPortNumber.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

#include "base/Global.h"
#include "base/Strings.h"
#include "base/UsbComPort.h"
#include "support/TestSupport.h"

class SerialPortNumberDialogTest : public ZelkTest {
protected:
    void SetUp() override {
        ZelkTest::SetUp();
        useShippedEnglish();
        Global::setAppPath(tempDir);
        Global::gDeviceCaptions = [] { return std::vector<std::string>{"USB Serial Port (COM18)"}; };
    }
    void TearDown() override {
        Global::gDeviceCaptions = {};
        ZelkTest::TearDown();
    }
};

TEST_F(SerialPortNumberDialogTest, ExplainsThePortAndOffersHelp) {
    frmSerialPortNumber dialog;
    EXPECT_EQ(dialog.windowTitle().toStdString(), Strings::getString(2025));
    const std::string explanation = dialog.findChild<QLabel*>("lbl_Explanation")->text().toStdString();
    EXPECT_NE(explanation.find("COM18"), std::string::npos);
    EXPECT_NE(explanation.find("COM1 to COM16"), std::string::npos);
    EXPECT_NE(explanation.find((tempDir / "help" / "Change Serial Port Number.doc").string()),
              std::string::npos);
    EXPECT_EQ(dialog.findChild<QPushButton*>("cmdClose")->text().toStdString(), Strings::getString(129));

    // The help document is not there: the user is told so.
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdLoadInstructions"), Qt::LeftButton);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, Strings::getString(1724));
    EXPECT_EQ(prompter.shown[0].style, Prompt::Exclamation);
    EXPECT_EQ(prompter.shown[0].title, Strings::getString(101));

    // The device settings: the steps are shown, nothing is run.
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOpenDeviceSettings"), Qt::LeftButton);
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[1].text, Strings::getString(2026));
}
