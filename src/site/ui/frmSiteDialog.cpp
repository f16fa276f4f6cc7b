/*
 * Lists the sites of the store in a two-column table and opens, creates or erases one of them,
 * according to the mode. A caller first calls set_dialogMode, which picks the captions and fills
 * the list; showing the dialog then selects a row, and the action button goes through
 * cmdOpenSaveClick to the routine of the mode. Open and create build a separate cls_SITE and put
 * it in startup::gCurrentSite once it has been read successfully, then accept the dialog. Erase
 * puts an empty site there and leaves the dialog open with a rebuilt list. The hidden folder
 * column and shownFolder_ tie rows to sites while sorting moves them.
 */
#include "site/ui/frmSiteDialog.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "base/DMTGlobal.h"
#include "base/FileSystem.h"
#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Refresh.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "base/ui/Captions.h"
#include "site/CurrentVertical.h"
#include "site/SiteFolders.h"
#include "site/SiteList.h"
#include "site/StoreGuard.h"
#include "site/StoreNames.h"

using ui::caption;
using ui::qtext;

namespace {
// Column 1 keeps each row's site folder under its real name (SITE_007 stays
// SITE_007): every action on a row uses that name, never one rebuilt from the
// site number. The number itself is kept as the cell's data for the ordering.
constexpr int kNameColumn = 0;
constexpr int kFolderColumn = 1;
}  // namespace

// Builds the controls but no rows, window title or action caption: those come from set_dialogMode,
// so a dialog shown without it has an empty list.
frmSiteDialog::frmSiteDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSiteDialog");
    Grid = new QTableWidget(0, 2, this);
    Grid->setObjectName("Grid");
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->hide();
    Grid->setColumnHidden(kFolderColumn, true);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Grid->setMinimumSize(360, 260);
    lbl_siteName = new QLabel(this);
    lbl_siteName->setObjectName("lbl_siteName");
    txt_siteName = new QLineEdit(this);
    txt_siteName->setObjectName("txt_siteName");
    cmd_OpenSave = new QPushButton(this);
    cmd_OpenSave->setObjectName("cmd_OpenSave");
    // Without auto-default buttons, Enter in the name box does not press one of them, so a site is
    // not created or erased by that key alone.
    cmd_OpenSave->setAutoDefault(false);
    cmd_Cancel = new QPushButton(this);
    cmd_Cancel->setObjectName("cmd_Cancel");
    cmd_Cancel->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Grid, 0, 0, 1, 3);
    layout->addWidget(lbl_siteName, 1, 0);
    layout->addWidget(txt_siteName, 1, 1, 1, 2);
    layout->addWidget(cmd_OpenSave, 2, 1);
    layout->addWidget(cmd_Cancel, 2, 2);

    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { sortByName(); });
    connect(Grid, &QTableWidget::cellClicked, this, [this](int row, int) { rowClicked(row); });
    connect(cmd_OpenSave, &QPushButton::clicked, this, [this] { cmdOpenSaveClick(); });
    connect(cmd_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    loadStrings();
}

void frmSiteDialog::loadStrings() {
    cmd_Cancel->setText(caption(109));
    lbl_siteName->setText(caption(2610) + ":");
    // The second label belongs to the hidden folder column and stays blank.
    Grid->setHorizontalHeaderLabels({caption(2611) + ":", QString()});
}

// The passed code is looked up in kModes and turned into the internal mode_ of 1, 2 or 3: 20, for
// example, gives mode_ 2, title 2602, action caption 108 and an enabled name box. A code that is
// not in the table leaves the mode and captions as they were, but the list is still rebuilt.
void frmSiteDialog::set_dialogMode(int mode) {
    struct ModeText {
        int passed, mode;
        int16_t title, action;
        bool nameEnabled;
    };
    static constexpr ModeText kModes[] = {
        {10, 1, 2601, 187, false}, {20, 2, 2602, 108, true}, {30, 3, 2603, 158, false}};
    for (const ModeText& m : kModes) {
        if (m.passed != mode) continue;
        mode_ = m.mode;
        setWindowTitle(caption(m.title));
        cmd_OpenSave->setText(caption(m.action));
        txt_siteName->setEnabled(m.nameEnabled);
    }
    sitesRefresh();
}

void frmSiteDialog::sitesRefresh() {
    const auto sites = FS::getSites();
    // clearContents deletes the old items, so item pointers must not be kept across a refresh.
    Grid->clearContents();
    Grid->setRowCount(static_cast<int>(sites.size()));
    int row = 0;
    for (const auto& site : sites) {
        // A damaged site shows its folder and the mark, never what its file holds.
        auto* name = new QTableWidgetItem(site->Damaged ? caption(6701).replace("XXX", qtext(site->Folder))
                                                        : qtext(site->siteName));
        // The damage mark travels with the name cell, so openSite can refuse the row after any
        // reordering without looking the site up again.
        name->setData(Qt::UserRole, site->Damaged);
        auto* folder = new QTableWidgetItem(qtext(site->Folder));
        folder->setData(Qt::UserRole, site->siteNumber());
        Grid->setItem(row, kNameColumn, name);
        Grid->setItem(row, kFolderColumn, folder);
        ++row;
    }
    // The comparison uses the numbers stored as data, not the folder text, so site 10 stands above
    // site 9.
    sortRows([this](int j, int i) {
        return Grid->item(j, kFolderColumn)->data(Qt::UserRole).toInt() >
               Grid->item(i, kFolderColumn)->data(Qt::UserRole).toInt();
    });
}

// The exchange sort of the site list: rows with equal keys keep their order.
void frmSiteDialog::sortRows(const std::function<bool(int, int)>& outOfOrder) {
    // An insertion sort: each row climbs while outOfOrder(lower, upper) holds. Site numbers 3, 7,
    // 5 become 7, 3, 5 and then 7, 5, 3. The test must be strict, or equal rows would change
    // places, and it must read the table afresh at each call because the swaps move the items it
    // compares.
    const int n = Grid->rowCount();
    for (int r = 1; r < n; ++r) {
        if (!outOfOrder(r, r - 1)) continue;
        for (int j = r; j >= 1 && outOfOrder(j, j - 1); --j) swapRows(j, j - 1);
    }
}

// Both items are taken out before either is put back: takeItem hands over ownership without
// deleting, whereas setItem on an occupied cell would delete the item there. Both columns move
// together, so a name keeps its folder.
void frmSiteDialog::swapRows(int a, int b) {
    for (int c = 0; c < 2; ++c) {
        QTableWidgetItem* ia = Grid->takeItem(a, c);
        QTableWidgetItem* ib = Grid->takeItem(b, c);
        Grid->setItem(a, c, ib);
        Grid->setItem(b, c, ia);
    }
}

void frmSiteDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    activateList();
}

void frmSiteDialog::activateList() {
    // Creating a site needs no row, and an empty list has none to offer. Otherwise the first row
    // is preselected, which makes the name box and shownFolder_ agree with the selection from the
    // start.
    if (Grid->rowCount() == 0 || mode_ == 2) {
        setSelectionDisplay(false);
        return;
    }
    setSelectionDisplay(true);
    showSiteOfRow(0);
}

void frmSiteDialog::showSiteOfRow(int row) {
    Grid->setCurrentCell(row, kNameColumn);
    Grid->selectRow(row);
    txt_siteName->setText(Grid->item(row, kNameColumn)->text());
    shownFolder_ = Grid->item(row, kFolderColumn)->text();
}

void frmSiteDialog::setSelectionDisplay(bool on) {
    // This clears the selection but not the current cell, so a current row by itself does not
    // prove that a site is chosen; selectedRow checks both.
    Grid->clearSelection();
    Grid->setSelectionMode(on ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
}

// The heading and the first row order the list by name, A to Z and Z to A in
// turn. The name box keeps its site, and the selection moves with that site,
// so that the site named is the one opened or erased.
void frmSiteDialog::sortByName() {
    // The direction is copied for the comparison and flipped after the sort, so the first use
    // gives A to Z. Names are compared in upper case, so letter case does not decide the order.
    const bool descending = nameDescending_;
    sortRows([this, descending](int j, int i) {
        const std::string a = Global::upperCase(Grid->item(j, kNameColumn)->text().toStdString());
        const std::string b = Global::upperCase(Grid->item(i, kNameColumn)->text().toStdString());
        return descending ? a > b : a < b;
    });
    nameDescending_ = !nameDescending_;
    // When creating, or when no site is shown, there is no selection to carry along. Otherwise the
    // row is found again by its folder, since two rows may bear the same name.
    if (mode_ == 2 || shownFolder_.isEmpty()) return;
    for (int r = 0; r < Grid->rowCount(); ++r) {
        if (Grid->item(r, kFolderColumn)->text() != shownFolder_) continue;
        Grid->setCurrentCell(r, kNameColumn);
        Grid->selectRow(r);
    }
}

void frmSiteDialog::rowClicked(int row) {
    if (row == 0) {
        sortByName();
        return;
    }
    if (mode_ == 2 || row < 0 || row >= Grid->rowCount()) return;
    showSiteOfRow(row);
}

bool frmSiteDialog::validSiteName(const std::string& siteName) {
    const std::string name = Global::trimText(siteName);
    const std::string title = Strings::getString(103);
    if (name.empty()) {
        Strings::msgBoxRange("2604-2605", 2, Prompt::Information, title);
        return false;
    }
    // Names are compared trimmed but with their case: "Alpha " clashes with a listed "Alpha",
    // while "alpha" does not.
    for (int r = 0; r < Grid->rowCount(); ++r) {
        const std::string listed = Grid->item(r, kNameColumn)->text().toStdString();
        if (Global::trimText(listed) == name) {
            Strings::msgBoxRangeReplaced("2608-2609", 2, listed, Prompt::Information, title);
            return false;
        }
    }
    return true;
}

// The row is written even when the result is false, and is then -1 if there is no current cell;
// callers must test the result before using it.
bool frmSiteDialog::selectedRow(int& row) const {
    row = Grid->currentRow();
    const auto selected = Grid->selectionModel()->selectedRows();
    return row >= 0 && selected.size() == 1 && selected.front().row() == row;
}

void frmSiteDialog::cmdOpenSaveClick() {
    switch (mode_) {
        case 1:
            openSite();
            break;
        case 2:
            createSite();
            break;
        case 3:
            eraseSite();
            break;
        default:
            break;
    }
}

void frmSiteDialog::openSite() {
    int row = 0;
    if (!selectedRow(row)) {
        Strings::msgBoxRange("2604-2605", 2, Prompt::Information, Strings::getString(103));
        return;
    }
    const std::string folder = Grid->item(row, kFolderColumn)->text().toStdString();
    // The site is read into a new object, so a failed read leaves gCurrentSite untouched.
    auto site = std::make_shared<cls_SITE>();
    if (Grid->item(row, kNameColumn)->data(Qt::UserRole).toBool() || !site->sOpen(folder)) {
        // The reader has said why; the site that was there stays.
        Global::msgBox(Strings::getString(2612), Prompt::Exclamation, Strings::getString(101));
        return;
    }
    site->Active = true;
    startup::gCurrentSite = site;
    DMTGlobal::gRefresh.dirtied();
    accept();
}

void frmSiteDialog::createSite() {
    if (!validSiteName(txt_siteName->text().toStdString())) return;
    const std::string folder = FS::nextSiteFolder();
    if (folder.empty() || !FS::ensureFolder(Global::gSitesFolder / folder)) {
        Global::msgBox(Strings::getString(2613), Prompt::Exclamation, Strings::getString(101));
        return;
    }
    auto site = std::make_shared<cls_SITE>();
    site->Folder = folder;
    site->siteName = Global::trimText(txt_siteName->text().toStdString());
    // The new site is written and then read back through sOpen, the same way an existing site is
    // opened. It becomes the current site only when both steps succeed.
    if (!site->saveInfo() || !site->sOpen(folder)) {
        Global::msgBox(Strings::getString(2613), Prompt::Exclamation, Strings::getString(101));
        return;
    }
    site->Active = true;
    startup::gCurrentSite = site;
    DMTGlobal::gRefresh.dirtied();
    accept();
}

void frmSiteDialog::eraseSite() {
    int row = 0;
    if (!selectedRow(row)) {
        Strings::msgBoxRange("2604-2605", 2, Prompt::Information, Strings::getString(103));
        return;
    }
    const std::string name = Grid->item(row, kNameColumn)->text().toStdString();
    const std::string folder = Grid->item(row, kFolderColumn)->text().toStdString();
    const std::string crlf = Global::vbCrLf;
    const std::string question =
        Global::replaceAll(Strings::getString(2606) + crlf + crlf + Strings::getString(2607) + crlf + crlf +
                               Strings::getString(110),
                           "XXX", name);
    if (Global::msgBox(question, Prompt::YesNo, Global::upperCase(Strings::getString(102))) != Prompt::Yes)
        return;
    // Joined to an empty name, the path would be gSitesFolder itself, so the name must pass
    // isSiteFolder before anything is removed.
    if (FS::isSiteFolder(folder)) StoreGuard::removeTree(Global::gSitesFolder, Global::gSitesFolder / folder);
    txt_siteName->clear();
    shownFolder_.clear();
    // An empty site takes the place of the open one, whichever row was erased. It is an object and
    // not a null pointer because other code, such as frmSite::cmdNew, dereferences gCurrentSite
    // without a test.
    startup::gCurrentSite = std::make_shared<cls_SITE>();
    sitesRefresh();
    if (Grid->rowCount() == 0) setSelectionDisplay(false);
}
