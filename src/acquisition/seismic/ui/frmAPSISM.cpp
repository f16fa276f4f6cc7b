/*
 * Takes strikes at a blade depth and lets the user look through, select and discard the stored
 * ones, on one acquisition tab and one tab for each of the two receivers. setStrWave picks the S
 * or P test of the vertical and loads the window; each activation then sets the depth, the last
 * strike's settings and the current tab. The depth box drives the receiver depths, the count of
 * saved traces and the automatic gain. A saved strike goes into pseudoTest, from which the
 * receiver tabs fill the depth list, then the trace list, then the plot. Flags raised around
 * changes made by code keep the signal handlers quiet.
 */
#include "acquisition/seismic/ui/frmAPSISM.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "acquisition/seismic/AutoGain.h"
#include "acquisition/seismic/DepthGeometry.h"
#include "acquisition/seismic/StrikeFiling.h"
#include "base/FileSystem.h"
#include "base/Global.h"
#include "base/InputValidation.h"
#include "base/NumberText.h"
#include "base/Rounding.h"
#include "base/Settings.h"
#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "base/ui/WindowHelpers.h"
#include "canvas/DrawPictureBox.h"
#include "seismic/draw/DrawSismograms.h"
#include "seismic/draw/LivePlot.h"
#include "seismic/interval/cls_VTEST.h"
#include "seismic/pseudo/cls_VPseudo.h"
#include "canvas/ui/TracePicture.h"
#include "seismic/pseudo/ui/PseudoControls.h"
#include "site/cls_VERTICAL.h"

using ui::caption;

namespace {
constexpr const char* kDepthField = "Z[DMT]";

QString qnumber(float value, const char* pattern) {
    return QString::fromStdString(Global::formatNumber(value, pattern));
}

// Read at each call and not kept, so a geometry changed while the window is open counts from the
// next use.
float dCenters() { return Global::gGeometry[0]; }

// The widths the lists' columns are given, in twips, when their texts need no more.
constexpr int kDepthWidths[] = {800, 800, 1500};
constexpr int kTraceWidths[] = {1200, 1200, 930, 500, 600, 1200, 900, 1250, 1000};

// Every column at least as wide as its heading and its widest cell.
template <size_t N>
void fitColumns(QTableWidget* grid, const int (&widths)[N]) {
    // Stops at the shorter of the two, the width table or the grid, so neither is read past its
    // end.
    for (int c = 0; c < static_cast<int>(N) && c < grid->columnCount(); ++c)
        DMTGlobal::fitGridColumn(grid, c, PseudoUi::px(widths[c]));
}

QTableWidget* newGrid(QWidget* parent, const char* name) {
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(name);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

// The grid owns the item and deletes the one it replaces, so refilling a list leaks nothing. The
// row must exist already: callers set the row count first.
void setCell(QTableWidget* grid, int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->setItem(row, column, item);
}

// The strike of a file number of the folder read and processed for the
// plots; an empty record when it cannot be read.
cls_SEISMOGRAM processedTrace(const std::filesystem::path& folder, const std::string& entry) {
    cls_SEISMOGRAM s;
    const auto path = SeismicAcq::strikeFile(folder, entry);
    // The order of the tests matters: the path is dereferenced once it is known to be there, and
    // read once the file exists. loadFile gives 0 for success; after a failure a fresh record is
    // returned, not the one the read may have half filled.
    if (!path || !FS::fileExists(*path) || s.loadFile(*path) != 0) return cls_SEISMOGRAM();
    s.setDefaultElabParameters();
    s.prepareForEvalv();
    s.filterSeismogramManager();
    return s;
}

void setTraceData(DrawSismograms::LivePlot& plot, const cls_SEISMOGRAM& s) {
    // One flag for the whole program chooses between filtered and raw traces. Whoever sets the
    // plot's scale must take the peak from the same kind, maxGfPseudo or maxGrPseudo, or trace and
    // scale do not match.
    if (DMTGlobal::gChosenSeismogramView.processed)
        plot.setTraceData(s.vG1f(), s.mediaG1f(), s.vG2f(), s.mediaG2f());
    else
        plot.setTraceData(s.vG1r(), s.mediaG1r(), s.vG2r(), s.mediaG2r());
}
}  // namespace

frmAPSISM::frmAPSISM(QWidget* parent) : SeismicAcqWindow(parent) {
    setObjectName("frmAPSISM");
    TbsPseudoSism = new QTabBar(this);
    TbsPseudoSism->setObjectName("TbsPseudoSism");
    // The tab index doubles as the receiver number: 0 is the acquisition page, 1 the top and 2 the
    // bottom receiver. Changing the order of the tabs would change which strikes they list.
    for (int i = 0; i < 3; ++i) TbsPseudoSism->addTab(QString());

    // Acquisition page
    fraAcquirePseudo = new QFrame(this);
    fraAcquirePseudo->setObjectName("fraAcquirePseudo");
    frame_Values = new QFrame(fraAcquirePseudo);
    frame_Values->setObjectName("frame_Values");
    lblZ = new QLabel("Z[DMT] [m]", frame_Values);
    lblZTop = PseudoUi::newLabel(frame_Values, "lblZTop");
    lblZBottom = PseudoUi::newLabel(frame_Values, "lblZBottom");
    lblNumSavedTraces = PseudoUi::newLabel(frame_Values, "lblNumSavedTraces");
    chkFilterAcquire = new QCheckBox(frame_Values);
    chkFilterAcquire->setObjectName("chkFilterAcquire");
    auto* values = new QGridLayout(frame_Values);
    // The shared boxes and buttons come from the base class; the layout places them here and makes
    // this frame their parent.
    values->addWidget(lblZ, 0, 0);
    values->addWidget(txtZ, 0, 1);
    values->addWidget(cmd_nextZ, 0, 2);
    values->addWidget(lblNumSavedTraces, 0, 3);
    values->addWidget(lblZTop, 1, 1);
    values->addWidget(lblZBottom, 1, 2);
    values->addWidget(lbl_waveType, 1, 3);
    values->addWidget(lblHammerDist, 2, 0);
    values->addWidget(txt_HammerDist, 2, 1);
    values->addWidget(lbl_Notes, 2, 2);
    values->addWidget(txt_Notes, 2, 3);
    values->addWidget(buildLevelBars(), 3, 0, 1, 3);
    values->addWidget(chkFilterAcquire, 3, 3);
    fraTopSensor = new QFrame(fraAcquirePseudo);
    fraTopSensor->setObjectName("fraTopSensor");
    fraBottomSensor = new QFrame(fraAcquirePseudo);
    fraBottomSensor->setObjectName("fraBottomSensor");
    Picture1 = new TracePicture(fraTopSensor);
    Picture1->setObjectName("Picture1");
    Picture2 = new TracePicture(fraBottomSensor);
    Picture2->setObjectName("Picture2");
    for (auto [frame, picture] : {std::pair{fraTopSensor, Picture1}, std::pair{fraBottomSensor, Picture2}}) {
        frame->setFrameShape(QFrame::StyledPanel);
        auto* l = new QVBoxLayout(frame);
        l->addWidget(picture);
    }
    auto* acquireLeft = new QVBoxLayout;
    acquireLeft->addWidget(frame_Values);
    acquireLeft->addWidget(fraTopSensor, 1);
    acquireLeft->addWidget(fraBottomSensor, 1);
    auto* acquire = new QHBoxLayout(fraAcquirePseudo);
    acquire->addLayout(acquireLeft, 1);
    acquire->addWidget(buildCommandFrame());

    // Selection pages
    frameSelectTraces = new QFrame(this);
    frameSelectTraces->setObjectName("frameSelectTraces");
    lblTitle = PseudoUi::newLabel(frameSelectTraces, "lblTitle");
    lblTitle->setAlignment(Qt::AlignCenter);
    GridZ = newGrid(frameSelectTraces, "GridZ");
    GridTraces = newGrid(frameSelectTraces, "GridTraces");
    picTraces = new TracePicture(frameSelectTraces);
    picTraces->setObjectName("picTraces");
    // Each picture draws again what it shows when its size changes.
    Picture1->setRedraw([this] { plotLiveReceiver(1); });
    Picture2->setRedraw([this] { plotLiveReceiver(2); });
    // Receiver and row are looked up when the redraw happens, not now. It goes straight to the
    // drawing, because a change of size leaves the selection as it was and redrawTracesIfChanged
    // would do nothing.
    picTraces->setRedraw([this] { drawReceiverTraces(currentReceiver(), GridTraces->currentRow()); });
    chkFilterSelection = new QCheckBox(frameSelectTraces);
    chkFilterSelection->setObjectName("chkFilterSelection");
    cmdDiscard = new QPushButton(frameSelectTraces);
    cmdDiscard->setObjectName("cmdDiscard");
    cmdEdit = new QPushButton("...", frameSelectTraces);
    cmdEdit->setObjectName("cmdEdit");
    GridZ->setFixedWidth(PseudoUi::px(3500));
    auto* right = new QVBoxLayout;
    right->addWidget(picTraces, 1);
    right->addWidget(GridTraces, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkFilterSelection);
    buttons->addStretch(1);
    buttons->addWidget(cmdDiscard);
    buttons->addWidget(cmdEdit);
    right->addLayout(buttons);
    auto* pages = new QGridLayout(frameSelectTraces);
    pages->addWidget(lblTitle, 0, 0, 1, 2);
    pages->addWidget(GridZ, 1, 0);
    pages->addLayout(right, 1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TbsPseudoSism);
    layout->addWidget(fraAcquirePseudo, 1);
    layout->addWidget(frameSelectTraces, 1);
    frameSelectTraces->hide();

    connect(txtZ, &QLineEdit::textChanged, this, [this] { txtZ_Change(); });
    // textEdited comes from the user's typing alone, textChanged from setText as well. A depth
    // written by the program therefore does not drop a strike held for saving; cmd_nextZ_Click,
    // which must drop it, does so itself.
    connect(txtZ, &QLineEdit::textEdited, this, [this] { dropUnsavedStrike(); });
    connect(cmd_nextZ, &QPushButton::clicked, this, [this] { cmd_nextZ_Click(); });
    connect(TbsPseudoSism, &QTabBar::currentChanged, this, [this] { TbsPseudoSism_Click(); });
    connect(chkFilterAcquire, &QCheckBox::toggled, this, [this](bool on) {
        // setChecked emits toggled too; the flag keeps boxes set by the program from drawing.
        if (isLoading) return;
        DMTGlobal::gChosenSeismogramView.processed = on;
        PlotG();
    });
    connect(chkFilterSelection, &QCheckBox::toggled, this, [this](bool on) {
        if (isLoading) return;
        DMTGlobal::gChosenSeismogramView.processed = on;
        // The selection is the same as before, so redrawTracesIfChanged would skip the drawing. No
        // receiver tab has number 0, which makes the next comparison fail.
        lastReceiver = 0;
        redrawTracesIfChanged(currentReceiver(), GridTraces->currentRow());
    });
    connect(GridZ, &QTableWidget::currentCellChanged, this, [this] {
        // selectDepthRow moves the current cell itself; without this test its own move would call
        // it again.
        if (!isUpdating()) selectDepthRow();
    });
    connect(GridTraces, &QTableWidget::currentCellChanged, this, [this] {
        if (!isUpdating()) selectTraceRow();
    });
    connect(cmdDiscard, &QPushButton::clicked, this, [this] { cmdDiscard_Click(); });
    txtZ->installEventFilter(this);
}

frmAPSISM::~frmAPSISM() = default;

// A vertical without a pseudo test for this wave leaves the window unloaded, and while pseudoTest
// is null Form_Activate does nothing. waveType, 0 for S and 1 for P, later chooses the receiver
// spacing, so it has to agree with the test taken here.
void frmAPSISM::setStrWave(const std::string& strw, std::shared_ptr<cls_VERTICAL> vert) {
    strWave = strw;
    vertical_ = std::move(vert);
    if (!vertical_) return;
    if (strw == "S" && vertical_->VsPseudo) {
        pseudoTest = vertical_->VsPseudo;
        vTest = vertical_->VsTEST;
        txt_HammerDist->setText(qnumber(Global::gGeometry[3], "0.00#"));
        waveType = 0;
    } else if (strw == "P" && vertical_->VpPseudo) {
        pseudoTest = vertical_->VpPseudo;
        vTest = vertical_->VpTEST;
        txt_HammerDist->setText(qnumber(Global::gGeometry[4], "0.00#"));
        waveType = 1;
    } else {
        return;
    }
    Form_Load();
}

void frmAPSISM::Form_Load() {
    // Raised before the filter boxes are checked, so that their handlers return without plotting.
    isLoading = true;
    // The user cannot change the trigger type in this window: restoreLastStrikeSettings sets it to
    // external in both of its branches.
    cmb_TriggerType->setEnabled(false);
    DMTGlobal::gChosenSeismogramView.processed = true;
    chkFilterAcquire->setChecked(true);
    chkFilterSelection->setChecked(true);
    seismogram = cls_SEISMOGRAM();
    loadStrings();
    depthChanged = false;
    setGainCombo();
    initSampleSlider();
    GUI_sincTrigFrames();
    setupDepthGrid();
    setupTraceGrid();
    isLoading = false;
    // With both flags down, a resize has nothing to draw again until a plot has been made.
    livePlotShown = false;
    tracePlotShown = false;
}

void frmAPSISM::loadStrings() {
    // Strings can be loaded again while the window is open; the flag keeps the handlers quiet
    // while the shared lists and captions are written.
    isLoading = true;
    setWindowTitle(caption(423));
    loadSharedStrings();
    fraTopSensor->setToolTip(caption(5200));
    fraBottomSensor->setToolTip(caption(5201));
    TbsPseudoSism->setTabText(0, caption(191));
    TbsPseudoSism->setTabText(1, caption(5200));
    TbsPseudoSism->setTabText(2, caption(5201));
    chkFilterAcquire->setText(caption(5202));
    chkFilterSelection->setText(caption(5202));
    lblTitle->setText(caption(5208));
    isLoading = false;
}

// ---- Activation and depth ----

void frmAPSISM::showEvent(QShowEvent* event) {
    SeismicAcqWindow::showEvent(event);
    Form_Activate();
}

void frmAPSISM::changeEvent(QEvent* event) {
    SeismicAcqWindow::changeEvent(event);
    // Coming back to a window that stayed visible gives no show event, so the activation is caught
    // here as well. Both ways lead to the same refresh.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) Form_Activate();
}

void frmAPSISM::Form_Activate() {
    // A strike under way keeps the depth, the settings and the buttons it was
    // started with, whatever windows were shown meanwhile.
    if (!pseudoTest || commandRuns()) return;
    // The depth written below reaches txtZ_Change, which with the flag up refreshes just the count
    // of saved traces: the live plots stay and depthChanged is not set.
    isLoading = true;
    isBusy = false;
    // Forgets the selection drawn last, so a receiver tab that is open draws its traces afresh.
    lastReceiver = lastDepthRow = lastTraceRow = 0;
    // A strike held for saving keeps the depth it was taken at.
    if (hasUnsavedStrike())
        showReceiverDepths();
    else
        setDepthFromDeepest();
    restoreLastStrikeSettings();
    TbsPseudoSism_Click();
    cmd_Save->setEnabled(hasUnsavedStrike());
    isLoading = false;
}

// Taken from the box at each call, so the receiver depths follow whatever stands there, also
// before txtZ_LostFocus has checked it.
float frmAPSISM::bladeDepth() const { return Global::parseNumber(txtZ->text().toStdString()); }

float frmAPSISM::receiverZ(int16_t receiver) const {
    return SeismicAcq::receiverDepth(bladeDepth(), dCenters(), receiverSpacing(), receiver);
}

// Entry 1 of the geometry belongs to S strikes, entry 2 to P strikes.
float frmAPSISM::receiverSpacing() const { return Global::gGeometry[waveType == 0 ? 1 : 2]; }

// The blade depth of the deepest strike, as its file keeps it.
void frmAPSISM::setDepthFromDeepest() {
    // Works from the bottom receiver's list and takes its last item as the deepest, which relies
    // on the list being in order of depth. The item stands for a receiver, so its depth is turned
    // back into the blade's. With no strike yet the box starts at 1.500.
    const auto* lower = pseudoTest->collectionCanale(2);
    const float d = pseudoTest->returnDeepestZ(2);
    txtZ->setText(
        d > 0 && lower && !lower->empty()
            ? qnumber(SeismicAcq::bladeDepthOfItem(*lower->back(), 2, pseudoTest->strSeismogramFolder,
                                                   dCenters(), receiverSpacing()),
                      "0.000#")
            : QString("1.500"));
    showReceiverDepths();
}

void frmAPSISM::restoreLastStrikeSettings() {
    isLoading = true;
    std::filesystem::path file;
    // The strike with the highest file number counts as the last one: number 12 gives 12.zlk. With
    // no strike for the bottom receiver the path stays empty and the defaults further down apply.
    if (pseudoTest->N(2) > 0)
        file = pseudoTest->strSeismogramFolder / (std::to_string(pseudoTest->maxFilenumberSeism) + ".zlk");
    cls_SEISMOGRAM last;
    if (!file.empty() && FS::fileExists(file) && last.loadFile(file) == 0) {
        // The gain is looked up by its text, so it is written without decimals, the way it is
        // compared with the entries of the list.
        setGainIndex(SeismicAcq::getIdx_byValue(Global::formatNumber(last.Gain(), "0"), SeismicAcq::gainTexts()));
        cmb_S->setCurrentIndex(SeismicAcq::closerTs_idx(Rounding::toLong(last.sngTcamp())));
        // The list goes to external even when the strike was triggered automatically; such a
        // strike just brings its shift and sensibility back to their sliders.
        cmb_TriggerType->setCurrentIndex(SeismicAcq::kTriggerExternal);
        if (last.intTypeTrig == SeismicAcq::kTriggerAutomatic) {
            sld_trigShift->setValue(last.LoopS());
            sld_trigSensibility->setValue(last.intSensTrig);
        } else if (last.intTypeTrig == SeismicAcq::kTriggerExternal) {
            sld_trigDelay->setValue(last.TrigDelay());
        }
    } else {
        // No readable last strike: first gain, first sampling time, delay 1 and shift 100. The
        // sensibility slider keeps its position.
        cmb_Gain->setCurrentIndex(0);
        cmb_S->setCurrentIndex(0);
        cmb_TriggerType->setCurrentIndex(SeismicAcq::kTriggerExternal);
        sld_trigDelay->setValue(1);
        sld_trigShift->setValue(100);
    }
    isLoading = false;
}

void frmAPSISM::showReceiverDepths() {
    lblZTop->setText("Z = " + qnumber(receiverZ(1), "0.000#") + " m");
    lblZBottom->setText("Z = " + qnumber(receiverZ(2), "0.000#") + " m");
    // txtZ_Change hides both labels while the depth is being changed, so they must be shown again
    // here.
    lblZTop->setVisible(true);
    lblZBottom->setVisible(true);
}

void frmAPSISM::showSavedTraceCount() {
    QString text;
    if (pseudoTest && pseudoTest->N(1) > 0) {
        const auto& items = *pseudoTest->collectionCanale(1);
        // The index counts from 1, and 0 means no item at this depth: index 3 reads items[2]. The
        // top receiver's list is asked, and an item with 4 traces shows as "(4)".
        const int16_t index = cls_VPseudo::returnItemIndexFromZ(receiverZ(1), items);
        if (index > 0 && items[static_cast<size_t>(index - 1)]->NST() >= 1)
            text = "(" + QString::number(items[static_cast<size_t>(index - 1)]->NST()) + ")";
    }
    lblNumSavedTraces->setText(text);
}

void frmAPSISM::txtZ_Change() {
    if (!isLoading) {
        // The plots and receiver depths on show belong to the old depth. depthChanged leaves the
        // automatic gain and the new receiver depths to txtZ_LostFocus, so they are not worked out
        // at every key.
        clearLivePlots();
        lblZTop->setVisible(false);
        lblZBottom->setVisible(false);
        depthChanged = true;
    }
    showSavedTraceCount();
}

void frmAPSISM::txtZ_LostFocus() {
    // A text that is not a valid depth is replaced by that of the deepest strike, so the rest of
    // the window does not go on with it.
    if (!DMTGlobal::validateNumber(txtZ->text().toStdString(), kDepthField, 0, 1e8f, "", false, false)) {
        setDepthFromDeepest();
        // The focus is still on its way to another control while this runs; the zero timer takes
        // it back once that move is over.
        QTimer::singleShot(0, txtZ, [this] { txtZ->setFocus(); });
        return;
    }
    // Leaving the box without a change must not touch a gain the user has set since.
    if (!depthChanged) return;
    if (isAutoGain()) autoGainAtNewDepth();
    showReceiverDepths();
    depthChanged = false;
}

void frmAPSISM::autoGainAtNewDepth() {
    // The advice is sought at the bottom receiver's depth. No result leaves the gain as it is.
    if (const auto index = SeismicAcq::autoGainFromPseudoStrikes(*pseudoTest, receiverZ(2), cmb_Gain->currentIndex()))
        setGainIndex(*index);
    // Lets the gain list show its new value now. Other waiting events run here too, so callers
    // should not count on the window being unchanged afterwards.
    Global::doEvents();
}

void frmAPSISM::cmd_nextZ_Click() {
    // An empty box counts as depth 0, so the first press gives one step. With a step of 0.5, a box
    // at 1.500 goes to 2.000.
    if (txtZ->text().isEmpty()) txtZ->setText("0");
    txtZ->setText(qnumber(bladeDepth() + Global::gGeometry[7], "0.000#"));
    // setText does not emit textEdited, so the strike taken at the old depth has to be dropped by
    // hand.
    dropUnsavedStrike();
    showReceiverDepths();
    if (isAutoGain()) autoGainAtNewDepth();
}

void frmAPSISM::paintEvent(QPaintEvent* event) {
    // The step belongs to the program's geometry and can change while the window is open, so the
    // caption is checked at each paint; a step of 0.5 reads "+0.5 m". It is written just when it
    // differs, since setting it asks for a repaint.
    const QString next = "+" + qnumber(Global::gGeometry[7], "0.0") + " m";
    if (cmd_nextZ->text() != next) cmd_nextZ->setText(next);
    SeismicAcqWindow::paintEvent(event);
}

bool frmAPSISM::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtZ) {
        // A depth being typed has no receivers yet; the box of a strike that
        // waits takes no key, and its receivers stay.
        if (event->type() == QEvent::KeyPress && !txtZ->isReadOnly()) {
            lblZTop->clear();
            lblZBottom->clear();
        } else if (event->type() == QEvent::FocusOut) {
            txtZ_LostFocus();
        }
    }
    return SeismicAcqWindow::eventFilter(watched, event);
}

// ---- Strike and save ----

SeismicAcq::StrikeOptions frmAPSISM::strikeOptions() const { return {false, false, false}; }

void frmAPSISM::clearStrikeDisplay() { clearLivePlots(); }

// The strike identified the probe when it was still unknown: the receivers
// are shown where the strike has them.
void frmAPSISM::plotStrike() {
    showReceiverDepths();
    SeismicAcqWindow::plotStrike();
}

void frmAPSISM::clearLivePlots() {
    Picture1->clearPicture();
    Picture2->clearPicture();
}

void frmAPSISM::cmd_Save_Click() {
    // A message or the filing may let events run; a second press meanwhile must not file the same
    // strike twice.
    if (isBusy) return;
    isBusy = true;
    clearLivePlots();
    if (txtZ->text().isEmpty()) {
        Strings::msgBoxString(406, Prompt::OkOnly, Strings::getString(101));
    } else if (pseudoTest) {
        cmd_Save->setEnabled(false);
        const std::string notes =
            SeismicAcq::savedNotes(txt_Notes->text().toStdString(), SeismicAcq::checksumNote(strikeResult));
        // Filed at the depth it was taken at: the box's when Acquire was
        // pressed (an edit of the box since then drops the strike).
        const auto saved = SeismicAcq::savePseudoIntervalStrike(*pseudoTest, vTest.get(), seismogram,
                                                                seismogram.Z(), notes, keptStrikeFile);
        // Success ends the hold on the strike through strikeSaved. The plots were cleared above,
        // so livePlotShown goes down as well and a resize does not bring the saved strike back.
        if (saved.outcome == SeismicAcq::SaveOutcome::Saved) {
            showSavedTraceCount();
            livePlotShown = false;
            strikeSaved();
        } else {
            // Nothing was filed: the strike can be saved again.
            if (saved.outcome == SeismicAcq::SaveOutcome::NotFiled) keptStrikeFile = saved.fileNumber;
            // Every outcome other than Saved leaves the strike held and the button usable.
            // NotFiled also hands over a file number, which the next attempt passes on.
            cmd_Save->setEnabled(true);
        }
    }
    isBusy = false;
}

// ---- Live plots ----

void frmAPSISM::PlotG() {
    // Without samples there is nothing to draw, and livePlotShown stays as it was.
    if (seismogram.intN() <= 0) return;
    for (int16_t n = 1; n <= 2; ++n) plotLiveReceiver(n);
    livePlotShown = true;
}

void frmAPSISM::plotLiveReceiver(int16_t n) {
    const bool processed = DMTGlobal::gChosenSeismogramView.processed;
    TracePicture* picture = n == 1 ? Picture1 : Picture2;
    DrawSismograms::LivePlot plot(picture->canvas());
    plot.setSeismogram(seismogram);
    setTraceData(plot, seismogram);
    // Leaves room above the peak: a filtered peak of 100 gives 115, a raw one has the factor twice
    // and gives 132.25. The lower limit keeps a flat trace from giving a scale of zero.
    const float amplitude = processed ? std::max(0.001f, 1.15f * seismogram.maxGfPseudo(n))
                                      : std::max(0.001f, 1.15f * seismogram.maxGrPseudo(n)) * 1.15f;
    // The scale is set before the frame is drawn, and the frame before the trace, so that the
    // trace lies over it.
    plot.setScale(amplitude, seismogram.K4mV());
    plot.drawFrame();
    plot.setTraceStyle(seismogram.intWaveType(), "DEFAULT");
    plot.drawTrace(n);
    plot.canvas().releasePicture();
    picture->drawn(plot.canvas().mapping());
}

void frmAPSISM::checkRedrawPictureBoxes() {
    if (currentReceiver() > 0 && tracePlotShown) {
        // The selection has not changed with the size, so the last one is forgotten to force the
        // drawing. The events run first to let the pictures take their new size.
        lastReceiver = 0;
        QApplication::processEvents();
        redrawTracesIfChanged(currentReceiver(), GridTraces->currentRow());
    }
    if (livePlotShown) PlotG();
}

void frmAPSISM::resizeEvent(QResizeEvent* event) {
    SeismicAcqWindow::resizeEvent(event);
    if (isVisible()) checkRedrawPictureBoxes();
}

// ---- Selection pages ----

int frmAPSISM::currentReceiver() const { return std::max(TbsPseudoSism->currentIndex(), 0); }

void frmAPSISM::setupDepthGrid() {
    // Changing the rows can move the current cell; the flag keeps selectDepthRow from running on a
    // half-built list.
    depthGridUpdating = true;
    // clear() takes the headings away with the cells, so they are written again below.
    GridZ->clear();
    GridZ->setColumnCount(3);
    GridZ->setRowCount(1);
    GridZ->setHorizontalHeaderLabels({"Z Seism\n[m]", "Z DMT\n[m]", "N Seism\n[" + caption(5212) + "]"});
    fitDepthGrid();
    depthGridUpdating = false;
}

void frmAPSISM::fitDepthGrid() {
    fitColumns(GridZ, kDepthWidths);
    // The list is as wide as its columns.
    int width = 2 * GridZ->frameWidth();
    for (int c = 0; c < GridZ->columnCount(); ++c) width += GridZ->columnWidth(c);
    GridZ->setFixedWidth(std::max(PseudoUi::px(3500), width));
}

void frmAPSISM::setupTraceGrid() {
    traceGridUpdating = true;
    GridTraces->clear();
    // The nine columns match the nine cells of a trace row in fillTraceGrid. Column 1 holds the
    // status, which cmdDiscard_Click rewrites by that number.
    GridTraces->setColumnCount(9);
    GridTraces->setRowCount(1);
    GridTraces->setHorizontalHeaderLabels({"N Seism\n[" + caption(5212) + "]", caption(5213), caption(169),
                                           "Ts\n[us]", "Ns\n[]", caption(173), caption(171), caption(117),
                                           caption(115)});
    fitColumns(GridTraces, kTraceWidths);
    traceGridUpdating = false;
}

void frmAPSISM::TbsPseudoSism_Click() {
    if (isUpdating()) return;
    showTabPage();
    if (currentReceiver() == 0) {
        // The filter may have been switched on a receiver tab. Both boxes follow the shared flag
        // here, with their handlers held back so that nothing is drawn.
        isLoading = true;
        chkFilterAcquire->setChecked(DMTGlobal::gChosenSeismogramView.processed);
        chkFilterSelection->setChecked(DMTGlobal::gChosenSeismogramView.processed);
        isLoading = false;
    }
}

void frmAPSISM::showTabPage() {
    const int r = currentReceiver();
    fraAcquirePseudo->setVisible(r == 0);
    frameSelectTraces->setVisible(r != 0);
    if (r == 0 || !pseudoTest) return;
    if (pseudoTest->N(static_cast<int16_t>(r)) > 0) {
        DMTGlobal::gridHighlightOn(GridZ);
        DMTGlobal::gridHighlightOn(GridTraces);
        chkFilterSelection->setEnabled(true);
        fillDepthGrid(static_cast<int16_t>(r));
        // fillDepthGrid holds the signals back while it chooses a row, so the trace list and plot
        // are brought up to date by this call.
        selectDepthRow();
    } else {
        DMTGlobal::clearGridRows(GridZ);
        DMTGlobal::clearGridRows(GridTraces);
        // Emptied together with the list: grid row i stands for traceRows_[i], and an entry left
        // behind could still be discarded by the button.
        traceRows_.clear();
        picTraces->clearPicture();
    }
}

void frmAPSISM::fillDepthGrid(int16_t receiver) {
    depthGridUpdating = true;
    const auto rows = SeismicAcq::depthRows(*pseudoTest, receiver, dCenters(), receiverSpacing());
    GridZ->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const auto& row = rows[static_cast<size_t>(i)];
        setCell(GridZ, i, 0, QString::fromStdString(row.receiverZ));
        setCell(GridZ, i, 1, QString::fromStdString(row.bladeZ));
        setCell(GridZ, i, 2, QString::fromStdString(row.traces));
    }
    fitDepthGrid();
    // Starts on the last row. The caller has checked that the receiver has strikes.
    GridZ->setCurrentCell(GridZ->rowCount() - 1, 0);
    depthGridUpdating = false;
}

void frmAPSISM::selectDepthRow() {
    if (DMTGlobal::resetGridSelection(GridZ)) {
        DMTGlobal::clearGridRows(GridTraces);
        traceRows_.clear();
        return;
    }
    DMTGlobal::gridHighlightOn(GridTraces);
    int row = GridZ->currentRow();
    // No current row, or one beyond the list, falls back to the first.
    if (row < 0 || row >= GridZ->rowCount()) row = 0;
    depthGridUpdating = true;
    GridZ->setCurrentCell(row, 0);
    GridZ->selectRow(row);
    depthGridUpdating = false;
    // Grid rows count from 0, positions in the test from 1: row 0 is position 1.
    fillTraceGrid(static_cast<int16_t>(currentReceiver()), row + 1);
    // The first trace is made current in silence and selectTraceRow called once, so the plot is
    // not drawn twice for one change of depth.
    traceGridUpdating = true;
    GridTraces->setCurrentCell(0, 0);
    traceGridUpdating = false;
    selectTraceRow();
}

void frmAPSISM::fillTraceGrid(int16_t receiver, int position) {
    const auto item = SeismicAcq::itemOfRow(*pseudoTest, receiver, position);
    // Without an item the list and its rows stay as they are, still matching each other.
    if (!item) return;
    traceGridUpdating = true;
    traceRows_ = SeismicAcq::traceRows(*item, pseudoTest->strSeismogramFolder);
    GridTraces->setRowCount(static_cast<int>(traceRows_.size()));
    for (int i = 0; i < static_cast<int>(traceRows_.size()); ++i)
        for (int c = 0; c < 9; ++c)
            setCell(GridTraces, i, c, ui::qtext(traceRows_[static_cast<size_t>(i)].cells[static_cast<size_t>(c)]));
    fitColumns(GridTraces, kTraceWidths);
    traceGridUpdating = false;
}

std::shared_ptr<cls_ZPItem> frmAPSISM::currentDepthItem() const {
    if (!pseudoTest) return nullptr;
    // The row stands for its own item: found by its place, never by the
    // rounded depth the row shows.
    return SeismicAcq::itemOfRow(*pseudoTest, static_cast<int16_t>(currentReceiver()), GridZ->currentRow() + 1);
}

void frmAPSISM::selectTraceRow() {
    // Both are tested because the grid can have an empty row, as after setupTraceGrid, while no
    // trace stands behind it.
    if (GridTraces->rowCount() == 0 || traceRows_.empty()) return;
    int row = GridTraces->currentRow();
    if (row < 0 || row >= static_cast<int>(traceRows_.size())) row = 0;
    traceGridUpdating = true;
    GridTraces->setCurrentCell(row, 0);
    GridTraces->selectRow(row);
    traceGridUpdating = false;
    cmdDiscard->setVisible(true);
    const auto item = currentDepthItem();
    const auto status = item ? SeismicAcq::traceStatus(*item, traceRows_[static_cast<size_t>(row)].entry)
                             : SeismicAcq::TraceStatus::None;
    cmdDiscard->setText(caption(status == SeismicAcq::TraceStatus::Selected ? 5205 : 133));
    // Just a selected or a discarded trace can be moved to the other state; with another status
    // the button shows its text but is off.
    cmdDiscard->setEnabled(status == SeismicAcq::TraceStatus::Selected ||
                           status == SeismicAcq::TraceStatus::Discarded);
    redrawTracesIfChanged(currentReceiver(), row);
}

void frmAPSISM::cmdDiscard_Click() {
    // Must come before the clamp below: with no rows its upper limit would be -1, under the lower
    // one, which std::clamp does not allow.
    if (traceRows_.empty()) return;
    const auto item = currentDepthItem();
    const int row = std::clamp(GridTraces->currentRow(), 0, static_cast<int>(traceRows_.size()) - 1);
    if (!item) return;
    SeismicAcq::TraceRow& trace = traceRows_[static_cast<size_t>(row)];
    const auto before = SeismicAcq::traceStatus(*item, trace.entry);
    // The same button works both ways, and moveTrace tells the status the trace ends up with. If
    // it equals the one before, nothing moved and the button stays as it is.
    const auto after = SeismicAcq::moveTrace(*pseudoTest, *item, trace.entry);
    if (before != after) {
        cmdDiscard->setText(caption(after == SeismicAcq::TraceStatus::Selected ? 5205 : 133));
        cmdDiscard->setEnabled(true);
    }
    // The kept row and its status cell are changed in place; filling the list again would lose the
    // user's row.
    trace.status = after;
    if (QTableWidgetItem* cell = GridTraces->item(row, 1)) {
        cell->setText(QString::fromStdString(SeismicAcq::statusText(after)));
        fitColumns(GridTraces, kTraceWidths);
    }
    // The same row is still current, but the set of selected traces has changed, so the drawing is
    // forced.
    lastReceiver = 0;
    redrawTracesIfChanged(currentReceiver(), row);
}

bool frmAPSISM::isSameSelection() {
    const int receiver = currentReceiver(), depthRow = GridZ->currentRow(), traceRow = GridTraces->currentRow();
    // Also records the new selection, so it can be asked once per drawing. After 0, 0, 0 the
    // selection 1, 3, 0 gives false, and asked again it gives true.
    if (receiver == lastReceiver && depthRow == lastDepthRow && traceRow == lastTraceRow) return true;
    lastReceiver = receiver;
    lastDepthRow = depthRow;
    lastTraceRow = traceRow;
    return false;
}

void frmAPSISM::redrawTracesIfChanged(int receiver, int row) {
    if (!isSameSelection()) drawReceiverTraces(receiver, row);
}

void frmAPSISM::drawReceiverTraces(int receiver, int row) {
    const auto item = currentDepthItem();
    // Nothing to draw for a depth without selected traces or for the acquisition tab; an old
    // picture must not stay up.
    if (!item || item->NST() == 0 || receiver < 1) {
        picTraces->clearPicture();
        return;
    }
    const auto n = static_cast<int16_t>(receiver);
    const bool processed = DMTGlobal::gChosenSeismogramView.processed;
    const std::vector<std::string> selected = item->returnVecSelectedTraces();
    const std::filesystem::path& folder = pseudoTest->strSeismogramFolder;
    // The common scale: the trace with the largest peak in counts sets it.
    float A = 0.001f, K = 9999, best = 1e8f;
    cls_SEISMOGRAM last;
    // A first pass over the files finds the scale; the drawing further down reads each one again,
    // so the records are not all held in memory.
    for (const std::string& entry : selected) {
        last = processedTrace(folder, entry);
        const float p = processed ? last.maxGfPseudo(n) : last.maxGrPseudo(n);
        const float k = last.K4mV();
        // An unreadable or flat trace has no peak and would divide by zero. If all are like that,
        // the starting values of A and K remain.
        if (p == 0) continue;
        const float q = k / (1.15f * p);
        // The smallest quotient wins. Peak 10 with K 2 gives 2 / 11.5 = 0.174, peak 40 with K 4
        // gives 4 / 46 = 0.087: the second sets the scale, with A = 46 and K = 4.
        if (q < best) {
            A = 1.15f * p;
            K = k;
            best = K / A;
        }
    }
    picTraces->clearPicture();
    // Shows the emptied picture before the files are read again. The item is held by a shared
    // pointer and the entries are a copy, so both outlast whatever the events do.
    QApplication::processEvents();
    DrawSismograms::LivePlot plot(picTraces->canvas());
    plot.setSeismogram(last);
    plot.setScale(A, K);
    plot.drawFrame();
    const std::string chosen =
        row >= 0 && row < static_cast<int>(traceRows_.size()) ? traceRows_[static_cast<size_t>(row)].entry : "";
    // Each trace brings its own record and wave type, while the scale and frame set above stay
    // common to all.
    const auto draw = [&](const std::string& entry, const char* style) {
        const cls_SEISMOGRAM s = processedTrace(folder, entry);
        plot.setTraceStyle(s.intWaveType(), style);
        setTraceData(plot, s);
        plot.setSeismogram(s);
        plot.drawTrace(n);
    };
    // The chosen trace is left for last so that it lies on top in its own style. A discarded one
    // is not among the selected and is not drawn at all.
    for (const std::string& entry : selected)
        if (entry != chosen) draw(entry, "NODEFAULT");
    if (!chosen.empty() && item->isTraceSelected(chosen)) draw(chosen, "DEFAULT");
    plot.canvas().releasePicture();
    picTraces->drawn(plot.canvas().mapping());
    // From now on checkRedrawPictureBoxes draws the traces again after a resize.
    tracePlotShown = true;
}
