#pragma once
// The pseudo-interval acquisition window: each saved strike is filed twice,
// under receiver 1 at the depth of the upper receiver and under receiver 2 at
// the depth of the lower one, and the vertical's true-interval test of the
// wave is kept in step. Tab 1 acquires, with a live plot of each receiver;
// tabs 2 and 3 list each receiver's depths and the strikes filed there, draw
// a depth's selected traces over each other and move single traces between
// the selected and the discarded list.
#include <vector>

#include "acquisition/seismic/TraceSelection.h"
#include "acquisition/seismic/ui/SeismicAcqWindow.h"

class QTabBar;
class QTableWidget;
class TracePicture;
class cls_VPseudo;
class cls_VTEST;

class frmAPSISM : public SeismicAcqWindow {
    Q_OBJECT
public:
    explicit frmAPSISM(QWidget* parent = nullptr);
    ~frmAPSISM() override;

    void setStrWave(const std::string& strw, std::shared_ptr<cls_VERTICAL> vert) override;
    Q_INVOKABLE void loadStrings() override;
    Q_INVOKABLE void Form_Activate();
    void cmd_Save_Click() override;
    void cmd_nextZ_Click();

    // The live plots of the working strike, one receiver each.
    void PlotG() override;
    // Draws again what a resize cleared.
    void checkRedrawPictureBoxes();
    // 0 on the acquisition page, else the receiver of the selection page.
    int currentReceiver() const;

protected:
    SeismicAcq::StrikeOptions strikeOptions() const override;
    void clearStrikeDisplay() override;
    void plotStrike() override;
    bool mayNoticeExternalTrigger() const override { return !isUpdating(); }
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isUpdating() const { return isLoading || depthGridUpdating || traceGridUpdating; }
    float bladeDepth() const;
    float receiverZ(int16_t receiver) const;
    // The receiver spacing of the wave as the settings have it now: the probe
    // tells its own when it is identified, which may be at a strike of this
    // window, long after the window was opened.
    float receiverSpacing() const;
    void Form_Load();
    void setDepthFromDeepest();
    void restoreLastStrikeSettings();
    void showReceiverDepths();
    void showSavedTraceCount();
    void clearLivePlots();
    // The live plot of one receiver at its picture's present size.
    void plotLiveReceiver(int16_t n);
    void txtZ_Change();
    void txtZ_LostFocus();
    void autoGainAtNewDepth();

    // Selection pages
    void setupDepthGrid();
    void setupTraceGrid();
    // The depth list's columns fitted to their texts, the list to its columns.
    void fitDepthGrid();
    void TbsPseudoSism_Click();
    void showTabPage();
    void fillDepthGrid(int16_t receiver);
    void selectDepthRow();
    void fillTraceGrid(int16_t receiver, int position);
    void selectTraceRow();
    void cmdDiscard_Click();
    std::shared_ptr<cls_ZPItem> currentDepthItem() const;
    void redrawTracesIfChanged(int receiver, int row);
    bool isSameSelection();
    void drawReceiverTraces(int receiver, int row);

    std::shared_ptr<cls_VERTICAL> vertical_;
    std::shared_ptr<cls_VPseudo> pseudoTest;
    std::shared_ptr<cls_VTEST> vTest;
    bool depthGridUpdating = false;
    bool traceGridUpdating = false;
    int lastReceiver = 0, lastDepthRow = 0, lastTraceRow = 0;
    bool tracePlotShown = false;
    bool livePlotShown = false;
    std::vector<SeismicAcq::TraceRow> traceRows_;

    QTabBar* TbsPseudoSism;
    QFrame *fraAcquirePseudo, *frameSelectTraces, *fraTopSensor, *fraBottomSensor, *frame_Values;
    QLabel *lblZTop, *lblZBottom, *lblNumSavedTraces, *lblTitle, *lblZ;
    QCheckBox *chkFilterAcquire, *chkFilterSelection;
    TracePicture *Picture1, *Picture2, *picTraces;
    QTableWidget *GridZ, *GridTraces;
    QPushButton *cmdDiscard, *cmdEdit;
};
