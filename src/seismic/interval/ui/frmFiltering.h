#pragma once
// The filter of one strike's seismogram: the low-pass filter type and its
// cut-off, with previews of the recorded, filtered and rephased traces and the
// velocity, all following every choice at once.
//
// The processing dialogs (filtering, windowing, rephasing) work directly on
// the caller's seismogram: the caller keeps its processing text, sets seism,
// calls setSeismParameters and reeval, and shows the dialog modally. OK
// (blnButtonCancelOk true) keeps the seismogram as last previewed; any other
// way out leaves the flag false and the caller puts the kept text back.
#include <QDialog>
#include <cstdint>

#include "seismic/ElabParams.h"

class TracePicture;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class cls_SEISMOGRAM;
namespace SeismicUi {
class CutFrequencySlider;
}

class frmFiltering : public QDialog {
    Q_OBJECT
public:
    explicit frmFiltering(QWidget* parent = nullptr);

    cls_SEISMOGRAM* seism = nullptr;  // the caller's seismogram
    bool blnButtonCancelOk = false;

    // Nothing of its own: the dialog takes its settings from the seismogram
    // when it loads.
    void setSeismParameters();
    // Evaluates the seismogram, shows its velocity and draws the previews.
    void reeval();
    Q_INVOKABLE void loadStrings();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void lstFilterCode_Click();
    void sldCutFrequency_MouseUp();
    void cmdOk_Click();
    void cmdCancel_Click();
    void resetCutFrequencyForType();
    void applyCutFrequency();
    void applyFilterChoice();
    void drawPreviews();

    bool loaded_ = false;
    bool isLoading = false;
    int16_t savedFilterCode = 6;
    Seismic::ElabList savedFilterParams;

    QLabel* lblExplanation;
    QGroupBox *fraOriginal, *fraFilterType, *fraFCut, *fraFiltered, *fraVs;
    TracePicture *picNotFiltered, *picFilteredRecorded, *picFilteredRephased;
    QLabel *lbl_Original, *lbl_FilterCode, *lbl_FilterParam, *lblCutFrequency, *lbl_Hertz;
    QLabel *lbl_FilteredRecorded, *lbl_FilteredRephased;
    QLabel *lbl_V, *lblVVal, *lbl_mds;
    QPushButton *cmdInfoFilter, *cmdOk, *cmdCancel;
    QListWidget* lstFilterCode;
    SeismicUi::CutFrequencySlider* sldCutFrequency;
};
