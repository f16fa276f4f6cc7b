#pragma once
// The work window of the dissipation tests of the current vertical. The data
// tab lists the tests by depth, shows the readings of the chosen test in an
// editable grid, draws its graph and shows Tflex, Ch and Kh; it creates and
// erases tests and opens the graph options and the advanced data. The
// acquisition tab records the readings of the chosen test in the field with
// the live gauge and the reading machine (dissacq::DissAcquisition).
#include <QWidget>
#include <functional>
#include <memory>

#include "acquisition/DissAcquisition.h"
#include "dissipation/DissReadingsGrid.h"

class GaugePanel;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTableWidget;
class QTimer;
class TracePicture;
class cls_DissTEST;

class frmDissipation : public QWidget, public dissacq::DissAcquisitionView {
    Q_OBJECT
public:
    explicit frmDissipation(QWidget* parent = nullptr);
    ~frmDissipation() override;

    // The clocks of the acquisition of every window made from now on (tests
    // run them on the unit's time); the machine's own by default.
    static dissacq::RunClock acquisitionClock;

    // Brings the window up for the current vertical: the gauge bound in its
    // dissipation mode, the depth list, the test shown and the tab chosen last.
    Q_INVOKABLE void attiva();
    // The graph on the clipboard at three times its size on the screen.
    Q_INVOKABLE void pictureCopy();
    // The graph options of the current test, then the graph and results again.
    Q_INVOKABLE void showOptions();
    // After the options dialog: the readings shown again in the pressure unit.
    Q_INVOKABLE void checkSyncOptions();
    Q_INVOKABLE void loadStrings();

    const std::shared_ptr<dissacq::DissAcquisition>& acquisition() const { return acq_; }
    const DissReadingsGrid& grid() const { return grid_; }
    bool isEditMode() const { return blnEditMode; }

    // DissAcquisitionView
    void changed(dissacq::Change what) override;
    bool isShown() const override;
    void startAcquisitionTimer() override;
    void stopAcquisitionTimer() override;
    void setElapsedTimer(bool on) override;
    void showGaugeFrame(bool shown) override;
    void prepareGauge() override;
    void showZeroOffsetDialog() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildDataTab();
    void buildAcquisitionTab();

    // The tests and the test shown.
    void showTests();
    void fillDepthList();
    void cmbZd_Click();
    void selectCurrentTest();
    void showCurrentTest();
    void showSelectedTab();
    void tbsDissip_Click(int index);
    bool createNewTest();
    void cmdNew_Click();
    void cmdErase_Click();
    void cmdAdvancedData_Click();
    void enableTestControls();
    void disableTestControls();
    void showResults();
    void enableResults(bool on);
    void drawGraph();
    void clearGraph();
    void picDissGraph_Click(QPoint globalPosition);

    // The readings grid.
    void fillReadingsGrid();
    void showGrid();
    void setEditMode(bool on);
    void showCellEditor(bool takeFocus);
    void hideCellEditor();
    void Grid_Click(int row, int column);
    void txtGrid_Enter();
    void cmdSave_Click();
    void cmdRollback_Click();
    void cmdClearGrid_Click();

    // The acquisition tab.
    bool enterAcquisitionTab();
    void showPrompt();
    void showTimes();
    void showLastAReading();
    void acquiredReading();

    std::shared_ptr<cls_DissTEST> currentTest() const;

    std::shared_ptr<dissacq::DissAcquisition> acq_;
    DissReadingsGrid grid_;
    bool blnEditMode = false;
    bool blnDirty = false;
    bool blnSelectingTab = false;

    QTabBar* tbsDissip;
    QFrame* fraDissData;
    QFrame* fraDissAcquire;
    // Data tab.
    QLabel* lblZDepth;
    QComboBox* cmbZd;
    QLabel* lblMeter;
    QTableWidget* Grid;
    QLineEdit* txtGrid;
    QPushButton* cmdNew;
    QPushButton* cmdEdit;
    QPushButton* cmdErase;
    QPushButton* cmdSave;
    QPushButton* cmdRollback;
    QPushButton* cmdClearGrid;
    QPushButton* cmdAdvancedData;
    TracePicture* picDissGraph;
    QLabel* lblTFlex;
    QLineEdit* txtTflex;
    QLabel* lblUTflex;
    QLabel* lblCh;
    QLineEdit* txtCh;
    QLabel* lblUCh;
    QLabel* lblKh;
    QLineEdit* txtKh;
    QLabel* lblUKh;
    QPushButton* cmdAboutTflex;
    QPushButton* cmdAboutCh;
    QPushButton* cmdAboutKh;
    // Acquisition tab.
    GaugePanel* fraManometerBeeper;
    QLabel* lblDissipationTime;
    QLineEdit* txtDissipationTime;
    QLabel* lblTimeNextReading;
    QLineEdit* txtNextReading;
    QLabel* lblLastAReading;
    QPlainTextEdit* txtPrompt;
    QTimer* tmrStartAcquisition;
    QTimer* tmrCountSeconds;
};

namespace dissipationui {
// The dissipation window joins the window set of a vertical with dissipation tests.
void connectDissipationWindows();
}  // namespace dissipationui
