#include "export/ui/frmTabular.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

#include "base/Refresh.h"
#include "base/ui/Captions.h"
#include "base/ui/MainFrame.h"
#include "base/ui/WindowHelpers.h"
#include "dmt/InterpretationOptions.h"
#include "export/DmtResultTable.h"
#include "export/SeismicResultTables.h"
#include "graph/GraphGlobals.h"
#include "site/CurrentVertical.h"

using ui::caption;
using ui::qtext;

namespace {
// The name under which the window asks the change flags.
constexpr const char* kView = "frmTabular";
}  // namespace

frmTabular::frmTabular(QWidget* parent) : QWidget(parent) {
    setObjectName("frmTabular");
    cmb_Tabular = new QComboBox(this);
    cmb_Tabular->setObjectName("cmb_Tabular");
    cmdShowZabs = new QPushButton(this);
    cmdShowZabs->setObjectName("cmdShowZabs");
    fraTabular = new QFrame(this);
    fraTabular->setObjectName("fraTabular");
    fraTabular->setFrameShape(QFrame::StyledPanel);
    Grid = new QTableWidget(fraTabular);
    Grid->setObjectName("Grid");
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    Grid->setWordWrap(false);
    QFont bold = Grid->horizontalHeader()->font();
    bold.setBold(true);
    Grid->horizontalHeader()->setFont(bold);
    Grid->horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Grid->horizontalHeader()->setSectionsClickable(false);
    Grid->viewport()->installEventFilter(this);

    connect(cmb_Tabular, &QComboBox::currentIndexChanged, this, &frmTabular::cmb_Tabular_Click);
    connect(cmdShowZabs, &QPushButton::clicked, this, &frmTabular::cmdShowZabs_Click);
    updateZabsButton();
    loadStrings();
    DMTGlobal::layOutOnResizeAndShow(this, [this] {
        layoutControls();
        checkWhatsVisible();
    });
}

void frmTabular::loadStrings() {
    setWindowTitle(caption(2224));
    if (Tabular::hasZabsColumn(tableType)) {
        cmdShowZabs->setText(caption(showZabs ? 194 : 193) + ' ' + caption(119));
        // The column's header is a language text too.
        if (table_.columns.size() > 1) {
            Tabular::showZabsColumn(table_, showZabs);
            showGridColumns();
        }
    }
}

bool frmTabular::event(QEvent* e) {
    if (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate) {
        loadStrings();
        scheduleRefresh();
    }
    return QWidget::event(e);
}

// The view is rebuilt once the events that brought it up are done: the
// rebuild may read the site from the store and tell the user of a failure.
void frmTabular::scheduleRefresh() {
    if (refreshPending_) return;
    refreshPending_ = true;
    QTimer::singleShot(0, this, [this] {
        refreshPending_ = false;
        refreshIfOutOfDate();
    });
}

void frmTabular::refreshIfOutOfDate() {
    // The question counts as the reload: a rebuild that lets events run finds
    // the view up to date. A failed rebuild of the site's results has been
    // reported; the tables come from the current vertical all the same.
    const std::optional<bool> upToDate = DMTGlobal::gRefresh.isSyncTabSync(kView);
    if (upToDate.value_or(false)) return;
    readVerticalContents();
    fillTableCombo();
    // The list's entries set the room it needs.
    layoutControls();
    checkWhatsVisible();
}

void frmTabular::readVerticalContents() {
    const auto& v = Global::gCurrentVertical;
    dmtAvailable = v && v->isDMTSignificant();
    vsAvailable = v && v->isVsSignificant();
    vpAvailable = v && v->isVpSignificant();
}

void frmTabular::fillTableCombo() {
    Global::doEvents();
    {
        const QSignalBlocker quiet(cmb_Tabular);
        cmb_Tabular->clear();
        for (const Tabular::TableChoice& c : Tabular::offeredTables(dmtAvailable, vsAvailable, vpAvailable))
            cmb_Tabular->addItem(qtext(c.text), c.type);
        cmb_Tabular->setCurrentIndex(-1);
    }
    // Choosing the first table builds it; without tables the grid keeps what it shows.
    if (cmb_Tabular->count() > 0) cmb_Tabular->setCurrentIndex(0);
    Global::doEvents();
}

void frmTabular::cmb_Tabular_Click(int index) {
    if (index < 0) return;
    // No other table can be chosen while one is built.
    cmb_Tabular->setEnabled(false);
    tableType = cmb_Tabular->itemData(index).toInt();
    showTable();
    updateZabsButton();
    Global::doEvents();
    cmb_Tabular->setEnabled(true);
}

void frmTabular::cmdShowZabs_Click() {
    showZabs = !showZabs;
    Tabular::showZabsColumn(table_, showZabs);
    showGridColumns();
    loadStrings();
}

void frmTabular::showTable() {
    DMTGlobal::hourglassOn(this);
    const auto v = Global::gCurrentVertical;
    if (!v) {
        table_ = {};
    } else if (tableType == Tabular::kTableDmt) {
        table_ = Tabular::buildDmtTable(*v, showZabs, DMTGlobal::gIdLimitPhi);
    } else if (tableType == Tabular::kTableVsDmt || tableType == Tabular::kTableVs) {
        table_ = Tabular::buildVsTable(*v, tableType == Tabular::kTableVsDmt, showZabs);
    } else {
        table_ = Tabular::buildVpTable(*v, tableType == Tabular::kTableVpReceiver1 ? 1 : 2);
    }
    fillGrid();
    DMTGlobal::hourglassOff(this);
}

int frmTabular::pixels(int twips) const { return twips * logicalDpiX() / 1440; }

void frmTabular::showGridColumns() {
    for (size_t c = 0; c < table_.columns.size() && static_cast<int>(c) < Grid->columnCount(); ++c) {
        const Tabular::TableColumn& col = table_.columns[c];
        const int i = static_cast<int>(c);
        auto* header = Grid->horizontalHeaderItem(i);
        if (!header) {
            header = new QTableWidgetItem;
            Grid->setHorizontalHeaderItem(i, header);
        }
        header->setText(qtext(col.header) + '\n' + qtext(col.unit));
        Grid->setColumnHidden(i, col.width == 0);
        // The widths are those of the table's design; a header or a cell of
        // this system's font that needs more room gets it.
        if (col.width > 0) DMTGlobal::fitGridColumn(Grid, i, pixels(col.width));
    }
}

void frmTabular::fillGrid() {
    Grid->setUpdatesEnabled(false);
    Grid->clear();
    Grid->setColumnCount(static_cast<int>(table_.columns.size()));
    Grid->setRowCount(static_cast<int>(table_.rows.size()));
    const QBrush fixedBackground = palette().brush(QPalette::Button);
    for (size_t r = 0; r < table_.rows.size(); ++r) {
        const auto& row = table_.rows[r];
        for (size_t c = 0; c < row.size(); ++c) {
            auto* item = new QTableWidgetItem(qtext(row[c]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (static_cast<int>(c) < table_.fixedCols) {
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(fixedBackground);
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
            Grid->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    showGridColumns();
    QHeaderView* rows = Grid->verticalHeader();
    if (table_.fixedRowHeight) {
        rows->setMinimumSectionSize(1);
        rows->setDefaultSectionSize(pixels(Tabular::kRowHeight));
    } else {
        rows->setDefaultSectionSize(rows->fontMetrics().height() + 8);
    }
    // A new table starts without a selection: a copy right away copies nothing.
    Grid->clearSelection();
    Grid->setCurrentItem(nullptr);
    Grid->setUpdatesEnabled(true);
}

void frmTabular::updateZabsButton() { cmdShowZabs->setVisible(Tabular::hasZabsColumn(tableType)); }

void frmTabular::gridCopy() {
    std::string text;
    const QModelIndexList selected = Grid->selectionModel()->selectedIndexes();
    if (!selected.isEmpty()) {
        int r0 = selected.front().row(), r1 = r0, c0 = selected.front().column(), c1 = c0;
        for (const QModelIndex& i : selected) {
            r0 = std::min(r0, i.row());
            r1 = std::max(r1, i.row());
            c0 = std::min(c0, i.column());
            c1 = std::max(c1, i.column());
        }
        text = Tabular::copyText(table_, r0, r1, std::max(c0, static_cast<int>(table_.fixedCols)), c1);
    }
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    // The rows keep their CR LF: the copy is a table for other programs.
    clipboard->setText(QString::fromStdString(text));
}

void frmTabular::checkWhatsVisible() {
    const auto& data = Global::gDataGraph;
    fraTabular->setVisible(data && data->checkGraphHasSense());
}

bool frmTabular::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Grid->viewport() && e->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(e);
        if (mouse->button() == Qt::RightButton) {
            MainFrame* main = startup::mainFrame();
            if (QMenu* menu = main ? main->popupMenu("mnuTabular") : nullptr)
                menu->popup(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void frmTabular::layoutControls() {
    // Margins in twips, as the window was drawn: the list and the button
    // above the frame, the grid inside it.
    const int left = pixels(120), top = pixels(120);
    const int listWidth =
        std::max({pixels(2400), cmb_Tabular->sizeHint().width(), cmb_Tabular->minimumSizeHint().width()});
    cmb_Tabular->setGeometry(left, top, listWidth, cmb_Tabular->sizeHint().height());
    cmdShowZabs->setGeometry(cmb_Tabular->geometry().right() + 1 + pixels(200), top, std::max(pixels(1800), cmdShowZabs->sizeHint().width()),
                             cmb_Tabular->height());
    const int frameTop = top + cmb_Tabular->height() + pixels(120);
    fraTabular->setGeometry(left, frameTop, std::max(0, width() - left - pixels(420)),
                            std::max(0, height() - frameTop - pixels(600)));
    const int gridLeft = pixels(100), gridTop = pixels(100);
    Grid->setGeometry(gridLeft, gridTop, std::max(0, fraTabular->width() - gridLeft - pixels(100)),
                      std::max(0, fraTabular->height() - gridTop - pixels(525)));
}
