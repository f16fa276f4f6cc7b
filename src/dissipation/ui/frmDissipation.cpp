// The window, its data tab and the tests of the vertical. The readings grid
// and the acquisition tab are in frmDissipationGrid.cpp and
// frmDissipationAcquire.cpp.
#include "dissipation/ui/frmDissipation.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "acquisition/HardwareIdentity.h"
#include "acquisition/LiveGauge.h"
#include "acquisition/ui/GaugePanel.h"
#include "base/DMTGlobal.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Refresh.h"
#include "base/SignificantDigits.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "base/ui/Captions.h"
#include "base/ui/MainFrame.h"
#include "base/ui/WindowHelpers.h"
#include "base/ui/WindowSlots.h"
#include "dissipation/CurrentDissTest.h"
#include "dissipation/cls_Dissipations.h"
#include "dissipation/draw/DissipationGraph.h"
#include "dissipation/ui/frmDissipationData.h"
#include "dissipation/ui/frmDissipationOptions.h"
#include "canvas/ui/TracePicture.h"
#include "site/CurrentVertical.h"
#include "site/ui/SiteWindows.h"

using ui::caption;
using ui::qtext;

// Each window reads this once, when its constructor creates the acquisition, so it must be set
// before the window is built.
dissacq::RunClock frmDissipation::acquisitionClock;

namespace {
// Names the widget and hands the same pointer back with its own type, so that one assignment
// creates, names and stores it.
template <class T>
T* named(T* w, const char* name) {
    w->setObjectName(name);
    return w;
}

// Read only because the text comes from showResults, never from typing.
QLineEdit* resultBox(QWidget* parent, const char* name) {
    auto* box = named(new QLineEdit(parent), name);
    box->setReadOnly(true);
    box->setMaximumWidth(140);
    return box;
}

// Null both when no vertical is open and when the open one has no collection of dissipation tests
// yet; callers need not tell the two apart. The returned pointer shares ownership, so the
// collection lasts as long as the caller holds it.
std::shared_ptr<cls_Dissipations> verticalTests() {
    const auto& v = Global::gCurrentVertical;
    return v ? v->DissTESTS : nullptr;
}
}  // namespace

// The acquisition is created in the initializer list because buildAcquisitionTab copies its
// pointer into the timer and button connections and asks it for the first prompt. Both tabs must
// be built before loadStrings, which sets texts on widgets of each.
frmDissipation::frmDissipation(QWidget* parent)
    : QWidget(parent), acq_(std::make_shared<dissacq::DissAcquisition>(acquisitionClock)) {
    setObjectName("frmDissipation");
    tbsDissip = named(new QTabBar(this), "tbsDissip");
    tbsDissip->addTab(QString());
    tbsDissip->addTab(QString());
    fraDissData = named(new QFrame(this), "fraDissData");
    fraDissAcquire = named(new QFrame(this), "fraDissAcquire");
    buildDataTab();
    buildAcquisitionTab();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbsDissip);
    layout->addWidget(fraDissData, 1);
    layout->addWidget(fraDissAcquire, 1);
    fraDissAcquire->hide();

    // Connected only after the tabs are added: the first tab added becomes current and emits
    // currentChanged, which would run tbsDissip_Click on widgets not built yet.
    connect(tbsDissip, &QTabBar::currentChanged, this, &frmDissipation::tbsDissip_Click);
    // From here on the acquisition can call changed(), which writes to widgets of both tabs, so
    // they have to exist by now.
    acq_->setView(this);
    // The window sees every key pressed in it before its controls do.
    qApp->installEventFilter(this);
    loadStrings();
    setEditMode(false);
    blnDirty = false;
}

frmDissipation::~frmDissipation() {
    qApp->removeEventFilter(this);
    // A loop still running ends at its next sample and tells nobody.
    acq_->detach();
    // The child widgets and timers are still alive here, since the base class deletes them after
    // this body ends. The members may therefore be used up to the last line.
    tmrStartAcquisition->stop();
    tmrCountSeconds->stop();
    digitalGuage::releaseGaugeControls(fraManometerBeeper);
}

// Creates the widgets first, then the layouts, then the connections. Signals emitted while the
// widgets are being filled with their first state thus reach no handler.
void frmDissipation::buildDataTab() {
    QFrame* f = fraDissData;
    lblZDepth = named(new QLabel(f), "lblZDepth");
    cmbZd = named(new QComboBox(f), "cmbZd");
    lblMeter = named(new QLabel("m", f), "lblMeter");
    Grid = named(new QTableWidget(f), "Grid");
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::NoSelection);
    Grid->horizontalHeader()->setSectionsClickable(false);
    Grid->setMinimumWidth(280);
    // A child of the viewport and not of the table, so it shares the coordinates of the cells and
    // is clipped to their area. The table's own editors are switched off above, which leaves this
    // box as the one place to type.
    txtGrid = named(new QLineEdit(Grid->viewport()), "txtGrid");
    txtGrid->hide();
    cmdNew = named(new QPushButton(f), "cmdNew");
    cmdEdit = named(new QPushButton(f), "cmdEdit");
    cmdErase = named(new QPushButton(f), "cmdErase");
    cmdSave = named(new QPushButton(f), "cmdSave");
    cmdRollback = named(new QPushButton(f), "cmdRollback");
    cmdClearGrid = named(new QPushButton(f), "cmdClearGrid");
    cmdAdvancedData = named(new QPushButton(f), "cmdAdvancedData");
    picDissGraph = named(new TracePicture(f), "picDissGraph");
    picDissGraph->setMinimumSize(300, 200);
    picDissGraph->setRedraw([this] { drawGraph(); });
    lblTFlex = named(new QLabel("Tflex", f), "lblTFlex");
    txtTflex = resultBox(f, "txtTflex");
    lblUTflex = named(new QLabel("[min]", f), "lblUTflex");
    lblCh = named(new QLabel("Ch,OC", f), "lblCh");
    txtCh = resultBox(f, "txtCh");
    lblUCh = named(new QLabel("[cm2/sec]", f), "lblUCh");
    lblKh = named(new QLabel("Kh", f), "lblKh");
    txtKh = resultBox(f, "txtKh");
    lblUKh = named(new QLabel("[cm/sec]", f), "lblUKh");
    cmdAboutTflex = named(new QPushButton(f), "cmdAboutTflex");
    cmdAboutCh = named(new QPushButton(f), "cmdAboutCh");
    cmdAboutKh = named(new QPushButton(f), "cmdAboutKh");

    auto* depth = new QHBoxLayout;
    depth->addWidget(lblZDepth);
    depth->addWidget(cmbZd, 1);
    depth->addWidget(lblMeter);
    auto* testButtons = new QHBoxLayout;
    for (QPushButton* b : {cmdNew, cmdEdit, cmdErase}) testButtons->addWidget(b);
    auto* gridButtons = new QGridLayout;
    gridButtons->addWidget(cmdSave, 0, 0);
    gridButtons->addWidget(cmdRollback, 0, 1);
    gridButtons->addWidget(cmdClearGrid, 1, 0);
    gridButtons->addWidget(cmdAdvancedData, 1, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(depth);
    left->addLayout(testButtons);
    left->addWidget(Grid, 1);
    left->addLayout(gridButtons);
    auto* results = new QGridLayout;
    const struct {
        QLabel* label;
        QLineEdit* box;
        QLabel* unit;
        QPushButton* about;
    } rows[] = {{lblTFlex, txtTflex, lblUTflex, cmdAboutTflex}, {lblCh, txtCh, lblUCh, cmdAboutCh}, {lblKh, txtKh, lblUKh, cmdAboutKh}};
    // Each result takes three columns: Tflex 0 to 2, Ch 3 to 5 and Kh 6 to 8. Its button lies in
    // the second row and spans the same three.
    int column = 0;
    for (const auto& r : rows) {
        results->addWidget(r.label, 0, column);
        results->addWidget(r.box, 0, column + 1);
        results->addWidget(r.unit, 0, column + 2);
        results->addWidget(r.about, 1, column, 1, 3);
        column += 3;
    }
    auto* right = new QVBoxLayout;
    right->addWidget(picDissGraph, 1);
    right->addLayout(results);
    auto* tab = new QHBoxLayout(f);
    tab->addLayout(left, 2);
    tab->addLayout(right, 5);

    // This signal also comes when code moves the index, and fillDepthList and cmdErase_Click count
    // on that to show a test. An index of -1 means that nothing is chosen and is ignored here, so
    // an emptied list has to be handled by calling selectCurrentTest directly.
    connect(cmbZd, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) cmbZd_Click();
    });
    connect(cmdNew, &QPushButton::clicked, this, &frmDissipation::cmdNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, [this] {
        // Editing the readings of the test being acquired would lose the
        // readings taken meanwhile at the next save: the acquisition stops.
        if (acq_->isLoopRunning() || tmrCountSeconds->isActive()) acq_->stopAcquisition();
        setEditMode(true);
    });
    connect(cmdErase, &QPushButton::clicked, this, &frmDissipation::cmdErase_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmDissipation::cmdSave_Click);
    connect(cmdRollback, &QPushButton::clicked, this, &frmDissipation::cmdRollback_Click);
    connect(cmdClearGrid, &QPushButton::clicked, this, &frmDissipation::cmdClearGrid_Click);
    connect(cmdAdvancedData, &QPushButton::clicked, this, &frmDissipation::cmdAdvancedData_Click);
    connect(Grid, &QTableWidget::cellClicked, this, &frmDissipation::Grid_Click);
    connect(picDissGraph, &TracePicture::pressed, this,
            [this](Qt::MouseButton, QPointF, QPoint global) { picDissGraph_Click(global); });
    connect(cmdAboutTflex, &QPushButton::clicked, this,
            [] { Strings::msgBoxString(5410, Prompt::Information); });
    connect(cmdAboutCh, &QPushButton::clicked, this, [] { Strings::msgBoxString(5407, Prompt::Information); });
    connect(cmdAboutKh, &QPushButton::clicked, this,
            [] { Strings::msgBoxRange("5408-5409", 2, Prompt::Information, "Info"); });
}

// Can be called again at any time after construction, as it only replaces texts. The last A
// reading is included because its caption is made by the acquisition, not read from here by
// number.
void frmDissipation::loadStrings() {
    setWindowTitle(caption(2238));
    cmdNew->setText(caption(140));
    cmdEdit->setText(caption(188));
    cmdErase->setText(caption(141));
    cmdSave->setText(caption(108));
    cmdRollback->setText(caption(109));
    cmdClearGrid->setText(caption(5411));
    cmdAdvancedData->setText(caption(120));
    cmdAboutTflex->setText(caption(145) + " Tflex");
    cmdAboutCh->setText(caption(145) + " Ch,OC");
    cmdAboutKh->setText(caption(145) + " Kh");
    tbsDissip->setTabText(0, caption(5425) + " - " + caption(900));
    tbsDissip->setTabText(1, caption(191));
    lblZDepth->setText(caption(5426) + " Zd");
    lblDissipationTime->setText(caption(5444));
    lblTimeNextReading->setText(caption(5445));
    showLastAReading();
    fraManometerBeeper->zeroButton()->setText(caption(5123));
    fraManometerBeeper->resetButton()->setText(caption(5113));
}

// The current test is a global shared with the other dissipation dialogs, not a member of this
// window. The copy returned keeps the test alive while a caller works on it, even if another one
// is chosen meanwhile; it is null when no test is chosen.
std::shared_ptr<cls_DissTEST> frmDissipation::currentTest() const { return DMTGlobal::gCurrentDissTest; }

// --- Bringing the window up and the tests ------------------------------------------

void frmDissipation::attiva() {
    digitalGuage::releaseGaugeControls();
    fraManometerBeeper->bind();
    digitalGuage::gGaugeMode = digitalGuage::kModeDissipation;
    fraManometerBeeper->applyGaugeColors();
    showTests();
}

void frmDissipation::showTests() {
    fillDepthList();
    // With tests in the list, fillDepthList has already chosen one through the combo's signal.
    // With an empty list no signal gets through, and this call is what sets the current test to
    // null and empties the window.
    selectCurrentTest();
    // The flag silences tbsDissip_Click while the bar is set from the stored tab number. The tab
    // is then shown explicitly, since setCurrentIndex emits nothing if the index is already right.
    // The flag must be down again before that, because showSelectedTab may itself move the bar and
    // needs the handler.
    blnSelectingTab = true;
    tbsDissip->setCurrentIndex(DMTGlobal::gDissipationTab == 2 ? 1 : 0);
    blnSelectingTab = false;
    showSelectedTab();
}

void frmDissipation::fillDepthList() {
    {
        // Clearing the list and adding its first entry both change the current index. Unblocked,
        // each change would stop the acquisition and show a test from a half filled list.
        const QSignalBlocker quiet(cmbZd);
        cmbZd->clear();
        if (const auto tests = verticalTests()) {
            for (const auto& t : tests->colDissips) cmbZd->addItem(QString::fromStdString(Global::formatNumber(t->Zd())));
        }
        // Back to no choice, so that choosing the last entry below is a real change and emits the
        // signal. With a single test, adding it has already made index 0 current, and setting 0
        // again would show nothing.
        cmbZd->setCurrentIndex(-1);
    }
    cmbZd->setEnabled(cmbZd->count() > 0);
    // Choosing the last depth shows its test.
    if (cmbZd->count() > 0) cmbZd->setCurrentIndex(cmbZd->count() - 1);
}

// The acquisition is stopped while its test is still the current one; only then does the current
// test change.
void frmDissipation::cmbZd_Click() {
    acq_->stopAcquisition();
    selectCurrentTest();
}

void frmDissipation::selectCurrentTest() {
    const auto tests = verticalTests();
    const int index = cmbZd->currentIndex();
    // The collection counts from 1 and the combo from 0: the first depth, index 0, is item(1). No
    // choice or no collection gives null.
    DMTGlobal::gCurrentDissTest = index >= 0 && tests ? tests->item(index + 1) : nullptr;
    showCurrentTest();
}

// Brings the whole data tab in line with the current test, in three cases: no test, a test without
// readings, and a test with readings. Each way through ends in showResults, so the result boxes
// never keep the values of the test shown before.
void frmDissipation::showCurrentTest() {
    const auto test = currentTest();
    if (!test) {
        clearGraph();
        grid_.clearCells();
        showGrid();
        disableTestControls();
        setEditMode(false);
        // Without a test there are no results: those of the test erased go.
        showResults();
        return;
    }
    // Must come before the drawing below: drawGraph does nothing while the edit mode is on.
    setEditMode(false);
    enableTestControls();
    fillReadingsGrid();
    if (test->N() == 0) {
        grid_.clearCells();
        showGrid();
        clearGraph();
    } else {
        // Shown again, the test keeps the graph options chosen for it.
        test->calculate();
        test->followReadingsDissOptions();
        drawGraph();
    }
    // A test without readings has no results: none of another test stay shown.
    showResults();
}

void frmDissipation::tbsDissip_Click(int index) {
    if (blnSelectingTab || index < 0) return;
    // The stored number counts from 1, so index 0, the data tab, is stored as 1 and the
    // acquisition tab as 2. It is global and is read back by showTests the next time the window
    // comes up.
    DMTGlobal::gDissipationTab = static_cast<int16_t>(index + 1);
    showSelectedTab();
}

void frmDissipation::showSelectedTab() {
    if (DMTGlobal::gDissipationTab == 2 && enterAcquisitionTab()) return;
    if (DMTGlobal::gDissipationTab == 2) {
        // The checks chose the data tab instead.
        tbsDissip->setCurrentIndex(0);
        return;
    }
    fraDissAcquire->hide();
    fraDissData->show();
    // Readings acquired while the data frame was hidden did not redraw the graph, so the test is
    // shown afresh on coming back.
    showCurrentTest();
}

void frmDissipation::enableTestControls() {
    for (QWidget* w : std::initializer_list<QWidget*>{lblZDepth, cmbZd, lblMeter, cmdErase, Grid}) w->setEnabled(true);
    const auto test = currentTest();
    // The picture is enabled only with at least one reading; picDissGraph_Click tests this state
    // before it opens the graph menu.
    picDissGraph->setEnabled(test && test->N() > 0);
}

void frmDissipation::disableTestControls() {
    for (QWidget* w : std::initializer_list<QWidget*>{lblZDepth, cmbZd, lblMeter, Grid, picDissGraph}) w->setEnabled(false);
}

// Either fills the boxes or clears all three, so old values never stay beside new ones. Tflex is
// rounded to three significant digits, for example 12.34 to 12.3. Kh needs an Mh above 0; without
// it Tflex and Ch are still shown and the Kh box is empty.
void frmDissipation::showResults() {
    const auto test = currentTest();
    if (test && test->isGoodFlex()) {
        txtTflex->setText(QString::fromStdString(Global::formatNumber(Global::roundSignificant(test->FlexT(), 3))));
        txtCh->setText(qtext(test->strCh()));
        txtKh->setText(test->Mh > 0 ? qtext(test->strKh()) : QString());
    } else {
        txtTflex->clear();
        txtCh->clear();
        txtKh->clear();
    }
}

void frmDissipation::enableResults(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{lblTFlex, txtTflex, lblUTflex, lblCh, txtCh, lblUCh, lblKh,
                                                      txtKh, lblUKh, cmdAboutTflex, cmdAboutCh, cmdAboutKh})
        w->setEnabled(on);
}

// Without a test, without readings or in edit mode it returns and leaves the picture as it is. A
// caller that wants an empty picture has to call clearGraph. Only a plot that fails clears it
// here.
void frmDissipation::drawGraph() {
    const auto test = currentTest();
    if (!test || test->N() < 1 || blnEditMode) return;
    if (drawDissipationsGraph::plotDissipation(picDissGraph->canvas(), *test))
        picDissGraph->drawn();
    else
        picDissGraph->clearPicture();
}

void frmDissipation::clearGraph() { picDissGraph->clearPicture(); }

void frmDissipation::picDissGraph_Click(QPoint globalPosition) {
    if (!picDissGraph->isEnabled()) return;
    if (MainFrame* main = startup::mainFrame()) {
        // The menu belongs to the main window and is opened without waiting for a choice. Without
        // a main window or a menu of that name the press has no effect.
        if (QMenu* menu = main->popupMenu("mnuDissipationGraph")) menu->popup(globalPosition);
    }
}

// Asks for the depth, checks it, and creates the test only after every question is answered. It
// returns false at the first refusal, before the current test or the depth list has changed, and
// true once the new test is in the list.
bool frmDissipation::createNewTest() {
    cls_VERTICAL* v = Global::gCurrentVertical.get();
    if (!v) return false;
    std::string prompt;
    std::string proposed;
    // With an active DMT test the next depth it suggests is proposed as the answer; otherwise the
    // box starts empty.
    if (v->isDMTActive && v->DmtTEST) {
        prompt = Strings::getString(5432) + " Zd = ";
        proposed = Global::formatNumber(v->DmtTEST->suggestNextZ()) + " m";
    } else {
        prompt = Strings::getString(5433) + " Zd = ";
    }
    const auto answer = Global::prompter().inputBox(prompt, Strings::getString(140), proposed);
    // A cancelled question becomes an empty text and goes through the same numeric check as a
    // typed answer.
    std::string rest = answer.value_or("");
    // The proposed answer carries its unit, so the letter has to go before the number is checked:
    // "5.20 m" becomes "5.20 " and, trimmed, "5.20".
    rest.erase(std::remove(rest.begin(), rest.end(), 'm'), rest.end());
    rest = Global::trimText(rest);
    if (!DMTGlobal::isNumericText(rest)) {
        Strings::msgBoxString(5433, Prompt::Exclamation);
        return false;
    }
    const float zd = Global::parseNumber(rest);
    // A depth that names no file (0 or less, or too deep for four digits of
    // cm) could never be saved.
    if (!cls_DissTEST::fileNameFor(zd)) {
        Strings::msgBoxStringReplaced(5476, Global::formatNumber(zd), Prompt::Exclamation);
        return false;
    }
    // A depth equal to vZw is asked about too: with vZw at 2.00, a depth of 2.00 needs a Yes and
    // 2.01 does not. Any answer but Yes gives up the new test.
    if (zd <= v->vZw) {
        std::string question = Strings::getString(5434);
        question = Global::replaceAll(question, "XXX", Global::formatNumber(zd, "0.00"));
        question = Global::replaceAll(question, "YYY", Global::formatNumber(v->vZw, "0.00"));
        question += std::string(Global::vbCrLf) + Global::vbCrLf + Strings::getString(5435) + " ?";
        if (Global::msgBox(question, Prompt::YesNo + Prompt::Information) != Prompt::Yes) return false;
    }
    // Made only now, after the questions, so that a refused depth does not leave the vertical with
    // an empty collection.
    if (!v->DissTESTS) v->createNewDissipationTests();
    // The values are matched to the structure by position, so their order has to follow its
    // members. The last one is true only if the DMT test is active and also exists, which is what
    // allows the block below to use DmtTEST.
    DissVerticalData header{v->vFirm, v->vCustomer, v->vJob, v->vSite, v->vRemark, v->vDate, v->vTestname,
                            v->isDMTActive && v->DmtTEST != nullptr};
    if (header.isDMTActive) {
        header.intDeltaA = v->DmtTEST->intDeltaA();
        header.intDeltaB = v->DmtTEST->intDeltaB();
    }
    // A depth whose file another test holds is refused with a message: the
    // new test never writes over it.
    const auto test = v->DissTESTS->createDissipation(zd, header);
    if (!test) return false;
    DMTGlobal::gCurrentDissTest = test;
    // The refilled list ends on its last entry, and the combo's signal makes the test of that
    // entry current.
    fillDepthList();
    enableTestControls();
    fillReadingsGrid();
    acq_->stopAcquisition();
    if (DMTGlobal::gDmtAcquisitionAvailable) Strings::msgBoxString(5436);
    return true;
}

void frmDissipation::cmdNew_Click() {
    // The edit mode is switched on only after the creation, because showing the new test switches
    // it off.
    if (createNewTest()) setEditMode(true);
}

void frmDissipation::cmdErase_Click() {
    const auto tests = verticalTests();
    const int index = cmbZd->currentIndex();
    if (!tests || index < 0) return;
    const std::string question = Strings::getString(5442) + Global::vbCrLf + " Zd = " +
                                 cmbZd->currentText().toStdString() + " m ?";
    // A start still pending from entering the acquisition tab would come due
    // inside the question and run the loop there, on the test being erased:
    // it waits until the question is answered.
    const bool startPending = tmrStartAcquisition->isActive();
    tmrStartAcquisition->stop();
    // Everything up to this answer can be undone; only Yes goes on to delete. After any other
    // answer a start that was pending begins its full half second again.
    if (Global::msgBox(question, Prompt::YesNo + Prompt::Exclamation,
                       Global::upperCase(Strings::getString(102))) != Prompt::Yes) {
        if (startPending) tmrStartAcquisition->start();
        return;
    }
    // The test may be the one being acquired: its next reading would write
    // its file again.
    acq_->stopAcquisition();
    // Switched off again at the end of the method on both outcomes, so no return may be added
    // between the two calls.
    DMTGlobal::hourglassOn(this);
    const bool removed = tests->removeDissipation(index + 1);
    if (removed) {
        {
            // Removing an entry makes Qt choose a neighbour, which would show a test in the middle
            // of the removal. The index goes to -1 for the same reason as in fillDepthList: with
            // the first of two tests erased, the one left would already be current at index 0 and
            // choosing it would emit nothing.
            const QSignalBlocker quiet(cmbZd);
            cmbZd->removeItem(index);
            cmbZd->setCurrentIndex(-1);
        }
        Global::doEvents();
        DMTGlobal::gRefresh.dirtiedDissipation();
        // With no depth left the index stays at -1 and no signal comes, so the window is emptied
        // by a direct call.
        if (cmbZd->count() == 0)
            selectCurrentTest();
        else
            cmbZd->setCurrentIndex(cmbZd->count() - 1);
    }
    // A file that could not be deleted was told; the test stays listed.
    DMTGlobal::hourglassOff(this);
}

void frmDissipation::cmdAdvancedData_Click() {
    frmDissipationData dialog(this);
    dialog.exec();
}

// --- Commands of the main window -------------------------------------------------------

void frmDissipation::pictureCopy() {
    const auto test = currentTest();
    if (!test || test->N() < 1) return;
    // The graph is plotted anew at the larger size instead of enlarging the screen picture, so a
    // picture of 600 by 400 gives an image of 1800 by 1200. 3780 dots per metre is about 96 per
    // inch.
    QImage Picture1(3 * picDissGraph->width(), 3 * picDissGraph->height(), QImage::Format_RGB32);
    Picture1.setDotsPerMeterX(3780);
    Picture1.setDotsPerMeterY(3780);
    // A new QImage holds undefined pixels, so it needs a background before the plot.
    Picture1.fill(Qt::white);
    if (!drawDissipationsGraph::plotDissipation(Picture1, *test)) return;
    QClipboard* clipboard = QApplication::clipboard();
    // Reached only after a successful plot: if the plot fails, the clipboard keeps what it held.
    clipboard->clear();
    clipboard->setImage(Picture1);
}

void frmDissipation::showOptions() {
    if (!currentTest()) return;
    frmDissipationOptions dialog(this);
    dialog.exec();
    // Done however the dialog was closed, since its result is not looked at.
    drawGraph();
    showResults();
}

void frmDissipation::checkSyncOptions() {
    fillReadingsGrid();
    Global::doEvents();
}

void frmDissipation::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The graph follows the picture's size; the dial lays itself out.
    if (isVisible()) {
        drawGraph();
        fraManometerBeeper->layoutGaugeFrames();
    }
}

namespace dissipationui {
// Registers only the maker; the window itself is created when the maker is called. It is made
// without a parent, so its caller has to take care of its lifetime.
void connectDissipationWindows() {
    startup::windowSetMakers().dissipation = [] { return new frmDissipation; };
}
}  // namespace dissipationui
