/*
 * Shows the state of a DMT editor object and passes the user's input back to it. editor_ holds the
 * values and the rules; after a change render copies its state into the widgets again. Cells are
 * edited in one box, txtGrid, laid over the current cell: commitEditor checks and stores its text,
 * and leaveCellEditor also closes it. Flags such as programmaticScroll_, committing_ and hiding_
 * keep events caused by the code itself from being taken for the user's. Frame positions are kept
 * in twips in layout_ and become pixels in applyLayout.
 */
#include "dmt/ui/frmDmt.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "base/Global.h"
#include "base/PressureText.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "base/ui/Captions.h"
#include "base/ui/WindowHelpers.h"
#include "base/ui/WindowSlots.h"
#include "dmt/DmtTest.h"
#include "dmt/ui/frmAdvData.h"
#include "dmt/ui/frmBladeRod.h"
#include "dmt/ui/frmOptions.h"

using dmtedit::CellColour;
using dmtedit::HeaderBox;
using dmtedit::kFirstDataRow;
using ui::caption;
using ui::qtext;

namespace {
// Column widths of the grid (twips) while shown.
constexpr std::array<int, dmtedit::kColumns> kColumnTwips = {700, 750, 700, 700, 700, 700, 800, 800, 2000};
// Buttons of the right-hand column, by index.
enum Button { kSave = 0, kFieldLog = 1, kShowC = 2, kShowQd = 3, kClearAB = 4, kOptions = 5 };

// Handed to editor_ as the source of its test. While no hook is set the editor gets a default
// EditedTest.
dmtedit::EditedTest editedTest() {
    const auto& source = dmtui::dmtEditorHooks().editedTest;
    return source ? source() : dmtedit::EditedTest{};
}

template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(name);
    return w;
}

QLabel* fixedLabel(const char* text, QWidget* parent) { return new QLabel(text, parent); }

// Puts the editor's text into a box without reporting it back: textChanged is connected to
// editor_.boxChanged, which would take it for typing. An equal text is left alone, because setText
// would move the cursor and drop the selection.
void setBoxText(QLineEdit* box, const std::string& text) {
    const QString t = qtext(text);
    if (box->text() == t) return;
    const QSignalBlocker quiet(box);
    box->setText(t);
}

void setBackground(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}
}  // namespace

frmDmt::frmDmt(QWidget* parent) : QWidget(parent), editor_(editedTest) {
    setObjectName("frmDmt");
    setWindowTitle("DMT");
    buildControls();
    // The steps build on each other: applyLayout places widgets that must exist, and loadStrings
    // ends in renderColumns, which reads the headings and column flags from editor_.
    editor_.load();
    layout_ = dmtedit::designedLayout(lbl_vertName->sizeHint().width() * twipsPerPixelX());
    applyLayout();
    loadStrings();
}

frmDmt::~frmDmt() {
    // Unloaded with the other windows of the vertical: the user can no longer
    // stay, only save or drop what was changed.
    if (editor_.isModified() && editor_.hasTest()) editor_.checkDirtyBit(false);
}

// ---- Controls ----------------------------------------------------------------------------

void frmDmt::buildControls() {
    buildTopFrames();
    Grid = named(new QTableWidget(this), "Grid");
    Grid->setColumnCount(dmtedit::kColumns);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(20);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The last column shown (the soil description) takes the room the
    // columns leave, so the rows span the grid.
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::NoSelection);
    Grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The cursor moves only by the editor's rules: the grid never takes the
    // focus from the box laid over it.
    Grid->setFocusPolicy(Qt::NoFocus);
    Grid->setTabKeyNavigation(false);
    QFont bold = Grid->horizontalHeader()->font();
    bold.setBold(true);
    Grid->horizontalHeader()->setFont(bold);
    Grid->horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A child of the viewport rather than of the grid, so the rectangle visualItemRect gives for a
    // cell serves as its geometry without conversion.
    txtGrid = named(new QLineEdit(Grid->viewport()), "txtGrid");
    txtGrid->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtGrid->hide();
    txtGrid->installEventFilter(this);
    // A value typed into a cell is a change to save: Save takes the click
    // that also leaves the cell, rather than being enabled by that click.
    connect(txtGrid, &QLineEdit::textEdited, this, [this] { renderModified(); });
    // The table counts data rows from 0 while the editor's grid puts its heading rows first. The
    // offset is added here and taken off wherever a row of the editor's grid is looked up in the
    // table.
    connect(Grid, &QTableWidget::cellClicked, this, [this](int row, int col) { Grid_Click(row + kFirstDataRow, col); });
    // Also fires when the code itself moves the bar; programmaticScroll_ tells the two apart.
    connect(Grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Grid_Scroll(); });
    buildBottomFrame();
}

void frmDmt::buildTopFrames() {
    fraTop = named(new QGroupBox(this), "fraTop");
    lbl_vertName = named(new QLabel(fraTop), "lbl_vertName");
    QFont titleFont = lbl_vertName->font();
    titleFont.setBold(true);
    lbl_vertName->setFont(titleFont);
    auto* fields = new QGridLayout(fraTop);
    fields->setContentsMargins(10, 28, 0, 6);
    fields->setColumnMinimumWidth(1, 300);
    int row = 0;
    // Takes the member pointers by reference, so it both makes the two labels and assigns them.
    // Each call moves row on by one: after the five calls row is 5, the place of the remark.
    auto field = [&](QLabel*& caption, const char* captionName, QLabel*& value, const char* valueName) {
        caption = named(new QLabel(fraTop), captionName);
        value = named(new QLabel(fraTop), valueName);
        fields->addWidget(caption, row, 0);
        fields->addWidget(value, row, 1);
        ++row;
    };
    field(lbl_Firm, "lbl_Firm", lbl_txtFirm, "lbl_txtFirm");
    field(lbl_Customer, "lbl_Customer", lbl_txtCustomer, "lbl_txtCustomer");
    field(lbl_Job, "lbl_Job", lbl_txtJob, "lbl_txtJob");
    field(lbl_Site, "lbl_Site", lbl_txtSite, "lbl_txtSite");
    field(lbl_Date, "lbl_Date", lbl_txtDate, "lbl_txtDate");
    lbl_Remark = named(new QLabel(fraTop), "lbl_Remark");
    txt_Remark = named(new QLineEdit(fraTop), "txt_Remark");
    fields->addWidget(lbl_Remark, row, 0);
    fields->addWidget(txt_Remark, row, 1);
    // The empty third column takes the spare width, so captions and values stay together on the
    // left.
    fields->setColumnStretch(2, 1);

    fraTopRight = named(new QGroupBox(this), "fraTopRight");
    auto* right = new QGridLayout(fraTopRight);
    right->setContentsMargins(3, 8, 3, 6);
    right->setHorizontalSpacing(2);
    right->setVerticalSpacing(2);
    right->setColumnStretch(0, 1);
    lbl_Zwater = named(new QLabel(fraTopRight), "lbl_Zwater");
    lbl_txtZwater = named(new QLabel(fraTopRight), "lbl_txtZwater");
    lbl_Zabs = named(new QLabel(fraTopRight), "lbl_Zabs");
    lbl_txtZabs = named(new QLabel(fraTopRight), "lbl_txtZabs");
    txt_deltaA = named(new QLineEdit(fraTopRight), "txt_deltaA");
    lbl_DeltaAUnits = named(new QLabel(fraTopRight), "lbl_DeltaAUnits");
    txt_deltaB = named(new QLineEdit(fraTopRight), "txt_deltaB");
    lbl_DeltaBUnits = named(new QLabel(fraTopRight), "lbl_DeltaBUnits");
    txt_GAMMAtop = named(new QLineEdit(fraTopRight), "txt_GAMMAtop");
    cmd_AdvancedData = named(new QPushButton(fraTopRight), "cmd_AdvancedData");
    const struct {
        QWidget* caption;
        QWidget* value;
        QWidget* unit;
    } rows[] = {
        {lbl_Zwater, lbl_txtZwater, fixedLabel("[m]", fraTopRight)},
        {lbl_Zabs, lbl_txtZabs, fixedLabel("[m]", fraTopRight)},
        {fixedLabel("Delta A", fraTopRight), txt_deltaA, lbl_DeltaAUnits},
        {fixedLabel("Delta B", fraTopRight), txt_deltaB, lbl_DeltaBUnits},
        {fixedLabel("GAMMA top", fraTopRight), txt_GAMMAtop, fixedLabel("[kN/m^3]", fraTopRight)},
    };
    for (int r = 0; r < 5; ++r) {
        right->addWidget(rows[r].caption, r, 0);
        right->addWidget(rows[r].value, r, 1);
        right->addWidget(rows[r].unit, r, 2);
    }
    right->addWidget(cmd_AdvancedData, 5, 0, 1, 3);
    for (QLineEdit* box : {txt_deltaA, txt_deltaB, txt_GAMMAtop}) {
        box->setMaximumWidth(42);
        box->setAlignment(Qt::AlignRight);
    }

    const std::pair<QLineEdit*, HeaderBox> boxes[] = {{txt_Remark, HeaderBox::Remark},
                                                      {txt_deltaA, HeaderBox::DeltaA},
                                                      {txt_deltaB, HeaderBox::DeltaB},
                                                      {txt_GAMMAtop, HeaderBox::GammaTop}};
    for (const auto& [box, which] : boxes) {
        box->installEventFilter(this);
        // Reports each change while typing; the leaving of the box is handled in eventFilter. The
        // signal is also sent for setText, which is why setBoxText blocks it. The structured
        // binding is copied into b because C++17 does not let a lambda capture it directly.
        connect(box, &QLineEdit::textChanged, this, [this, b = which](const QString& t) {
            editor_.boxChanged(b, t.toStdString());
            renderModified();
        });
    }
    connect(cmd_AdvancedData, &QPushButton::clicked, this, [this] { cmdAdvancedData_Click(); });
}

void frmDmt::buildBottomFrame() {
    fraBottomRight = named(new QGroupBox(this), "fraBottomRight");
    // The index ties together the Button enum, the object name, the case in cmdButtons_Click and
    // the place in layout_.buttons. A new button needs the same index in each of them.
    for (size_t i = 0; i < cmdButtons.size(); ++i) {
        cmdButtons[i] = new QPushButton(fraBottomRight);
        cmdButtons[i]->setObjectName(QString("cmdButtons_%1").arg(i));
        cmdButtons[i]->setAutoDefault(false);
        connect(cmdButtons[i], &QPushButton::clicked, this, [this, i] { cmdButtons_Click(static_cast<int>(i)); });
    }
    lbl_Modified = named(new QLabel(fraBottomRight), "lbl_Modified");
    frm_EdMin = named(new QGroupBox(fraBottomRight), "frm_EdMin");
    auto* edMin = new QGridLayout(frm_EdMin);
    edMin->setContentsMargins(6, 6, 6, 6);
    edMin->setVerticalSpacing(2);
    txt_EdMin = named(new QLineEdit(frm_EdMin), "txt_EdMin");
    // A display only: it never takes the focus.
    txt_EdMin->setReadOnly(true);
    txt_EdMin->setFocusPolicy(Qt::NoFocus);
    txt_EdMin->setAlignment(Qt::AlignRight);
    txt_EdMin->setAutoFillBackground(true);
    lbl_EdMinZ = named(new QLabel(frm_EdMin), "lbl_EdMinZ");
    cmd_CheckInput = named(new QPushButton(frm_EdMin), "cmd_CheckInput");
    cmd_CheckInput->setAutoDefault(false);
    edMin->addWidget(fixedLabel("Ed min =", frm_EdMin), 0, 0);
    edMin->addWidget(txt_EdMin, 0, 1);
    edMin->addWidget(fixedLabel("MPa", frm_EdMin), 0, 2);
    edMin->addWidget(lbl_EdMinZ, 1, 0, 1, 3);
    edMin->addWidget(cmd_CheckInput, 2, 0, 1, 3);
    connect(cmd_CheckInput, &QPushButton::clicked, this, [this] { cmdCheckInput_Click(); });
}

void frmDmt::loadStrings() {
    cmd_AdvancedData->setText(caption(120));
    cmdButtons[kSave]->setText(caption(108));
    cmdButtons[kFieldLog]->setText(caption(608));
    cmdButtons[kClearAB]->setText(caption(610));
    cmdButtons[kOptions]->setText(caption(144));
    cmd_CheckInput->setText(caption(651));
    const std::pair<QLabel*, int16_t> upper[] = {{lbl_Firm, 111}, {lbl_Customer, 112}, {lbl_Job, 113},
                                                 {lbl_Site, 114}, {lbl_Remark, 115},   {lbl_Date, 117}};
    for (const auto& [label, entry] : upper) label->setText(qtext(Global::upperCase(Strings::getString(entry))));
    lbl_Zwater->setText(caption(118));
    lbl_Zabs->setText(caption(119));
    // Also sets the captions of the C and thrust buttons, which depend on whether their columns
    // are shown.
    renderColumns();
}

// ---- Drawing the editor's state -------------------------------------------------------------

void frmDmt::render() {
    // Draws everything again whatever has changed. Header boxes, headings and cells are compared
    // first and written when they differ, so a repeated call does not disturb the cursor in a
    // header box.
    renderHeader();
    renderBoxes();
    renderColumns();
    renderGrid();
    renderEdMin();
    renderModified();
}

void frmDmt::renderHeader() {
    const dmtedit::HeaderLabels l = editor_.headerLabels();
    lbl_vertName->setText(qtext(l.title));
    // The label must have the size of the new text before its width is read for the centring
    // below.
    lbl_vertName->adjustSize();
    lbl_txtFirm->setText(qtext(l.firm));
    lbl_txtCustomer->setText(qtext(l.customer));
    lbl_txtJob->setText(qtext(l.job));
    lbl_txtSite->setText(qtext(l.site));
    lbl_txtDate->setText(qtext(l.date));
    lbl_txtZwater->setText(qtext(l.zw));
    lbl_txtZabs->setText(qtext(l.zabs));
    layout_.title.width = lbl_vertName->width() * twipsPerPixelX();
    // Centres the title within fraTop, its parent. With a frame of 9000 twips and a title of 2400,
    // left becomes 3300.
    layout_.title.left = (layout_.fraTop.width - layout_.title.width) * 0.5;
    applyLayout();
}

void frmDmt::renderBoxes() {
    setBoxText(txt_Remark, editor_.boxText(HeaderBox::Remark));
    setBoxText(txt_deltaA, editor_.boxText(HeaderBox::DeltaA));
    setBoxText(txt_deltaB, editor_.boxText(HeaderBox::DeltaB));
    setBoxText(txt_GAMMAtop, editor_.boxText(HeaderBox::GammaTop));
    lbl_DeltaAUnits->setText(qtext(DMTGlobal::pressureUnitLabel()));
    lbl_DeltaBUnits->setText(qtext(DMTGlobal::pressureUnitLabel()));
}

void frmDmt::renderColumns() {
    const auto& g = editor_.grid;
    // Both captions follow the state of their columns, so they are renewed here and not just in
    // loadStrings.
    cmdButtons[kShowC]->setText(caption(editor_.blnShowC ? 609 : 606));
    cmdButtons[kShowQd]->setText(caption(editor_.blnShowThrust ? 649 : 648));
    const double tpp = twipsPerPixelX();
    for (int c = 0; c < dmtedit::kColumns; ++c) {
        // The thrust column has a flag of its own; C and Ud appear and disappear together.
        const bool hidden = (c == dmtedit::kColThrust && !editor_.blnShowThrust) ||
                            ((c == dmtedit::kColC || c == dmtedit::kColUd) && !editor_.blnShowC);
        Grid->setColumnHidden(c, hidden);
        // At 96 dpi a pixel is 15 twips, so a column of 700 twips becomes 46.67 and is rounded to
        // 47 pixels.
        if (!hidden) Grid->setColumnWidth(c, static_cast<int>(std::lround(kColumnTwips[static_cast<size_t>(c)] / tpp)));
        // Rows 0 and 1 of the editor's grid are the two heading lines, joined here into one header
        // cell.
        const QString head = qtext(g.text(0, c) + "\n" + g.text(1, c));
        QTableWidgetItem* item = Grid->horizontalHeaderItem(c);
        if (!item) {
            item = new QTableWidgetItem;
            Grid->setHorizontalHeaderItem(c, item);
        }
        if (item->text() != head) item->setText(head);
    }
}

void frmDmt::renderGrid() {
    const auto& g = editor_.grid;
    const int n = g.rows() - kFirstDataRow;
    const QColor fixed = palette().color(QPalette::Button);
    auto colourOf = [&fixed](CellColour c) {
        switch (c) {
            case CellColour::White:
                return QColor(255, 255, 255);
            case CellColour::Yellow:
                return QColor(255, 255, 0);
            case CellColour::Red:
                return QColor(255, 0, 0);
            case CellColour::Fixed:
                break;
        }
        return fixed;
    };
    // Written with the grid hidden from the painter: it repaints once.
    Grid->setUpdatesEnabled(false);
    {
        // A new row count can move the scroll bar, and Grid_Scroll would take that for the user
        // scrolling away and end the edit of the cell.
        const QSignalBlocker quiet(Grid->verticalScrollBar());
        if (Grid->rowCount() != n) Grid->setRowCount(n);
    }
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < dmtedit::kColumns; ++c) {
            // Items are made once per cell and kept. Later calls write just the texts and colours
            // that differ.
            QTableWidgetItem* item = Grid->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                Grid->setItem(r, c, item);
            }
            const QString text = qtext(g.text(r + kFirstDataRow, c));
            if (item->text() != text) item->setText(text);
            const QColor colour = colourOf(g.colour(r + kFirstDataRow, c));
            if (item->background().color() != colour) item->setBackground(colour);
        }
    }
    renderColumns();
    Grid->setUpdatesEnabled(true);
}

void frmDmt::renderEdMin() {
    const dmtedit::EdMinBox& e = editor_.grid.edMin();
    txt_EdMin->setText(qtext(e.text));
    // Any colour other than red and yellow gives white here, Fixed included, unlike in the grid,
    // where Fixed takes the button colour.
    const QColor colour = e.colour == CellColour::Red      ? QColor(255, 0, 0)
                          : e.colour == CellColour::Yellow ? QColor(255, 255, 0)
                                                           : QColor(255, 255, 255);
    setBackground(txt_EdMin, colour);
    lbl_EdMinZ->setText(qtext(e.label));
}

void frmDmt::renderModified() {
    lbl_Modified->setText(editor_.isModified() ? "*" : "");
    // editor_ does not know of a text in the cell editor until it is committed, so a visible box
    // with typed changes enables Save as well. setText clears the modified flag, so a box just
    // opened over a cell does not count.
    cmdButtons[kSave]->setEnabled(editor_.saveEnabled() || (txtGrid->isVisible() && txtGrid->isModified()));
    cmdButtons[kFieldLog]->setEnabled(static_cast<bool>(startup::links().fieldLogChooser));
}

void frmDmt::scrollToLastReading() {
    const int r = editor_.grid.lastReadingRow();
    // Row 0 is a heading row and stands for no reading at all. A reading row already in full view
    // causes no scrolling.
    if (r == 0 || isRowVisible(r - kFirstDataRow)) return;
    // Lets the table finish pending work on its rows first, since setValue is held within the
    // bar's current range.
    Global::doEvents();
    programmaticScroll_ = true;
    // With ScrollPerItem the bar counts rows. A last reading in table row 30 gives 25, leaving
    // five rows above it; one in row 3 gives 0.
    Grid->verticalScrollBar()->setValue(std::max(0, r - kFirstDataRow - 5));
    programmaticScroll_ = false;
}

bool frmDmt::isRowVisible(int tableRow) const {
    const int y = Grid->rowViewportPosition(tableRow);
    // A row must be in view as a whole. In a viewport 200 pixels high, a row of 20 starting at 190
    // ends at 210 and does not count.
    return y >= 0 && y + Grid->rowHeight(tableRow) <= Grid->viewport()->height();
}

// ---- Activation, modified state, Save ---------------------------------------------------------

void frmDmt::activation() {
    DMTGlobal::hourglassOn(this);
    // The frames are hidden while their contents change and come back once everything is drawn.
    fraTop->hide();
    fraBottomRight->hide();
    txtGrid->hide();
    loadStrings();
    // Must precede render, which shows what the editor holds after it.
    editor_.activate();
    render();
    scrollToLastReading();
    Global::doEvents();
    fraTop->show();
    fraBottomRight->show();
    DMTGlobal::hourglassOff(this);
}

void frmDmt::saveTest() {
    Global::doEvents();
    // Writes what editor_ holds. A text still in the cell editor is not part of that, so
    // cmdButtons_Click commits it before calling here.
    editor_.saveTest();
    render();
}

bool frmDmt::checkDirtyBit() {
    // A value still in the in-cell editor counts as typed.
    if (txtGrid->isVisible() && !leaveCellEditor()) return false;
    // With true the user may also choose to stay; the result is then false and the caller must
    // keep the window.
    const bool mayGo = editor_.checkDirtyBit(true);
    render();
    return mayGo;
}

void frmDmt::loadUnitPressure() {
    editor_.loadUnitPressure();
    render();
    // An open cell editor still shows the text from before the change of unit, so it is loaded
    // again from the redrawn cell. It gets the focus back only if it had it.
    if (txtGrid->isVisible()) showCellEditor(txtGrid->hasFocus());
}

// ---- Events ------------------------------------------------------------------------------------

void frmDmt::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    hiding_ = false;
    // Brought up by the program (not the window system showing it again).
    if (!event->spontaneous()) activation();
    scheduleLayout();
}

void frmDmt::hideEvent(QHideEvent* event) {
    // Set first, because hiding the box can take the focus from it, and eventFilter would treat
    // that as leaving the cell and run the checks.
    hiding_ = true;
    txtGrid->hide();
    QWidget::hideEvent(event);
}

void frmDmt::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scheduleLayout();
}

bool frmDmt::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtGrid) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Handled here in full; returning true keeps the key from the box and from its
                // parents.
                txtGrid_Enter();
                return true;
            }
            // Tab does nothing; the keys that would move the grid's own cursor are kept from it.
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Up || key == Qt::Key_Down ||
                key == Qt::Key_PageUp || key == Qt::Key_PageDown)
                return true;
        }
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // A message box or another window over this one is no leaving;
            // nor is a press on Save, whose click checks and writes the value.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !hiding_ &&
                txtGrid->isVisible() && QApplication::focusWidget() != cmdButtons[kSave])
                leaveCellEditor();
        }
        // Other events go on to the box itself. The part below is meant for the header boxes and
        // must not see txtGrid.
        return false;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        // Put off until a mouse press that brought the focus has set its cursor. By then the focus
        // may have moved on, hence the second look.
        QTimer::singleShot(0, box, [box] {
            if (box->hasFocus()) Global::selectAllText(box);
        });
    } else if (box && event->type() == QEvent::FocusOut && !hiding_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The highlight goes for any reason of leaving, but the editor is told only when the focus
        // did not go to another window or a popup.
        box->deselect();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (box == txt_Remark) headerBoxLeft(HeaderBox::Remark);
            if (box == txt_deltaA) headerBoxLeft(HeaderBox::DeltaA);
            if (box == txt_deltaB) headerBoxLeft(HeaderBox::DeltaB);
            if (box == txt_GAMMAtop) headerBoxLeft(HeaderBox::GammaTop);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmDmt::headerBoxLeft(HeaderBox box) {
    // The editor deals with the finished value first; render then shows what it made of it, which
    // may differ from what was typed.
    editor_.boxLeft(box);
    render();
}

// ---- The in-cell editor ----------------------------------------------------------------------------

void frmDmt::showCellEditor(bool setFocus) {
    auto& g = editor_.grid;
    // Comes before the current cell is read, so the box is laid over the cell the editor has
    // settled on, in a table whose rows are up to date.
    g.requireDepthFirst();
    renderGrid();
    const int tableRow = g.row() - kFirstDataRow;
    QTableWidgetItem* item = Grid->item(tableRow, g.col());
    // The current cell lies outside the table, so there is nothing to lay the box over.
    if (!item) return;
    if (!isRowVisible(tableRow)) {
        // The box may still be open while the bar moves. Without the flag Grid_Scroll would commit
        // and hide it in the middle of this call.
        programmaticScroll_ = true;
        // Keeps two rows above the cell in view: table row 12 scrolls to 10, row 1 to 0.
        Grid->verticalScrollBar()->setValue(std::max(0, tableRow - 2));
        programmaticScroll_ = false;
    }
    // Read after the scrolling, which moves the cell within the viewport.
    const QRect cell = Grid->visualItemRect(item);
    // One percent wider than the cell, cut to whole pixels: 133 becomes 134, while 47 stays 47.
    txtGrid->setGeometry(cell.left(), cell.top(), static_cast<int>(cell.width() * 1.01), cell.height());
    txtGrid->setText(item->text());
    txtGrid->selectAll();
    txtGrid->show();
    txtGrid->raise();
    if (setFocus) txtGrid->setFocus(Qt::OtherFocusReason);
}

bool frmDmt::commitEditor() {
    auto& g = editor_.grid;
    std::string text = txtGrid->text().toStdString();
    // A check may take the focus from the box, for instance by opening a message. leaveCellEditor
    // then returns at once instead of committing a second time.
    committing_ = true;
    const bool accepted = g.commitCellEdit(text);
    committing_ = false;
    if (!accepted) {
        // Shows text as it stands after the check, so any change made to it there reaches the box.
        txtGrid->setText(qtext(text));
        render();
        return false;
    }
    // An unchanged value is not stored, so stepping through cells with Enter does not rewrite
    // them.
    if (g.isEditorValueChanged(text)) g.storeEditorValue(text);
    return true;
}

void frmDmt::txtGrid_Enter() {
    // A refused value keeps the cursor in its cell, and the move to the next one does not take
    // place.
    if (!commitEditor()) {
        txtGrid->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Follows the commit, so the next cell is chosen with the new value already in the grid.
    editor_.grid.moveToNextCell();
    render();
    showCellEditor(true);
}

bool frmDmt::leaveCellEditor() {
    // Reached through a FocusOut during commitEditor; the outer call finishes the work.
    if (committing_) return true;
    if (!commitEditor()) {
        // Opens the box over its cell again without the focus, which cannot be taken back reliably
        // while it is still moving. The timer below fetches it afterwards.
        showCellEditor(false);
        QTimer::singleShot(0, txtGrid, [this] { txtGrid->setFocus(Qt::OtherFocusReason); });
        return false;
    }
    // Hidden before render, because renderModified counts a visible, modified box as something to
    // save.
    txtGrid->hide();
    render();
    return true;
}

void frmDmt::Grid_Click(int row, int col) {
    // Columns to the right of C are not typed in. A click there is ignored, and an open edit goes
    // on.
    if (col > dmtedit::kColC) return;
    // The cell being edited has to be finished first; if its value is refused, the current cell
    // stays where it is.
    if (txtGrid->isVisible() && !leaveCellEditor()) return;
    // Commit of the old cell comes before this, since the editor stores a value at its current
    // position.
    editor_.grid.setCurrent(row, col);
    editor_.grid.keepOneEmptyRow();
    showCellEditor(true);
}

void frmDmt::Grid_Scroll() {
    // Scrolls made by showCellEditor and scrollToLastReading are passed over, as are those with no
    // cell being edited.
    if (programmaticScroll_ || !txtGrid->isVisible()) return;
    // The user scrolls away from the cell being edited: as leaving the box.
    if (leaveCellEditor()) txtGrid->hide();
}

// ---- Buttons ---------------------------------------------------------------------------------------

void frmDmt::cmdButtons_Click(int index) {
    switch (index) {
        case kSave:
            // A value still in the cell editor is checked and written first;
            // one the checks refuse stays there, and nothing is saved.
            if (txtGrid->isVisible() && !leaveCellEditor()) break;
            saveTest();
            break;
        case kFieldLog:
            if (startup::links().fieldLogChooser) startup::links().fieldLogChooser();
            break;
        case kShowC:
            editor_.toggleC();
            render();
            break;
        case kShowQd:
            showThrustClick();
            break;
        case kClearAB:
            // When the editor reports that nothing was cleared, the display and any open cell stay
            // as they are.
            if (editor_.clearReadings()) {
                render();
                showCellEditor(true);
            }
            break;
        case kOptions:
            frmOptions::showOptions(this, frmOptions::kTabDmt);
            // Called however the options dialog was closed, so the editor picks up whatever was
            // set there.
            editor_.optionsChanged();
            render();
            break;
        default:
            break;
    }
}

void frmDmt::showThrustClick() {
    // Hiding the column asks nothing. Showing it first puts up the blade and rod geometry, and the
    // column appears only if that dialog was closed with OK.
    if (editor_.blnShowThrust) {
        editor_.hideThrustColumn();
    } else {
        frmBladeRod dialog(this);
        dialog.exec();
        if (dialog.blnPressedOk) editor_.showThrustColumn();
    }
    render();
}

void frmDmt::cmdAdvancedData_Click() {
    // Checked before the test pointer is dereferenced below.
    if (!editor_.hasTest()) return;
    frmAdvData dialog(*editor_.edited().test, this);
    dialog.exec();
    // The dialog has worked on the test itself through a reference, so the new values are already
    // in it; this call tells the editor to take account of them.
    if (dialog.changedTest()) editor_.advancedDataChanged();
    render();
}

void frmDmt::cmdCheckInput_Click() { Global::msgBox(editor_.grid.checkInputText(), Prompt::OkOnly); }

// ---- Layout ----------------------------------------------------------------------------------------

double frmDmt::twipsPerPixelX() const { return 1440.0 / std::max(1, logicalDpiX()); }
// A twip is 1/1440 inch, so a pixel is 15 twips at 96 dpi and 10 at 144. The lower limit of 1
// rules out a division by zero.
double frmDmt::twipsPerPixelY() const { return 1440.0 / std::max(1, logicalDpiY()); }

// The frame passes a new size down before its maximised state settles: the
// layout is made once the events of the change have run.
void frmDmt::scheduleLayout() {
    // Several resize and show events in a row lead to a single layout.
    if (layoutPending_) return;
    layoutPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the layout runs, so a resize arriving during its doEvents can ask for
        // another one.
        layoutPending_ = false;
        layoutWhenShown();
    });
}

void frmDmt::layoutWhenShown() {
    if (!isVisible()) return;
    // Inside another widget the maximised state may belong to the frame around this one, so both
    // are asked.
    const QWidget* frame = parentWidget() ? parentWidget() : this;
    const bool maximised = frame->isMaximized() || isMaximized();
    // ensureMainWindowSize stands first, so it is called even when one of the other conditions
    // then stops the layout.
    if (!(DMTGlobal::ensureMainWindowSize() && maximised && Global::gActiveView == startup::kViewDmtData)) return;
    Global::hideControls({fraTop, fraTopRight, fraBottomRight, Grid});
    Global::doEvents();
    // Sets frame widths and the Ed-min height in layout_, which adjustLayout then works from; the
    // order matters.
    fitFramesToTheirTexts();
    dmtedit::adjustLayout(layout_, width() * twipsPerPixelX(), height() * twipsPerPixelY(), twipsPerPixelX(),
                          twipsPerPixelY());
    applyLayout();
    Global::showControls({fraTop, fraTopRight, fraBottomRight, Grid});
    // The cell may have moved or changed its size, so an open box is laid over it anew.
    if (txtGrid->isVisible()) showCellEditor(txtGrid->hasFocus());
}

// The frames of the right-hand column keep their designed size unless the
// texts of their rows in the font on screen need more: then they widen
// together (their right edges stay lined up), and the Ed-min frame grows high
// enough for its rows and its button.
void frmDmt::fitFramesToTheirTexts() {
    // Measured from the designed sizes and not from layout_, so repeated calls do not add up. The
    // title width passed as 0 plays no part, since the title is not read here.
    const dmtedit::EditorLayout designed = dmtedit::designedLayout(0);
    const double tx = twipsPerPixelX(), ty = twipsPerPixelY();
    const QSize edMin = frm_EdMin->sizeHint();
    // The larger of the two needs counts, and never less than 0. If a frame designed for 3000
    // twips needs 220 pixels at 15 twips each, extra is 300, and the buttons move right by 150.
    const double extra = std::max({0.0, fraTopRight->sizeHint().width() * tx - designed.fraTopRight.width,
                                   edMin.width() * tx - designed.edMin.width});
    layout_.fraTopRight.width = designed.fraTopRight.width + extra;
    layout_.fraBottomRight.width = designed.fraBottomRight.width + extra;
    layout_.edMin.width = designed.edMin.width + extra;
    // The button column and the mark beside Save stay centred in the wider frame.
    for (size_t i = 0; i < layout_.buttons.size(); ++i) layout_.buttons[i].left = designed.buttons[i].left + extra / 2;
    layout_.modifiedMark.left = designed.modifiedMark.left + extra / 2;
    layout_.edMin.height = std::max(designed.edMin.height, edMin.height() * ty);
}

void frmDmt::adjustWidth() {
    dmtedit::adjustWidth(layout_, width() * twipsPerPixelX());
    applyLayout();
}

void frmDmt::adjustHeight() {
    dmtedit::adjustHeight(layout_, height() * twipsPerPixelY());
    applyLayout();
}

void frmDmt::applyLayout() {
    const double tx = twipsPerPixelX(), ty = twipsPerPixelY();
    // Each value is rounded on its own: at 15 twips per pixel, 1000 twips become 67 pixels.
    // Coordinates are relative to the widget's parent, so buttons are placed within their frame.
    auto place = [tx, ty](QWidget* w, const dmtedit::TwipsRect& r) {
        w->setGeometry(static_cast<int>(std::lround(r.left / tx)), static_cast<int>(std::lround(r.top / ty)),
                       static_cast<int>(std::lround(r.width / tx)), static_cast<int>(std::lround(r.height / ty)));
    };
    place(fraTop, layout_.fraTop);
    place(fraTopRight, layout_.fraTopRight);
    // Keeps this frame in front where it overlaps another one.
    fraTopRight->raise();
    place(Grid, layout_.grid);
    place(fraBottomRight, layout_.fraBottomRight);
    place(lbl_vertName, layout_.title);
    // Goes by the number of buttons, so layout_.buttons must hold a place for each.
    for (size_t i = 0; i < cmdButtons.size(); ++i) place(cmdButtons[i], layout_.buttons[i]);
    place(frm_EdMin, layout_.edMin);
    place(lbl_Modified, layout_.modifiedMark);
}

namespace dmtui {
DmtEditorHooks& dmtEditorHooks() {
    // Made on the first call and shared by all callers, so hooks can be set before any editor
    // window exists.
    static DmtEditorHooks hooks;
    return hooks;
}

void connectDmtEditor() {
    // The window is made without a parent, so whoever calls create has to take charge of it.
    startup::gDmtWindow.create = [] { return new frmDmt; };
    // Reads the edit mode at each call instead of keeping the value it has now.
    startup::links().dmtEditMode = [] { return DMTGlobal::gDmtEditMode; };
}
}  // namespace dmtui
