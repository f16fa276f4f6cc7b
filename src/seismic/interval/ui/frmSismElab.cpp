/*
 * Lists the strikes of one vertical's S or P interval test in a grid and draws the selected one in
 * two pictures. Selecting a row loads its file into working_, applies the processing text of its
 * record and evaluates it. The three processing dialogs edit that same object, and an accepted
 * change goes into the record and the row. A hidden column holds the file number by which marking,
 * depth change and processing find the strike; if the test no longer has it, the grid is rebuilt.
 * setStrWave has to choose the test before rows can be loaded.
 */
#include "seismic/interval/ui/frmSismElab.h"

#include <QAction>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>
#include <vector>

#include "base/InputValidation.h"
#include "base/NumberText.h"
#include "base/Refresh.h"
#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "base/ui/MainFrame.h"
#include "base/ui/WindowHelpers.h"
#include "canvas/ReportPicture.h"
#include "seismic/draw/DrawSismograms.h"
#include "seismic/interval/SeismogramNames.h"
#include "site/cls_VERTICAL.h"
#include "site/ui/SiteWindows.h"
#include "seismic/interval/ui/SeismogramPicture.h"
#include "seismic/interval/ui/frmFilterSelected.h"
#include "seismic/interval/ui/frmFiltering.h"
#include "seismic/interval/ui/frmRephase.h"
#include "seismic/interval/ui/frmWindowing.h"
#include "canvas/ui/TracePicture.h"

using ui::caption;
using Seismic::StrikeChange;

namespace {
constexpr int kColumns = 13;
// Hidden column that ties a row to its strike. Rows are matched by this text, not by their
// position.
constexpr int kColFile = 11;
constexpr int kColDepthIndex = 12;
// Design widths of the columns in twips (1/1440 inch), 15 to a pixel.
constexpr int kWidths[kColumns] = {680, 600, 850, 650, 600, 600, 1550, 900, 1300, 1850, 1900, 0, 0};
constexpr int kTwipsPerPixel = 15;
constexpr const char* kViewName = "frmSismElab";

// Layout in pixels: design sizes of the controls the layout does not set.
constexpr int kGridTop = 8;
// The least height of the frame of the seismogram strips.
constexpr int kFrameHeight = 190;
constexpr int kGraphTop = 24;
constexpr int kLegendHeight = 20;
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 28;

// Whole-number division drops the remainder: 300 twips give 20 pixels, and 200 give 13.
int px(int twips) { return twips / kTwipsPerPixel; }

// Plain numbers as the user's locale writes them, without group separators.
QString localNumber(double value) {
    // Seven significant digits: 1234.5678 is written as 1234.568 with a point as decimal sign, and
    // numbers from ten million up turn to exponent form.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 7);
}

// The cells are right-aligned, so the trailing spaces leave room where the other text has its
// star. The label under the grid explains the star.
QString qualityText(char q) {
    switch (q) {
        case 'P':
            return "ok*";
        case 'G':
            return "ok  ";
        case 'B':
            return caption(153);
        default:
            return caption(154);
    }
}

// The numbers in brackets depend on the trigger type: two for type 0, one for type 1, none for
// type 2. An unknown type leaves the cell empty.
QString triggerText(const cls_SEISMOGRAM& s) {
    switch (s.intTypeTrig) {
        case 0:
            return caption(174) + " (" + QString::number(s.LoopS()) + "," + QString::number(s.intSensTrig) + ")";
        case 1:
            return caption(175) + " (" + QString::number(s.TrigDelay()) + ")";
        case 2:
            return caption(176);
        default:
            return {};
    }
}

// NotSaved counts as a change too, so the grid and the other views are refreshed for it as well.
bool changed(StrikeChange c) { return c == StrikeChange::Changed || c == StrikeChange::NotSaved; }
}  // namespace

frmSismElab::frmSismElab(QWidget* parent) : QWidget(parent) {
    setObjectName("frmSismElab");
    Grid = new QTableWidget(this);
    Grid->setObjectName("Grid");
    Grid->setColumnCount(kColumns);
    Grid->verticalHeader()->hide();
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The selection has no gaps, which lets the batch filter describe it by a first and a last
    // row.
    Grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->installEventFilter(this);
    // Key presses arrive at the table but mouse events at its viewport, so both are watched.
    Grid->viewport()->installEventFilter(this);
    // Methods that alter the grid themselves block the signals of this selection model; otherwise
    // their changes would load and evaluate a seismogram.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { Grid_SelChange(); });

    frame_Graphs = new QFrame(this);
    frame_Graphs->setObjectName("frame_Graphs");
    pic_GRAPH1 = SeismicUi::newPictureBox(frame_Graphs, "pic_GRAPH1");
    pic_GRAPH2 = SeismicUi::newPictureBox(frame_Graphs, "pic_GRAPH2");
    lbl_GRAPH1 = new QLabel(frame_Graphs);
    lbl_GRAPH1->setObjectName("lbl_GRAPH1");
    lbl_GRAPH2 = new QLabel(frame_Graphs);
    lbl_GRAPH2->setObjectName("lbl_GRAPH2");
    for (TracePicture* pic : {pic_GRAPH1, pic_GRAPH2}) pic->installEventFilter(this);
    lbl_starExplanation = new QLabel(this);
    lbl_starExplanation->setObjectName("lbl_starExplanation");
    for (int i = 0; i < 3; ++i) {
        cmdElabButton[i] = new QPushButton(this);
        cmdElabButton[i]->setObjectName(QString("cmdElabButton_%1").arg(i));
        connect(cmdElabButton[i], &QPushButton::clicked, this, [this, i] { cmdElabButton_Click(i); });
    }
    cmdFilterSelected = new QPushButton(this);
    cmdFilterSelected->setObjectName("cmdFilterSelected");
    connect(cmdFilterSelected, &QPushButton::clicked, this, [this] { cmdFilterSelected_Click(); });
    initStrikeGrid();
    loadStrings();
}

frmSismElab::~frmSismElab() = default;

void frmSismElab::setStrWave(const std::string& strw, std::shared_ptr<cls_VERTICAL> vert) {
    wave_ = strw;
    vertical_ = std::move(vert);
    // test_ is a bare pointer into the vertical, which vertical_ keeps alive. It stays null when
    // the wave is neither S nor P or the vertical has no such test, and the actions on strikes
    // then return at once.
    test_ = nullptr;
    if (!vertical_) return;
    if (strw == "S" && vertical_->VsTEST) {
        vertical_->VsTEST->setStrWave("S", vertical_->VsFolder, vertical_->VsTIElabFile);
        test_ = vertical_->VsTEST.get();
        folder_ = vertical_->VsFolder;
    } else if (strw == "P" && vertical_->VpTEST) {
        vertical_->VpTEST->setStrWave("P", vertical_->VpFolder, vertical_->VpTIElabFile);
        test_ = vertical_->VpTEST.get();
        folder_ = vertical_->VpFolder;
    }
    initStrikeGrid();
}

// ---- Grid ----

void frmSismElab::initStrikeGrid() {
    // Removing the rows moves the current row, which would otherwise run Grid_SelChange in the
    // middle of the rebuild.
    const QSignalBlocker quiet(Grid->selectionModel());
    Grid->clearContents();
    Grid->setRowCount(0);
    Grid->setColumnCount(kColumns);
    const QString velocity = wave_ == "S" ? "Vs" : "Vp";
    const QStringList headers = {"Z\n[m]",
                                 velocity + "\n[m/s]",
                                 caption(2405),
                                 ui::qtext(Strings::getStringAbbreviated(169, 5)),
                                 "Ts\n[us]",
                                 "Ns",
                                 caption(170),
                                 caption(171),
                                 caption(172),
                                 caption(173),
                                 caption(428),
                                 "",
                                 ""};
    Grid->setHorizontalHeaderLabels(headers);
    QFont bold = Grid->horizontalHeader()->font();
    bold.setBold(true);
    Grid->horizontalHeader()->setFont(bold);
    Grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    for (int c = 0; c < kColumns; ++c) Grid->setColumnWidth(c, px(kWidths[c]));
    Grid->setColumnHidden(kColFile, true);
    Grid->setColumnHidden(kColDepthIndex, true);
}

void frmSismElab::addRows(int rowNumber) { Grid->setRowCount(Grid->rowCount() + rowNumber); }

// The order of the cells has to match the headers in initStrikeGrid. Columns 1, 2 and 6 (velocity,
// quality, processing) are also written by number in the marking and processing methods, so moving
// a column means changing those too.
void frmSismElab::fillRow(int rowIdx, const cls_SEISMOGRAM& s, const std::string& Vel, char Qual,
                          const std::string& filename, int32_t Zidx) {
    const QString cells[kColumns] = {QString::fromStdString(Global::formatNumber(s.Z(), "0.00#")),
                                     QString::fromStdString(Vel),
                                     qualityText(Qual),
                                     localNumber(s.Gain()),
                                     localNumber(s.sngTcamp()),
                                     localNumber(s.intN()),
                                     ui::qtext(s.returnElabString()),
                                     ui::qtext(s.strTime),
                                     ui::qtext(s.Data()),
                                     triggerText(s),
                                     ui::qtext(s.strNotes),
                                     QString::fromStdString(filename),
                                     localNumber(Zidx)};
    for (int c = 0; c < kColumns; ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Grid->setItem(rowIdx, c, item);
    }
}

// Appends rows and removes none, so the grid must be emptied first. working_ serves as scratch
// space and ends up holding the last row's seismogram, not evaluated; workingEvaluated_ stays
// false so that a later action loads the selected strike again.
void frmSismElab::loadData(int16_t mode) {
    if (!test_) return;
    DMTGlobal::hourglassOn(this);
    const QSignalBlocker quiet(Grid->selectionModel());
    for (const Seismic::StrikeRow& row : Seismic::strikeRows(*test_, mode)) {
        working_.emplace();
        workingFile_ = row.fileNumber;
        workingEvaluated_ = false;
        const auto path = Seismic::seismogramPath(folder_, row.fileNumber);
        // A strike whose file is not found still gets its row, filled from a new seismogram.
        if (path) working_->loadFile(*path);
        // Bad and noise rows keep the processing of a new record.
        if (row.quality == 'P' || row.quality == 'G') {
            if (const auto record = Seismic::recordOfFile(test_->STRIKES, row.fileNumber))
                working_->set_elabString(record->getElab_byFName(row.fileNumber));
        }
        // Taken before the row is added, so it is the index of the new last row.
        const int r = Grid->rowCount();
        addRows(1);
        fillRow(r, *working_, row.velocity, row.quality, row.fileNumber, row.depthIndex);
    }
    DMTGlobal::hourglassOff(this);
}

// Leaves no row selected and both pictures cleared. The old rows are not removed here;
// Form_Activate empties the grid just before.
void frmSismElab::reloadGrid() {
    SeismicUi::clearSeismogram(pic_GRAPH1);
    SeismicUi::clearSeismogram(pic_GRAPH2);
    Global::doEvents();
    DMTGlobal::hourglassOn(this);
    loadData(0);
    const QSignalBlocker quiet(Grid->selectionModel());
    Grid->clearSelection();
    Grid->setCurrentCell(-1, -1);
    layoutWindow();
    DMTGlobal::hourglassOff(this);
}

// The rows are made anew, so row numbers and the selection from before do not carry over. The grid
// is hidden meanwhile to keep the intermediate states off the screen.
void frmSismElab::rebuildGrid() {
    Grid->hide();
    initStrikeGrid();
    loadData(0);
    layoutWindow();
    Grid->show();
}

int frmSismElab::rowOfFile(const std::string& fileNumber) const {
    for (int r = 0; r < Grid->rowCount(); ++r)
        if (Grid->item(r, kColFile) && Grid->item(r, kColFile)->text().toStdString() == fileNumber) return r;
    return -1;
}

int frmSismElab::selectedRow() const { return Grid->currentRow(); }

// An empty result means that no row is selected, and the callers take it as nothing to do.
std::string frmSismElab::selectedFile() const {
    const int r = selectedRow();
    if (r < 0 || !Grid->item(r, kColFile)) return {};
    return Grid->item(r, kColFile)->text().trimmed().toStdString();
}

std::filesystem::path frmSismElab::fileOf(const std::string& fileNumber) const {
    return Seismic::seismogramPath(folder_, fileNumber).value_or(std::filesystem::path());
}

// ---- Selection and drawing ----

void frmSismElab::Grid_SelChange() {
    const std::string f = selectedFile();
    if (f.empty() || !test_) return;
    DMTGlobal::hourglassOn(this);
    working_.emplace();
    workingFile_ = f;
    workingEvaluated_ = false;
    const auto path = Seismic::seismogramPath(folder_, f);
    // loadFile reports success with 0. If the file is missing or cannot be read, workingEvaluated_
    // stays false, which keeps the processing dialogs from opening on it.
    const bool read = path && working_->loadFile(*path) == 0;
    if (read) {
        workingEvaluated_ = true;
        if (const auto record = Seismic::recordOfFile(test_->STRIKES, f)) {
            working_->set_elabString(record->getElab_byFName(f));
            working_->evalV();
        } else {
            // A strike no record holds (the list is older than the test) is
            // shown over its whole trace; the test is not changed for it.
            working_->set_elabString("2,180;0,0," + std::to_string(working_->intN() - 1) + ";0,0");
            // With 1000 samples the text set above is "2,180;0,0,999;0,0", where 999 is the last
            // sample counted from 0.
            working_->evalV();
            Grid->item(selectedRow(), 1)->setText(QString::number(working_->V()));
        }
    }
    drawSelectedSeismogram();
    DMTGlobal::hourglassOff(this);
}

// Both pictures show the same object with different options, so it should be evaluated before this
// is called.
void frmSismElab::drawSelectedSeismogram() {
    if (selectedRow() < 0 || !working_) return;
    SeismicUi::showSeismogram(pic_GRAPH1, *working_, true, false, false, true);
    SeismicUi::showSeismogram(pic_GRAPH2, *working_, true, false, true, false);
    Global::doEvents();
}

// ---- Activation, layout, captions ----

void frmSismElab::Form_Activate() {
    // Starts as true, so a window whose wave is not yet set loads nothing. Otherwise the refresh
    // state kept under this view's name decides whether the test has to be read again.
    bool upToDate = true;
    if (wave_ == "S") upToDate = DMTGlobal::gRefresh.isSyncVsElab(kViewName);
    if (wave_ == "P") upToDate = DMTGlobal::gRefresh.isSyncVpElab(kViewName);
    if (upToDate) return;
    Grid->hide();
    initStrikeGrid();
    reloadGrid();
    Grid->show();
}

void frmSismElab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Form_Activate();
}

// Coming back to an open window brings no show event, so its activation is a second occasion to
// catch up with changes made elsewhere.
void frmSismElab::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) Form_Activate();
}

void frmSismElab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!layoutWindow()) return;
    if (working_ && selectedRow() >= 0) {
        // A velocity of 0 with samples present is the state loadData leaves behind, so the
        // seismogram is evaluated before it is drawn.
        if (working_->V() == 0 && working_->intN() > 0) working_->evalV();
        drawSelectedSeismogram();
    }
}

bool frmSismElab::layoutWindow() {
    if (!DMTGlobal::ensureMainWindowSize()) return false;
    // The width goes first: adjustHeight uses the button positions and the picture width set
    // there.
    adjustWidth();
    adjustHeight();
    return true;
}

// For a window 1000 wide the frame gets 980 and a picture (980 - 13 - 13) / 2 = 477, so they span
// 6 to 483 and 497 to 974. The buttons start at 1000 - 20 - 110 = 870, and the grid runs from 10
// to 847.
void frmSismElab::adjustWidth() {
    const int W = width();
    frame_Graphs->resize(std::max(0, W - px(300)), frame_Graphs->height());
    const int w = std::max(0, (frame_Graphs->width() - px(200) - px(200)) / 2);
    pic_GRAPH1->setGeometry(px(100), kGraphTop, w, pic_GRAPH1->height());
    pic_GRAPH2->setGeometry(w + px(300), kGraphTop, w, pic_GRAPH2->height());
    for (auto [title, graph] : {std::pair{lbl_GRAPH1, pic_GRAPH1}, std::pair{lbl_GRAPH2, pic_GRAPH2}}) {
        title->adjustSize();
        title->move(graph->x() + graph->width() / 2 - title->width() / 2, 4);
    }
    const int left = W - px(300) - kButtonWidth;
    for (int i = 0; i < 3; ++i) {
        // QRect::bottom() is the last row inside the button, hence the + 1: the tops come out at
        // 8, 56 and 104.
        const int top = i == 0 ? kGridTop : cmdElabButton[i - 1]->geometry().bottom() + 1 + px(300);
        cmdElabButton[i]->setGeometry(left, top, kButtonWidth, kButtonHeight);
        cmdElabButton[i]->setEnabled(true);
        cmdElabButton[i]->setVisible(true);
    }
    cmdFilterSelected->resize(kButtonWidth, kButtonHeight);
    cmdFilterSelected->move(left, cmdFilterSelected->y());
    cmdFilterSelected->setEnabled(true);
    cmdFilterSelected->setVisible(true);
    Grid->setGeometry(px(150), kGridTop, std::max(0, left - px(500)), Grid->height());
}

// The grid is as high as its rows, between the height of the buttons beside
// it and half of the room; the seismogram strips take the rest, up to the
// proportions their plots are drawn for (the labels grow with the strip's
// height), and what they leave goes to the grid.
void frmSismElab::adjustHeight() {
    // For a height of 700 and pictures 477 wide, room is 700 - 20 - 46 = 634. Many rows are
    // limited to max(317, 634 - 190) = 444, which leaves the frame its least height of 190. If the
    // rows need just 200, the frame grows to its limit of 214 + 24 + 6 = 244 and the grid takes
    // the other 390.
    const int H = height();
    const int room = H - kLegendHeight - px(700);
    // Reaches down to the end of a fourth button, so cmdFilterSelected, placed at the grid's lower
    // edge, does not overlap the three above it.
    const int buttons = cmdElabButton[2]->geometry().bottom() + 1 + px(300) + kButtonHeight - kGridTop;
    const int rows = Grid->horizontalHeader()->sizeHint().height() + 2 * Grid->frameWidth() +
                     Grid->verticalHeader()->length() + Grid->horizontalScrollBar()->sizeHint().height();
    const int needed = std::max(buttons, std::min(rows, std::max(room / 2, room - kFrameHeight)));
    const int tallest = pic_GRAPH1->width() * 45 / 100 + kGraphTop + 6;
    const int frameHeight = std::max(kFrameHeight, std::min(tallest, room - needed));
    const int h = std::max(needed, room - frameHeight);
    if (h > 0) {
        Grid->resize(Grid->width(), h);
        lbl_starExplanation->setGeometry(px(150), Grid->y() + h + px(50), Grid->width(), kLegendHeight);
    }
    cmdFilterSelected->move(cmdFilterSelected->x(), Grid->y() + Grid->height() - cmdFilterSelected->height());
    frame_Graphs->move(px(150), lbl_starExplanation->geometry().bottom() + 4);
    frame_Graphs->resize(frame_Graphs->width(), frameHeight);
    for (TracePicture* graph : {pic_GRAPH1, pic_GRAPH2})
        graph->resize(graph->width(), frameHeight - kGraphTop - 6);
    fitColumns();
}

// Every column is as wide as its header and its texts, and the columns share
// what is left of the grid's width in proportion.
void frmSismElab::fitColumns() {
    QHeaderView* header = Grid->horizontalHeader();
    // A need of 0 marks a hidden column; shown columns get at least 1, so the second loop can tell
    // them apart.
    std::vector<int> need(kColumns, 0);
    int total = 0;
    for (int c = 0; c < kColumns; ++c) {
        if (Grid->isColumnHidden(c)) continue;
        Grid->resizeColumnToContents(c);
        need[c] = std::max(1, Grid->columnWidth(c));
        total += need[c];
    }
    // Works out beforehand whether the rows will need a vertical scroll bar, so that its width is
    // not given to the columns.
    const bool scrolls = Grid->verticalHeader()->length() > Grid->height() - header->sizeHint().height();
    const int room = Grid->width() - 2 * Grid->frameWidth() -
                     (scrolls ? Grid->verticalScrollBar()->sizeHint().width() : 0);
    const int spare = std::max(0, room - total);
    int given = 0, last = -1;
    for (int c = 0; c < kColumns; ++c) {
        if (need[c] == 0) continue;
        // With needs of 100 and 200 and 100 pixels to spare, the shares are 33 and 66. Division
        // drops the rest, and the last shown column takes the missing pixel below.
        const int extra = total > 0 ? spare * need[c] / total : 0;
        given += extra;
        last = c;
        Grid->setColumnWidth(c, need[c] + extra);
    }
    if (last >= 0) Grid->setColumnWidth(last, Grid->columnWidth(last) + spare - given);
}

void frmSismElab::loadStrings() {
    setWindowTitle(caption(177));
    lbl_GRAPH1->setText(caption(178).toUpper());
    lbl_GRAPH2->setText(caption(179).toUpper());
    lbl_starExplanation->setText(caption(121).toLower() + "* " + caption(2412));
    if (Grid->columnCount() >= 12) {
        auto header = [this](int column, int16_t entry) {
            if (auto* item = Grid->horizontalHeaderItem(column)) item->setText(caption(entry));
        };
        header(2, 2405);
        header(7, 171);
        header(8, 172);
        header(10, 428);
    }
    cmdElabButton[0]->setText(caption(2415));
    cmdElabButton[1]->setText(caption(2416));
    cmdElabButton[2]->setText(caption(2417));
    cmdFilterSelected->setText(caption(2418));
}

// ---- Mouse and keys ----

bool frmSismElab::eventFilter(QObject* watched, QEvent* event) {
    // A press on a picture is consumed here. The mouse release on the grid is passed on, so the
    // table still handles it itself.
    if ((watched == pic_GRAPH1 || watched == pic_GRAPH2) && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        graphMouseDown(mouse->button(), watched == pic_GRAPH1 ? 0 : 1, mouse->globalPosition().toPoint());
        return true;
    }
    if (watched == Grid->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) Grid_MouseUp(mouse->globalPosition().toPoint());
    }
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The key marks the strike bad and is swallowed; otherwise the table would use the letter
        // to search for a row.
        if (key == Qt::Key_I) {
            Grid_KeyPress(key);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A right click remembers which picture it hit, because pictureCopy runs later from the menu and
// needs to know. Another button on the first picture opens the windowing dialog, as processing
// button 1 does.
void frmSismElab::graphMouseDown(Qt::MouseButton button, int graph, const QPoint& globalPos) {
    if (button == Qt::RightButton) {
        pictureGraph_ = graph;
        if (MainFrame* main = startup::mainFrame())
            if (QMenu* menu = main->popupMenu("mnuPicture")) menu->popup(globalPos);
    } else if (graph == 0) {
        cmdElabButton_Click(1);
    }
}

void frmSismElab::Grid_MouseUp(const QPoint& globalPos) {
    if (!test_ || test_->STRIKES.Count() < 1 || selectedRow() < 0 || busy_) return;
    MainFrame* main = startup::mainFrame();
    QMenu* menu = main ? main->popupMenu("mnuGSE_Edit") : nullptr;
    if (!menu) return;
    auto item = [menu](const char* name) { return menu->findChild<QAction*>(name); };
    // The menu belongs to the main window and keeps its state between openings, so the entry
    // disabled last time is enabled first.
    for (const char* name : {"mnuGSE_setGood", "mnuGSE_setBest", "mnuGSE_setBad", "mnuGSE_setNoise"})
        if (QAction* a = item(name)) a->setEnabled(true);
    const std::string f = selectedFile();
    const auto record = Seismic::recordOfFile(test_->STRIKES, f);
    const std::string list = record ? record->getListTypeFromFilename(f) : std::string();
    const char* present = nullptr;
    // The entry for the strike's present state is disabled. The best strike is also in the list
    // "g" but keeps its Good entry, so it can be turned into an ordinary good one.
    if (list == "g" && record->Best != f) present = "mnuGSE_setGood";
    if (list == "b") present = "mnuGSE_setBad";
    if (list == "n") present = "mnuGSE_setNoise";
    if (present)
        if (QAction* a = item(present)) a->setEnabled(false);
    menu->popup(globalPos);
}

void frmSismElab::Grid_KeyPress(int /*key*/) {
    const int row = selectedRow();
    if (row < 0 || busy_) return;
    // setBad can rebuild the grid and lose the scroll position, so the first visible row is noted
    // beforehand. restoreSelection works silently, which is why Grid_SelChange is called after it.
    const int top = Grid->rowAt(0);
    setBad();
    restoreSelection(row, top);
    Grid_SelChange();
    Global::doEvents();
}

// Row numbers from before a rebuild may lie outside the grid and are then ignored, as is -1. The
// signals are blocked so that selecting the row does not load working_ again.
void frmSismElab::restoreSelection(int row, int top) {
    if (top >= 0 && top < Grid->rowCount())
        Grid->scrollToItem(Grid->item(top, 0), QAbstractItemView::PositionAtTop);
    if (row >= 0 && row < Grid->rowCount()) {
        const QSignalBlocker quiet(Grid->selectionModel());
        Grid->setCurrentCell(row, 0);
        Grid->selectRow(row);
    }
}

// ---- Marking and depth ----

void frmSismElab::noChangeFromMissing(StrikeChange change) {
    // The list shown was older than the test: it is read again.
    if (change == StrikeChange::Missing) rebuildGrid();
}

// Changes the three cells in place instead of rebuilding the grid, so the row stays where it is
// and the user can go on from it. busy_ refuses the change while a batch is running.
void frmSismElab::setBad() {
    const std::string f = selectedFile();
    if (f.empty() || !test_ || busy_) return;
    const StrikeChange c = Seismic::markBad(*test_, f);
    if (changed(c)) {
        DMTGlobal::gRefresh.dirtied();
        const int r = selectedRow();
        Grid->item(r, 1)->setText("");
        Grid->item(r, 2)->setText(caption(153));
        Grid->item(r, 6)->setText("-");
    }
    noChangeFromMissing(c);
}

void frmSismElab::setNoise() {
    const std::string f = selectedFile();
    if (f.empty() || !test_ || busy_) return;
    const StrikeChange c = Seismic::markNoise(*test_, f);
    if (changed(c)) {
        DMTGlobal::gRefresh.dirtied();
        rebuildGrid();
    }
    noChangeFromMissing(c);
}

// Rebuilds the whole grid, since choosing a best strike can alter the mark of another row. The
// result is either a change or Missing, so the grid is not rebuilt twice.
void frmSismElab::setGood(bool Best) {
    const std::string f = selectedFile();
    if (f.empty() || !test_ || busy_) return;
    const StrikeChange c = Seismic::markGood(*test_, f, Best);
    if (changed(c)) {
        DMTGlobal::gRefresh.dirtied();
        rebuildGrid();
    }
    noChangeFromMissing(c);
}

void frmSismElab::change_Z() {
    const std::string f = selectedFile();
    if (f.empty() || !test_ || busy_) return;
    const std::string prompt = ui::caption(102).toUpper().toStdString() + " !!!" + Global::vbCrLf + Global::vbCrLf +
                               Strings::getStringRange("2406-2407", 2, "") + Global::vbCrLf;
    const auto record = Seismic::recordOfFile(test_->STRIKES, f);
    if (!record) {
        Seismic::reportStrikeMissing(f);
        noChangeFromMissing(StrikeChange::Missing);
        return;
    }
    // The box offers the strike's present depth, as the grid shows it, to be
    // corrected rather than typed afresh; taken as offered it changes nothing.
    const std::string offered = Global::formatNumber(record->Z(), "0.00#");
    const auto answer = Global::prompter().inputBox(prompt, Strings::getString(2408), offered);
    const std::string text = answer ? QString::fromStdString(*answer).trimmed().toStdString() : std::string();
    // The comparison is between texts: a depth of 3 is offered as "3.00", and typing "3" passes on
    // as a new value. A cancelled box gives an empty text and ends here as well.
    if (text.empty() || text == offered) return;
    if (!DMTGlobal::isNumericText(text)) {
        Strings::msgBoxRangeReplaced("2410-2411", 2, text, Prompt::OkOnly + Prompt::Exclamation,
                                     Strings::getString(101));
        return;
    }
    changeSeismogramZ(Global::parseNumber(text), f);
}

void frmSismElab::changeSeismogramZ(float Znew, const std::string& fileNumber) {
    if (!test_) return;
    const StrikeChange c = Seismic::changeSeismogramZ(*test_, fileNumber, Znew);
    // The depths of the test changed: its velocity profile with them.
    if (changed(c)) DMTGlobal::gRefresh.dirtied();
    // The grid stays as it is when the strike could not be read. The other results rebuild it,
    // Missing included, so noChangeFromMissing is not needed.
    if (c != StrikeChange::NotRead) rebuildGrid();
}

// ---- Processing ----

void frmSismElab::showQualityMessage() {
    const std::string text =
        Strings::getString(2401) + " (" + Strings::getString(2405) + " = " + Strings::getString(153) + " " +
        Strings::getString(166) + " " + Strings::getString(154) + ")." + Global::vbCrLf + Global::vbCrLf +
        Strings::getString(2402) + " (" + Strings::getString(2405) + " = " + Strings::getString(121) + "* " +
        Strings::getString(166) + " " + Strings::getString(121) + ") " + Strings::getString(2419) + ".";
    Global::msgBox(text, Prompt::Information, Strings::getString(102));
}

// Opens dialog 0 (filter), 1 (window) or 2 (rephase) on the selected strike. It goes on only if
// the strike has a record and lies in the list "g"; bad and noise strikes get an explanation
// instead.
void frmSismElab::cmdElabButton_Click(int index) {
    if (busy_ || !test_) return;
    const int r = selectedRow();
    const int top = Grid->rowAt(0);
    if (r < 0 || !Grid->item(r, 0) || Grid->item(r, 0)->text().isEmpty()) {
        Strings::msgBoxRange("2403-2404", 2, Prompt::Information, Strings::getString(102));
        restoreSelection(r, top);
        return;
    }
    if (test_->STRIKES.Count() < 1) return;
    const std::string f = selectedFile();
    const auto record = Seismic::recordOfFile(test_->STRIKES, f);
    if (!record) {
        Seismic::reportStrikeMissing(f);
        rebuildGrid();
        return;
    }
    if (record->getListTypeFromFilename(f) != "g") {
        showQualityMessage();
        return;
    }
    // The dialog works on the seismogram of the selected row, as the
    // selection loaded and evaluated it.
    if (!working_ || workingFile_ != f || !workingEvaluated_) Grid_SelChange();
    // Still false after the reload above if the file could not be read, and then no dialog opens.
    if (!workingEvaluated_) return;
    // The dialogs write straight into working_, so this text is the way back if the user does not
    // accept.
    const std::string kept = working_->get_elabString();
    bool ok = false;
    // The dialogs have the same member names, which lets one generic lambda drive them. seism
    // points into working_, so working_ must not be replaced while the dialog is open, and the
    // flag is read before the dialog is deleted.
    const auto run = [&](auto* dialog) {
        dialog->seism = &*working_;
        dialog->setSeismParameters();
        dialog->reeval();
        dialog->exec();
        ok = dialog->blnButtonCancelOk;
        delete dialog;
    };
    if (index == 0) run(new frmFiltering(this));
    if (index == 1) run(new frmWindowing(this));
    if (index == 2) run(new frmRephase(this));
    if (ok) {
        DMTGlobal::gRefresh.dirtiedSeismogram();
        // The record takes over the processing and results first, so that saveInfo writes the new
        // state.
        record->updateSeismogram(*working_, f);
        test_->saveInfo();
        Grid->item(r, 1)->setText(QString::number(working_->V()));
        Grid->item(r, 6)->setText(ui::qtext(working_->returnElabString()));
    } else {
        // Evaluated again after the text is put back, because the velocity and traces still belong
        // to the last preview.
        working_->set_elabString(kept);
        working_->evalV();
    }
    restoreSelection(r, top);
    Grid->setFocus();
    drawSelectedSeismogram();
    Global::doEvents();
}

void frmSismElab::cmdFilterSelected_Click() {
    if (busy_ || !test_) return;
    DMTGlobal::hourglassOn(this);
    // Starts with the current row and widens over the selected ranges: row 5 with a selection of 3
    // to 5 gives 3 and 5. Without a current row, first is -1 and the range supplies both ends.
    int first = selectedRow(), last = selectedRow();
    for (const QTableWidgetSelectionRange& range : Grid->selectedRanges()) {
        first = std::min(first < 0 ? range.topRow() : first, range.topRow());
        last = std::max(last, range.bottomRow());
    }
    if (test_->STRIKES.Count() < 1 || first < 0) {
        Strings::msgBoxRange("2403-2404", 2, Prompt::Information, Strings::getString(102));
    } else if (frmFilterSelected::open(this)) {
        // After OK the dialog still exists, so instance() returns the same object with the
        // accepted choice.
        const frmFilterSelected* d = frmFilterSelected::instance(this);
        filterSelectedSeismograms(first, last, d->newFilterCode, d->newFilterParams);
        Grid->setFocus();
    }
    DMTGlobal::hourglassOff(this);
}

void frmSismElab::filterSelectedSeismograms(int first, int last, int16_t code,
                                            const Seismic::ElabList& params) {
    // Filled in step: entry k of one list belongs to entry k of the other, and the results are
    // matched back by that index.
    std::vector<std::string> files;
    std::vector<int> rows;
    for (int r = first; r <= last; ++r) {
        if (!Grid->item(r, kColFile)) continue;
        files.push_back(Grid->item(r, kColFile)->text().trimmed().toStdString());
        rows.push_back(r);
    }
    // Holds off processing, marking and depth changes from the window while the batch works on the
    // test.
    busy_ = true;
    Seismic::BatchResult result;
    {
        // The inner block removes the progress window before busy_ is cleared.
        SeismicUi::BatchProgressWindow progress(this);
        result = Seismic::filterSeismograms(*test_, files, code, params, progress.progress());
    }
    busy_ = false;
    for (size_t k = 0; k < result.files.size() && k < rows.size(); ++k) {
        const Seismic::FileOutcome& outcome = result.files[k];
        // A file that could not be read keeps the cells it had.
        if (!outcome.read) continue;
        Grid->item(rows[k], 1)->setText(QString::number(outcome.V));
        Grid->item(rows[k], 6)->setText(ui::qtext(outcome.filterText));
    }
    // The velocities changed: the graphs, tables and reports follow.
    DMTGlobal::gRefresh.dirtiedSeismogram();
    // working_ still holds the selected strike with its earlier filter, so it is loaded and drawn
    // again from the record.
    Grid_SelChange();
}

void frmSismElab::pictureCopy() {
    if (!working_) return;
    Report::sizeReportPicture(Picture1, "SISM");
    // The copy shows the processed traces without the window box, whatever
    // the window shows.
    DMTGlobal::SeismogramView view;
    view.window = false;
    // Set when the menu was opened over the second picture, which graphMouseDown noted as 1.
    view.tracesOnly = pictureGraph_ == 1;
    DrawSismograms::drawSeismogram(Picture1, *working_, view);
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setImage(*Global::gReportPicture);
    }
}

namespace SeismicUi {
// Registers a maker, so that other code can open this window through startup without knowing its
// class. The test is set before the window is returned, hence before its first show event asks for
// data. The window has no parent, which leaves its lifetime to whoever calls the maker.
void connectSeismicElabWindow() {
    startup::windowSetMakers().seismicElab = [](const std::string& wave, std::shared_ptr<cls_VERTICAL> v) {
        auto* window = new frmSismElab;
        window->setStrWave(wave, std::move(v));
        return static_cast<QWidget*>(window);
    };
}
}  // namespace SeismicUi
