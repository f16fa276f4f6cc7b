/*
 * Shows one receiver of a pseudo-interval test at a time: a page of stacked traces, the velocity
 * table and the draw settings. Settings travel from the test to the controls in
 * loadReceiverSettings and back by Eval, which stores them before drawing because the drawing
 * reads the test. A press on the page becomes an arrival time through the mapping the last drawing
 * left, and the table is worked out again. Picks and settings change the test in memory; Save
 * writes the file and Cancel reads it again. blnLoading silences the control handlers while code
 * fills the controls.
 */
#include "seismic/pseudo/ui/frmPseudoInterval.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "base/InputValidation.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Refresh.h"
#include "base/Rounding.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "base/ui/Captions.h"
#include "base/ui/MainFrame.h"
#include "base/ui/WindowHelpers.h"
#include "base/ui/WindowSlots.h"
#include "canvas/DrawPictureBox.h"
#include "seismic/SeismicNumbers.h"
#include "seismic/draw/DrawSismograms.h"
#include "seismic/draw/PseudoTracePage.h"
#include "seismic/pseudo/cls_VPseudo.h"
#include "canvas/ui/TracePicture.h"
#include "seismic/pseudo/ui/PseudoControls.h"
#include "seismic/pseudo/ui/frmTraceDetails.h"
#include "site/CurrentVertical.h"
#include "site/cls_VERTICAL.h"
#include "site/ui/SiteWindows.h"

using ui::caption;
using ui::qtext;

namespace {
using PseudoUi::newLabel;
using PseudoUi::px;
// Pixels of the window layout in twips.
double tw(int pixels) { return pixels * static_cast<double>(TracePicture::kTwipsPerPixel); }

// The change flags know this window by this name.
constexpr const char* kView = "frmPseudoInterval";
// A press closer than this (twips) to the start of the time axis clears the pick.
constexpr float kClearDistance = 25;
// "... Save the pseudo-interval test" + " ?"
constexpr int16_t kMsgSaveChanges = 5219;
// The code for unfiltered traces. mnuViewDetailsTrace takes every other code as a processed view.
constexpr int16_t kNoFilter = 6;
// Filter list positions and the filter codes they stand for.
constexpr int16_t kFilterOfPosition[5] = {6, 2, 3, 4, 5};

// Codes 0 to 2 share row 1, and 3, 4 and 5 take rows 2, 3 and 4. Reading row 1 back through
// kFilterOfPosition gives 2, so a stored 0 or 1 becomes 2 once the settings are read from the
// controls.
int filterPosition(int16_t code) {
    if (code == kNoFilter) return 0;
    if (code >= 0 && code <= 2) return 1;
    if (code >= 3 && code <= 5) return code - 1;
    return -1;  // a code the list cannot show: nothing selected
}

QTableWidgetItem* cell(const QString& text, bool header) {
    auto* c = new QTableWidgetItem(text);
    c->setFlags(Qt::ItemIsEnabled);
    if (header) {
        QFont f = c->font();
        f.setBold(true);
        c->setFont(f);
        c->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        c->setBackground(QColor(224, 224, 224));
    } else {
        c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return c;
}
}  // namespace

frmPseudoInterval::frmPseudoInterval(QWidget* parent) : QWidget(parent) {
    setObjectName("frmPseudoInterval");
    // The tab pages stay empty and serve as a receiver switch. Table, settings and trace frames
    // are children of the window itself, laid over the tabs by layoutControls, so the one table
    // and one set of settings serve both receivers.
    tbsPseudo = new QTabWidget(this);
    tbsPseudo->setObjectName("tbsPseudo");
    tbsPseudo->addTab(new QWidget, QString());
    tbsPseudo->addTab(new QWidget, QString());

    gridDelay = new QTableWidget(this);
    gridDelay->setObjectName("gridDelay");
    gridDelay->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridDelay->setSelectionMode(QAbstractItemView::NoSelection);
    gridDelay->horizontalHeader()->hide();
    gridDelay->verticalHeader()->hide();

    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i + 1);
        fraP[i] = new QFrame(this);
        fraP[i]->setObjectName(qtext("fraP" + n));
        fraP[i]->setFrameShape(QFrame::StyledPanel);
        lblPseudoP[i] = newLabel(fraP[i], ("lblPseudoP" + n).c_str());
        picP[i] = new TracePicture(fraP[i]);
        picP[i]->setObjectName(qtext("picP_" + n));
        // The page of the receiver shown is drawn again at the picture's new size.
        picP[i]->setRedraw([this, i] {
            if (currentReceiver() == i + 1) drawReceiverTraces();
        });
        VScroll[i] = new QScrollBar(Qt::Vertical, fraP[i]);
        VScroll[i]->setObjectName(qtext("VScroll" + n));
        VScroll[i]->setRange(1, 1);
        VScroll[i]->hide();
        connect(VScroll[i], &QScrollBar::valueChanged, this, [this, i] { onScroll(i + 1); });
        connect(picP[i], &TracePicture::pressed, this, [this, i](Qt::MouseButton b, QPointF at, QPoint g) {
            if (currentReceiver() == i + 1) picP_MouseDown(b, at, g);
        });
    }
    fraP[1]->hide();

    fraOptions = new QGroupBox(this);
    fraOptions->setObjectName("fraOptions");
    lblTmin = newLabel(fraOptions, "lblTmin", "Tmin");
    txtTmin = new QLineEdit(fraOptions);
    txtTmin->setObjectName("txtTmin");
    lblU1 = newLabel(fraOptions, "lblU1", "[ms]");
    lblTmax = newLabel(fraOptions, "lblTmax", "Tmax");
    txtTmax = new QLineEdit(fraOptions);
    txtTmax->setObjectName("txtTmax");
    lblU2 = newLabel(fraOptions, "lblU2", "[ms]");
    lblA = newLabel(fraOptions, "lblA");
    sldScaleA = PseudoUi::newScaleSlider(fraOptions);
    fraFilter = new QGroupBox(fraOptions);
    fraFilter->setObjectName("fraFilter");
    lstFilterCode = new QListWidget(fraFilter);
    lstFilterCode->setObjectName("lstFilterCode");
    for (int i = 0; i < 5; ++i) lstFilterCode->addItem(QString());
    lblFcut = newLabel(fraFilter, "lblFcut", "Fcut");
    txtFCut = new QLineEdit(fraFilter);
    txtFCut->setObjectName("txtFCut");
    lblU3 = newLabel(fraFilter, "lblU3", "[Hz]");
    cmdEval = new QPushButton(fraOptions);
    cmdEval->setObjectName("cmdEval");
    cmdSave = new QPushButton(fraOptions);
    cmdSave->setObjectName("cmdSave");
    cmdCancel = new QPushButton(fraOptions);
    cmdCancel->setObjectName("cmdCancel");

    // The settings area, in twips as the window is laid out.
    lblTmin->setGeometry(px(120), px(390), px(700), px(300));
    txtTmin->setGeometry(px(840), px(330), px(1350), px(330));
    lblU1->setGeometry(px(2280), px(390), px(700), px(300));
    lblTmax->setGeometry(px(120), px(810), px(700), px(300));
    txtTmax->setGeometry(px(840), px(750), px(1350), px(330));
    lblU2->setGeometry(px(2280), px(810), px(700), px(300));
    lblA->setGeometry(px(120), px(1200), px(3000), px(300));
    sldScaleA->setGeometry(px(120), px(1470), px(3060), px(390));
    fraFilter->setGeometry(px(90), px(1920), px(3120), px(2250));
    lstFilterCode->setGeometry(px(90), px(300), px(2940), px(1350));
    lblFcut->setGeometry(px(90), px(1770), px(600), px(300));
    txtFCut->setGeometry(px(720), px(1725), px(1050), px(330));
    lblU3->setGeometry(px(1860), px(1770), px(600), px(300));

    connect(tbsPseudo, &QTabWidget::currentChanged, this, [this] {
        if (!blnLoading) tbsPseudo_Click();
    });
    for (QLineEdit* box : {txtTmin, txtTmax}) {
        // Edited times clear the page because it no longer matches them, and mark an unsaved
        // change. The guard keeps the texts that loadReceiverSettings writes from doing either.
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (blnLoading) return;
            blnDirtiedVp = true;
            clearCurrentPicture();
        });
        box->installEventFilter(this);
    }
    // Filter, cut-off and amplitude edits clear the page until the next drawing, but leave
    // blnDirtiedVp alone.
    const auto clearsPage = [this] {
        if (!blnLoading) clearCurrentPicture();
    };
    connect(txtFCut, &QLineEdit::textChanged, this, clearsPage);
    connect(lstFilterCode, &QListWidget::currentRowChanged, this, clearsPage);
    connect(sldScaleA, &QSlider::valueChanged, this, clearsPage);
    connect(cmdEval, &QPushButton::clicked, this, [this] { cmdEval_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    loadStrings();
    resize(1000, 700);
    layoutControls();
}

frmPseudoInterval::~frmPseudoInterval() = default;

// ---- Binding and loading ----

void frmPseudoInterval::setStrWave(const std::string& strw, std::shared_ptr<cls_VERTICAL> vert) {
    // Kept even without a vertical, since the column heading and the view check in
    // layoutWhenMaximised read it. A letter other than S or P leaves pseudoTest as it was. Call
    // this before formLoad, which needs both.
    strWave = strw;
    if (!vert) return;
    if (strw == "S") pseudoTest = vert->VsPseudo;
    if (strw == "P") pseudoTest = vert->VpPseudo;
}

void frmPseudoInterval::formLoad() {
    blnLoading = true;
    loadStrings();
    initVelocityGrid();
    initTraceScrollBars();
    loadReceiverSettings();
    intFirstTrace = 1;
    fillVelocityGrid();
    blnLoading = false;
    DMTGlobal::gRefresh.isSyncVpElab(kView);
    blnDirtiedVp = false;
}

void frmPseudoInterval::loadStrings() {
    setWindowTitle("Pseudo Interval");
    tbsPseudo->setTabText(0, caption(5200));
    tbsPseudo->setTabText(1, caption(5201));
    for (QLabel* title : lblPseudoP) {
        title->setText(caption(5300).toUpper());
        title->adjustSize();
    }
    fraOptions->setTitle(caption(144));
    lblA->setText(caption(64) + " A");
    fraFilter->setTitle(caption(170));
    const auto order = [](int16_t entry, const char* n) {
        return caption(entry) + " (" + caption(4012) + " " + n + ")";
    };
    const QString filters[5] = {caption(4013), order(4009, "1"), order(4009, "2"), order(4010, "4"),
                                order(4011, "4")};
    for (int i = 0; i < 5; ++i) lstFilterCode->item(i)->setText(filters[i]);
    cmdEval->setText(caption(157));
    cmdSave->setText(caption(135));
    cmdCancel->setText(caption(109));
    fitCommandRow();
}

// The three commands share the bottom row of the settings frame, each at least
// as wide and high as its caption needs in the font on screen; the frame, its
// filter list and its slider widen by what the row needs beyond the design.
void frmPseudoInterval::fitCommandRow() {
    const int left = px(90), gap = px(75), top = px(4260);
    int x = left, bottom = top;
    for (QPushButton* b : {cmdEval, cmdSave, cmdCancel}) {
        const QSize need = b->sizeHint();
        b->setGeometry(x, top, std::max(px(990), need.width()), std::max(px(390), need.height()));
        x += b->width() + gap;
        bottom = std::max(bottom, b->y() + b->height());
    }
    // With 15 twips per pixel and buttons at their least width the row takes 6 + 3 x 66 + 2 x 5 +
    // 6 = 220 pixels, which is px(3300), so extra is 0; a caption needing 80 pixels instead of 66
    // makes it 14.
    const int extra = std::max(0, x - gap + left - px(3300));
    // Widths start from the design values and not from the current ones, so a second call does not
    // widen the controls again.
    sldScaleA->resize(px(3060) + extra, sldScaleA->height());
    fraFilter->resize(px(3120) + extra, fraFilter->height());
    lstFilterCode->resize(px(2940) + extra, lstFilterCode->height());
    fraOptions->resize(px(3300) + extra, std::max(px(4770), bottom + px(120)));
}

// Rows 0 and 1 are the heading and its units; data rows start at 2 and belong to fillVelocityGrid.
// The heading is taken from strWave, so that has to be set before.
void frmPseudoInterval::initVelocityGrid() {
    gridDelay->clear();
    gridDelay->setColumnCount(4);
    gridDelay->setRowCount(3);
    const int widths[4] = {500, 700, 700, 700};
    for (int c = 0; c < 4; ++c) gridDelay->setColumnWidth(c, px(widths[c]));
    for (int r = 0; r < 3; ++r) gridDelay->setRowHeight(r, px(300));
    const QString top[4] = {"N", "Z1", "Z2", strWave == "S" ? "Vs" : "Vp"};
    const QString units[4] = {"", "[m]", "[m]", "[m/s]"};
    for (int c = 0; c < 4; ++c) {
        gridDelay->setItem(0, c, cell(top[c], true));
        gridDelay->setItem(1, c, cell(units[c], true));
    }
}

// A receiver whose items do not fit a page gets its scroll bar, from 1 to the
// first position that shows its last page.
void frmPseudoInterval::initTraceScrollBars() {
    const int16_t rows = DMTGlobal::gPseudoTracesScreen;
    for (int16_t c = 1; c <= 2; ++c) {
        QScrollBar* bar = scrollBar(c);
        const int16_t n = pseudoTest ? pseudoTest->N(c) : int16_t{0};
        const bool needed = n > rows;
        // setRange and setValue would run onScroll and draw. The former state is put back rather
        // than false, because formLoad calls this with the flag already on.
        const bool loading = blnLoading;
        blnLoading = true;
        // With 10 items and 4 rows the range is 1 to 7, and position 7 shows items 7 to 10.
        bar->setRange(1, needed ? n - rows + 1 : 1);
        bar->setValue(1);
        bar->setSingleStep(1);
        bar->setPageStep(rows);
        blnLoading = loading;
        bar->setVisible(needed);
    }
    layoutControls();
}

int16_t frmPseudoInterval::currentReceiver() const {
    return static_cast<int16_t>(tbsPseudo->currentIndex() + 1);
}

TracePicture* frmPseudoInterval::picture(int16_t receiver) const { return picP[receiver == 2 ? 1 : 0]; }
QScrollBar* frmPseudoInterval::scrollBar(int16_t receiver) const { return VScroll[receiver == 2 ? 1 : 0]; }

// Times are held in microseconds and shown in milliseconds: 12500 becomes 12.5. validateTimeBox
// compares box texts with this exact form, so both have to use it.
QString frmPseudoInterval::timeText(float us) const {
    return qtext(Global::formatNumber(us / 1000, "0.####"));
}

void frmPseudoInterval::enableSettings(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{fraOptions, fraFilter, lblTmin, lblU1, lblTmax, lblU2,
                                                      lblA, lblFcut, lblU3, txtTmin, txtTmax, sldScaleA,
                                                      txtFCut, lstFilterCode, cmdEval, cmdSave, cmdCancel})
        w->setEnabled(enabled);
}

void frmPseudoInterval::loadReceiverSettings() {
    // Stops the signals of the fills below from clearing the page or marking a change. The flag is
    // off at the end whatever it was at the start, so a caller that needs it on afterwards has to
    // set it again.
    blnLoading = true;
    const int16_t r = currentReceiver();
    if (pseudoTest && pseudoTest->N(r) >= 1) {
        sngTmin = pseudoTest->getTmin(r);
        sngTmax = pseudoTest->getTmax(r);
        sngScaleA = pseudoTest->getScaleA(r);
        intFilterCode = pseudoTest->getFilterCode(r);
        intCutFrequency = pseudoTest->getCutFrequency(r);
        txtTmin->setText(timeText(sngTmin));
        txtTmax->setText(timeText(sngTmax));
        // Rounded because a float scale of 0.35 times 100 comes out just under 35, and a plain
        // cast would give 34. The clamp keeps the value in the slider's range: a stored 0 shows as
        // 1.
        sldScaleA->setValue(static_cast<int>(std::clamp(std::nearbyint(sngScaleA * 100.0), 1.0, 100.0)));
        txtFCut->setText(qtext(Global::formatNumber(intCutFrequency, "0")));
        lstFilterCode->setCurrentRow(filterPosition(intFilterCode));
        enableSettings(true);
    } else {
        txtTmin->clear();
        txtTmax->clear();
        txtFCut->clear();
        sldScaleA->setValue(1);
        lstFilterCode->setCurrentRow(-1);
        enableSettings(false);
    }
    blnLoading = false;
}

void frmPseudoInterval::readSettingsFromControls() {
    // Boxes are in milliseconds, members in microseconds: 12.5 becomes 12500. The slider's 35
    // becomes 0.35, and a list with no row chosen gives code 0.
    sngTmin = Global::parseNumber(txtTmin->text().toStdString()) * 1000;
    sngTmax = Global::parseNumber(txtTmax->text().toStdString()) * 1000;
    sngScaleA = static_cast<float>(sldScaleA->value()) / 100;
    const int row = lstFilterCode->currentRow();
    intFilterCode = row >= 0 && row < 5 ? kFilterOfPosition[row] : int16_t{0};
    // A frequency that no whole number of the file can hold keeps the last one.
    intCutFrequency =
        Seismic::toInt16(Global::parseNumber(txtFCut->text().toStdString())).value_or(intCutFrequency);
}

void frmPseudoInterval::storeSettingsInTest() {
    if (!pseudoTest) return;
    const int16_t r = currentReceiver();
    pseudoTest->setTmin(r, sngTmin);
    pseudoTest->setTmax(r, sngTmax);
    pseudoTest->setScaleA(r, sngScaleA);
    pseudoTest->setFilterCode(r, intFilterCode);
    pseudoTest->setCutFrequency(r, intCutFrequency);
}

// ---- The page and the table ----

void frmPseudoInterval::clearCurrentPicture() { picture(currentReceiver())->clearPicture(); }

void frmPseudoInterval::drawReceiverTraces() {
    const int16_t r = currentReceiver();
    TracePicture* pic = picture(r);
    // Item number of each drawn row, kept per receiver for itemAtY; a receiver without items gets
    // an empty one, so no press finds an item.
    auto& map = rowMap_[static_cast<size_t>(r - 1)];
    if (!pseudoTest || pseudoTest->N(r) < 1) {
        pic->clearPicture();
        map.clear();
        return;
    }
    const int16_t rows = DMTGlobal::gPseudoTracesScreen;
    const DrawSismograms::TracePageDrawn drawn =
        DrawSismograms::drawPseudoInterval(*pseudoTest, r, pic->canvas(), intFirstTrace, rows);
    pic->drawn(drawn.mapping);
    map = drawn.plotMap;
    const auto& layout = drawn.layout;
    // Plot width per microsecond, for setArrivalFromClick: a width of 100 over 0 to 50000 gives
    // 0.002. Equal limits give 0, which that method takes as no usable scale. The members have to
    // hold the same time window as the test, which the drawing used.
    sngTimeScale = sngTmax != sngTmin ? layout.plotWidth / (sngTmax - sngTmin) : 0.0f;
    // Divided by the rows of a full page, not by the items drawn, so the height is the same on a
    // page that is not full.
    sngRowHeight = layout.plotHeight / static_cast<float>(rows);
}

void frmPseudoInterval::fillVelocityGrid() {
    gridDelay->setRowCount(2);
    const int16_t r = currentReceiver();
    if (!pseudoTest || pseudoTest->countSignificative(r) < 1) return;
    // evalV comes before the list is read, so the rows follow the arrival times as they are now.
    pseudoTest->evalV(r);
    const auto* intervals = pseudoTest->colPseudoCanale(r);
    if (intervals == nullptr) return;
    int row = 2;
    for (const cls_PseudoChannel& interval : *intervals) {
        gridDelay->setRowCount(row + 1);
        gridDelay->setItem(row, 0,
                           cell(qtext(Global::formatNumber(static_cast<float>(row - 1), "0") + " "), false));
        gridDelay->setItem(row, 1, cell(qtext(Global::formatNumber(interval.ZTop, "0.000#")), false));
        gridDelay->setItem(row, 2, cell(qtext(Global::formatNumber(interval.ZBot, "0.000#")), false));
        gridDelay->setItem(
            row, 3, cell(interval.V > 0 ? qtext(Global::formatNumber(interval.V, "0")) : QString(), false));
        ++row;
    }
}

// Undoes the picture's mapping and counts rows from the plot's origin, rounding up. With a row
// height of 10, a position of 23 gives 2.3, so row 3 and map entry 2. A result of 0 means no item.
int16_t frmPseudoInterval::itemAtY(float y) const {
    const int16_t r = currentReceiver();
    const TracePicture* pic = picture(r);
    if (!pseudoTest || sngRowHeight <= 0 || pic->scaleY() == 0) return 0;
    const double e = (y - pic->originY()) / pic->scaleY() / sngRowHeight;
    const double row = std::ceil(e);
    const auto& map = rowMap_[static_cast<size_t>(r - 1)];
    // Written as a negated test so that a NaN is turned away too; it has to come before the cast
    // and the index.
    if (!(row >= 1 && row <= static_cast<double>(map.size()))) return 0;
    const int16_t item = map[static_cast<size_t>(row) - 1];
    return pseudoTest->existsChannelTrace(item, r) ? item : int16_t{0};
}

void frmPseudoInterval::picP_MouseDown(Qt::MouseButton button, QPointF at, QPoint global) {
    if (blnLoading) return;
    // Set for each button, so a right press leaves the item in intSelectedItem for
    // mnuViewDetailsTrace; a press outside the rows sets it to 0.
    intSelectedItem = itemAtY(static_cast<float>(at.y()));
    if (intSelectedItem == 0) return;
    if (button == Qt::RightButton) {
        if (MainFrame* frame = startup::mainFrame())
            if (QMenu* menu = frame->popupMenu("mnuPseudoTraces")) menu->popup(global);
        return;
    }
    setArrivalFromClick(static_cast<float>(at.x()));
}

// Needs the intSelectedItem that picP_MouseDown has just set. It is 0 without a test, and then
// this is not called, so pseudoTest is used unchecked.
void frmPseudoInterval::setArrivalFromClick(float x) {
    const int16_t r = currentReceiver();
    const TracePicture* pic = picture(r);
    const float d = std::fabs(x - pic->originX());
    float t = 0;
    // Close to the origin, on either side, t stays 0, the mark for not picked. Further out the
    // mapping is undone: origin 50, combined scale 0.01 and sngTmin 1000 turn x = 250 into 200 /
    // 0.01 + 1000 = 21000 microseconds.
    if (d >= kClearDistance) {
        const float scale = pic->scaleX() * sngTimeScale;
        if (scale == 0) return;
        t = (x - pic->originX()) / scale + sngTmin;
        // A press outside the time window leaves the earlier pick in place.
        if (t < sngTmin || t > sngTmax) return;
    }
    const cls_VPseudo::ItemList* items = pseudoTest->collectionCanale(r);
    if (items == nullptr || intSelectedItem > static_cast<int16_t>(items->size())) return;
    (*items)[static_cast<size_t>(intSelectedItem - 1)]->tArrival = t;
    blnDirtiedVp = true;
    drawReceiverTraces();
    fillVelocityGrid();
}

// ---- Commands ----

void frmPseudoInterval::mnuViewDetailsTrace() {
    DMTGlobal::gChosenSeismogramView.processed = intFilterCode != kNoFilter;
    if (intSelectedItem < 1 || !pseudoTest) return;
    const int16_t r = currentReceiver();
    const cls_VPseudo::ItemList* items = pseudoTest->collectionCanale(r);
    if (items == nullptr || intSelectedItem > static_cast<int16_t>(items->size())) return;
    const cls_VPseudo::Item item = (*items)[static_cast<size_t>(intSelectedItem - 1)];
    // The details window is given the item itself, so the former time has to be copied to see
    // afterwards whether it changed.
    const float before = item->tArrival;
    frmTraceDetails details(this);
    details.setTraceParameters(item, item->returnStackedSeismogram(pseudoTest->strSeismogramFolder), r,
                               intFilterCode, intCutFrequency, sngTmin, sngTmax);
    details.resize(static_cast<int>(width() * 0.95), static_cast<int>(height() * 0.95));
    details.exec();
    // A pick kept in the details window is one more unsaved change of this
    // window: the file is written only by Save or Yes to the save question,
    // so Cancel and No still take back every pick, this one included.
    if (item->tArrival != before) blnDirtiedVp = true;
    drawReceiverTraces();
    fillVelocityGrid();
}

void frmPseudoInterval::cmdEval_Click() {
    // The order matters: the drawing takes its settings from the test, so the controls are read
    // and stored first.
    readSettingsFromControls();
    storeSettingsInTest();
    drawReceiverTraces();
}

void frmPseudoInterval::cmdSave_Click() {
    // Brings typed but not yet evaluated settings into the test, so they are saved too.
    cmdEval_Click();
    if (!pseudoTest) return;
    // A file not written keeps the changes marked, so they are asked about again.
    if (!pseudoTest->saveData()) return;
    // The change flags are told only after a pick, a time limit or a hammer distance changed; a
    // save of filter, cut-off or scale alone does not touch them.
    if (blnDirtiedVp) {
        DMTGlobal::gRefresh.dirtiedPseudo();
        blnDirtiedVp = false;
    }
}

void frmPseudoInterval::cmdCancel_Click() {
    if (!pseudoTest) return;
    // The test is read back first, since the settings, page and table below are all filled from
    // it.
    pseudoTest->loadData();
    loadReceiverSettings();
    drawReceiverTraces();
    fillVelocityGrid();
}

// Returns 0 for saved, 1 for changes dropped and 2 when the window has to stay, which covers
// Cancel and a failed save. It asks without looking at blnDirtiedVp, so the caller decides whether
// to ask.
int frmPseudoInterval::codeSaveChanges() {
    const int answer =
        Global::msgBox(Strings::getString(kMsgSaveChanges) + " ?", Prompt::YesNoCancel + Prompt::Question);
    if (answer == Prompt::Yes) {
        cmdSave_Click();
        Global::doEvents();
        // Changes that could not be written keep the window.
        return blnDirtiedVp ? 2 : 0;
    }
    if (answer == Prompt::No) {
        cmdCancel_Click();
        Global::doEvents();
        // cmdCancel_Click does not reset the mark itself.
        blnDirtiedVp = false;
        return 1;
    }
    return 2;
}

void frmPseudoInterval::onScroll(int receiver) {
    // A bar belongs to one receiver; a value change of the hidden one must not draw the page
    // shown.
    if (blnLoading || receiver != currentReceiver()) return;
    QScrollBar* bar = scrollBar(currentReceiver());
    intFirstTrace = static_cast<int16_t>(bar->value() - bar->minimum() + 1);
    drawReceiverTraces();
}

// Each bar keeps its own position, so a switch of tabs returns to the page left earlier. Settings
// come from the test, which means edits not yet evaluated are replaced. scheduleLayout also calls
// this to draw at a new size.
void frmPseudoInterval::tbsPseudo_Click() {
    const int16_t r = currentReceiver();
    fraP[0]->setVisible(r == 1);
    fraP[1]->setVisible(r == 2);
    QScrollBar* bar = scrollBar(r);
    intFirstTrace = static_cast<int16_t>(bar->value() - bar->minimum() + 1);
    Global::doEvents();
    loadReceiverSettings();
    drawReceiverTraces();
    fillVelocityGrid();
}

void frmPseudoInterval::formActivate() {
    // Nothing changed elsewhere: the page is only drawn again and keeps its scroll position and
    // settings.
    if (DMTGlobal::gRefresh.isSyncVpElab(kView)) {
        drawReceiverTraces();
        return;
    }
    // The test changed elsewhere (acquisition, another window): its item
    // count may have grown past a page.
    initTraceScrollBars();
    intFirstTrace = 1;
    loadReceiverSettings();
    drawReceiverTraces();
    fillVelocityGrid();
}

// ---- Repairs ----

bool frmPseudoInterval::setTArrival(int16_t i, float v) {
    cls_VPseudo::ItemList* items = pseudoTest ? pseudoTest->collectionCanale(currentReceiver()) : nullptr;
    return items != nullptr && PseudoRepair::setTArrival(*items, i, v);
}

bool frmPseudoInterval::setArrivalsFromDepthTable(const PseudoRepair::DepthTable& table) {
    return pseudoTest && PseudoRepair::setArrivalsFromDepthTable(*pseudoTest, currentReceiver(), table);
}

PseudoRepair::HammerResetResult frmPseudoInterval::resetHammerDistance(const std::string& folder, int16_t n,
                                                                       float d) {
    // Takes the P test of the current vertical and not pseudoTest. Without one it returns an empty
    // result and marks nothing.
    const auto& vertical = Global::gCurrentVertical;
    if (!vertical || !vertical->VpPseudo) return {};
    auto result = PseudoRepair::resetHammerDistance(*vertical->VpPseudo, folder, n, d);
    blnDirtiedVp = true;
    return result;
}

// ---- Time window boxes ----

bool frmPseudoInterval::validateTimeBox(QLineEdit* box) {
    const bool isMin = box == txtTmin;
    const float current = isMin ? sngTmin : sngTmax;
    const std::string text = box->text().toStdString();
    // The value the window put there is not the user's to correct.
    if (box->text() == timeText(current)) return true;
    // Each limit is checked against the text of the other box, in milliseconds: Tmin from 0 up to
    // Tmax, Tmax from Tmin up to 100000000.
    const float other = Global::parseNumber((isMin ? txtTmax : txtTmin)->text().toStdString());
    const std::string field = (isMin ? lblTmin : lblTmax)->text().toStdString();
    const bool ok = isMin ? DMTGlobal::validateNumber(text, field, 0, other, "0.####", true, false)
                          : DMTGlobal::validateNumber(text, field, other, 100000000, "0.####", false, true);
    if (ok) return true;
    box->setText(timeText(current));
    // The focus is moving away right now, so it is brought back only after this event is done.
    QTimer::singleShot(0, box, [box] { Global::selectAllAndFocus(box); });
    return false;
}

bool frmPseudoInterval::eventFilter(QObject* watched, QEvent* e) {
    // validating_ keeps a focus change during the check from starting a second one. The event goes
    // on to the base class in either case, so the box still handles losing the focus.
    if (e->type() == QEvent::FocusOut && !validating_ && !blnLoading &&
        (watched == txtTmin || watched == txtTmax)) {
        validating_ = true;
        validateTimeBox(static_cast<QLineEdit*>(watched));
        validating_ = false;
    }
    return QWidget::eventFilter(watched, e);
}

// ---- Activation and layout ----

bool frmPseudoInterval::event(QEvent* e) {
    if ((e->type() == QEvent::Show || e->type() == QEvent::WindowActivate) && !activatedThisTurn_) {
        // Shown and activated arrive together: the window reloads once.
        activatedThisTurn_ = true;
        // Runs after the events now being handled, so the next real activation loads again.
        QTimer::singleShot(0, this, [this] { activatedThisTurn_ = false; });
        formActivate();
    }
    return QWidget::event(e);
}

// The frame passes a new size down before its maximised state settles, so
// the layout is checked once the events of the change have been processed.
void frmPseudoInterval::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    scheduleLayout();
}

void frmPseudoInterval::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    scheduleLayout();
}

void frmPseudoInterval::scheduleLayout() {
    if (layoutPending_) return;
    layoutPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared first, so a resize caused by the layout can ask for another check; the
        // comparison with laidOutSize_ ends the chain when the size is unchanged.
        layoutPending_ = false;
        if (!isVisible() || size() == laidOutSize_ || !DMTGlobal::ensureMainWindowSize()) return;
        if (!layoutWhenMaximised()) return;
        // Recorded only after a real layout, so a size seen while not maximised is tried again on
        // the next event.
        laidOutSize_ = size();
        tbsPseudo_Click();
    });
}

void frmPseudoInterval::resizeForm() { layoutWhenMaximised(); }

bool frmPseudoInterval::layoutWhenMaximised() {
    // The state of the parent frame counts too, as the window may sit in one. The false result
    // keeps scheduleLayout from recording the size.
    const QWidget* frame = parentWidget() ? parentWidget() : this;
    const bool maximised = frame->isMaximized() || isMaximized();
    const int16_t view = strWave == "S" ? startup::kViewSeismicElab : startup::kViewPseudoElab;
    if (!maximised || Global::gActiveView != view) return false;
    layoutControls();
    return true;
}

void frmPseudoInterval::layoutControls() {
    // Reckoned in twips and converted at each call. At 15 twips per pixel a window of 1000 by 700
    // pixels is 15000 by 10500, giving a tab area of 14650 by 9850; settings 4770 high then start
    // at 4980, which leaves the table 4380.
    const double W = tw(width()), H = tw(height());
    const double tabLeft = 50, tabWidth = std::max(3000.0, W - 350);
    const double tabHeight = std::max(3000.0, H - 50 - 600);
    tbsPseudo->setGeometry(px(tabLeft), px(50), px(tabWidth), px(tabHeight));
    const double optionsTop = tabHeight - tw(fraOptions->height()) - 100;
    // The table is as wide as the settings frame under it, 3300 at least.
    const double gridLeft = tabLeft + 100, gridWidth = std::max(3300.0, tw(fraOptions->width())), gridTop = 500;
    gridDelay->setGeometry(px(gridLeft), px(gridTop), px(gridWidth),
                           std::max(px(900), px(optionsTop - 500 - 100)));
    const double optionsLeft = gridLeft + (gridWidth - tw(fraOptions->width())) / 2;
    fraOptions->move(px(optionsLeft), px(optionsTop));
    // In the same window a table 3300 wide ends at 3450, so the trace frame starts at 3650 and is
    // 14650 - 3600 - 160 = 10890 wide.
    const double frameLeft = std::max(gridLeft + gridWidth, optionsLeft + tw(fraOptions->width())) + 200;
    const double frameTop = gridTop - 70;
    const double frameHeight = tabHeight - frameTop - 100;
    const double frameWidth = std::max(1500.0, tabWidth - (frameLeft - tabLeft) - 160);
    for (int i = 0; i < 2; ++i) {
        fraP[i]->setGeometry(px(frameLeft), px(frameTop), px(frameWidth), px(frameHeight));
        lblPseudoP[i]->move((fraP[i]->width() - lblPseudoP[i]->width()) / 2, px(300));
        const double barTop = 300 + tw(lblPseudoP[i]->height()) + 100;
        const double barLeft = frameWidth - 270 - 200;
        const double height = std::max(600.0, frameHeight - barTop - 100);
        VScroll[i]->setGeometry(px(barLeft), px(barTop), px(270), px(height));
        const double picWidth = std::max(600.0, barLeft - 300);
        // isVisibleTo ignores that the frame of the other tab is hidden and asks only about the
        // bar. With a bar the picture ends at it; without one it is centred.
        const double picLeft =
            VScroll[i]->isVisibleTo(fraP[i]) ? barLeft - picWidth : (frameWidth - picWidth) / 2;
        picP[i]->setGeometry(px(picLeft), px(barTop), px(picWidth), px(height));
    }
    // Raised so the tab widget, a sibling covering the same area, does not hide them.
    for (QWidget* w : std::initializer_list<QWidget*>{gridDelay, fraOptions, fraP[0], fraP[1]}) w->raise();
}

namespace pseudoui {
// Registers how the main program makes this window. setStrWave comes before formLoad, which reads
// the wave and the test. The window has no parent at first, so whoever receives the pointer has to
// own it.
void connectPseudoWindows() {
    startup::windowSetMakers().pseudoElab = [](const std::string& wave, std::shared_ptr<cls_VERTICAL> v) {
        auto* w = new frmPseudoInterval;
        w->setStrWave(wave, std::move(v));
        w->formLoad();
        return static_cast<QWidget*>(w);
    };
}
}  // namespace pseudoui
