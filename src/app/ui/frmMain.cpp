// The main window itself: its menus and popup menus, toolbar, status bar,
// captions from the language table. MainPlacement keeps its placement across runs.
#include "app/ui/frmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>

#include "acquisition/UnitAvailability.h"
#include "app/ui/MainPlacement.h"
#include "app/ui/SiteStatusPanel.h"
#include "base/AppSettings.h"
#include "base/ui/Captions.h"
#include "base/ui/StatusText.h"
#include "base/ui/WindowSlots.h"

using ui::caption;

namespace {
// The five menus that need an open site.
const char* const kSiteMenus[] = {"mnuFileClose", "mnuFileExport", "mnuCreateUNI", "mnuExportToExcel",
                                  "mnuExportFilteredSeismograms"};

// Menu captions that are language entries (set by loadStrings).
struct MenuCaption {
    // Object name of the command, or of a menu's own action.
    const char* name;
    // Number of the text in the language table.
    int16_t entry;
};
// An entry may serve several commands: 149 to 151 caption both guide menus. A command missing here
// keeps the text it was built with.
constexpr MenuCaption kMenuCaptions[] = {
    {"mnuFile", 138},        {"mnuFileNew", 139},        {"mnuFileOpen", 187},    {"mnuErase", 141},
    {"mnuFileClose", 129},   {"mnuFileImport", 1728},    {"mnuFileExport", 1729}, {"mnuFileExit", 142},
    {"mnuView", 143},        {"mnuViewStatusBar", 1730}, {"mnuTools", 147},       {"mnuChgSite", 1731},
    {"mnuViewOptions", 144}, {"mnuExport", 148},         {"mnuCreateUNI", 1732},  {"mnuExportToExcel", 1737},
    {"mnuHelp", 145},        {"mnuQGuide", 1733},        {"mnuHtmlF", 149},       {"mnuWordF", 150},
    {"mnuPdfF", 151},        {"mnuTGuide", 1734},        {"mnuTGuideHtml", 149},  {"mnuTGuideDoc", 150},
    {"mnuTGuidePdf", 151},   {"mnuTShooting", 1739},     {"mnuWebUpdate", 1735},  {"mnuHelpAbout", 146},
};

// Help documents, relative to the program's folder.
const char* const kSoftwareManual = "Help/ZELK Software Manual.doc";
const char* const kOperatorManual = "Help/ZELK Operator Manual.doc";
const char* const kTroubleshooting = "Help/Troubleshooting ZELK.doc";

// True when a hook has been installed; an empty std::function, for example, gives false.
bool hasLink(const auto& f) { return static_cast<bool>(f); }
}  // namespace

// Most commands are created without text, because the language table is not loaded yet at this
// point of the start; loadWindow fills the captions in later. The window registers itself as main
// frame last, when its menus, toolbar and status bar exist.
frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmMain");
    setWindowTitle(startup::kAppTitle);
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName("mdiArea");
    setCentralWidget(mdi_);
    buildMenus();
    buildPopupMenus();
    buildToolbar();
    buildStatusBar();
    startup::setMainFrame(this);
}

frmMain::~frmMain() {
    // Only its own registration is removed; if another window has registered since, that one
    // stays.
    if (startup::mainFrame() == this) startup::setMainFrame(nullptr);
}

// Adds a command whose text is still empty. A null slot leaves it unconnected, for callers that
// connect a lambda themselves or keep the command disabled.
QAction* frmMain::addCommand(QMenu* menu, const char* name, void (frmMain::*slot)()) {
    QAction* a = menu->addAction(QString());
    a->setObjectName(name);
    if (slot) connect(a, &QAction::triggered, this, slot);
    return a;
}

void frmMain::buildMenus() {
    QMenuBar* bar = menuBar();
    // The menu and its action get the same name: loadStrings searches for actions, and setting the
    // text of a menu's action sets the menu's title.
    auto topMenu = [this, bar](const char* name) {
        QMenu* m = bar->addMenu(QString());
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        return m;
    };
    QMenu* file = topMenu("mnuFile");
    addCommand(file, "mnuFileNew", &frmMain::mnuFileNew_Click)->setShortcut(QKeySequence("Ctrl+N"));
    addCommand(file, "mnuFileOpen", &frmMain::mnuFileOpen_Click)->setShortcut(QKeySequence("Ctrl+O"));
    addCommand(file, "mnuErase", &frmMain::mnuErase_Click);
    addCommand(file, "mnuFileClose", &frmMain::mnuFileClose_Click);
    file->addSeparator();
    addCommand(file, "mnuFileImport", &frmMain::mnuFileImport_Click);
    addCommand(file, "mnuFileExport", &frmMain::mnuFileExport_Click);
    file->addSeparator();
    addCommand(file, "mnuFileExit", nullptr);
    // Leaving through the menu takes the same path as closing the window, so closeEvent can still
    // refuse it. close returns a bool and so does not fit the slot type of addCommand.
    connect(findChild<QAction*>("mnuFileExit"), &QAction::triggered, this, &QWidget::close);

    QMenu* view = topMenu("mnuView");
    QAction* statusBarCommand = addCommand(view, "mnuViewStatusBar", &frmMain::mnuViewStatusBar_Click);
    statusBarCommand->setCheckable(true);
    // setChecked does not emit triggered, so the click handler does not run here.
    statusBarCommand->setChecked(true);

    QMenu* tools = topMenu("mnuTools");
    // Has no handler, and enableAvailableCommands does not touch it, so it stays disabled there.
    addCommand(tools, "mnuChgSite", nullptr)->setEnabled(false);
    tools->addSeparator();
    addCommand(tools, "mnuViewOptions", &frmMain::mnuViewOptions_Click);

    QMenu* exports = topMenu("mnuExport");
    addCommand(exports, "mnuCreateUNI", &frmMain::mnuCreateUNI_Click);
    exports->addSeparator();
    addCommand(exports, "mnuExportToExcel", &frmMain::mnuExportToExcel_Click);
    exports->addSeparator();
    // The caption is fixed here and is not in kMenuCaptions, so it does not change with the
    // language.
    addCommand(exports, "mnuExportFilteredSeismograms", &frmMain::mnuExportFilteredSeismograms_Click)
        ->setText("Export Filtered Seismograms");

    QMenu* help = topMenu("mnuHelp");
    auto subMenu = [help](const char* name) {
        QMenu* m = help->addMenu(QString());
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        return m;
    };
    QMenu* quickGuide = subMenu("mnuQGuide");
    addCommand(quickGuide, "mnuHtmlF", nullptr)->setEnabled(false);
    // A lambda is needed because the handler takes the document as an argument.
    connect(addCommand(quickGuide, "mnuWordF", nullptr), &QAction::triggered, this,
            [this] { openHelpDocument(kSoftwareManual); });
    addCommand(quickGuide, "mnuPdfF", nullptr)->setEnabled(false);
    QMenu* operatorGuide = subMenu("mnuTGuide");
    addCommand(operatorGuide, "mnuTGuideHtml", nullptr)->setEnabled(false);
    connect(addCommand(operatorGuide, "mnuTGuideDoc", nullptr), &QAction::triggered, this,
            [this] { openHelpDocument(kOperatorManual); });
    addCommand(operatorGuide, "mnuTGuidePdf", nullptr)->setEnabled(false);
    connect(addCommand(help, "mnuTShooting", nullptr), &QAction::triggered, this,
            [this] { openHelpDocument(kTroubleshooting); });
    help->addSeparator();
    addCommand(help, "mnuWebUpdate", &frmMain::mnuWebUpdate_Click);
    help->addSeparator();
    addCommand(help, "mnuHelpAbout", &frmMain::mnuHelpAbout_Click);
}

void frmMain::buildPopupMenus() {
    // These menus belong to the window but are not in the menu bar; their object names are the way
    // to find them.
    auto popup = [this](const char* name, const char* title) {
        auto* m = new QMenu(title, this);
        m->setObjectName(name);
        return m;
    };
    // The entries pass the name of a method as text, so the compiler does not notice a misspelt or
    // renamed one. Entries without a setText here get their caption in loadStrings.
    auto entry = [this](QMenu* menu, const char* name, auto call) {
        QAction* a = menu->addAction(QString());
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, call);
        return a;
    };
    QMenu* gse = popup("mnuGSE_Edit", "Edit");
    entry(gse, "mnuGSE_chgZ", [this] { callOnActiveChild("change_Z"); });
    gse->addSeparator();
    entry(gse, "mnuGSE_setBad", [this] { callOnActiveChild("setBad"); });
    // Best and good call the same method and differ only in the argument; the caption of best
    // carries a star.
    entry(gse, "mnuGSE_setBest", [this] { callOnActiveChild("setGood", true); });
    entry(gse, "mnuGSE_setGood", [this] { callOnActiveChild("setGood", false); });
    entry(gse, "mnuGSE_setNoise", [this] { callOnActiveChild("setNoise"); });

    entry(popup("mnuPicture", "Picture"), "mnuPictureCopy", [this] { callOnActiveChild("pictureCopy"); });
    entry(popup("mnuTabular", "Tabular"), "mnuTabularCopy", [this] {
        callOnActiveChild("gridCopy");
    })->setText("Copy");
    entry(popup("mnuCalibration", "Calibration"), "mnuCalibrationDelete", [this] {
        callOnActiveChild("mnuDeleteClick");
    })->setText("Delete");
    QMenu* incl = popup("mnuInclinometers", "Inclinometers");
    entry(incl, "mnuInclinometersChangeZ", [this] {
        callOnActiveChild("mnuClickChangeZ");
    })->setText("change Z");
    entry(incl, "mnuInclinometersDelete", [this] { callOnActiveChild("mnuClickDelete"); })->setText("delete");
    QMenu* diss = popup("mnuDissipationGraph", "Dissipation");
    entry(diss, "mnuDissipationCopy", [this] { callOnActiveChild("pictureCopy"); });
    diss->addSeparator();
    entry(diss, "mnuDissipationOptions", [this] { callOnActiveChild("showOptions"); });
    entry(popup("mnuPseudoTraces", "PseudoTraces"), "mnuPseudoDetails", [this] {
        callOnActiveChild("mnuViewDetailsTrace");
    })->setText("View trace details");
}

void frmMain::buildToolbar() {
    toolbar_ = addToolBar(QString());
    toolbar_->setObjectName("tlbToolbar");
    toolbar_->setMovable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Buttons count from 1, as the view numbers do, so buttons_ needs kViewCount + 1 places and
    // place 0 is not filled here.
    for (int i = 1; i <= startup::kViewCount; ++i) {
        QAction* a = toolbar_->addAction(QString());
        a->setObjectName(QString("tlbButton%1").arg(i));
        a->setCheckable(true);
        // The number is copied into the lambda; a reference to the loop variable would dangle
        // after the loop.
        connect(a, &QAction::triggered, this, [this, i] { toolbarClick(i); });
        buttons_[i] = a;
    }
}

void frmMain::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("sbStatusBar");
    for (int i = 0; i < 3; ++i) {
        // The first panel is also kept under its own type, since setStatusText needs setTexts,
        // which a plain QLabel lacks.
        statusPanels_[i] = i == 0 ? (sitePanel_ = new SiteStatusPanel(bar)) : new QLabel(bar);
        statusPanels_[i]->setObjectName(QString("sbPanel%1").arg(i + 1));
        // The stretch of 1 gives the spare width to the site panel. The date and time are
        // permanent widgets at the right end, which temporary messages do not cover.
        if (i == 0)
            bar->addWidget(statusPanels_[i], 1);
        else
            bar->addPermanentWidget(statusPanels_[i]);
    }
    auto tick = [this] {
        statusPanels_[1]->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
        statusPanels_[2]->setText(QLocale().toString(QTime::currentTime(), QLocale::ShortFormat));
    };
    // Fills the date and time at once; the timer's first tick comes a second later.
    tick();
    clock_ = new QTimer(this);
    connect(clock_, &QTimer::timeout, this, tick);
    clock_->start(1000);
}

// Finishes the window once the language and the first settings are there. It is separate from the
// constructor because the window has to exist before either of them is loaded.
void frmMain::loadWindow() {
    mainplacement::restore(this);
    // No view is active yet.
    Global::gActiveView = -1;
    loadStrings();
    Toolbar_HideAllButtons();
    // Comes after loadStrings, which ends by enabling the available commands; the other order
    // could leave site commands enabled.
    enableSiteMenus(false);
    DMTGlobal::updateStatusSiteText();
}

void frmMain::loadStrings() {
    for (const auto& m : kMenuCaptions) {
        // A name without a matching action is skipped.
        if (auto* a = findChild<QAction*>(m.name)) a->setText(caption(m.entry));
    }
    // Common start of four captions. If entry 155 read "Set as" and entry 121 "OK", best would
    // show "Set as OK*" and good "Set as OK".
    const QString mark = caption(155) + ' ';
    findChild<QAction*>("mnuGSE_chgZ")->setText(caption(152));
    findChild<QAction*>("mnuGSE_setBad")->setText(mark + caption(153));
    findChild<QAction*>("mnuGSE_setBest")->setText(mark + caption(121) + '*');
    findChild<QAction*>("mnuGSE_setGood")->setText(mark + caption(121));
    findChild<QAction*>("mnuGSE_setNoise")->setText(mark + caption(154));
    findChild<QAction*>("mnuPictureCopy")->setText(caption(156));
    findChild<QAction*>("mnuDissipationCopy")->setText(caption(156));
    findChild<QAction*>("mnuDissipationOptions")->setText(caption(144));
    // Visible buttons follow the language too.
    for (int i = 1; i <= startup::kViewCount; ++i) {
        // isVisible tells whether the action itself is hidden, not whether the window is on
        // screen, so this also works before the window is shown.
        if (buttons_[i]->isVisible()) buttons_[i]->setText(caption(buttonCaptionEntry(i)).trimmed());
    }
    enableAvailableCommands();
}

// Commands whose window belongs to a subsystem that is not part of the program
// yet stay disabled rather than doing nothing when chosen.
void frmMain::enableAvailableCommands() {
    const auto& l = startup::links();
    // The hook is tested before it is called; with none installed, the site counts as closed.
    const bool siteOpen = l.siteActive && l.siteActive();
    auto set = [this](const char* name, bool enabled) {
        if (auto* a = findChild<QAction*>(name)) a->setEnabled(enabled);
    };
    set("mnuFileNew", hasLink(l.siteDialog) && hasLink(l.siteEditor));
    set("mnuFileOpen", hasLink(l.siteDialog) && hasLink(l.siteEditor));
    set("mnuErase", hasLink(l.siteDialog));
    set("mnuFileClose", siteOpen);
    set("mnuFileImport", hasLink(l.importExport));
    set("mnuFileExport", siteOpen && hasLink(l.importExport));
    set("mnuViewOptions", hasLink(l.options));
    set("mnuCreateUNI", siteOpen && hasLink(l.uniPath));
    set("mnuExportToExcel", siteOpen && hasLink(l.exportToExcel));
    set("mnuExportFilteredSeismograms", siteOpen && hasLink(l.exportFilteredSeismograms));
}

void frmMain::enableSiteMenus(bool enabled) {
    // Switching on happens in two steps: all five are enabled, then enableAvailableCommands
    // disables those whose link is missing, or all of them when no site is open. Switching off
    // needs no second step. Every name in the list must belong to an existing action, as the
    // result is used without a test.
    for (const char* name : kSiteMenus) findChild<QAction*>(name)->setEnabled(enabled);
    // A site command without its window stays disabled.
    if (enabled) enableAvailableCommands();
}

void frmMain::setStatusText(const QString& text, const QString& kept) { sitePanel_->setTexts(text, kept); }

void frmMain::closeEvent(QCloseEvent* event) {
    // A refusal keeps the window open, and neither the placement nor the link is touched.
    if (!startup::workWindowsMayUnload()) {
        event->ignore();
        return;
    }
    // Stored only when the closing goes ahead, while the window still has its position and size.
    mainplacement::save(this);
    DMTGlobal::closeLinkAndEnd();
    event->accept();
}
