#pragma once
// The true-interval acquisition window: the operator records strikes depth
// after depth and saves each one as a numbered seismogram file in the good
// (or, for a noise record, the noise) list of its depth in the vertical's
// true-interval test of the wave. Around the shared settings and strike it
// has the depth box with its next-depth step, the results row of the depth,
// two plots of the working strike, the options and function keys F1 options,
// F2 Test, F3 next depth, F5 Acquire and F8 Save.
#include <QImage>

#include "acquisition/seismic/ui/SeismicAcqWindow.h"

class TracePicture;
class QTableWidget;
class cls_VTEST;

class frmASISM : public SeismicAcqWindow {
    Q_OBJECT
public:
    explicit frmASISM(QWidget* parent = nullptr);
    ~frmASISM() override;

    void setStrWave(const std::string& strw, std::shared_ptr<cls_VERTICAL> vert) override;
    Q_INVOKABLE void loadStrings() override;
    // A plot on the clipboard: the processed traces, or the aligned traces
    // after a click on the second plot.
    Q_INVOKABLE void pictureCopy();
    Q_INVOKABLE void Form_Activate();

    // The last entry of a comma-separated list of file numbers.
    static std::string get_lastStrikeFile(const std::string& fileList);
    void grid_Reset();
    void fillGrid(int16_t idx_zSTRIKES);
    void cmd_Save_Click() override;
    void cmd_nextZ_Click();

protected:
    SeismicAcq::StrikeOptions strikeOptions() const override;
    void clearStrikeDisplay() override;
    void PlotG() override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void prepareDepthBox();
    void clearPlots();
    void clearGridRow();
    void txtZ_Change();
    void txtZ_LostFocus();
    void autoGainAtNewDepth();
    bool validDepth() const;
    void restoreFromLastGoodStrike();
    void restoreGainFromLastGoodStrike(float Z);

    std::shared_ptr<cls_VERTICAL> vertical_;
    cls_VTEST* vTest = nullptr;
    int clickedPicture = 0;
    bool loaded_ = false;
    QTableWidget* Grid;
    TracePicture *Picture1, *Picture2;
    QLabel *lbl_GRAPH1, *lbl_GRAPH2, *lblV, *lblZ;
    QLineEdit* txtV;
    QFrame *frame_Graphs, *frame_Values;
    QImage Picture3;
};
