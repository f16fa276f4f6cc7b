/*
 * Shows the inclination log of the current vertical as a grid and a profile, and the live angles
 * of the probe on two dials. The buttons pass their commands to live_, which answers through the
 * view methods that switch buttons, draw needles and fill in the offsets. The log is fetched
 * afresh from the global current vertical for each drawing or fill, so the window keeps no copy of
 * it. Showing the window rebuilds grid, profile and button states through activate(); hiding or
 * destroying it ends a running reading. The pictures are drawn into stored images first and
 * painted from these later.
 */
#include "acquisition/ui/frmInclination.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "acquisition/HardwareIdentity.h"
#include "acquisition/InclinometerOffsets.h"
#include "acquisition/UnitUse.h"
#include "acquisition/draw/InclinationDrawing.h"
#include "base/NumberText.h"
#include "base/ui/Captions.h"
#include "base/ui/MainFrame.h"
#include "base/ui/PictureCanvas.h"
#include "base/ui/WindowHelpers.h"
#include "base/ui/WindowSlots.h"
#include "canvas/DrawPictureBox.h"
#include "site/CurrentVertical.h"

using ui::caption;

namespace {
// Red sits in the low byte and blue in the high byte, the reverse of Qt's QRgb, so these values
// can't be passed to QColor as they are.
constexpr int32_t kBlue = 0xFF0000;                                // RGB(0, 0, 255)
constexpr int32_t kRed = 0x0000FF;                                 // RGB(255, 0, 0)
constexpr int kColumnWidths[6] = {600, 950, 700, 700, 900, 1400};  // twips
constexpr int kGridMargin = 375;  // twips beside the columns: the frame and the scroll bar

template <class T>
T* named(T* w, const char* name) {
    w->setObjectName(name);
    return w;
}

// Gives null when no vertical is selected (index 0 or below) or the vertical has no log. Callers
// keep the returned pointer in a local, which holds the log alive while they read it.
std::shared_ptr<cls_Inclination> inclinationTest() {
    const auto& v = Global::gCurrentVertical;
    return Global::gCurrentVerticalIndex > 0 && v ? v->InclTEST : nullptr;
}

QString number(float v, const char* pattern) {
    return QString::fromStdString(Global::formatNumber(v, pattern));
}
}  // namespace

// A size change replaces the image with a white one and loses what was drawn, so the caller has to
// draw again after fetching it. Drawing into the returned reference doesn't repaint the widget;
// that takes an update().
QImage& InclinationPicture::image() {
    if (image_.size() != ui::devicePixelSize(*this))
        image_ = ui::pictureCanvas(*this, Qt::white, QImage::Format_ARGB32);
    return image_;
}

// Copies the stored image and draws nothing new. Until image() has been called once there is
// nothing to copy, and the widget stays empty.
void InclinationPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!image_.isNull()) p.drawImage(QRectF(rect()), image_);
}

void InclinationPicture::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The callback is optional: the profile sets one, while the two dials have a fixed size and go
    // without.
    if (redraw_) redraw_();
}

// live_ receives this window as its view before the widget pointers below are set, so no view
// method may be called from its constructor.
frmInclination::frmInclination(QWidget* parent) : QWidget(parent), live_(*this) {
    setObjectName("frmInclination");
    cmdAcquire = named(new QPushButton(this), "cmdAcquire");
    cmdInterrupt = named(new QPushButton(this), "cmdInterrupt");
    cmdChangeOffsets = named(new QPushButton(this), "cmdChangeOffsets");
    Frame1 = named(new QGroupBox(this), "Frame1");
    PicIncl_1 = named(new InclinationPicture(Frame1), "PicIncl_1");
    PicIncl_2 = named(new InclinationPicture(Frame1), "PicIncl_2");
    for (InclinationPicture* dial : {PicIncl_1, PicIncl_2})
        dial->setFixedSize(100, 133);  // 1500 x 2000 twips
    txtI1 = named(new QLineEdit(Frame1), "txtI1");
    txtI2 = named(new QLineEdit(Frame1), "txtI2");
    lblI1 = named(new QLabel(Frame1), "lblI1");
    lbl_Incl1 = named(new QLabel(Frame1), "lbl_Incl1");
    lblI2 = named(new QLabel(Frame1), "lblI2");
    Label1 = named(new QLabel(Frame1), "Label1");
    Frame2 = named(new QGroupBox(this), "Frame2");
    txtIO1 = named(new QLineEdit(Frame2), "txtIO1");
    txtIO2 = named(new QLineEdit(Frame2), "txtIO2");
    txtProbe = named(new QLineEdit(Frame2), "txtProbe");
    lblIO1 = named(new QLabel(Frame2), "lblIO1");
    lblIO2 = named(new QLabel(Frame2), "lblIO2");
    lblProbeVersion = named(new QLabel(Frame2), "lblProbeVersion");
    for (QLineEdit* box : {txtI1, txtI2, txtIO1, txtIO2, txtProbe}) box->setReadOnly(true);
    PicZIncl = named(new InclinationPicture(this), "PicZIncl");
    PicZIncl->setMinimumWidth(100);
    PicZIncl->setRedraw([this] { drawProfile(); });
    Grid = named(new QTableWidget(this), "Grid");
    Grid->setColumnCount(6);
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // Needs the six columns set above, because it walks columnCount() and reads kColumnWidths by
    // the same index.
    fitGridWidth();

    {
        auto* dials = new QGridLayout(Frame1);
        dials->addWidget(lblI1, 0, 0);
        dials->addWidget(lblI2, 0, 1);
        dials->addWidget(PicIncl_1, 1, 0);
        dials->addWidget(PicIncl_2, 1, 1);
        dials->addWidget(lbl_Incl1, 2, 0);
        dials->addWidget(Label1, 2, 1);
        dials->addWidget(txtI1, 3, 0);
        dials->addWidget(txtI2, 3, 1);
        auto* settings = new QGridLayout(Frame2);
        settings->addWidget(lblIO1, 0, 0);
        settings->addWidget(txtIO1, 0, 1);
        settings->addWidget(lblIO2, 1, 0);
        settings->addWidget(txtIO2, 1, 1);
        settings->addWidget(lblProbeVersion, 2, 0);
        settings->addWidget(txtProbe, 2, 1);
        settings->addWidget(cmdChangeOffsets, 3, 0, 1, 2);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(cmdAcquire);
        buttons->addWidget(cmdInterrupt);
        auto* right = new QVBoxLayout;
        right->addWidget(Frame1);
        right->addLayout(buttons);
        right->addStretch();
        right->addWidget(Frame2);
        auto* layout = new QHBoxLayout(this);
        layout->addWidget(PicZIncl, 1);
        layout->addWidget(Grid);
        layout->addLayout(right);
    }

    // No reading and no zero while another command has the unit (a strike
    // waiting for its blow): they would take its answer, or stop the probe
    // that works on it. The operator is told before any question is asked.
    connect(cmdAcquire, &QPushButton::clicked, this, [this] {
        if (UnitUse::mayStart()) live_.cmdAcquire();
    });
    connect(cmdInterrupt, &QPushButton::clicked, this, [this] { live_.stopLiveReading(); });
    connect(cmdChangeOffsets, &QPushButton::clicked, this, [this] {
        if (UnitUse::mayStart()) live_.cmdChangeOffsets();
    });
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { gridMouseUp(at); });
    loadStrings();
    setReading(false);
}

// The reading is stopped in the destructor body, while the child widgets that the view methods use
// still exist.
frmInclination::~frmInclination() {
    if (live_.isReading()) live_.stopLiveReading();
}

// The grid's headings aren't set here; fillGrid() writes them with the rows.
void frmInclination::loadStrings() {
    setWindowTitle(caption(5170));
    cmdAcquire->setText(caption(5171));
    cmdInterrupt->setText(caption(5172));
    cmdChangeOffsets->setText(caption(5173));
    Frame1->setTitle(caption(5174));
    for (QLabel* l : {lblI1, lbl_Incl1}) l->setText(caption(5175));
    for (QLabel* l : {lblI2, Label1}) l->setText(caption(5176));
    Frame2->setTitle(caption(5177));
    lblIO1->setText(caption(5178));
    lblIO2->setText(caption(5179));
    lblProbeVersion->setText(caption(5180));
}

// Acquire and Interrupt are never enabled together. Acquire also stays off while the offsets are
// being changed, whatever is passed here.
void frmInclination::setReading(bool reading) {
    cmdAcquire->setEnabled(!reading && !live_.isChangingOffsets());
    cmdInterrupt->setEnabled(reading);
}

// Acquire needs both conditions, no change of offsets and no live reading, so this and
// setReading() each ask live_ for the other one. Changing offsets also needs a hardware id of 600
// or more: 599 leaves the button disabled.
void frmInclination::setChangingOffsets(bool changing) {
    cmdAcquire->setEnabled(!changing && !live_.isReading());
    cmdChangeOffsets->setEnabled(!changing && DMTGlobal::gProbeHardwareId > 599);
}

std::string frmInclination::holderName() const { return caption(1706).trimmed().toStdString(); }

void frmInclination::prepareDials() {
    for (InclinationPicture* dial : {PicIncl_1, PicIncl_2}) {
        DrawPictureBox::Canvas cv;
        Inclinometers::prepareDial(cv, dial->image());
        cv.releasePicture();
        dial->update();
    }
}

void frmInclination::clearDials() {
    txtI1->clear();
    txtI2->clear();
    prepareDials();
}

// The dial is prepared again for each value, so a needle is drawn on a new face and not over the
// previous one. The text is written in any case, but the needle is left out when dialReadingOf()
// marks the reading as not drawn.
void frmInclination::showDial(InclinationPicture* dial, QLineEdit* box, float degrees, int32_t color) {
    const Inclinometers::DialReading reading = Inclinometers::dialReadingOf(degrees);
    box->setText(QString::fromStdString(reading.text));
    DrawPictureBox::Canvas cv;
    Inclinometers::prepareDial(cv, dial->image());
    if (reading.drawn) Inclinometers::drawDialNeedle(cv, reading.radians, color);
    cv.releasePicture();
    dial->update();
}

void frmInclination::showAngles(const cls_InclItem& item) {
    showDial(PicIncl_1, txtI1, item.angle1, kBlue);
    showDial(PicIncl_2, txtI2, item.angle2, kRed);
}

// Also empties the live angle boxes. An offset or probe id below 1 counts as absent, and one
// absent value blanks all three boxes: offsets 500 and 0 show nothing, not even the 500.
void frmInclination::showOffsets() {
    txtI1->clear();
    txtI2->clear();
    const int32_t probe = DMTGlobal::gProbeHardwareId;
    if (Inclinometers::gOffsetI1 < 1 || Inclinometers::gOffsetI2 < 1 || probe < 1) {
        for (QLineEdit* box : {txtIO1, txtIO2, txtProbe}) box->clear();
        return;
    }
    txtIO1->setText(QString::number(Inclinometers::gOffsetI1));
    txtIO2->setText(QString::number(Inclinometers::gOffsetI2));
    txtProbe->setText(QString::number(probe));
}

// Rows 0 and 1 are headings and the log counts from 1, so item k goes to row k + 1. With three
// items the grid has five rows and the last item is in row 4. Without a log just the headings
// remain.
void frmInclination::fillGrid() {
    const auto log = inclinationTest();
    const int n = log ? static_cast<int>(log->NItems()) : 0;
    Grid->clearContents();
    Grid->setRowCount(2 + n);
    const auto put = [this](int row, int col, const QString& text, bool header) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (header) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            // Leaving out the selectable flag keeps the heading rows out of the selection.
            item->setFlags(Qt::ItemIsEnabled);
        }
        Grid->setItem(row, col, item);
    };
    // Columns 2 and 3 use the same captions as the two dials, and hold angle1 and angle2 in that
    // order.
    const QString heads[2][6] = {
        {"Z", caption(5181), caption(5175), caption(5176), caption(171), caption(172)},
        {"[m]", "[°]", "[°]", "[°]", "", ""}};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c) put(r, c, heads[r][c], true);
    }
    for (int k = 1; k <= n; ++k) {
        const auto item = log->getItem(static_cast<size_t>(k));
        put(k + 1, 0, number(item->sngZ, "0.00"), false);
        put(k + 1, 1, number(item->angle, "0.00"), false);
        put(k + 1, 2, number(item->angle1, "0.00"), false);
        put(k + 1, 3, number(item->angle2, "0.00"), false);
        put(k + 1, 4, QString::fromStdString(item->strTime), false);
        put(k + 1, 5, QString::fromStdString(item->strDate), false);
    }
    // Must follow the filling, since the widths depend on the texts now in the cells.
    fitGridWidth();
}

// Each column takes its own width, or what its texts need in the desktop's
// font when that is more (a two-digit hour, a larger font); the list takes
// the width of its columns.
void frmInclination::fitGridWidth() {
    int width = 0;
    for (int c = 0; c < Grid->columnCount(); ++c) {
        // Fifteen twips make one pixel here, with the fraction dropped: 950 gives 63. The width is
        // read back afterwards because the column may have become wider. If no text needs more,
        // the columns add up to 348 pixels, and the margin of 25 makes the grid 373 wide.
        DMTGlobal::fitGridColumn(Grid, c, kColumnWidths[c] / 15);
        width += Grid->columnWidth(c);
    }
    Grid->setFixedWidth(width + kGridMargin / 15);
}

void frmInclination::drawProfile() {
    const auto log = inclinationTest();
    Inclinometers::drawInclinationProfile(PicZIncl->image(), log.get());
    PicZIncl->update();
}

// The grid is filled before the newest item is selected, as its row, the item count plus 1,
// doesn't exist earlier.
void frmInclination::activate() {
    showOffsets();
    fillGrid();
    drawProfile();
    const auto log = inclinationTest();
    if (log && log->NItems() > 0) {
        const int lastRow = static_cast<int>(log->NItems()) + 1;
        Grid->setCurrentCell(lastRow, 0);
        Grid->selectRow(lastRow);
        Grid->setFocus();
    }
    setReading(false);
    // A change of offsets may still be running when the window is shown again, so its state is
    // taken from live_ and not assumed to be over.
    setChangingOffsets(live_.isChangingOffsets());
}

void frmInclination::gridMouseUp(const QPoint& at) {
    // Refuses the two heading rows, and also -1, which Qt returns when there is no current cell.
    if (Grid->currentRow() <= 1) return;
    MainFrame* main = startup::mainFrame();
    QMenu* menu = main ? main->popupMenu("mnuInclinometers") : nullptr;
    // The position arrives in viewport coordinates, so it is mapped from the viewport and not from
    // the grid itself. popup() returns at once, without waiting for a choice.
    if (menu) menu->popup(Grid->viewport()->mapToGlobal(at));
}

void frmInclination::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    activate();
}

void frmInclination::hideEvent(QHideEvent* event) {
    // Leaving the window ends a live reading.
    if (live_.isReading()) live_.stopLiveReading();
    QWidget::hideEvent(event);
}

void frmInclination::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A hidden window can skip this because activate() draws the profile when it is shown.
    if (!isVisible() || !DMTGlobal::ensureMainWindowSize() ||
        Global::gActiveView != startup::kViewInclination)
        return;
    drawProfile();
    // The dials are prepared without needles; these come back with the next call of showAngles().
    prepareDials();
}
