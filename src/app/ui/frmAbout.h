#pragma once
// The About window of the Help menu.
#include <QDialog>

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
    Q_INVOKABLE void loadStrings();

private:
    // Starts the system information tool (Windows only; the button is hidden
    // elsewhere).
    void StartSysInfo();
};
