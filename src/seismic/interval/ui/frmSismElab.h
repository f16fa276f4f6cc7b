#pragma once
// The seismic elaboration window: every strike of one true-interval test of
// the current vertical in a grid, grouped by depth (good, then bad, then
// noise); the selected strike's seismogram processed with its own processing
// and drawn twice (processed traces with the window box, and the rephased
// traces); the marking, depth-change and processing commands. Every change is
// written to the test file at once: the window never holds pending changes.
//
// A row names its strike by its file number; each command finds the record
// that holds that file, so a row can never act on another depth's strike.
// Selecting a row never changes the test.
#include <QWidget>
#include <QImage>
#include <memory>
#include <optional>
#include <string>

#include "seismic/Seismogram.h"
#include "seismic/interval/StrikeRows.h"

class TracePicture;
class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;
class cls_VERTICAL;
class cls_VTEST;

class frmSismElab : public QWidget {
    Q_OBJECT
public:
    explicit frmSismElab(QWidget* parent = nullptr);
    ~frmSismElab() override;

    // Binds the window to the vertical's shear-wave ("S") or compression-wave
    // ("P") test; any other letter binds nothing.
    void setStrWave(const std::string& strw, std::shared_ptr<cls_VERTICAL> vert);
    void adjustWidth();
    void adjustHeight();
    // Appends the rows of every depth: 0 all, 1 good only, 2 bad and noise.
    void loadData(int16_t mode);
    void fillRow(int rowIdx, const cls_SEISMOGRAM& seismogram, const std::string& Vel, char Qual,
                 const std::string& filename, int32_t Zidx);
    void addRows(int rowNumber);

    // Commands of the strike popup menu, on the selected row.
    Q_INVOKABLE void change_Z();
    void changeSeismogramZ(float Znew, const std::string& fileNumber);
    Q_INVOKABLE void setBad();
    Q_INVOKABLE void setNoise();
    Q_INVOKABLE void setGood(bool Best);

    Q_INVOKABLE void loadStrings();
    // The working seismogram on the clipboard, as the picture last
    // right-clicked shows it (without the window box).
    Q_INVOKABLE void pictureCopy();
    Q_INVOKABLE bool codeSaveChanges() { return false; }
    // On every activation: rebuilt when its test changed since.
    Q_INVOKABLE void Form_Activate();

    // The seismogram of the selected row, as it was last loaded; none before.
    const cls_SEISMOGRAM* workingSeismogram() const { return working_ ? &*working_ : nullptr; }
    // The grid row (0 the first strike) of a file; -1 when not shown.
    int rowOfFile(const std::string& fileNumber) const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initStrikeGrid();
    // adjustWidth and adjustHeight when the main window allows; false otherwise.
    bool layoutWindow();
    void fitColumns();
    void reloadGrid();
    void rebuildGrid();
    void Grid_SelChange();
    void drawSelectedSeismogram();
    void graphMouseDown(Qt::MouseButton button, int graph, const QPoint& globalPos);
    void Grid_MouseUp(const QPoint& globalPos);
    void Grid_KeyPress(int key);
    void cmdElabButton_Click(int index);
    void cmdFilterSelected_Click();
    void filterSelectedSeismograms(int first, int last, int16_t code, const Seismic::ElabList& params);
    void showQualityMessage();
    void noChangeFromMissing(Seismic::StrikeChange change);
    void restoreSelection(int row, int top);
    std::string selectedFile() const;
    int selectedRow() const;
    std::filesystem::path fileOf(const std::string& fileNumber) const;

    std::string wave_;
    std::shared_ptr<cls_VERTICAL> vertical_;
    cls_VTEST* test_ = nullptr;
    std::filesystem::path folder_;
    std::optional<cls_SEISMOGRAM> working_;
    std::string workingFile_;        // the file the working seismogram was read from
    bool workingEvaluated_ = false;  // read whole and evaluated by the selection
    int pictureGraph_ = 0;
    bool busy_ = false;
    QImage Picture1;

    QTableWidget* Grid;
    QFrame* frame_Graphs;
    TracePicture *pic_GRAPH1, *pic_GRAPH2;
    QLabel *lbl_GRAPH1, *lbl_GRAPH2, *lbl_starExplanation;
    QPushButton* cmdElabButton[3];
    QPushButton* cmdFilterSelected;
};

namespace SeismicUi {
// Puts the elaboration window into the window set of every vertical that
// becomes current. Called once by the start-up.
void connectSeismicElabWindow();
}  // namespace SeismicUi
