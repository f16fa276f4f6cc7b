#pragma once
// The pseudo-interval elaboration window: for each receiver of a vertical's
// pseudo-interval test, a page of stacked traces (one row per depth item with
// selected traces) on which a click sets or clears an item's arrival time,
// the receiver's time window, amplitude scale and filter, and the table of
// velocities between consecutive depths. It opens the trace details window
// for the item last pressed, writes the test file, discards unsaved changes
// by reading it again, and answers the main window's question about them.
//
// The window works on the vertical's own test object, which the acquisition
// window of the same vertical changes too: changes stay in memory until the
// file is written.
#include <QSize>
#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "seismic/pseudo/PseudoRepair.h"

class QGroupBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QSlider;
class QTabWidget;
class QTableWidget;
class TracePicture;
class cls_VERTICAL;
class cls_VPseudo;

class frmPseudoInterval : public QWidget {
    Q_OBJECT
public:
    explicit frmPseudoInterval(QWidget* parent = nullptr);
    ~frmPseudoInterval() override;

    // For each row of the receiver's page as last drawn, the position
    // (1-based) of its item among the receiver's items; 0 for rows not drawn.
    const std::vector<int16_t>& rowItems(int16_t receiver) const {
        return rowMap_[static_cast<size_t>(receiver == 2 ? 1 : 0)];
    }

    // Binds the window to the vertical's test of the wave: "S" its shear-wave,
    // "P" its compression-wave pseudo-interval test; another wave binds none.
    // Called once, before formLoad.
    void setStrWave(const std::string& strw, std::shared_ptr<cls_VERTICAL> vert);
    // Fills the controls from the test (the window's loading).
    void formLoad();

    Q_INVOKABLE void mnuViewDetailsTrace();
    Q_INVOKABLE void resizeForm();
    Q_INVOKABLE void loadStrings();
    // Asks whether to save the changes: 0 saved, 1 discarded, 2 cancelled
    // (the window stays, its changes kept).
    Q_INVOKABLE int codeSaveChanges();
    Q_INVOKABLE bool isDirtiedVp() const { return blnDirtiedVp; }

    // Repairs of the test on the current receiver (no control offers them).
    bool setTArrival(int16_t i, float v);
    bool setArrivalsFromDepthTable(const PseudoRepair::DepthTable& table);
    // On the compression-wave test of the current vertical; marks the window
    // changed.
    PseudoRepair::HammerResetResult resetHammerDistance(const std::string& folder, int16_t n, float d);

    // The receiver of the selected tab (1 or 2).
    int16_t currentReceiver() const;
    // The item position last pressed on the page; 0 for none.
    int16_t selectedItem() const { return intSelectedItem; }
    // The item position under a point of the current receiver's page (twips
    // from the picture's top); 0 where no drawn row with selected traces is.
    int16_t itemAtY(float y) const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void scheduleLayout();
    // Lays the window out when it is shown maximised as its view; false
    // otherwise.
    bool layoutWhenMaximised();
    void initVelocityGrid();
    void initTraceScrollBars();
    void loadReceiverSettings();
    void enableSettings(bool enabled);
    void readSettingsFromControls();
    void storeSettingsInTest();
    void drawReceiverTraces();
    void fillVelocityGrid();
    void setArrivalFromClick(float x);
    void formActivate();
    void layoutControls();
    void fitCommandRow();
    void clearCurrentPicture();
    bool validateTimeBox(QLineEdit* box);
    QString timeText(float us) const;

    void tbsPseudo_Click();
    void picP_MouseDown(Qt::MouseButton button, QPointF at, QPoint global);
    void cmdEval_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void onScroll(int receiver);

    TracePicture* picture(int16_t receiver) const;
    QScrollBar* scrollBar(int16_t receiver) const;

    std::string strWave;
    std::shared_ptr<cls_VPseudo> pseudoTest;
    float sngTmin = 0, sngTmax = 0;
    float sngScaleA = 1;
    int16_t intFilterCode = 0;
    int16_t intCutFrequency = 0;
    float sngTimeScale = 0;
    float sngRowHeight = 0;
    int16_t intFirstTrace = 1;
    bool blnLoading = false;
    int16_t intSelectedItem = 0;
    bool blnDirtiedVp = false;
    bool validating_ = false;
    bool activatedThisTurn_ = false;
    bool layoutPending_ = false;
    QSize laidOutSize_;
    // The row map of each receiver's page as last drawn.
    std::array<std::vector<int16_t>, 2> rowMap_;

    QTabWidget* tbsPseudo;
    std::array<QFrame*, 2> fraP;
    std::array<QLabel*, 2> lblPseudoP;
    std::array<TracePicture*, 2> picP;
    std::array<QScrollBar*, 2> VScroll;
    QTableWidget* gridDelay;
    QGroupBox* fraOptions;
    QLabel *lblTmin, *lblU1, *lblTmax, *lblU2, *lblA;
    QLineEdit *txtTmin, *txtTmax;
    QSlider* sldScaleA;
    QGroupBox* fraFilter;
    QListWidget* lstFilterCode;
    QLabel *lblFcut, *lblU3;
    QLineEdit* txtFCut;
    QPushButton *cmdEval, *cmdSave, *cmdCancel;
};

namespace pseudoui {
// Puts the pseudo-interval window into the window set of a vertical. Called
// once by the start-up.
void connectPseudoWindows();
}  // namespace pseudoui
