/*
 * Shows the report composition on three tabs and starts the writing of the report. A user's click
 * goes through act, which changes composer_ or its choices, and syncView then copies the whole
 * composition back into the controls and redraws the preview; the controls are a mirror, not the
 * source. The flag syncing_ keeps that copying from being taken for user input. Paints queue a
 * check of the data, which rebuilds the composition when it is out of date. connectReportWindows
 * has to run first, as it supplies the writer and the maker of the window.
 */
#include "report/ui/frmReportSections.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "base/Refresh.h"
#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "base/ui/WindowHelpers.h"
#include "base/ui/WindowSlots.h"
#include "dissipation/ui/frmDissipationEdit.h"
#include "graph/GraphGlobals.h"
#include "graph/ui/GraphUiSupport.h"
#include "graph/ui/frmGraphEdit.h"
#include "graph/ui/frmGraphOptions.h"
#include "platform/ProgressWindow.h"
#include "report/draw/ReportDocumentWriter.h"
#include "report/draw/ReportGraphPicture.h"
#include "canvas/ReportPicture.h"
#include "report/ui/ReportDocuments.h"
#include "canvas/ui/TracePicture.h"
#include "site/cls_SITE.h"
#include "site/ui/SiteWindows.h"
#include "site/CurrentVertical.h"

using graphui::named;
using graphui::px;

// Empty until connectReportWindows fills it; while it is empty, the create button does nothing.
frmReportSections::WriterFactory frmReportSections::writerFactory;

namespace {
// The name under which the window asks the change flags.
constexpr const char* kView = "frmReportSections";

QFrame* frame(QWidget* parent, const char* name, bool panel = true) {
    auto* f = named(new QFrame(parent), name);
    if (panel) f->setFrameShape(QFrame::StyledPanel);
    return f;
}
QPushButton* button(QWidget* parent, const char* name) { return named(new QPushButton(parent), name); }
QCheckBox* check(QWidget* parent, const char* name) { return named(new QCheckBox(parent), name); }
QListWidget* list(QWidget* parent, const char* name, bool multi = false) {
    auto* l = named(new QListWidget(parent), name);
    l->setSelectionMode(multi ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    graphui::ignoreTyping(l);
    return l;
}

// setChecked does not emit clicked, so copying a value here never runs the handler connected by
// onCheck.
void mirror(QCheckBox* box, const ReportView::Check& c) {
    box->setChecked(c.value);
    box->setEnabled(c.enabled);
}
void setRows(QListWidget* l, const std::vector<std::string>& rows) {
    // The list is refilled only when its rows differ. Clearing it on every sync would drop the
    // selection and the scroll position even though nothing had changed.
    bool same = l->count() == static_cast<int>(rows.size());
    for (int i = 0; same && i < l->count(); ++i) same = l->item(i)->text() == ui::qtext(rows[static_cast<size_t>(i)]);
    if (same) return;
    l->clear();
    for (const auto& r : rows) l->addItem(ui::qtext(r));
}
void mirror(QListWidget* l, const ReportView::List& v) {
    setRows(l, v.rows);
    if (v.selected >= 0 && v.selected < l->count())
        l->setCurrentRow(v.selected);
    else
        l->clearSelection();
    // clearSelection leaves the current row as it was. Without this reset, a later click on that
    // same row would change no current row, emit no currentRowChanged and so be lost.
    if (v.selected < 0) l->setCurrentRow(-1);
    l->setEnabled(v.enabled);
}
void mirror(QListWidget* l, const ReportView::MultiList& v) {
    // Rows first, selection second, since a refill drops what was selected. A flag list shorter
    // than the rows counts as unselected for the rest: flags {true} over three rows select only
    // the first.
    setRows(l, v.rows);
    for (int i = 0; i < l->count(); ++i)
        l->item(i)->setSelected(static_cast<size_t>(i) < v.selected.size() && v.selected[static_cast<size_t>(i)]);
    l->setEnabled(v.enabled);
}
}  // namespace

frmReportSections::frmReportSections(QWidget* parent) : QWidget(parent) {
    setObjectName("frmReportSections");
    lblDescription = named(new QLabel(this), "lblDescription");
    cmdCreateWord = button(this, "cmdCreateWord");
    tbsReport = named(new QTabBar(this), "tbsReport");
    // The tabs start without text; loadStrings names them. Their indices 0, 1 and 2 stand for
    // graphs, tables and seismograms in tbsReport_Click.
    for (int i = 0; i < 3; ++i) tbsReport->addTab(QString());
    tbsReport->setExpanding(false);
    fraGraph = frame(this, "fraGraph");
    fraTabular = frame(this, "fraTabular");
    fraSeismograms = frame(this, "fraSeismograms");
    buildGraphTab();
    buildTablesTab();
    buildSeismogramsTab();
    connectControls();
    fraTabular->hide();
    fraSeismograms->hide();
    resize(1000, 700);
    loadStrings();
    DMTGlobal::layOutOnResizeAndShow(this, [this] { arrangeControls(); });
    // The preview is drawn again at the picture's size whenever that changes.
    DMTGlobal::layOutOnResizeAndShow(picReport, [this] {
        // A stored count that differs from drawCount makes drawPreview draw even though the page
        // is the same: with drawCount 7, 6 is stored. Without it the early return would keep the
        // picture made for the old size.
        drawnCount_ = composer_.drawCount - 1;
        drawPreview();
    });
}

frmReportSections::~frmReportSections() {
    // Picture1 dies with this window, so a global pointer to it must not survive. A pointer to
    // some other picture is left alone.
    if (Global::gReportPicture == &Picture1) Global::gReportPicture = nullptr;
}

void frmReportSections::buildGraphTab() {
    chkGraphs = check(fraGraph, "chkGraphs");
    cmdDefaultGraphs = button(fraGraph, "cmdDefaultGraphs");
    lblAllGraphs = named(new QLabel(fraGraph), "lblAllGraphs");
    cmdReportOptions = button(fraGraph, "cmdReportOptions");
    fraButtons = frame(fraGraph, "fraButtons");
    lblSingleGraph = named(new QLabel(fraButtons), "lblSingleGraph");
    cmdModify = button(fraButtons, "cmdModify");
    cmdAdd = button(fraButtons, "cmdAdd");
    cmdDelete = button(fraButtons, "cmdDelete");
    cmdMove = button(fraButtons, "cmdMove");
    // Only the two inner frames of this tab get layouts. The controls placed directly on fraGraph
    // have none and are positioned by arrangeControls, so a control added there needs a place in
    // that method too.
    auto* single = new QVBoxLayout(fraButtons);
    for (QWidget* w : std::initializer_list<QWidget*>{lblSingleGraph, cmdModify, cmdAdd, cmdDelete, cmdMove})
        single->addWidget(w);
    fraPage = frame(fraGraph, "fraPage", false);
    cmdPageDown = button(fraPage, "cmdPageDown");
    cmdPageDown->setText("<");
    lblPage = named(new QLabel(fraPage), "lblPage");
    txtPageNumber = named(new QLineEdit(fraPage), "txtPageNumber");
    txtPageNumber->setFixedWidth(px(this, 600));
    txtPageNumber->setAlignment(Qt::AlignCenter);
    cmdPageUp = button(fraPage, "cmdPageUp");
    cmdPageUp->setText(">");
    auto* paging = new QHBoxLayout(fraPage);
    paging->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdPageDown, lblPage, txtPageNumber, cmdPageUp})
        paging->addWidget(w);
    picReport = named(new TracePicture(fraGraph), "picReport");
}

void frmReportSections::buildTablesTab() {
    chkTabular = check(fraTabular, "chkTabular");
    fraSelection = frame(fraTabular, "fraSelection");
    lblVertical = named(new QLabel(fraSelection), "lblVertical");
    lstVerticals = list(fraSelection, "lstVerticals");
    cmdSetDefaultPrintouts = button(fraSelection, "cmdSetDefaultPrintouts");
    auto* selection = new QVBoxLayout(fraSelection);
    selection->addWidget(lblVertical);
    selection->addWidget(lstVerticals);
    selection->addWidget(cmdSetDefaultPrintouts);

    // Makes a frame with a vertical layout and its caption label on top. The label comes back
    // through the reference parameter, so that the member is set and loadStrings can give it text
    // later.
    const auto choiceFrame = [this](const char* name, QLabel*& caption) {
        QFrame* f = frame(fraTabular, name);
        caption = named(new QLabel(f), (QString(name) + "Caption"));
        new QVBoxLayout(f);
        f->layout()->addWidget(caption);
        return f;
    };
    fraDMT = choiceFrame("fraDMT", fraDMTCaption);
    chkDmtTabular = check(fraDMT, "chkDmtTabular");
    lstDMTTab = list(fraDMT, "lstDMTTab");
    fraDissipation = choiceFrame("fraDissipation", fraDissipationCaption);
    chkDissipTab = check(fraDissipation, "chkDissipTab");
    lstDissipationList = list(fraDissipation, "lstDissipationList", true);
    fraVs = choiceFrame("fraVs", fraVsCaption);
    chkVsTabular = check(fraVs, "chkVsTabular");
    lstVsTab = list(fraVs, "lstVsTab");
    fraVp = choiceFrame("fraVp", fraVpCaption);
    chkVpTabular = check(fraVp, "chkVpTabular");
    // The Vp frame has no table list, hence the null second widget. The stretch after the controls
    // keeps them at the top of a taller frame. The cast holds because choiceFrame gave each of
    // these frames a QVBoxLayout.
    for (auto [f, w1, w2] : {std::tuple<QFrame*, QWidget*, QWidget*>{fraDMT, chkDmtTabular, lstDMTTab},
                             {fraDissipation, chkDissipTab, lstDissipationList},
                             {fraVs, chkVsTabular, lstVsTab},
                             {fraVp, chkVpTabular, nullptr}}) {
        f->layout()->addWidget(w1);
        if (w2) f->layout()->addWidget(w2);
        static_cast<QVBoxLayout*>(f->layout())->addStretch();
    }
    auto* grid = new QGridLayout(fraTabular);
    grid->addWidget(chkTabular, 0, 0, 1, 3);
    grid->addWidget(fraSelection, 1, 0, 2, 1);
    grid->addWidget(fraDMT, 1, 1);
    grid->addWidget(fraDissipation, 1, 2);
    grid->addWidget(fraVs, 2, 1);
    grid->addWidget(fraVp, 2, 2);
    // Row 3 and column 3 hold nothing and take up the spare space, which keeps the frames together
    // at the top left.
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(3, 1);
}

void frmReportSections::buildSeismogramsTab() {
    chkSeismograms = check(fraSeismograms, "chkSeismograms");
    lstSeismograms = list(fraSeismograms, "lstSeismograms");
    chkVsSeismograms = check(fraSeismograms, "chkVsSeismograms");
    chkVpSeismograms = check(fraSeismograms, "chkVpSeismograms");
    auto* grid = new QGridLayout(fraSeismograms);
    grid->addWidget(chkSeismograms, 0, 0, 1, 2);
    grid->addWidget(lstSeismograms, 1, 0, 3, 1);
    grid->addWidget(chkVsSeismograms, 1, 1);
    grid->addWidget(chkVpSeismograms, 2, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);
}

void frmReportSections::connectControls() {
    // Several handlers below keep this reference for as long as the window lives, so choices has
    // to remain the same object inside composer_.
    ReportChoices& c = composer_.choices;
    const auto onClick = [this](QAbstractButton* b, std::function<void()> f) {
        connect(b, &QAbstractButton::clicked, this, [this, f] { act(f); });
    };
    const auto onCheck = [this](QCheckBox* b, std::function<void(bool)> f) {
        // The signal used is clicked, not toggled, so only a user's action arrives here. The value
        // is read before act runs, because syncView may set the box again afterwards.
        connect(b, &QCheckBox::clicked, this, [this, b, f] {
            const bool value = b->isChecked();
            act([&] { f(value); });
        });
    };
    const auto onRow = [this](QListWidget* l, std::function<void(int)> f) {
        // This signal also comes from setCurrentRow and from clearing the list, hence the test of
        // syncing_. Row -1 means that no row is current, which is not a choice to pass on.
        connect(l, &QListWidget::currentRowChanged, this, [this, f](int row) {
            if (!syncing_ && row >= 0) act([&] { f(row); });
        });
    };

    // These two bypass act: no syncView follows the writing of a report or a change of tab.
    connect(cmdCreateWord, &QPushButton::clicked, this, [this] { cmdCreateWord_Click(); });
    connect(tbsReport, &QTabBar::currentChanged, this, [this] { tbsReport_Click(); });
    onCheck(chkGraphs, [this](bool v) { composer_.clickGraphs(v); });
    // textEdited reports typing only; the setText in syncGraphTab does not come back through here.
    connect(txtPageNumber, &QLineEdit::textEdited, this,
            [this](const QString& t) { act([&] { composer_.typePageNumber(t.toStdString()); }); });
    onClick(cmdPageUp, [this] { composer_.pageUp(); });
    onClick(cmdPageDown, [this] { composer_.pageDown(); });
    onClick(cmdDefaultGraphs, [this] {
        DMTGlobal::hourglassOn(this);
        composer_.defaultGraphs();
        DMTGlobal::hourglassOff(this);
    });
    // A fresh set of callbacks is made for each command that can open a dialog.
    onClick(cmdReportOptions, [this] { composer_.reportOptions(dialogs()); });
    onClick(cmdAdd, [this] { composer_.addPage(dialogs()); });
    onClick(cmdModify, [this] { composer_.modifyPage(dialogs()); });
    onClick(cmdDelete, [this] { composer_.deletePage(); });
    onClick(cmdMove, [this] { composer_.movePage(); });

    onCheck(chkTabular, [&c](bool v) { c.clickTabular(v); });
    onRow(lstVerticals, [&c](int r) { c.selectVertical(r); });
    onClick(cmdSetDefaultPrintouts, [this] { composer_.setDefaultPrintouts(); });
    onCheck(chkDmtTabular, [&c](bool v) { c.clickDmtTabular(v); });
    onRow(lstDMTTab, [&c](int r) { c.selectDmtTable(r); });
    onCheck(chkVsTabular, [&c](bool v) { c.clickVsTabular(v); });
    onRow(lstVsTab, [&c](int r) { c.selectVsTable(r); });
    onCheck(chkVpTabular, [&c](bool v) { c.clickVpTabular(v); });
    onCheck(chkDissipTab, [&c](bool v) { c.clickDissipTab(v); });
    // The signal does not say which row changed, so the whole selection is collected: the second
    // of three rows chosen gives {false, true, false}. The early return matters because mirror
    // selects row by row, and each step can emit this signal while the list is half set.
    connect(lstDissipationList, &QListWidget::itemSelectionChanged, this, [this, &c] {
        if (syncing_) return;
        std::vector<bool> selected;
        for (int i = 0; i < lstDissipationList->count(); ++i)
            selected.push_back(lstDissipationList->item(i)->isSelected());
        act([&] { c.chooseDissipations(selected); });
    });
    onCheck(chkSeismograms, [&c](bool v) { c.clickSeismograms(v); });
    onRow(lstSeismograms, [&c](int r) { c.selectSeismogramVertical(r); });
    onCheck(chkVsSeismograms, [&c](bool v) { c.clickVsSeismograms(v); });
    onCheck(chkVpSeismograms, [&c](bool v) { c.clickVpSeismograms(v); });
}

ComposerDialogs frmReportSections::dialogs() {
    // These callbacks let the composer open windows and refresh the display without knowing any
    // window class. They hold this window's pointer, so they must not be kept beyond its life.
    ComposerDialogs d;
    d.editGraph = [this](const std::shared_ptr<ResultsPageModel>& page) {
        frmGraphEdit dialog(page, this);
        dialog.exec();
        // The flag is read after exec has returned and before the dialog goes out of scope.
        return dialog.blnButtonCancelOk;
    };
    d.graphOptions = [this](const std::shared_ptr<ResultsPageModel>& model) {
        frmGraphOptions dialog(model, this);
        dialog.exec();
        return dialog.blnButtonCancelOk;
    };
    d.editDissipation = [this] {
        frmDissipationEdit dialog(this);
        dialog.exec();
    };
    d.refresh = [this] {
        // The composer can call this in the middle of a command: the controls are brought up to
        // date, and the event loop then gets a chance to paint them before the command goes on.
        syncView();
        Global::doEvents();
    };
    return d;
}

void frmReportSections::act(const std::function<void()>& action) {
    // A handler set off by syncView's own changes stops here; otherwise it would change the
    // composition and start another sync inside the first.
    if (syncing_) return;
    action();
    syncView();
}

// --- Showing the composition ------------------------------------------------------------------

void frmReportSections::syncView() {
    // The flag covers the copying into the controls and is cleared before the preview is drawn. An
    // early return added in between would leave it set, and act would then ignore every later
    // click.
    syncing_ = true;
    const bool visible = composer_.reportControlsVisible;
    for (QWidget* w : std::initializer_list<QWidget*>{lblDescription, cmdCreateWord, tbsReport})
        w->setVisible(visible);
    if (!visible) {
        for (QFrame* f : {fraGraph, fraTabular, fraSeismograms}) f->hide();
    } else {
        // Called directly, since the tab index has not changed and no signal would come: it shows
        // the frame of the current tab again after all three were hidden.
        tbsReport_Click();
    }
    syncGraphTab();
    syncChoices();
    syncing_ = false;
    drawPreview();
}

void frmReportSections::syncGraphTab() {
    const ReportComposer& c = composer_;
    mirror(chkGraphs, c.chkGraphs);
    const bool on = c.graphControlsEnabled;
    for (QWidget* w : std::initializer_list<QWidget*>{cmdDefaultGraphs, lblAllGraphs, lblSingleGraph, cmdPageDown,
                                                     lblPage, txtPageNumber, cmdPageUp, picReport})
        w->setEnabled(on);
    // The commands on the current page need one in the list.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdModify, cmdAdd, cmdDelete, cmdMove})
        w->setEnabled(c.pageCommandsEnabled());
    cmdReportOptions->setEnabled(c.reportOptionsEnabled());
    // The text is set only when it differs, because setText moves the cursor to the end, which
    // would disturb someone editing in the middle of the number.
    if (txtPageNumber->text().toStdString() != c.txtPageNumber) txtPageNumber->setText(ui::qtext(c.txtPageNumber));
}

void frmReportSections::syncChoices() {
    const ReportChoices& c = composer_.choices;
    mirror(chkTabular, c.chkTabular);
    mirror(lstVerticals, c.lstVerticals);
    cmdSetDefaultPrintouts->setEnabled(c.cmdSetDefaultPrintouts);
    // A disabled frame disables all the controls in it, whatever their own flags say, so the
    // frame's flag and each control's flag are both passed on.
    fraDMT->setEnabled(c.fraDMT);
    mirror(chkDmtTabular, c.chkDmtTabular);
    mirror(lstDMTTab, c.lstDMTTab);
    fraVs->setEnabled(c.fraVs);
    mirror(chkVsTabular, c.chkVsTabular);
    mirror(lstVsTab, c.lstVsTab);
    fraVp->setEnabled(c.fraVp);
    mirror(chkVpTabular, c.chkVpTabular);
    fraDissipation->setEnabled(c.fraDissipation);
    mirror(chkDissipTab, c.chkDissipTab);
    mirror(lstDissipationList, c.lstDissipationList);
    mirror(chkSeismograms, c.chkSeismograms);
    mirror(lstSeismograms, c.lstSeismograms);
    mirror(chkVsSeismograms, c.chkVsSeismograms);
    mirror(chkVpSeismograms, c.chkVpSeismograms);
}

void frmReportSections::drawPreview() {
    // Nothing is drawn when the composition's count is unchanged and the picture is filled exactly
    // when a page is shown. A page that failed to draw leaves the picture blank, so the next sync
    // tries it again even with an equal count.
    if (drawnCount_ == composer_.drawCount && !picReport->isBlank() == (composer_.shownPage > 0)) return;
    drawnCount_ = composer_.drawCount;
    const int n = composer_.shownPage;
    // shownPage counts from 1 and the list from 0: page 3 is at index 2. Page 0, a page past the
    // end or a picture less than two pixels wide gives a blank preview.
    if (n < 1 || n > static_cast<int>(composer_.pages().size()) || picReport->width() < 2) {
        picReport->clearPicture();
        return;
    }
    if (Report::drawReportGraph(picReport->canvas(), composer_.pages()[static_cast<size_t>(n - 1)]))
        picReport->drawn();
    else
        picReport->clearPicture();
}

void frmReportSections::tbsReport_Click() {
    const int tab = tbsReport->currentIndex();
    fraGraph->setVisible(tab == 0);
    fraTabular->setVisible(tab == 1);
    fraSeismograms->setVisible(tab == 2);
}

void frmReportSections::loadStrings() {
    setWindowTitle(ui::caption(2222));
    // Controls that take their caption unchanged are listed here with their text number; those
    // that need other letter case or belong to a tab or list are set after the loop. A widget that
    // is neither a button nor a label would be passed over.
    const std::pair<QWidget*, int16_t> captions[] = {
        {chkGraphs, 2212},        {cmdDefaultGraphs, 2213}, {lblAllGraphs, 2214},   {cmdReportOptions, 2215},
        {lblSingleGraph, 2216},   {cmdModify, 2217},        {cmdAdd, 2218},         {cmdDelete, 158},
        {cmdMove, 2219},          {cmdCreateWord, 2223},    {chkTabular, 2225},     {chkDmtTabular, 2226},
        {chkVsTabular, 2227},     {chkVpTabular, 2228},     {chkSeismograms, 2230}, {chkVsSeismograms, 2231},
        {chkVpSeismograms, 2232}, {lblDescription, 2235},   {lblVertical, 130},     {fraDMTCaption, 2237},
        {fraDissipationCaption, 2238}, {fraVsCaption, 2239}, {fraVpCaption, 2240}, {chkDissipTab, 2241},
    };
    for (const auto& [w, n] : captions) {
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(ui::caption(n));
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(ui::caption(n));
    }
    lblPage->setText(ui::caption(2221).toLower());
    cmdSetDefaultPrintouts->setText(ui::caption(2236).toUpper());
    tbsReport->setTabText(0, ui::caption(1709));
    tbsReport->setTabText(1, ui::caption(1710));
    tbsReport->setTabText(2, ui::caption(177));
    // The rows of the DMT table list follow the language too.
    if (lstDMTTab->count() == 2) {
        // Existing items are renamed in place, so the selected row stays selected. A list of any
        // other length is left alone.
        lstDMTTab->item(0)->setText(ui::caption(2233));
        lstDMTTab->item(1)->setText(ui::caption(2234));
    }
    Global::doEvents();
}

// --- Life of the window -----------------------------------------------------------------------

bool frmReportSections::event(QEvent* e) {
    if (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate) {
        // Captions are read again at each show and activation, so text that changed while another
        // window was in front is picked up.
        loadStrings();
        DMTGlobal::gRefresh.dirtiedGraph();
    }
    // Every paint looks at the data first, once the events that brought it are done.
    if ((e->type() == QEvent::Paint || e->type() == QEvent::Show) && !checkPending_) {
        // Many paints can arrive together; the flag lets them share one check. The zero timer runs
        // it from the event loop, outside the paint itself, and is dropped if the window is
        // destroyed first. The flag is cleared before the check, so a paint during the check can
        // queue another.
        checkPending_ = true;
        QTimer::singleShot(0, this, [this] {
            checkPending_ = false;
            checkSyncGraph();
        });
    }
    return QWidget::event(e);
}

void frmReportSections::checkSyncGraph() {
    // A rebuild may tell of a file it cannot read: paints meanwhile do not ask again.
    if (checking_) return;
    // Set until the rebuild and its sync are over, so a check that starts while events are handled
    // in between returns at once.
    checking_ = true;
    DMTGlobal::hourglassOn(this);
    const std::optional<bool> upToDate = DMTGlobal::gRefresh.isSyncReportSync(kView);
    // Only a definite "not up to date" rebuilds. An empty answer leaves the composition and the
    // controls as they are.
    if (upToDate.has_value() && !*upToDate) {
        composer_.rebuild(Global::gDataGraph.get());
        syncView();
    }
    DMTGlobal::hourglassOff(this);
    checking_ = false;
}

void frmReportSections::arrangeControls() {
    const int m = px(this, 100), v = px(this, 100);
    const int W = width(), H = height();
    // A twentieth of the width beyond the base width is shared out as extra margin. With 400
    // pixels to spare, extra is 20: the create button moves 4 further from the right edge and the
    // left column starts 6 further in. Narrower windows get 0 rather than a negative shift.
    const int extra = std::max(0, (W - px(this, 11940)) / 20);
    cmdCreateWord->adjustSize();
    cmdCreateWord->move(W - cmdCreateWord->width() - 3 * m - extra / 5, v);
    lblDescription->adjustSize();
    lblDescription->move(m, cmdCreateWord->y() + (cmdCreateWord->height() - lblDescription->height()) / 2);
    // For a QRect, bottom() is the last row inside it, so 1 is added to reach the first free one.
    const int top = std::max(lblDescription->geometry().bottom(), cmdCreateWord->geometry().bottom()) + 1;
    tbsReport->move(m, top);
    tbsReport->adjustSize();
    // The three frames share one rectangle, since one tab is seen at a time. The lower limit of 0
    // keeps a very small window from giving negative sizes.
    const QRect pane(2 * m, tbsReport->geometry().bottom() + 1, std::max(0, W - 2 * m - 3 * m),
                     std::max(0, H - tbsReport->geometry().bottom() - 6 * v));
    for (QFrame* f : {fraGraph, fraTabular, fraSeismograms}) f->setGeometry(pane);

    // The graph tab: switch and buttons on the left, the preview beside them.
    fraPage->adjustSize();
    // Only the height of the paging row is settled here; its x waits until the preview has its
    // place. Each control below is placed from the one before it, so the order of these steps
    // matters.
    fraPage->move(0, static_cast<int>(2.5 * v));
    chkGraphs->adjustSize();
    const int left = extra / 3 + static_cast<int>(1.5 * m);
    chkGraphs->move(left, fraPage->y() + (fraPage->height() - chkGraphs->height()) / 2);
    cmdDefaultGraphs->setFixedWidth(px(this, 1800));
    cmdDefaultGraphs->move(left, chkGraphs->geometry().bottom() + 2 * v);
    lblAllGraphs->adjustSize();
    lblAllGraphs->move(left, cmdDefaultGraphs->geometry().bottom() + v / 2);
    cmdReportOptions->setFixedWidth(cmdDefaultGraphs->width());
    cmdReportOptions->move(left, lblAllGraphs->geometry().bottom() + v / 2);
    fraButtons->setFixedWidth(cmdDefaultGraphs->width() + px(this, 120));
    fraButtons->adjustSize();
    fraButtons->move(left - px(this, 60), cmdReportOptions->geometry().bottom() + static_cast<int>(2.5 * v));
    // Leaves the same gap on both sides of the default-graphs button: with left 30 and a width of
    // 120, the button ends at 150 and the preview starts at 180.
    const int picLeft = 2 * left + cmdDefaultGraphs->width();
    picReport->setGeometry(picLeft, cmdDefaultGraphs->y(), std::max(0, pane.width() - picLeft - m),
                           std::max(0, pane.height() - cmdDefaultGraphs->y() - v));
    // Centres the paging row over the preview, which is possible only now that the preview's
    // geometry is set.
    fraPage->move(picReport->x() + (picReport->width() - fraPage->width()) / 2, fraPage->y());
}

// --- Writing the report ------------------------------------------------------------------------

void frmReportSections::cmdCreateWord_Click() {
    if (!writerFactory) return;
    DMTGlobal::hourglassOn(this);
    const ReportComposer& c = composer_;
    const Report::ReportSwitches switches{c.blnReportGraphs, c.choices.blnReportTabular,
                                          c.choices.blnReportSeismograms};
    {
        // This block ends the life of the writer and then of the progress window before the
        // hourglass is taken off. The writer draws into Picture1, so it must not outlive this
        // window.
        ProgressWindow::Look look;
        look.objectName = "prgReport";
        look.label = ui::caption(2243);
        look.stopText = ui::caption(2424);
        look.delayMs = 400;
        look.wholeProgram = false;
        ProgressWindow progress(this, look);
        const auto writer = writerFactory(Picture1, c.pages(), c.reportResGO.get());
        // The result of step goes back to createReport at each call, which is how the progress
        // window can influence the writing.
        Report::createReport(*writer, *c.results(), switches, static_cast<int>(c.pages().size()),
                             [&progress](int done, int total) { return progress.step(done, total); });
    }
    DMTGlobal::hourglassOff(this);
}

namespace reportui {
void connectReportWindows() {
    // The window is made without a parent, so whoever calls the maker has to take charge of it.
    startup::windowSetMakers().reportSections = [] { return new frmReportSections; };
    frmReportSections::writerFactory = [](QImage& picture, const std::vector<ReportGraph>& pages,
                                          const DepthDisplay* display) {
        // The page list is copied into the writer, while the picture and the display options are
        // held by reference and pointer and have to outlive it.
        auto writer = std::make_unique<Report::DocumentReportWriter>(picture, pages, display);
        writer->show = [](const Word::Document& doc) {
            // The site is looked up when the document is shown, not when the writer is made; with
            // none open, the proposed name has an empty site part.
            const std::string site = startup::gCurrentSite ? startup::gCurrentSite->siteName : std::string();
            ReportDocuments::saveAndShow(doc, site, Strings::getString(1711));
        };
        return writer;
    };
}
}  // namespace reportui
