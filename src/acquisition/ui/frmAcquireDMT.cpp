/*
 * Shows the DMT acquisition and passes the operator's input to it. The shared DmtAcquisition
 * object acq_ holds the box texts, options and grid rows; typed text and clicks go to it, and it
 * answers through changed(), which redraws the named part from its present state. The calibration
 * frame and the readings frame share the window, and the gauge mode decides which is visible.
 * attiva() binds the gauge and prepares the mode when the window is activated. Resize and show
 * events only start a timer, whose refresh lays the dial out without restarting the reading cycle.
 */
#include "acquisition/ui/frmAcquireDMT.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "acquisition/LiveGauge.h"
#include "acquisition/ui/GaugePanel.h"
#include "acquisition/ui/frmZeroOffset.h"
#include "base/PressureText.h"
#include "base/ui/Captions.h"
#include "base/ui/MainFrame.h"
#include "base/ui/WindowHelpers.h"
#include "base/ui/WindowSlots.h"
#include "site/CurrentVertical.h"

using dmtacq::Box;
using dmtacq::Change;
using ui::caption;

namespace {
template <class T>
T* named(T* w, const char* name) {
    w->setObjectName(name);
    return w;
}

// The current vertical's DMT test and calibrations.
dmtacq::VerticalLinks currentVerticalLinks() {
    // Each link looks the vertical up when it is called, not when it is built, so the acquisition
    // follows a change of the current vertical. With an index of 0 or less, or no vertical, the
    // result is null and callers must expect it.
    dmtacq::VerticalLinks links;
    links.dmtTest = []() -> std::shared_ptr<cls_DmtTEST> {
        const auto v = Global::gCurrentVertical;
        return Global::gCurrentVerticalIndex > 0 && v ? v->DmtTEST : nullptr;
    };
    links.calibrations = []() -> std::shared_ptr<cls_Calibration> {
        const auto v = Global::gCurrentVertical;
        return Global::gCurrentVerticalIndex > 0 && v ? v->CalibrationTEST : nullptr;
    };
    links.createCalibrations = []() -> std::shared_ptr<cls_Calibration> {
        const auto v = Global::gCurrentVertical;
        if (Global::gCurrentVerticalIndex <= 0 || !v) return nullptr;
        // The calibrations are created first and the member is read afterwards, so the caller
        // receives the object the vertical now holds.
        v->createCalibrationTest();
        return v->CalibrationTEST;
    };
    return links;
}

// The table's own headers are hidden because showGrid writes two heading rows as ordinary cells.
// The four columns must match the loop there.
QTableWidget* makeGrid(QWidget* parent, const char* name) {
    auto* grid = named(new QTableWidget(parent), name);
    grid->setColumnCount(4);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return grid;
}
}  // namespace

frmAcquireDMT::frmAcquireDMT(QWidget* parent)
    : QWidget(parent), acq_(std::make_shared<dmtacq::DmtAcquisition>(currentVerticalLinks())) {
    setObjectName("frmAcquireDMT");
    gauge = new GaugePanel(this);

    // Calibration frame.
    fraCalibration = named(new QGroupBox(this), "fraCalibration");
    fraNewCalibration = named(new QGroupBox(fraCalibration), "fraNewCalibration");
    txt_delta_A = named(new QLineEdit(fraNewCalibration), "txt_delta_A");
    txt_delta_B = named(new QLineEdit(fraNewCalibration), "txt_delta_B");
    cmdSaveCalibration = named(new QPushButton(fraNewCalibration), "cmdSaveCalibration");
    lblSavedCalibrations = named(new QLabel(fraNewCalibration), "lblSavedCalibrations");
    MFGCalibration = makeGrid(fraNewCalibration, "MFGCalibration");
    MFGCalibration->setContextMenuPolicy(Qt::CustomContextMenu);
    txtStatusAcquisition = named(new QLineEdit(fraNewCalibration), "txtStatusAcquisition");
    txtStatusAcquisition->hide();
    fraCurrentCalibration = named(new QGroupBox(fraCalibration), "fraCurrentCalibration");
    txtCurDeltaA = named(new QLineEdit(fraCurrentCalibration), "txtCurDeltaA");
    txtCurDeltaB = named(new QLineEdit(fraCurrentCalibration), "txtCurDeltaB");
    cmdPerformDMTReadings = named(new QPushButton(fraCalibration), "cmdPerformDMTReadings");
    for (int i = 0; i < 3; ++i) {
        // Label 0 belongs to the readings, but fraAcquireDMT does not exist yet, so it starts on
        // the window and is moved below. Labels 1 and 2 serve the new and the current calibration.
        auto* unit = new QLabel(i == 0 ? static_cast<QWidget*>(this) : fraCalibration);
        unit->setObjectName(QString("lbl_Unit_%1").arg(i));
        lbl_Unit.push_back(unit);
    }
    {
        auto* acquired = new QGridLayout(fraNewCalibration);
        acquired->addWidget(new QLabel("Delta A", fraNewCalibration), 0, 0);
        acquired->addWidget(txt_delta_A, 0, 1);
        acquired->addWidget(new QLabel("Delta B", fraNewCalibration), 1, 0);
        acquired->addWidget(txt_delta_B, 1, 1);
        acquired->addWidget(lbl_Unit[1], 0, 2, 2, 1);
        acquired->addWidget(cmdSaveCalibration, 2, 0, 1, 3);
        acquired->addWidget(lblSavedCalibrations, 3, 0, 1, 3);
        acquired->addWidget(MFGCalibration, 4, 0, 1, 3);
        acquired->addWidget(txtStatusAcquisition, 5, 0, 1, 3);
        auto* current = new QGridLayout(fraCurrentCalibration);
        current->addWidget(new QLabel("Delta A", fraCurrentCalibration), 0, 0);
        current->addWidget(txtCurDeltaA, 0, 1);
        current->addWidget(new QLabel("Delta B", fraCurrentCalibration), 1, 0);
        current->addWidget(txtCurDeltaB, 1, 1);
        current->addWidget(lbl_Unit[2], 0, 2, 2, 1);
        auto* frame = new QVBoxLayout(fraCalibration);
        frame->addWidget(fraNewCalibration, 1);
        frame->addWidget(fraCurrentCalibration);
        frame->addWidget(cmdPerformDMTReadings, 0, Qt::AlignHCenter);
    }

    // DMT frame.
    fraDMT = named(new QGroupBox(this), "fraDMT");
    fraAcquireDMT = named(new QGroupBox(fraDMT), "fraAcquireDMT");
    txt_Z = named(new QLineEdit(fraAcquireDMT), "txt_Z");
    txt_A = named(new QLineEdit(fraAcquireDMT), "txt_A");
    txt_B = named(new QLineEdit(fraAcquireDMT), "txt_B");
    txt_C = named(new QLineEdit(fraAcquireDMT), "txt_C");
    chkAutoSave = named(new QCheckBox(fraAcquireDMT), "chkAutoSave");
    chkPerformCReading = named(new QCheckBox(fraAcquireDMT), "chkPerformCReading");
    cmdSave = named(new QPushButton(fraAcquireDMT), "cmdSave");
    MFGDataDMT = makeGrid(fraDMT, "MFGDataDMT");
    cmdPerformCalibration = named(new QPushButton(fraDMT), "cmdPerformCalibration");
    {
        auto* readings = new QGridLayout(fraAcquireDMT);
        int column = 0;
        // The four boxes take columns 0 to 3, which leaves column at 4 for the unit label; the
        // Save button therefore spans 5 columns.
        for (auto [label, edit] : {std::pair{"Z (m)", txt_Z}, {"A", txt_A}, {"B", txt_B}, {"C", txt_C}}) {
            readings->addWidget(new QLabel(label, fraAcquireDMT), 0, column, Qt::AlignCenter);
            readings->addWidget(edit, 1, column++);
        }
        lbl_Unit[0]->setParent(fraAcquireDMT);
        readings->addWidget(lbl_Unit[0], 1, column);
        readings->addWidget(chkAutoSave, 2, 0, 1, 2, Qt::AlignLeft);
        readings->addWidget(chkPerformCReading, 2, 2, 1, 2, Qt::AlignLeft);
        readings->addWidget(cmdSave, 3, 0, 1, 5);
        auto* frame = new QVBoxLayout(fraDMT);
        frame->addWidget(fraAcquireDMT);
        frame->addWidget(MFGDataDMT, 1);
        frame->addWidget(cmdPerformCalibration, 0, Qt::AlignHCenter);
    }

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(gauge, 3);
    layout->addWidget(fraCalibration, 2);
    layout->addWidget(fraDMT, 2);
    fraCalibration->hide();
    // The gauge keeps its place while it waits for the loop's first sample:
    // the window comes up laid out, not with the readings over all of it.
    QSizePolicy keepPlace = gauge->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    gauge->setSizePolicy(keepPlace);

    tmrStartAcquisition = named(new QTimer(this), "tmrStartAcquisition");
    tmrStartAcquisition->setSingleShot(true);
    tmrStartAcquisition->setInterval(500);
    // The handler captures the shared pointer, not the window. If the window is destroyed by an
    // event the loop lets through, the acquisition object stays alive until the call returns. The
    // button handlers below do the same.
    connect(tmrStartAcquisition, &QTimer::timeout, this, [a = acq_] { a->startAcquisitionLoop(); });
    // The layout is refreshed once a resize or a show has been carried
    // through: the refresh lets events run (the reading boxes, the dial), and
    // the main window's frame, painted halfway through showing or resizing
    // this window maximised, would be drawn with the title bar of a window
    // that is not, left on screen behind it, and this window at the size it
    // had before.
    refreshLater_ = new QTimer(this);
    refreshLater_->setSingleShot(true);
    // An interval of 0 fires once control is back in the event loop.
    refreshLater_->setInterval(0);
    connect(refreshLater_, &QTimer::timeout, this, [this] { refreshLayout(); });

    const auto typed = [this](QLineEdit* edit, Box b) {
        connect(edit, &QLineEdit::textChanged, this, [this, b](const QString& t) {
            // Text that showBoxes writes also raises textChanged; the flag keeps it from going
            // back to the acquisition as if the operator had typed it.
            if (!showing_) acq_->setText(b, t.toStdString());
        });
    };
    typed(txt_Z, Box::Z);
    typed(txt_A, Box::A);
    typed(txt_B, Box::B);
    typed(txt_C, Box::C);
    typed(txt_delta_A, Box::DeltaA);
    typed(txt_delta_B, Box::DeltaB);
    typed(txtCurDeltaA, Box::CurDeltaA);
    typed(txtCurDeltaB, Box::CurDeltaB);
    // The clicked signal comes from the operator only. setChecked in changed() and setCInterface()
    // does not raise it, so showing an option cannot set it again.
    connect(chkAutoSave, &QCheckBox::clicked, this, [this](bool on) { acq_->setAutoSave(on); });
    connect(chkPerformCReading, &QCheckBox::clicked, this, [this](bool on) { acq_->setPerformC(on); });
    connect(cmdSave, &QPushButton::clicked, this, [a = acq_] { a->cmdSave(); });
    connect(cmdSaveCalibration, &QPushButton::clicked, this, [a = acq_] { a->cmdSaveCalibration(); });
    connect(cmdPerformCalibration, &QPushButton::clicked, this, [a = acq_] { a->cmdPerformCalibration(); });
    connect(cmdPerformDMTReadings, &QPushButton::clicked, this, [a = acq_] { a->cmdPerformDMTReadings(); });
    connect(gauge->zeroButton(), &QPushButton::clicked, this, [a = acq_] { a->cmdZeroOffset(); });
    connect(gauge->resetButton(), &QPushButton::clicked, this, [a = acq_] { a->cmdResetAcquisition(); });
    connect(MFGCalibration, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { calibrationGridMouseUp(at); });

    // Connected last, once each widget exists, because the acquisition may call changed() and the
    // other view methods from here on.
    acq_->setView(this);
    loadStrings();
}

frmAcquireDMT::~frmAcquireDMT() {
    // A loop still running ends at its next sample and tells nobody.
    acq_->detach();
    tmrStartAcquisition->stop();
}

// Maps a box of the acquisition to its edit field. showBoxes walks from 0 up to Count and uses the
// result without a null test, so a new value placed before Count needs a case here.
QLineEdit* frmAcquireDMT::box(Box b) const {
    switch (b) {
        case Box::Z:
            return txt_Z;
        case Box::A:
            return txt_A;
        case Box::B:
            return txt_B;
        case Box::C:
            return txt_C;
        case Box::DeltaA:
            return txt_delta_A;
        case Box::DeltaB:
            return txt_delta_B;
        case Box::CurDeltaA:
            return txtCurDeltaA;
        case Box::CurDeltaB:
            return txtCurDeltaB;
        default:
            return nullptr;
    }
}

void frmAcquireDMT::attiva() {
    // Bound first, so that what the acquisition draws during its activation appears on this
    // window's dial.
    gauge->bind();
    acq_->attiva();
    setCInterface();
    loadCalibrationUnits();
    loadStrings();
    // Set up before it is shown (it is shown as it stays): the refresh that
    // follows the show only lays it out.
    acq_->setupAcquisitionMode();
}

void frmAcquireDMT::loadStrings() {
    setWindowTitle(caption(5000));
    fraDMT->setTitle(caption(5125));
    chkPerformCReading->setText(caption(5126));
    cmdSave->setText(caption(108));
    chkAutoSave->setText(caption(5127));
    cmdSaveCalibration->setText(caption(5128));
    lblSavedCalibrations->setText(caption(5129));
    fraCurrentCalibration->setTitle(caption(5130));
    cmdPerformCalibration->setText(caption(5121));
    fraCalibration->setTitle(caption(5121));
    cmdPerformDMTReadings->setText(caption(5157));
    // Label 0 carries the unit and an added caption, while the other two show the bare unit.
    // loadCalibrationUnits overwrites all three, so this has to run after it.
    lbl_Unit[0]->setText(QString::fromStdString(DMTGlobal::pressureUnitLabel()) + " (" + caption(5112) + ")");
    if (digitalGuage::gGaugeMode == digitalGuage::kModeCalibration)
        gauge->captionCalibration();
    else
        gauge->captionTest();
}

void frmAcquireDMT::loadCalibrationUnits() {
    for (QLabel* unit : lbl_Unit) unit->setText(QString::fromStdString(DMTGlobal::pressureUnitLabel()));
}

// Brings the window in line with a changed pressure unit. The acquisition goes first, then the
// bare unit labels, then loadStrings to restore the longer text of label 0, and last the face,
// whose unit note is chosen only when it is drawn.
void frmAcquireDMT::loadUnitPressure() {
    acq_->loadUnitPressure();
    loadCalibrationUnits();
    loadStrings();
    gauge->drawDialFace();
}

bool frmAcquireDMT::checkDirtyBit() { return acq_->checkDirtyBit(); }

// Two heading rows come before the data, so grid row 2 is calibration 0 and row 5 is calibration
// 3. A heading row, or no current row (-1), gives a negative index.
void frmAcquireDMT::mnuDeleteClick() { acq_->mnuDeleteClick(MFGCalibration->currentRow() - 2); }

void frmAcquireDMT::setCInterface() { chkPerformCReading->setChecked(acq_->isPerformC()); }

void frmAcquireDMT::calibrationGridMouseUp(const QPoint& at) {
    // Rows 0 and 1 are headings and an empty choice is -1, so the menu opens only when a
    // calibration row is current.
    if (MFGCalibration->currentRow() < 2) return;
    MainFrame* main = startup::mainFrame();
    QMenu* menu = main ? main->popupMenu("mnuCalibration") : nullptr;
    // The position arrives in viewport coordinates, so it is mapped from the viewport and not from
    // the grid. popup() returns at once; the menu's choice is handled later.
    if (menu) menu->popup(MFGCalibration->viewport()->mapToGlobal(at));
}

// The acquisition says only which part has changed; the content is fetched from it here, so a
// repeated or late notice still shows the present state.
void frmAcquireDMT::changed(Change what) {
    switch (what) {
        case Change::Boxes:
            showBoxes();
            break;
        case Change::Highlights:
            showHighlights();
            break;
        case Change::ReadingsGrid:
            showGrid(MFGDataDMT, acq_->readingsRows(), acq_->readingsHeader(0), acq_->readingsHeader(1));
            break;
        case Change::CalibrationGrid:
            showGrid(MFGCalibration, acq_->calibrationRows(), acq_->calibrationHeader(0),
                     acq_->calibrationHeader(1));
            break;
        case Change::Mode:
            showMode();
            break;
        case Change::Options:
            chkAutoSave->setChecked(acq_->isAutoSaveOn());
            // With auto-save on, the manual Save button is disabled.
            cmdSave->setEnabled(!acq_->isAutoSaveOn());
            setCInterface();
            break;
    }
}

void frmAcquireDMT::showBoxes() {
    // Raised around the whole loop, because each setText below raises textChanged at once, before
    // it returns.
    showing_ = true;
    for (int i = 0; i < static_cast<int>(Box::Count); ++i) {
        const Box b = static_cast<Box>(i);
        const QString text = QString::fromStdString(acq_->text(b));
        // An equal text is left alone, since setText would move the cursor to the end and drop the
        // selection in the box the operator is typing in.
        if (box(b)->text() != text) box(b)->setText(text);
    }
    showing_ = false;
}

// Only the three readings can be highlighted. Both colours are set in either state, so white text
// never stays behind on a white field when the highlight goes.
void frmAcquireDMT::showHighlights() {
    for (Box b : {Box::A, Box::B, Box::C}) {
        QPalette pal = box(b)->palette();
        const bool on = acq_->isHighlighted(b);
        pal.setColor(QPalette::Base, on ? QColor(0, 0, 255) : QColor(255, 255, 255));
        pal.setColor(QPalette::Text, on ? QColor(255, 255, 255) : QColor(0, 0, 0));
        box(b)->setPalette(pal);
    }
}

void frmAcquireDMT::showMode() {
    const bool calibration = digitalGuage::gGaugeMode == digitalGuage::kModeCalibration;
    fraCalibration->setVisible(calibration);
    // Each frame is tested against its own mode, not as the opposite of the other, so a mode that
    // is neither hides both.
    fraDMT->setVisible(digitalGuage::gGaugeMode == digitalGuage::kModeDmt);
    gauge->applyGaugeColors();
    if (calibration)
        gauge->captionCalibration();
    else
        gauge->captionTest();
}

void frmAcquireDMT::showGrid(QTableWidget* grid, const std::vector<dmtacq::DmtAcquisition::GridRow>& rows,
                             const dmtacq::DmtAcquisition::GridRow& head0,
                             const dmtacq::DmtAcquisition::GridRow& head1) {
    // Two more rows than the data, for the headings: 5 readings make 7 rows, with reading 0 in row
    // 2 and reading 4 in row 6.
    grid->setRowCount(static_cast<int>(rows.size()) + 2);
    const auto put = [grid](int row, const dmtacq::DmtAcquisition::GridRow& cells, bool header) {
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(cells[static_cast<size_t>(c)]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (header) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                // Enabled but not selectable, so a heading cannot be marked like a data row.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(grid->palette().button());
            }
            // The table takes ownership of the item and deletes the one it replaces, so filling
            // the grid again does not leak.
            grid->setItem(row, c, item);
        }
    };
    put(0, head0, true);
    put(1, head1, true);
    for (size_t i = 0; i < rows.size(); ++i) put(static_cast<int>(i) + 2, rows[i], false);
}

void frmAcquireDMT::focusBox(Box b, bool selectAll) {
    QLineEdit* edit = box(b);
    if (selectAll)
        Global::selectAllAndFocus(edit);
    else
        edit->setFocus();
}

void frmAcquireDMT::scrollReadingsToEnd() {
    // More than two rows means that there is data below the headings; with none the grid stays
    // where it is.
    if (MFGDataDMT->rowCount() > 2) MFGDataDMT->scrollToItem(MFGDataDMT->item(MFGDataDMT->rowCount() - 1, 0));
}

// Starting a timer that is already running begins its 500 ms again, and being single-shot it
// starts the loop once per call.
void frmAcquireDMT::startAcquisitionTimer() { tmrStartAcquisition->start(); }

void frmAcquireDMT::stopAcquisitionTimer() { tmrStartAcquisition->stop(); }

void frmAcquireDMT::showGaugeFrame(bool shown) { gauge->setVisible(shown); }

void frmAcquireDMT::showZeroOffsetDialog() {
    auto* dialog = new frmZeroOffset(this);
    // show() does not wait for the dialog to close, so the caller goes on while it is open.
    dialog->show();
}

// Called from refreshLater_, so the window may have been hidden since the request; it then does
// nothing. A minimised window, or one that is not the active view, is bound to the gauge but not
// drawn.
void frmAcquireDMT::refreshLayout() {
    if (!isVisible() || !DMTGlobal::ensureMainWindowSize()) return;
    gauge->bind();
    if (isMinimized() || Global::gActiveView != startup::kViewAcquireDmt) return;
    // Laid out only: the reading in progress, its boxes and the depth stay as
    // they are (a resize comes while the loop reads, and starting the cycle
    // afresh would drop a reading already half taken).
    gauge->layoutGaugeFrames();
    txtStatusAcquisition->hide();
    showMode();
}

void frmAcquireDMT::resizeEvent(QResizeEvent* event) {
    // The base class handles the event first; the refresh waits for the timer. Each start()
    // replaces the pending one, so a run of resizes ends in a single refresh.
    QWidget::resizeEvent(event);
    refreshLater_->start();
}

void frmAcquireDMT::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Uses the same timer as a resize, so a show and the resize that comes with it share one
    // refresh.
    refreshLater_->start();
}
