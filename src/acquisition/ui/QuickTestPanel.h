#pragma once
// The quick test of the acquisition chain as the options dialog shows it: the
// log box, which only the test writes into, the button that runs the test and
// the one that empties the log. While a strike holds the unit the test is
// refused, with the name of the strike's window.
#include <QWidget>
#include <cstdint>
#include <string>

class QPlainTextEdit;
class QPushButton;

class QuickTestPanel : public QWidget {
    Q_OBJECT
public:
    explicit QuickTestPanel(QWidget* parent = nullptr);

    Q_INVOKABLE void loadStrings();
    // The test's buttons out of use and the busy pointer on while it runs.
    void GUI_StartTest();
    void GUI_StopTest();
    // Appends a text and line breaks to the log, keeps its end in view and lets
    // the user interface run.
    void appendDiagLog(const std::string& text, int16_t breaks);

private:
    void cmd_QuickTest_Click();
    void cmd_Clear_Click();

    QPlainTextEdit* txt_quickTest;
    QPushButton* cmd_QuickTest;
    QPushButton* cmd_Clear;
};
