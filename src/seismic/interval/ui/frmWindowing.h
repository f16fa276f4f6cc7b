#pragma once
// The time window of one strike's seismogram: automatic (found on the
// half-waves by the wave type) or manual (start and end typed in ms), with
// previews of the filtered traces and box, the window core and the rephased
// core, and the velocity. Works on the caller's seismogram as the filtering
// dialog does.
#include <QDialog>
#include <string>

class TracePicture;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class cls_SEISMOGRAM;

class frmWindowing : public QDialog {
    Q_OBJECT
public:
    explicit frmWindowing(QWidget* parent = nullptr);

    cls_SEISMOGRAM* seism = nullptr;
    bool blnButtonCancelOk = false;

    // Shows the window limits and the mode of the window code.
    void setSeismParameters();
    void reeval();
    Q_INVOKABLE void loadStrings();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void applySelectionMode();
    void boxLeft(QLineEdit* box);
    void applyWindowLimits();
    bool writeLimits(const std::string& start, const std::string& end);
    void drawPreviews();
    void cmdOk_Click();

    bool loaded_ = false;
    bool isSettingMode = false;
    bool checking_ = false;
    std::string savedCutStartText, savedCutEndText;

    TracePicture *picNotWindowed, *picWindowed, *picWindowedRephased;
    QLabel *lblExplanation, *lbl_CutStart, *lblms1, *lbl_CutEnd, *lblms2, *lblCutInstructions;
    QLabel *lbl_WindowedNotRephased, *lbl_WindowedRephased;
    QLabel *Label1, *lblVsVal, *lbl_mds;
    QGroupBox *fraRecorded, *fraCutParameters, *fraWindowed, *fraVs;
    QRadioButton *optAutomaticSelection, *optManualSelection;
    QLineEdit *txt_CutStart, *txt_CutEnd;
    QPushButton *cmdOk, *cmdCancel;
};
