#pragma once
// Help shown when the unit's USB serial adapter sits on a port number above 16,
// which the link cannot use: it explains how to move the adapter to a usable
// port, opens the help document and shows the steps in the device settings.
#include <QDialog>

class frmSerialPortNumber : public QDialog {
    Q_OBJECT
public:
    explicit frmSerialPortNumber(QWidget* parent = nullptr);
    Q_INVOKABLE void loadStrings();

    // Shows the dialog modally over the main window: the hook of the port-range check.
    static void showModal();

private:
    void cmdLoadInstructions_Click();
    void cmdOpenDeviceSettings_Click();
};
