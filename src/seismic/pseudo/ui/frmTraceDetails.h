#pragma once
// The trace details window: the stacked trace of one depth item of one
// receiver with its first and second derivatives, in which a click on the
// plot picks the item's arrival time. Shown modally by the pseudo-interval
// window; the item's arrival changes only on Save, or on Yes to the question
// asked when the window closes with a pick not saved.
#include <QDialog>
#include <memory>

#include "seismic/Seismogram.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class TracePicture;
class cls_ZPItem;

class frmTraceDetails : public QDialog {
    Q_OBJECT
public:
    explicit frmTraceDetails(QWidget* parent = nullptr);
    ~frmTraceDetails() override;

    // The item, the stack of its selected traces (filtered here), the
    // receiver (1 or 2), the filter and cut-off frequency of the traces and
    // the time window (us). Called before the window is shown.
    void setTraceParameters(std::shared_ptr<cls_ZPItem> ZP, cls_SEISMOGRAM Seismogram, int16_t channel,
                            int16_t codiceFiltro, int16_t frequenzaDiTaglio, float Tminimo, float TMassimo);
    Q_INVOKABLE void loadStrings();

    // The arrival being edited (us).
    float arrival() const { return sngArrival; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Every way out (Save, Cancel, Esc, the title bar) passes here: a pick
    // not saved is offered for saving.
    void done(int result) override;

private:
    void showParameters();
    void readOptions();
    void prepareCurves();
    void drawTrace();
    void pickArrival(float x);
    void clearPlot();
    void showArrival();
    void cmdApply_Click();
    void cmdSave_Click();
    void layoutControls();

    std::shared_ptr<cls_ZPItem> currentItem;
    cls_SEISMOGRAM stackedSeismogram;
    int16_t channel = 1;
    float sngTmin = 0, sngTmax = 0;
    float sngScaleA = 1;
    int16_t filterCode = 5;
    int16_t cutFrequency = 180;
    float sngArrival = 0;
    float sngXScale = 0;
    bool isPlotDrawn = false;
    bool filling_ = false;
    bool saving_ = false;
    QString receiverCaption1, receiverCaption2;

    QGroupBox* fraTraceData;
    QLabel *lblZTrace, *lblvalZTrace, *lblSensor, *lblValSensor, *lblTArrival, *lblValTArrival;
    QLabel *lblFilterType, *lblValFilterType, *lblCutFrequency, *lblValCutFrequency;
    QGroupBox* fraOptions;
    QLabel *lblTmin, *lblU1, *lblTmax, *lblU2, *lblA;
    QLineEdit *txtTmin, *txtTmax;
    QSlider* sldScaleA;
    QPushButton* cmdApply;
    TracePicture* picTrace;
    QPushButton *cmdSave, *cmdCancel;
};
