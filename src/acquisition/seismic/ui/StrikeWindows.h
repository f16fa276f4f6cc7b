#pragma once
// The two small windows of a strike exchange: the strike wait window, which
// asks the operator to strike with a blinking message while the program waits
// for the unit's report and offers Abort, and the download window, which shows
// the transfer of both channels. Each is one process-wide window, loaded when
// needed and unloaded afterwards.
#include <QDialog>
#include <QPointer>
#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class frmWorking : public QDialog {
    Q_OBJECT
public:
    // The window, loaded when it is not.
    static frmWorking* instance();
    // The window when it is loaded.
    static frmWorking* loaded();
    static void unload();

    // Lays the window out: mode 2 asks for the blow (the automatic trigger
    // with its hint); another mode only sets the layout.
    void setMode(int16_t iMode, const QString& strDir, bool blnIsTriggerAutomatic);
    // Mode 2: starts the blinking; the window shows 400 ms later.
    void execute();
    int16_t mode() const { return mode_; }

private:
    explicit frmWorking(QWidget* parent);
    void tick();
    void cmdCommand_Click();

    QLabel* lbl_Message;
    QLabel* lblSmallMessage;
    QPushButton* cmdCommand;
    QTimer* tmr_Blink;
    int16_t mode_ = 0;
    bool blinkOn_ = false;
};

class frmAScroll : public QDialog {
    Q_OBJECT
public:
    static frmAScroll* instance();
    static frmAScroll* loaded();
    static void unload();

    Q_INVOKABLE void loadStrings();
    // Both bars run to this many samples.
    void setSamples(int32_t samples);
    // The byte received last on a channel, the bar at its position.
    void showByte(int channel, int32_t index, uint8_t value);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    explicit frmAScroll(QWidget* parent);

    QProgressBar *prg_G1, *prg_G2;
    QLabel *lbl_G1Med, *lbl_G2Med, *lblG1, *lblG2;
};
