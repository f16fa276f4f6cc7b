/*
 * Runs the site editor as one window with three states: browsing the verticals, editing one of
 * them, and renaming the site. mode_Normal, modeEditVertical and mode_sEdit switch between the
 * states by enabling, disabling and hiding controls. While browsing, a change of list row fills
 * the fields through syncFields and showVertical, and blnSyncing marks the time in which code
 * rather than the user is setting them. Erasing, reordering and importing end by refilling the
 * list and calling resetWorkWindows, after which no vertical is current.
 */
#include "site/ui/frmSite.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "acquisition/WindowHooks.h"
#include "base/AppSettings.h"
#include "base/DMTGlobal.h"
#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Refresh.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "base/ui/Captions.h"
#include "base/ui/MainFrame.h"
#include "base/ui/StatusText.h"
#include "base/ui/WindowHelpers.h"
#include "base/ui/WindowSlots.h"
#include "site/CurrentVertical.h"
#include "site/ui/SiteWindows.h"
#include "site/ui/frmImportExport.h"
#include "site/ui/frmOrderFiles.h"

using ui::caption;
using ui::qtext;

// The file choice is held in a static std::function, so another function can be put in its place.
// The default opens Qt's file dialog limited to *.dat; a cancelled dialog gives an empty string
// and so an empty path.
std::function<std::filesystem::path(QWidget*)> frmSite::chooseDmtFile = [](QWidget* owner) {
    const QString file = QFileDialog::getOpenFileName(owner, QString(), QString(), "DMT files (*.dat)");
    return std::filesystem::path(file.toStdString());
};

namespace {
QPushButton* button(QWidget* parent, const char* name, const QString& text = {}) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Without this, Enter in one of the text fields would press an auto-default button of the
    // dialog, for instance in the middle of typing a vertical's data.
    b->setAutoDefault(false);
    return b;
}
QLabel* label(QWidget* parent, const char* name, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}
QLineEdit* field(QWidget* parent, const char* name) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(name);
    return t;
}
// A focus change made by the user inside the window; not the window losing or
// regaining the focus around a message box, which would show the note again.
bool byUser(const QFocusEvent* e) {
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}
QCheckBox* check(QWidget* parent, const char* name, const char* text) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    return c;
}
}  // namespace

frmSite::frmSite(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSite");
    txt_siteName = field(this, "txt_siteName");
    lbl_siteName = label(this, "lbl_siteName");
    cmd_Rename = button(this, "cmd_Rename");
    cmd_Close = button(this, "cmd_Close");
    lst_Verticals = new QListWidget(this);
    lst_Verticals->setObjectName("lst_Verticals");
    lst_Verticals->setMinimumWidth(200);
    lbl_Verticals = label(this, "lbl_Verticals");
    cmd_vSelect = button(this, "cmd_vSelect");
    cmd_vNew = button(this, "cmd_vNew");
    cmd_vEdit = button(this, "cmd_vEdit");
    cmd_vErase = button(this, "cmd_vErase");
    cmd_vOrder = button(this, "cmd_vOrder");
    cmd_vImport = button(this, "cmd_vImport");
    cmdWordCatalogue = button(this, "cmdWordCatalogue");

    // The vertical's fields and test check boxes are children of this group box, so the mode
    // methods lock or open them all by disabling or enabling the box. Save, Cancel and the import
    // buttons are children of the dialog instead and have to be switched separately.
    frame_V = new QGroupBox(this);
    frame_V->setObjectName("frame_V");
    txt_vTestname = field(frame_V, "txt_vTestname");
    txt_vFirm = field(frame_V, "txt_vFirm");
    txt_vCustomer = field(frame_V, "txt_vCustomer");
    txt_vJob = field(frame_V, "txt_vJob");
    txt_vSite = field(frame_V, "txt_vSite");
    txt_vRemark = field(frame_V, "txt_vRemark");
    txt_vDate = field(frame_V, "txt_vDate");
    txt_vGPS = field(frame_V, "txt_vGPS");
    txt_vZw = field(frame_V, "txt_vZw");
    txt_vZabs = field(frame_V, "txt_vZabs");
    lbl_testName = label(frame_V, "lbl_testName");
    lbl_Firm = label(frame_V, "lbl_Firm");
    lbl_Customer = label(frame_V, "lbl_Customer");
    lbl_Job = label(frame_V, "lbl_Job");
    lbl_Site = label(frame_V, "lbl_Site");
    lbl_Remark = label(frame_V, "lbl_Remark");
    lbl_Date = label(frame_V, "lbl_Date");
    lbl_Zw = label(frame_V, "lbl_Zw");
    lbl_Zabs = label(frame_V, "lbl_Zabs");
    lbl_Tests = label(frame_V, "lbl_Tests");
    chk_vDmt = check(frame_V, "chk_vDmt", "Dmt");
    chk_vVs = check(frame_V, "chk_vVs", "Seismic Vs");
    chk_vVp = check(frame_V, "chk_vVp", "Seismic Vp");
    chk_vDiss = check(frame_V, "chk_vDiss", "Dissipation");

    cmd_vSave = button(this, "cmd_vSave");
    cmd_vCancel = button(this, "cmd_vCancel");
    cmd_vGamma = button(this, "cmd_vGamma", "Gamma");
    cmd_vU = button(this, "cmd_vU", "U");
    lbl_Import = label(this, "lbl_Import");
    cmd_dmtImport = button(this, "cmd_dmtImport", "DMT");
    cmd_VsImport = button(this, "cmd_VsImport", "Vs");
    cmd_VpImport = button(this, "cmd_VpImport", "Vp");
    cmd_DissipImport = button(this, "cmd_DissipImport", "Dissipation");
    lbl_DMTImported = label(this, "lbl_DMTImported");
    lbl_VsImported = label(this, "lbl_VsImported");
    lbl_VpImported = label(this, "lbl_VpImported");
    lbl_DissipImported = label(this, "lbl_DissipImported");

    // Site row.
    auto* siteRow = new QHBoxLayout;
    siteRow->addWidget(lbl_siteName);
    siteRow->addWidget(txt_siteName, 1);
    siteRow->addWidget(cmd_Rename);
    siteRow->addWidget(cmd_Close);

    // Verticals column.
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(lbl_Verticals);
    listColumn->addWidget(lst_Verticals, 1);
    auto* listButtons = new QGridLayout;
    listButtons->addWidget(cmd_vSelect, 0, 0);
    listButtons->addWidget(cmd_vNew, 0, 1);
    listButtons->addWidget(cmd_vEdit, 1, 0);
    listButtons->addWidget(cmd_vErase, 1, 1);
    listButtons->addWidget(cmd_vOrder, 2, 0);
    listButtons->addWidget(cmd_vImport, 2, 1);
    listButtons->addWidget(cmdWordCatalogue, 3, 0, 1, 2);
    listColumn->addLayout(listButtons);

    // Vertical fields.
    auto* fields = new QGridLayout(frame_V);
    int row = 0;
    // Label and box share a row, and row moves on with the box. The seven pairs take rows 0 to 6,
    // GPS row 7, Zw row 8, Zabs row 9 and the check boxes row 10. A text box spans three columns
    // because the Zw and Zabs rows need a column of their own for the unit.
    for (auto [l, t] : {std::pair{lbl_testName, txt_vTestname},
                        {lbl_Firm, txt_vFirm},
                        {lbl_Customer, txt_vCustomer},
                        {lbl_Job, txt_vJob},
                        {lbl_Site, txt_vSite},
                        {lbl_Remark, txt_vRemark},
                        {lbl_Date, txt_vDate}}) {
        fields->addWidget(l, row, 0);
        fields->addWidget(t, row++, 1, 1, 3);
    }
    fields->addWidget(label(frame_V, "lbl_GPS", "GPS"), row, 0);
    fields->addWidget(txt_vGPS, row++, 1, 1, 3);
    fields->addWidget(lbl_Zw, row, 0);
    fields->addWidget(txt_vZw, row, 1);
    fields->addWidget(label(frame_V, "lbl_ZwUnit", "m"), row++, 2);
    fields->addWidget(lbl_Zabs, row, 0);
    fields->addWidget(txt_vZabs, row, 1);
    fields->addWidget(label(frame_V, "lbl_ZabsUnit", "m"), row++, 2);
    fields->addWidget(lbl_Tests, row, 0);
    auto* kinds = new QHBoxLayout;
    for (QCheckBox* c : {chk_vDmt, chk_vVs, chk_vVp, chk_vDiss}) kinds->addWidget(c);
    fields->addLayout(kinds, row++, 1, 1, 3);

    // Editing buttons and imports.
    auto* editRow = new QGridLayout;
    editRow->addWidget(cmd_vGamma, 0, 0);
    editRow->addWidget(cmd_vU, 0, 1);
    editRow->addWidget(cmd_vSave, 0, 3);
    editRow->addWidget(cmd_vCancel, 0, 4);
    editRow->addWidget(lbl_Import, 1, 0);
    int col = 1;
    // Each import button shares a cell with the label that marks its import, so the mark stays
    // next to its button. The cells take columns 1 to 4, after lbl_Import in column 0.
    for (auto [b, mark] : {std::pair{cmd_dmtImport, lbl_DMTImported},
                           {cmd_VsImport, lbl_VsImported},
                           {cmd_VpImport, lbl_VpImported},
                           {cmd_DissipImport, lbl_DissipImported}}) {
        auto* cell = new QHBoxLayout;
        cell->addWidget(b);
        cell->addWidget(mark);
        editRow->addLayout(cell, 1, col++);
    }
    auto* right = new QVBoxLayout;
    right->addWidget(frame_V);
    right->addLayout(editRow);
    right->addStretch();

    auto* body = new QHBoxLayout;
    body->addLayout(listColumn);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(siteRow);
    layout->addLayout(body, 1);

    connect(lst_Verticals, &QListWidget::currentRowChanged, this, [this] {
        // The list is disabled during an edit or a rename. A row change in that time must not load
        // another vertical over what the user has typed.
        if (lst_Verticals->isEnabled()) syncFields();
    });
    connect(cmd_vSelect, &QPushButton::clicked, this, [this] { cmdSelect(); });
    connect(cmd_vNew, &QPushButton::clicked, this, [this] { cmdNew(); });
    connect(cmd_vEdit, &QPushButton::clicked, this, [this] { cmdEdit(); });
    connect(cmd_vCancel, &QPushButton::clicked, this, [this] { cmdCancel(); });
    connect(cmd_vSave, &QPushButton::clicked, this, [this] { cmdSave(); });
    connect(cmd_vErase, &QPushButton::clicked, this, [this] { cmdErase(); });
    connect(cmd_Rename, &QPushButton::clicked, this, [this] { cmdRename(); });
    connect(cmd_Close, &QPushButton::clicked, this, [this] { cmdClose(); });
    connect(cmd_vOrder, &QPushButton::clicked, this, [this] { cmdOrder(); });
    connect(cmd_vImport, &QPushButton::clicked, this, [this] { cmdImportVertical(); });
    connect(cmd_vGamma, &QPushButton::clicked, this, [this] { cmdGamma(); });
    connect(cmd_vU, &QPushButton::clicked, this, [this] { cmdU(); });
    connect(cmd_dmtImport, &QPushButton::clicked, this, [this] { cmdDmtImport(); });
    // Three imports share one handler and differ by number: 1 for Vs, 2 for Vp, 3 for Dissipation.
    // These are not labels for display, so keep them in step with cmdFolderImport.
    connect(cmd_VsImport, &QPushButton::clicked, this, [this] { cmdFolderImport(1); });
    connect(cmd_VpImport, &QPushButton::clicked, this, [this] { cmdFolderImport(2); });
    connect(cmd_DissipImport, &QPushButton::clicked, this, [this] { cmdFolderImport(3); });
    // The catalogue button stays hidden: the catalogue is reached from no window.
    connect(cmdWordCatalogue, &QPushButton::clicked, this, [] {
        // The link may be unset, so it is tested before it is called.
        if (const auto& writeCatalogue = startup::links().testCatalogue) writeCatalogue();
    });
    int kind = 0;
    for (QCheckBox* c : {chk_vDmt, chk_vVs, chk_vVp, chk_vDiss}) {
        // kind is captured by value, so each box keeps its own number: 0 Dmt, 1 Vs, 2 Vp, 3
        // Dissipation. Reordering the list above would change what chkClicked receives. The signal
        // is clicked and not toggled because setChecked in showVertical and clearFields emits
        // toggled but not clicked, so filling the fields does not look like a choice by the user.
        connect(c, &QCheckBox::clicked, this, [this, kind](bool ticked) { chkClicked(kind, ticked); });
        ++kind;
    }
    // All these boxes get select-all on focus from eventFilter; the key check and the notes there
    // concern Zw and Zabs alone.
    for (QLineEdit* t : {txt_siteName, txt_vTestname, txt_vFirm, txt_vCustomer, txt_vJob, txt_vSite,
                         txt_vRemark, txt_vDate, txt_vGPS, txt_vZw, txt_vZabs}) {
        t->installEventFilter(this);
    }

    // Window load.
    loadStrings();
    if (startup::gCurrentSite) txt_siteName->setText(qtext(startup::gCurrentSite->siteName));
    fillVerticalList();
    // fillVerticalList leaves no row current, so going to row 0 is a real change: it fires
    // currentRowChanged, and syncFields shows the first vertical. This needs the connection made
    // above and a list that is still enabled.
    if (lst_Verticals->count() > 0) lst_Verticals->setCurrentRow(0);
    discardImports();
    cmdWordCatalogue->hide();
    chk_vDiss->setEnabled(true);
    // As large as the texts need with the controls of a vertical's edit too:
    // an edit shows them in the same window.
    DMTGlobal::sizeForEveryState(this, {[this] {
                                             for (QWidget* w : editingOnly()) w->show();
                                         },
                                         [this] { mode_Normal(); }});
}

void frmSite::loadStrings() {
    setWindowTitle(caption(138));
    // During a rename the button reads "Ok" and confirms the name. Reloading the strings at that
    // moment must not put the ordinary caption back over it.
    if (!renaming_) cmd_Rename->setText(caption(184));
    lbl_siteName->setText(caption(185));
    lbl_Verticals->setText(caption(1901));
    cmd_vSelect->setText(caption(133));
    cmd_vImport->setText(caption(186));
    cmd_vNew->setText(caption(140));
    cmd_vErase->setText(caption(141));
    cmd_vEdit->setText(caption(188));
    cmd_Close->setText(caption(129));
    cmd_vOrder->setText(caption(189));
    lbl_testName->setText(caption(116));
    lbl_Firm->setText(caption(111));
    lbl_Customer->setText(caption(112));
    lbl_Job->setText(caption(113));
    lbl_Site->setText(caption(114));
    lbl_Remark->setText(caption(115));
    lbl_Date->setText(caption(117));
    lbl_Zw->setText("Zw");
    lbl_Zabs->setText(caption(119));
    lbl_Tests->setText(caption(190));
    lbl_Import->setText(caption(186));
    cmd_vSave->setText(caption(108));
    cmd_vCancel->setText(caption(109));
}

void frmSite::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // From now on leaving Zw can bring up its note, which eventFilter holds back while this flag
    // is set.
    blnSyncing = false;
}

void frmSite::keyPressEvent(QKeyEvent* event) {
    // A visible Cancel button means a vertical is being edited. Escape then ends the edit, where
    // QDialog's own handling would close the whole window.
    if (event->key() == Qt::Key_Escape && cmd_vCancel->isVisible()) {
        cmdCancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- Modes ------------------------------------------------------------------

std::vector<QWidget*> frmSite::editingOnly() const {
    // The controls that are visible only during a vertical's edit. mode_Normal hides them, and
    // modeEditVertical and the size calculation in the constructor show them, so a control added
    // here follows in all three places. The Gamma and U buttons are not listed because they stay
    // visible and are merely disabled while browsing.
    return {cmd_vSave, cmd_vCancel, cmd_dmtImport, cmd_VsImport, cmd_VpImport, cmd_DissipImport, lbl_Import};
}

void frmSite::mode_Normal() {
    txt_siteName->setEnabled(false);
    lst_Verticals->setEnabled(true);
    for (QPushButton* b :
         {cmd_Close, cmd_vNew, cmd_vSelect, cmd_vErase, cmd_vEdit, cmd_vImport, cmd_vOrder, cmd_Rename})
        b->setEnabled(true);
    // Disabling the group box locks the fields but leaves their text readable, so the list can be
    // browsed with the data in view.
    frame_V->setEnabled(false);
    for (QWidget* w : editingOnly()) w->hide();
    cmd_vGamma->setEnabled(false);
    cmd_vU->setEnabled(false);
    // The marks belong to the edit that has just ended and must not appear to describe the next
    // vertical.
    for (QLabel* mark : {lbl_DMTImported, lbl_VsImported, lbl_VpImported, lbl_DissipImported}) mark->clear();
}

void frmSite::modeEditVertical() {
    txt_siteName->setEnabled(false);
    // With the list and the other commands disabled, the chosen row stays put and the site cannot
    // be closed or reordered until the edit is saved or cancelled. The method does not fill any
    // fields; that is left to showVertical or clearFields.
    lst_Verticals->setEnabled(false);
    for (QPushButton* b :
         {cmd_Close, cmd_vNew, cmd_vSelect, cmd_vErase, cmd_vEdit, cmd_vImport, cmd_vOrder, cmd_Rename})
        b->setEnabled(false);
    frame_V->setEnabled(true);
    for (QWidget* w : editingOnly()) w->show();
    cmd_vGamma->setEnabled(true);
    cmd_vU->setEnabled(true);
    txt_vTestname->setFocus();
    txt_vTestname->end(false);
}

void frmSite::mode_sEdit() {
    txt_siteName->setEnabled(true);
    lst_Verticals->setEnabled(false);
    // cmd_Rename is missing from this list because it is the button that confirms the new name.
    // frame_V needs no call either: a rename can start only from browsing, where it is already
    // disabled.
    for (QPushButton* b : {cmd_Close, cmd_vNew, cmd_vSelect, cmd_vErase, cmd_vEdit, cmd_vImport, cmd_vOrder})
        b->setEnabled(false);
    cmd_Rename->setEnabled(true);
    cmd_Rename->setText("Ok");
    txt_siteName->setFocus();
    txt_siteName->end(false);
}

// ---- Showing a vertical -------------------------------------------------------

void frmSite::fillVerticalList() {
    DMTGlobal::hourglassOn(this);
    // clear and addItem can move the current row, and each move would call syncFields on a
    // half-filled list. The blocker lasts to the end of the method, so the doEvents calls in the
    // loop run under it too.
    const QSignalBlocker block(lst_Verticals);
    lst_Verticals->clear();
    if (startup::gCurrentSite) {
        for (const auto& v : startup::gCurrentSite->VERTICALS) {
            lst_Verticals->addItem(qtext(v->vTestname));
            Global::doEvents();
        }
    }
    // Leaves no row selected. As signals are still blocked, the fields keep showing the previous
    // vertical; a caller that wants them empty calls clearFields itself, as cmdErase does.
    lst_Verticals->setCurrentRow(-1);
    DMTGlobal::hourglassOff(this);
}

void frmSite::showVertical(const cls_VERTICAL& v) {
    // Set while the boxes are filled, so a loss of focus in that time is not taken for the user
    // leaving Zw.
    blnSyncing = true;
    txt_vTestname->setText(qtext(v.vTestname));
    txt_vFirm->setText(qtext(v.vFirm));
    txt_vCustomer->setText(qtext(v.vCustomer));
    txt_vJob->setText(qtext(v.vJob));
    txt_vSite->setText(qtext(v.vSite));
    txt_vRemark->setText(qtext(v.vRemark));
    txt_vDate->setText(qtext(v.vDate));
    txt_vGPS->setText(qtext(v.vGPS));
    // Both levels are shown with two decimals, so 1.5 appears as 1.50. zwLeft and zabsEntered
    // parse the text in the box and not the stored number, so they see the value as rounded here.
    txt_vZw->setText(qtext(Global::formatNumber(v.vZw, "0.00")));
    txt_vZabs->setText(qtext(Global::formatNumber(v.vZabs, "0.00")));
    chk_vDmt->setChecked(v.isDMTActive);
    chk_vVs->setChecked(v.isVsActive);
    chk_vVp->setChecked(v.isVpActive);
    chk_vDiss->setChecked(v.isDissActive);
    // Waiting events are handled while the flag is still set, so a focus change among them does
    // not bring up the Zw note.
    Global::doEvents();
    blnSyncing = false;
}

void frmSite::syncFields() {
    const int p = lst_Verticals->currentRow();
    // List rows count from 0 and VERTICALS.item from 1, so row 0 asks for item 1. Row -1 or a
    // missing site gives a null pointer, which empties the fields below.
    const auto v = (p >= 0 && startup::gCurrentSite) ? startup::gCurrentSite->VERTICALS.item(p + 1) : nullptr;
    if (!v) {
        clearFields();
        return;
    }
    showVertical(*v);
}

void frmSite::showEditedVertical() {
    // Shows gEditedVertical whatever row the list has selected. When there is none, the fields
    // stay as they are.
    if (startup::gEditedVertical) showVertical(*startup::gEditedVertical);
}

void frmSite::clearFields() {
    blnSyncing = true;
    for (QLineEdit* t : {txt_vTestname, txt_vFirm, txt_vCustomer, txt_vJob, txt_vSite, txt_vRemark, txt_vDate,
                         txt_vGPS, txt_vZw, txt_vZabs})
        t->clear();
    chk_vDiss->setChecked(false);
    chk_vVs->setChecked(false);
    chk_vVp->setChecked(false);
    blnSyncing = false;
}

void frmSite::resetWorkWindows() {
    // There may be no main frame; then the toolbar step is skipped and the rest still runs. All
    // buttons are hidden first, so that of the toolbar only the site editor's button remains.
    if (MainFrame* main = startup::mainFrame()) {
        main->Toolbar_HideAllButtons();
        main->Toolbar_ShowButton(startup::kViewSiteEditor);
    }
    DMTGlobal::unloadTestWindows();
    // The vertical has to be selected again to bring its windows back: until
    // then none is current, and the status bar names the site alone.
    Global::clearCurrentVertical();
    // Has to follow clearCurrentVertical, or the status text could still name the vertical that
    // was just dropped.
    DMTGlobal::updateStatusSiteText();
    Global::doEvents();
}

bool frmSite::needSelection() {
    // Guards a command that works on the selected row: the caller stops on false, and the user has
    // already been told why.
    if (lst_Verticals->currentRow() >= 0) return true;
    Strings::msgBoxRange("2511-2512", 2, Prompt::OkOnly, Strings::getString(102));
    return false;
}

// ---- Browse commands ----------------------------------------------------------

void frmSite::cmdErase() {
    if (!needSelection()) return;
    const int p = lst_Verticals->currentRow();
    const std::string name = lst_Verticals->item(p)->text().toStdString();
    // The stored question carries XXX as a placeholder, which is replaced by the vertical's name
    // as the list shows it.
    const std::string question = Global::replaceAll(Strings::getStringRange("2508-2510", 2), "XXX", name);
    // Any answer other than Yes leaves the site untouched.
    if (Global::msgBox(question, Prompt::YesNo + Prompt::Exclamation,
                       Global::upperCase(Strings::getString(102))) != Prompt::Yes)
        return;
    // Switched on after the last early return, so the one hourglassOff at the end is enough to
    // match it.
    DMTGlobal::hourglassOn(this);
    // Safe to dereference: a selected row proves a site is open, since the list is filled from
    // gCurrentSite alone.
    cls_SITE& site = *startup::gCurrentSite;
    // Remove counts from 1, so the list's row 2 is passed as 3. The site's info is saved only when
    // Remove reports success. The list is refilled from VERTICALS in both cases, so it shows what
    // the site holds and not what was asked for.
    if (site.VERTICALS.Remove(p + 1, site.Folder)) site.saveInfo();
    DMTGlobal::gRefresh.dirtied();
    // Needed because fillVerticalList blocks the list's signals, so the erased vertical's data
    // would otherwise stay in the fields.
    clearFields();
    fillVerticalList();
    resetWorkWindows();
    DMTGlobal::hourglassOff(this);
}

void frmSite::cmdRename() {
    // One button does both steps. The first click opens the name box and returns; the next one
    // arrives with renaming_ set and goes on to check and store the name.
    if (!renaming_) {
        renaming_ = true;
        mode_sEdit();
        return;
    }
    // Trimmed before the test, so a name made of spaces counts as empty. The window then stays in
    // rename mode with the cursor back in the box.
    const std::string name = Global::trimText(txt_siteName->text().toStdString());
    if (name.empty()) {
        // As in the site dialog: a site always has a name.
        Global::msgBox(Strings::getString(2536), Prompt::Information, Strings::getString(103));
        txt_siteName->setFocus();
        return;
    }
    startup::gCurrentSite->siteName = name;
    // Puts the trimmed text back, so the box shows exactly the name that was stored.
    txt_siteName->setText(qtext(name));
    DMTGlobal::updateStatusSiteText();
    startup::gCurrentSite->saveInfo();
    renaming_ = false;
    // mode_Normal enables the button but does not touch its caption, so the "Ok" set by mode_sEdit
    // has to be replaced here.
    cmd_Rename->setText(caption(184));
    mode_Normal();
}

void frmSite::cmdClose() {
    cls_SITE& site = *startup::gCurrentSite;
    const std::string crlf = Global::vbCrLf;
    const std::string text = Strings::getStringReplaced(2504, "'" + site.siteName + "'") + crlf + crlf +
                             Strings::getString(110) + " ?";
    if (Global::msgBox(text, Prompt::YesNo, Strings::getString(102)) != Prompt::Yes) return;
    // All work on the site reference is finished before initApplication runs, so nothing here
    // depends on the site object outliving that call.
    site.saveInfo();
    site.Active = false;
    DMTGlobal::gRefresh.dirtied();
    DMTGlobal::initApplication();
    // Drops a vertical left over from an edit, so none of the closed site's data is carried into
    // the next one.
    startup::gEditedVertical.reset();
    accept();
}

void frmSite::cmdOrder() {
    frmOrderFiles dialog(this);
    dialog.exec();
    const bool ok = dialog.blnButtonCancelOk;
    // Without an accepted order the list still matches the site, so the current vertical and its
    // windows are left alone.
    if (!ok) return;
    fillVerticalList();
    resetWorkWindows();
    DMTGlobal::gRefresh.dirtied();
}

void frmSite::cmdImportVertical() {
    DMTGlobal::hourglassOn(this);
    {
        // The inner block destroys the dialog before the list is refilled. The mode is set before
        // exec, and 3 selects the import of a vertical into the open site.
        frmImportExport dialog(this);
        dialog.setSettings(3);
        dialog.exec();
    }
    // Runs however the dialog was closed, so after this command a vertical has to be selected
    // again.
    fillVerticalList();
    resetWorkWindows();
    DMTGlobal::hourglassOff(this);
}

// ---- Zw and Zabs ----------------------------------------------------------------

// Digits, one "." and one leading "-": every text the filter lets through can
// still become a number, so nothing is silently stored as 0.
bool frmSite::filterLevelKey(QLineEdit* box, QKeyEvent* key) {
    const int code = key->key();
    // A return value of true swallows the key, so Enter and Tab reach neither the box nor the
    // dialog.
    if (code == Qt::Key_Return || code == Qt::Key_Enter || code == Qt::Key_Tab) return true;
    const QString typed = key->text();
    // Backspace, arrows and the like carry no printable text and pass through to the box
    // unchecked.
    if (typed.isEmpty() || !typed.at(0).isPrint()) return false;  // editing and moving keys
    const QString text = box->text();
    // The typed character replaces any selection, so the rules are tested against what will
    // remain. With ".5" selected in "-1.5", kept is "-1" and a new "." is allowed.
    const QString kept = box->hasSelectedText()
                             ? QString(text).remove(box->selectionStart(), box->selectedText().size())
                             : text;
    // The position the character will take: the start of the selection, or the cursor when nothing
    // is selected.
    const int at = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const QChar c = typed.at(0);
    // isDigit also accepts digits of other scripts, so the code is limited to below 128, which
    // leaves 0 to 9.
    bool accepted = typed.size() == 1 && c.isDigit() && c.unicode() < 128;
    if (c == '.') accepted = !kept.contains('.');
    // A minus is taken only at the front: in "12" it is accepted at position 0, giving "-12", and
    // refused at position 1. The next test covers the reverse case, a 3 typed in front of "-5",
    // which would give "3-5".
    if (c == '-') accepted = !kept.contains('-') && at == 0;
    if (accepted && !kept.isEmpty() && kept.at(0) == '-' && at == 0)
        accepted = false;  // nothing before the sign
    if (!accepted) Global::prompter().beep();
    // Turned round for eventFilter, where true means the key was handled and must not reach the
    // box.
    return !accepted;
}

void frmSite::zwLeft() {
    const float zw = Global::parseNumber(txt_vZw->text().toStdString());
    const std::string crlf = Global::vbCrLf;
    std::string note;
    // Zero and negative levels get different notes and a positive one gets none: 0.00 takes the
    // first branch, -0.50 the second, and 1.20 passes silently. The note only informs; the value
    // in the box is not changed.
    if (zw == 0) {
        note = "Zw = 0 " + Strings::getString(181) + " Z (" + Strings::getString(182) + ") = Z (" +
               Strings::getString(183) + ")" + crlf + crlf + Strings::getString(2518);
    } else if (zw < 0) {
        note = "Zw < 0 " + Strings::getString(2519) + crlf + crlf + Strings::getString(2520);
    }
    if (!note.empty()) Global::msgBox(note, Prompt::Information, Strings::getString(103));
}

void frmSite::zabsEntered() {
    // The note concerns negative Zw alone, so with Zw at 0.00 or above, entering Zabs shows
    // nothing.
    if (!(Global::parseNumber(txt_vZw->text().toStdString()) < 0)) return;
    const std::string crlf = Global::vbCrLf;
    // Zw goes into the text as it stands in the box, so -1.50 gives "Zabs = Zw = -1.50 m.".
    const std::string note = Strings::getString(2514) + crlf + crlf + Strings::getString(2515) + crlf +
                             Global::replaceAll("Zabs = Zw = XXX m.", "XXX", txt_vZw->text().toStdString()) +
                             crlf + crlf + Strings::getStringReplaced(2516, Strings::getString(1201)) + " " +
                             Strings::getStringReplaced(2517, "Zw");
    Global::msgBox(note, Prompt::Information, Strings::getString(103));
}

bool frmSite::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress:
            // The level boxes return the filter's verdict directly, so a refused key stops here.
            // Keys in the other boxes go on to the base class unfiltered.
            if (box == txt_vZw || box == txt_vZabs)
                return filterLevelKey(box, static_cast<QKeyEvent*>(event));
            break;
        case QEvent::FocusIn:
            // After the click that gave the focus, so the whole text stays selected.
            QMetaObject::invokeMethod(
                box, [box] { Global::selectAllText(box); }, Qt::QueuedConnection);
            // Runs at once, while the select-all above waits in the event queue.
            if (box == txt_vZabs && byUser(static_cast<QFocusEvent*>(event))) zabsEntered();
            break;
        case QEvent::FocusOut:
            // A box also loses focus when it is disabled, for example when mode_Normal locks the
            // frame with the cursor still in Zw. The tests on frame_V and blnSyncing keep the note
            // to a level the user leaves during an edit.
            if (box == txt_vZw && byUser(static_cast<QFocusEvent*>(event)) && frame_V->isEnabled() &&
                !blnSyncing)
                zwLeft();
            break;
        default:
            break;
    }
    // Focus events are only observed here; they go on so that the box still handles its cursor and
    // selection as usual.
    return QDialog::eventFilter(watched, event);
}
