#pragma once
// The field-log chooser: writes the field log of the current vertical or of
// every vertical of the site, then closes.
#include <QDialog>

class QLabel;
class QPushButton;

class frmBrogliaccio : public QDialog {
    Q_OBJECT
public:
    explicit frmBrogliaccio(QWidget* parent = nullptr);
    Q_INVOKABLE void loadStrings();

private:
    void cmd_Current_Click();
    void cmd_All_Click();

    QLabel* lbl_Explanation;
    QPushButton* cmd_Current;
    QPushButton* cmd_All;
    QPushButton* cmd_Cancel;
};

namespace reportui {
// Gives the DMT data editor its field-log button: the chooser shown modally
// over the main window.
void connectFieldLogChooser();
}  // namespace reportui
