/*
 * Acquires true-interval strikes of an S or P wave, files each under one depth and shows its
 * velocity, repeatability and two plots. setStrWave comes first: it picks the wave's test and
 * loads the form, and until then methods that need the test return early. The working strike lives
 * in the shared seismogram, which is plotted, saved and copied to the clipboard from there. The
 * depth box drives the rest: a change of its text clears the plots and the results row, and a
 * change by the user or the step button also drops an unsaved strike. Loading and activation take
 * settings back from strikes already filed.
 */
#include "acquisition/seismic/ui/frmASISM.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "acquisition/seismic/AutoGain.h"
#include "acquisition/seismic/StrikeFiling.h"
#include "base/FileSystem.h"
#include "base/Global.h"
#include "base/InputValidation.h"
#include "base/NumberText.h"
#include "base/Settings.h"
#include "base/TextHelpers.h"
#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "base/ui/MainFrame.h"
#include "base/ui/WindowHelpers.h"
#include "canvas/ReportPicture.h"
#include "seismic/draw/DrawSismograms.h"
#include "seismic/interval/SeismogramNames.h"
#include "seismic/interval/cls_VTEST.h"
#include "seismic/interval/ui/SeismogramPicture.h"
#include "canvas/ui/TracePicture.h"
#include "site/cls_VERTICAL.h"

using ui::caption;

namespace {
constexpr int kColumns = 4;
// Dividing by 15 turns these into pixels, so 800 gives 53 and 2600 gives 173. They are minimum
// widths, as grid_Reset widens a column whose heading needs more.
constexpr int kWidths[kColumns] = {800, 800, 2600, 1200};  // twips
constexpr const char* kDepthField = "Z[DMT]";

QString qnumber(float value, const char* pattern) {
    return QString::fromStdString(Global::formatNumber(value, pattern));
}

// Offset between the depth in the box and the depth in the records: it is added when a record's
// depth goes into the box and subtracted when the box is used to look up records. With an offset
// of 0.25, a record at 5.00 shows as 5.25.
float dCenters() { return Global::gGeometry[0]; }
}  // namespace

frmASISM::frmASISM(QWidget* parent) : SeismicAcqWindow(parent) {
    setObjectName("frmASISM");
    frame_Graphs = new QFrame(this);
    frame_Graphs->setObjectName("frame_Graphs");
    lbl_GRAPH1 = new QLabel(frame_Graphs);
    lbl_GRAPH1->setObjectName("lbl_GRAPH1");
    lbl_GRAPH2 = new QLabel(frame_Graphs);
    lbl_GRAPH2->setObjectName("lbl_GRAPH2");
    Picture1 = SeismicUi::newPictureBox(frame_Graphs, "Picture1");
    Picture2 = SeismicUi::newPictureBox(frame_Graphs, "Picture2");
    for (QLabel* l : {lbl_GRAPH1, lbl_GRAPH2}) l->setAlignment(Qt::AlignCenter);
    // Needed for the clicks on the plots: eventFilter turns them into the picture menu.
    for (TracePicture* p : {Picture1, Picture2}) p->installEventFilter(this);
    auto* graphs = new QVBoxLayout(frame_Graphs);
    graphs->addWidget(lbl_GRAPH1);
    graphs->addWidget(Picture1, 1);
    graphs->addWidget(lbl_GRAPH2);
    graphs->addWidget(Picture2, 1);

    frame_Values = new QFrame(this);
    frame_Values->setObjectName("frame_Values");
    lblZ = new QLabel("Z[DMT] [m]", frame_Values);
    lblV = new QLabel(frame_Values);
    lblV->setObjectName("lblV");
    txtV = new QLineEdit(frame_Values);
    txtV->setObjectName("txtV");
    txtV->setReadOnly(true);
    txtV->setFocusPolicy(Qt::NoFocus);
    Grid = new QTableWidget(frame_Values);
    Grid->setObjectName("Grid");
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::NoSelection);
    Grid->setFixedHeight(80);
    // One row, every column whole: the grid is as wide as its columns and
    // scrolls neither way.
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->horizontalHeader()->setStretchLastSection(true);
    auto* values = new QGridLayout(frame_Values);
    values->addWidget(lblZ, 0, 0);
    values->addWidget(txtZ, 0, 1);
    values->addWidget(cmd_nextZ, 0, 2);
    values->addWidget(lblV, 0, 3);
    values->addWidget(txtV, 0, 4);
    values->addWidget(lbl_waveType, 0, 5);
    values->addWidget(lblHammerDist, 1, 0);
    values->addWidget(txt_HammerDist, 1, 1);
    values->addWidget(lbl_Notes, 1, 3);
    values->addWidget(txt_Notes, 1, 4, 1, 2);
    values->addWidget(buildLevelBars(), 2, 0, 1, 3);
    values->addWidget(Grid, 2, 3, 1, 3);

    auto* left = new QVBoxLayout;
    left->addWidget(frame_Graphs, 1);
    left->addWidget(frame_Values);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(buildCommandFrame());

    // textChanged also fires when the code sets the text, while textEdited fires only for the
    // user's own edits. So filling the box from the code clears the display but keeps an unsaved
    // strike, unless the caller drops it itself as cmd_nextZ_Click does.
    connect(txtZ, &QLineEdit::textChanged, this, [this] { txtZ_Change(); });
    connect(txtZ, &QLineEdit::textEdited, this, [this] { dropUnsavedStrike(); });
    connect(cmd_nextZ, &QPushButton::clicked, this, [this] { cmd_nextZ_Click(); });
    txtZ->installEventFilter(this);
}

frmASISM::~frmASISM() = default;

void frmASISM::setStrWave(const std::string& strw, std::shared_ptr<cls_VERTICAL> vert) {
    strWave = strw;
    vertical_ = std::move(vert);
    if (!vertical_) return;
    if (strw == "S" && vertical_->VsTEST) {
        // A bare pointer that owns nothing: the test belongs to the vertical, which the vertical_
        // member keeps alive for as long as this window uses it.
        vTest = vertical_->VsTEST.get();
        vTest->setStrWave("S", vertical_->VsFolder, vertical_->VsTIElabFile);
        waveType = 0;
        txt_HammerDist->setText(qnumber(Global::gGeometry[3], "0.00"));
    } else if (strw == "P" && vertical_->VpTEST) {
        vTest = vertical_->VpTEST.get();
        vTest->setStrWave("P", vertical_->VpFolder, vertical_->VpTIElabFile);
        waveType = 1;
        txt_HammerDist->setText(qnumber(Global::gGeometry[4], "0.00"));
    } else {
        return;
    }
    Form_Load();
}

void frmASISM::Form_Load() {
    isLoading = true;
    loadStrings();
    // Set again because loadStrings ends by clearing the flag, and the control changes below must
    // still count as loading.
    isLoading = true;
    depthChanged = false;
    // Starts from an empty seismogram, then puts the controls at their defaults.
    // restoreFromLastGoodStrike has to run after these, since it overwrites only what it finds in
    // a stored strike and leaves the defaults elsewhere.
    seismogram = cls_SEISMOGRAM();
    setGainCombo();
    grid_Reset();
    initSampleSlider();
    cmb_TriggerType->setCurrentIndex(SeismicAcq::kTriggerExternal);
    sld_trigDelay->setValue(0);
    sld_trigShift->setValue(100);
    cmb_S->setCurrentIndex(3);
    cmb_Gain->setCurrentIndex(0);
    GUI_sincTrigFrames();
    restoreFromLastGoodStrike();
    isLoading = false;
    loaded_ = true;
}

void frmASISM::restoreFromLastGoodStrike() {
    // Records count from 1, so Count() is the index of the last one. This is the last in the list,
    // whereas prepareDepthBox goes by the deepest.
    if (!vTest || vTest->STRIKES.Count() == 0) return;
    const std::string good = Global::trimText(vTest->STRIKES.item(vTest->STRIKES.Count())->goodList());
    if (good.empty()) return;
    const auto path = Seismic::seismogramPath(vTest->strSeismogramFolder, get_lastStrikeFile(good));
    // Reads straight into the working seismogram, which is acceptable only because Form_Load has
    // just emptied it. On a window in use this would overwrite a strike waiting to be saved;
    // restoreGainFromLastGoodStrike reads into a local one for that reason.
    if (!path || seismogram.loadFile(*path) != 0) return;
    const auto gains = SeismicAcq::gainTexts();
    // The stored gain is written without decimals before it is looked up, so that it can match one
    // of the gain texts.
    setGainIndex(SeismicAcq::getIdx_byValue(Global::formatNumber(seismogram.Gain(), "0"), gains));
    cmb_S->setCurrentIndex(SeismicAcq::closerTs_idx(static_cast<int32_t>(Global::parseNumber(
        Global::formatNumber(seismogram.sngTcamp(), "0")))));
    cmb_TriggerType->setCurrentIndex(seismogram.intTypeTrig);
    // Only the sliders belonging to the stored trigger type are restored; the others keep the
    // defaults set by Form_Load.
    if (seismogram.intTypeTrig == SeismicAcq::kTriggerAutomatic) {
        sld_trigShift->setValue(seismogram.LoopS());
        sld_trigSensibility->setValue(seismogram.intSensTrig);
    } else if (seismogram.intTypeTrig == SeismicAcq::kTriggerExternal) {
        sld_trigDelay->setValue(seismogram.TrigDelay());
    }
}

std::string frmASISM::get_lastStrikeFile(const std::string& fileList) {
    // Takes what follows the last comma: "3,5,8" gives "8", and a list without a comma, such as
    // "5", is returned whole.
    const size_t comma = fileList.rfind(',');
    return comma == std::string::npos ? fileList : fileList.substr(comma + 1);
}

void frmASISM::loadStrings() {
    isLoading = true;
    setWindowTitle(caption(423));
    loadSharedStrings();
    lbl_Sensibility->setText(caption(425));
    lbl_timeshift->setText(caption(430));
    lbl_timeRight->setText(caption(431));
    QFont small = lbl_timeRight->font();
    small.setPointSize(6);
    lbl_timeRight->setFont(small);
    lbl_timeLeft->setText(caption(432));
    lbl_GRAPH1->setText(caption(436));
    lbl_GRAPH2->setText(caption(437));
    lblV->setText(strWave == "S" ? "Vs" : "Vp");
    // The headings hold translated captions, so the grid is built anew. This also empties the
    // results row.
    grid_Reset();
    isLoading = false;
}

// ---- Results row ----

void frmASISM::grid_Reset() {
    // Removes the cell items as well as the headings. The loop below must put an item in every
    // column again, because fillGrid writes to the cells without checking that they exist.
    Grid->clear();
    Grid->setColumnCount(kColumns);
    Grid->setRowCount(1);
    const QString wave = QString::fromStdString(SeismicAcq::waveLabel(strWave));
    Grid->setHorizontalHeaderLabels({"Z\n[m]", wave + "\n[m/s]", wave + " (" + caption(439) + ")\n[m/s]",
                                     caption(440) + "\n[%]"});
    // Adds up the frame on both sides and the final column widths. With the scroll bars off, a
    // narrower grid would cut off columns.
    int width = 2 * Grid->frameWidth();
    for (int c = 0; c < kColumns; ++c) {
        // A column is at least as wide as its heading.
        Grid->setColumnWidth(c, std::max(kWidths[c] / 15, Grid->horizontalHeader()->sectionSizeHint(c)));
        width += Grid->columnWidth(c);
        auto* item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Grid->setItem(0, c, item);
    }
    Grid->setMinimumWidth(width);
    Grid->setRowHeight(0, 20);
}

void frmASISM::clearGridRow() {
    for (int c = 0; c < kColumns; ++c)
        if (QTableWidgetItem* item = Grid->item(0, c)) item->setText(QString());
}

void frmASISM::fillGrid(int16_t idx_zSTRIKES) {
    if (!vTest) return;
    const auto record = vTest->STRIKES.item(idx_zSTRIKES);
    // An index without a record leaves the row as it was, so callers that need it empty clear it
    // first.
    if (!record) return;
    const QString repeat = QString::fromStdString(record->Repeatability);
    // A velocity of 0 is left blank. The deviation is shown only when the repeatability text lists
    // more than one value: "210,214" can have one, a single "210" leaves the cell blank.
    const QString cells[kColumns] = {
        qnumber(record->Z(), "0.00"), record->V > 0 ? QString::number(record->V) : QString(), repeat,
        record->sDeviation >= 0 && repeat.contains(',') ? qnumber(record->sDeviation, "0.00") : QString()};
    for (int c = 0; c < kColumns; ++c) Grid->item(0, c)->setText(cells[c]);
}

// ---- Activation and depth ----

void frmASISM::showEvent(QShowEvent* event) {
    // Showing and activating the window may both lead to Form_Activate, so that method has to bear
    // being run repeatedly.
    SeismicAcqWindow::showEvent(event);
    Form_Activate();
}

void frmASISM::changeEvent(QEvent* event) {
    SeismicAcqWindow::changeEvent(event);
    // Qt sends this event on losing activation as well as on gaining it; isActiveWindow() lets
    // only the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) Form_Activate();
}

void frmASISM::Form_Activate() {
    // A strike under way keeps the depth, the settings and the buttons it was
    // started with, whatever windows were shown meanwhile.
    if (commandRuns()) return;
    isBusy = false;
    prepareDepthBox();
    // A strike acquired before the window was left can still be saved.
    cmd_Save->setEnabled(hasUnsavedStrike());
}

void frmASISM::prepareDepthBox() {
    // Only an empty box is filled, so a depth already entered survives a switch to another window
    // and back.
    if (!vTest || !txtZ->text().isEmpty()) return;
    const float deepest = vTest->STRIKES.getDeepestZ();
    if (deepest > 0) {
        // Must come before fillGrid: setting the text runs txtZ_Change, which clears the results
        // row.
        txtZ->setText(qnumber(dCenters() + deepest, "0.00#"));
        fillGrid(vTest->STRIKES.deepestIndex());
        restoreGainFromLastGoodStrike(deepest);
    } else {
        // With nothing filed yet, the proposed depth corresponds to a record at 1 m.
        txtZ->setText(qnumber(dCenters() + 1, "0.00#"));
        clearGridRow();
    }
}

// Sets the gain to that of the last good strike filed at this record depth. When the depth, a good
// strike or its file is missing, or the file does not load, the gain stays as it is.
void frmASISM::restoreGainFromLastGoodStrike(float Z) {
    const int16_t index = vTest->STRIKES.getIndex_byZ(Z);
    if (index <= 0) return;
    const int16_t f = vTest->STRIKES.item(index)->getLastGoodIndex();
    if (f < 1) return;
    const auto path = vTest->strSeismogramFolder / (std::to_string(f) + ".zlk");
    if (!FS::fileExists(path)) return;
    // Read aside: the working seismogram may hold a strike not saved yet.
    cls_SEISMOGRAM last;
    if (last.loadFile(path) != 0) return;
    setGainIndex(SeismicAcq::getIdx_byValue(Global::formatNumber(last.Gain(), "0"), SeismicAcq::gainTexts()));
}

void frmASISM::txtZ_Change() {
    clearPlots();
    clearGridRow();
    // Only marks the change. The automatic gain waits until the box loses focus, so it is not
    // worked out for half-typed depths.
    depthChanged = true;
}

bool frmASISM::validDepth() const {
    return DMTGlobal::validateNumber(txtZ->text().toStdString(), kDepthField, 0, 1e8f, "", false, false);
}

void frmASISM::txtZ_LostFocus() {
    if (txtZ->text().isEmpty()) return;
    // The focus is still moving while this event is handled, so it is called back from the event
    // loop once the move is over.
    if (!validDepth()) QTimer::singleShot(0, txtZ, [this] { txtZ->setFocus(); });
    if (depthChanged) {
        if (isAutoGain()) autoGainAtNewDepth();
        depthChanged = false;
    }
}

void frmASISM::autoGainAtNewDepth() {
    if (!vTest) return;
    // The records hold the depth of the receivers' centre.
    const float strikeZ = Global::parseNumber(txtZ->text().toStdString()) - dCenters();
    // No result means that the stored strikes gave no gain to use, and the present one stays.
    if (const auto index = SeismicAcq::autoGainFromStoredStrikes(*vTest, strikeZ, cmb_Gain->currentIndex()))
        setGainIndex(*index);
    // Handles pending events before returning, so other handlers of the window can run inside this
    // call.
    Global::doEvents();
}

void frmASISM::cmd_nextZ_Click() {
    if (txtZ->text().isEmpty()) txtZ->setText("0");
    // The step is in metres: with 0.5, a box at 3.25 goes to 3.75. An empty box counts as 0.
    txtZ->setText(qnumber(Global::parseNumber(txtZ->text().toStdString()) + Global::gGeometry[6], "0.00#"));
    // Needed here because setText does not emit textEdited, the signal that drops the strike when
    // the user types.
    dropUnsavedStrike();
    if (isAutoGain()) autoGainAtNewDepth();
}

// ---- Save ----

void frmASISM::cmd_Save_Click() {
    clearPlots();
    if (txtZ->text().isEmpty() || !validDepth()) {
        Strings::msgBoxString(406, Prompt::OkOnly, Strings::getString(101));
        return;
    }
    if (!vTest) return;
    // Disabled before filing so that the same strike cannot be saved twice by a second press; the
    // failure branch enables it again.
    cmd_Save->setEnabled(false);
    const std::string notes = SeismicAcq::savedNotes(txt_Notes->text().toStdString(), SeismicAcq::checksumNote(strikeResult));
    // Filed at the depth it was taken at: the box's when Acquire was pressed
    // (an edit of the box since then drops the strike).
    const SeismicAcq::SavedStrike saved =
        SeismicAcq::saveTrueIntervalStrike(*vTest, seismogram, seismogram.Z(), notes, keptStrikeFile);
    // After NotFiled the file number is kept and handed to the next attempt, which can then go on
    // with the same number. Other failures leave the kept number unchanged.
    if (saved.outcome != SeismicAcq::SaveOutcome::Saved) {
        // Nothing was filed: the strike can be saved again.
        if (saved.outcome == SeismicAcq::SaveOutcome::NotFiled) keptStrikeFile = saved.fileNumber;
        cmd_Save->setEnabled(true);
        return;
    }
    fillGrid(saved.recordIndex);
    strikeSaved();
}

// ---- Plots ----

SeismicAcq::StrikeOptions frmASISM::strikeOptions() const { return {true, true, true}; }

void frmASISM::clearStrikeDisplay() {
    txtV->clear();
    SeismicUi::clearSeismogram(Picture1);
    SeismicUi::clearSeismogram(Picture2);
}

void frmASISM::clearPlots() {
    SeismicUi::clearSeismogram(Picture1);
    SeismicUi::clearSeismogram(Picture2);
    txtV->clear();
}

void frmASISM::PlotG() {
    txtV->clear();
    // The velocity stays blank for an immediate trigger, for an empty depth box and when no
    // positive velocity was found.
    if (seismogram.intTypeTrig != SeismicAcq::kTriggerImmediate && !txtZ->text().isEmpty() && seismogram.V() > 0)
        txtV->setText(QString::number(seismogram.V()));
    // Held in a local so that both pictures are drawn with the same choice, and written back at
    // the end so that the shared view setting leaves this method as it entered.
    const bool processed = DMTGlobal::gChosenSeismogramView.processed;
    SeismicUi::showSeismogram(Picture1, seismogram, processed, DMTGlobal::gChosenSeismogramView.correlated,
                              false, processed);
    SeismicUi::showSeismogram(Picture2, seismogram, processed, DMTGlobal::gChosenSeismogramView.correlated,
                              true, false);
    DMTGlobal::gChosenSeismogramView.processed = processed;
}

void frmASISM::pictureCopy() {
    Report::sizeReportPicture(Picture3, "SISM");
    // The copy shows the processed traces without the window box, whatever
    // the window shows.
    DMTGlobal::SeismogramView view;
    view.window = false;
    // Follows the plot that was clicked last, as noted by eventFilter: the second gives the traces
    // only, the first the full drawing.
    view.tracesOnly = clickedPicture == 1;
    DrawSismograms::drawSeismogram(Picture3, seismogram, view);
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setImage(*Global::gReportPicture);
    }
}

// ---- Keys, paint and clicks ----

void frmASISM::keyReleaseEvent(QKeyEvent* event) {
    // The shortcuts for testing, stepping, acquiring and saving check their button first, since a
    // key would otherwise get past its disabled state.
    switch (event->key()) {
        case Qt::Key_F1:
            cmd_Options_Click();
            break;
        case Qt::Key_F2:
            if (cmd_Test->isEnabled()) cmd_Test_Click();
            break;
        case Qt::Key_F3:
            if (cmd_nextZ->isEnabled()) cmd_nextZ_Click();
            break;
        case Qt::Key_F5:
            if (cmd_Acquire->isEnabled()) cmd_Acquire_Click();
            break;
        case Qt::Key_F8:
            if (cmd_Save->isEnabled()) cmd_Save_Click();
            break;
        default:
            SeismicAcqWindow::keyReleaseEvent(event);
    }
}

void frmASISM::paintEvent(QPaintEvent* event) {
    // Worked out at each paint so that the button follows a change of the step in the settings:
    // 0.5 m reads "+50 cm". The text is set only when it differs, which avoids needless repaints.
    const QString next = "+" + qnumber(Global::gGeometry[6] * 100, "0.#") + " cm";
    if (cmd_nextZ->text() != next) cmd_nextZ->setText(next);
    SeismicAcqWindow::paintEvent(event);
}

bool frmASISM::eventFilter(QObject* watched, QEvent* event) {
    // Not consumed: the event goes on to the base class and the box, which still need to see the
    // loss of focus.
    if (watched == txtZ && event->type() == QEvent::FocusOut) txtZ_LostFocus();
    if ((watched == Picture1 || watched == Picture2) && event->type() == QEvent::MouseButtonPress) {
        // Noted before the menu opens, because popup() returns at once and pictureCopy needs to
        // know later which plot was meant.
        clickedPicture = watched == Picture1 ? 0 : 1;
        if (MainFrame* main = startup::mainFrame())
            if (QMenu* menu = main->popupMenu("mnuPicture"))
                menu->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    return SeismicAcqWindow::eventFilter(watched, event);
}
