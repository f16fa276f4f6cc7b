#pragma once
// The delay between receiver 1 and receiver 2 of one strike's seismogram:
// automatic (cross-correlation of the window cores) or given by hand in ms and
// shifted 0.01 ms at a time while receiver 2 is laid back over receiver 1.
// Works on the caller's seismogram as the filtering dialog does.
#include <QDialog>

class TracePicture;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class cls_SEISMOGRAM;

class frmRephase : public QDialog {
    Q_OBJECT
public:
    explicit frmRephase(QWidget* parent = nullptr);

    cls_SEISMOGRAM* seism = nullptr;
    bool blnButtonCancelOk = false;

    // A given delay becomes the seismogram's delay and is shown in the box.
    void setSeismParameters();
    void reeval();
    Q_INVOKABLE void loadStrings();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void showRephaseMode();
    void enableManualControls();
    void lstRephaseMode_Click();
    void shift(float ms);
    void setManualDelay();
    void setAutomaticDelay();
    void drawPreview();
    bool manual() const;

    bool loaded_ = false;
    bool isLoading = false;

    TracePicture* picRephase;
    QLabel *lblExplanation, *lbl_Rephased, *lbl_FilterCode, *lbl_DeltaT, *lbl_ms, *Label3, *lblVsVal,
        *lbl_mds;
    QGroupBox *fraContainer, *fraRephaseOptions, *fraManual;
    QListWidget* lstRephaseMode;
    QLineEdit* txt_DeltaT;
    QPushButton *cmdMoveLeft, *cmdMoveRight, *cmdOk, *cmdCancel;
};
