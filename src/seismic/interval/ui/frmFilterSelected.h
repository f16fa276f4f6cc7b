#pragma once
// One filter type and cut-off for every strike selected in the elaboration
// window's grid. It works on no seismogram: the choice is returned in
// newFilterCode and newFilterParams when the dialog is closed with OK.
//
// One dialog serves the whole run: OK hides it, so the next opening shows the
// last choice accepted; Cancel, Esc and the title bar close it, and the next
// opening starts again from the fourth-order Butterworth filter at 180 Hz.
#include <QDialog>
#include <QPointer>
#include <cstdint>

#include "seismic/ElabParams.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace SeismicUi {
class CutFrequencySlider;
}

class frmFilterSelected : public QDialog {
    Q_OBJECT
public:
    bool blnButtonCancelOk = false;
    int16_t newFilterCode = 5;
    Seismic::ElabList newFilterParams;

    // The one dialog, loaded again after it was closed.
    static frmFilterSelected* instance(QWidget* parent);
    // Shows the dialog modally and gives whether it ended with OK; a dialog
    // closed without OK is unloaded.
    static bool open(QWidget* parent);

    Q_INVOKABLE void loadStrings();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit frmFilterSelected(QWidget* parent);
    void lstFilterCode_Click();
    void showSliderValue();
    bool isCutFrequencyValid() const;
    void txtFCut_Change();
    void collectFilterChoice();

    QLabel *lblExplanation, *lbl_FilterCode, *lbl_FilterParam, *lbl_Hertz;
    QListWidget* lstFilterCode;
    QGroupBox* fraFCut;
    QLineEdit* txtFCut;
    SeismicUi::CutFrequencySlider* sldCutFrequency;
    QPushButton *cmdOk, *cmdCancel;

    static QPointer<frmFilterSelected> instance_;
};
