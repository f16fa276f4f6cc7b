#pragma once
// The field window in which the operator records the DMT test of the current
// vertical: on the left the live gauge, on the right either the calibration
// frame (Delta A, Delta B, the saved calibrations and the current values) or
// the DMT frame (depth, A, B, C, the options and the readings grid). What it
// holds and does lives in dmtacq::DmtAcquisition; the window shows it.
#include <QWidget>
#include <memory>

#include "acquisition/DmtAcquisition.h"

class GaugePanel;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

class frmAcquireDMT : public QWidget, public dmtacq::DmtAcquisitionView {
    Q_OBJECT
public:
    explicit frmAcquireDMT(QWidget* parent = nullptr);
    ~frmAcquireDMT() override;

    Q_INVOKABLE void attiva();
    Q_INVOKABLE void loadStrings();
    Q_INVOKABLE void loadUnitPressure();
    Q_INVOKABLE bool checkDirtyBit();
    Q_INVOKABLE void mnuDeleteClick();
    Q_INVOKABLE void setCInterface();
    void loadCalibrationUnits();

    dmtacq::DmtAcquisition& acquisition() { return *acq_; }

    // DmtAcquisitionView
    void changed(dmtacq::Change what) override;
    bool isShown() const override { return isVisible(); }
    void focusBox(dmtacq::Box box, bool selectAll) override;
    void scrollReadingsToEnd() override;
    void startAcquisitionTimer() override;
    void stopAcquisitionTimer() override;
    void showGaugeFrame(bool shown) override;
    void showZeroOffsetDialog() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* box(dmtacq::Box b) const;
    void refreshLayout();
    void showBoxes();
    void showHighlights();
    void showMode();
    void showGrid(QTableWidget* grid, const std::vector<dmtacq::DmtAcquisition::GridRow>& rows,
                  const dmtacq::DmtAcquisition::GridRow& head0, const dmtacq::DmtAcquisition::GridRow& head1);
    void calibrationGridMouseUp(const QPoint& at);

    std::shared_ptr<dmtacq::DmtAcquisition> acq_;
    GaugePanel* gauge;
    QGroupBox* fraCalibration;
    QGroupBox* fraNewCalibration;
    QGroupBox* fraCurrentCalibration;
    QGroupBox* fraDMT;
    QGroupBox* fraAcquireDMT;
    QLineEdit* txt_Z;
    QLineEdit* txt_A;
    QLineEdit* txt_B;
    QLineEdit* txt_C;
    QLineEdit* txt_delta_A;
    QLineEdit* txt_delta_B;
    QLineEdit* txtCurDeltaA;
    QLineEdit* txtCurDeltaB;
    QLineEdit* txtStatusAcquisition;
    QCheckBox* chkAutoSave;
    QCheckBox* chkPerformCReading;
    QPushButton* cmdSave;
    QPushButton* cmdSaveCalibration;
    QPushButton* cmdPerformCalibration;
    QPushButton* cmdPerformDMTReadings;
    QLabel* lblSavedCalibrations;
    QTableWidget* MFGDataDMT;
    QTableWidget* MFGCalibration;
    std::vector<QLabel*> lbl_Unit;
    QTimer* tmrStartAcquisition;
    QTimer* refreshLater_;
    bool showing_ = false;  // the window writes the boxes itself
};
