/*
 * Lets the user pick a vertical and then one of its test depths, and shows the page of the picked
 * test. Selecting a vertical refills the depth list and selects its first line, whose selection
 * signal loads the test into DMTGlobal::gCurrentDissTest; the drawing and the options dialog both
 * work from that global. colVertIndex ties list lines to result-set indices, so it must be
 * refilled together with lstVerticals. Code that fills or preselects the lists silences the
 * handlers with QSignalBlocker or blnFilling, since otherwise opening the window would replace the
 * current test.
 */
#include "dissipation/ui/frmDissipationEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <cmath>

#include "base/NumberText.h"
#include "base/ui/Captions.h"
#include "canvas/ui/TracePicture.h"
#include "dissipation/CurrentDissTest.h"
#include "dissipation/cls_Dissipations.h"
#include "dissipation/ui/frmDissipationOptions.h"
#include "graph/DataGraph.h"
#include "graph/FileOptions.h"
#include "graph/GraphGlobals.h"
#include "graph/draw/DrawZELK.h"

using ui::caption;
using ui::qtext;

namespace {
// The dissipation tests of the result set's vertical i (1-based); none when
// the set or the vertical holds none.
std::shared_ptr<cls_Dissipations> testsOf(int16_t i) {
    // A missing data graph and an item that is not a cls_FileOptions both end as null, so callers
    // test the result before using it.
    if (!Global::gDataGraph) return nullptr;
    const auto v = std::dynamic_pointer_cast<cls_FileOptions>(Global::gDataGraph->item(i));
    return v ? v->Dissipations : nullptr;
}

// Gives -1 when nothing is selected. It reads the selection and not currentRow(), which can name a
// line that merely received the focus.
int selectedRow(const QListWidget* list) {
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.front());
}
}  // namespace

frmDissipationEdit::frmDissipationEdit(QWidget* parent) : QDialog(parent) {
    setObjectName("frmDissipationEdit");
    setModal(true);
    lblVertical = new QLabel(this);
    lblVertical->setObjectName("lblVertical");
    lstVerticals = new QListWidget(this);
    lstVerticals->setObjectName("lstVerticals");
    lblDissipation = new QLabel(this);
    lblDissipation->setObjectName("lblDissipation");
    lstDissipations = new QListWidget(this);
    lstDissipations->setObjectName("lstDissipations");
    picEditDissipation = new TracePicture(this);
    picEditDissipation->setObjectName("picEditDissipation");
    picEditDissipation->setMinimumSize(530, 360);
    picEditDissipation->setRedraw([this] { drawPage(); });
    cmdOptions = new QPushButton(this);
    cmdOptions->setObjectName("cmdOptions");
    cmdExit = new QPushButton(this);
    cmdExit->setObjectName("cmdExit");

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblVertical, 0, 0);
    layout->addWidget(lstVerticals, 1, 0);
    layout->addWidget(lblDissipation, 2, 0);
    layout->addWidget(lstDissipations, 3, 0);
    layout->addWidget(picEditDissipation, 0, 1, 4, 1);
    layout->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOptions);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons, 4, 0, 1, 2);
    setWindowTitle(QString());
    resize(980, 560);

    // A line is chosen when it is selected: a list that takes the focus makes
    // its first line current without choosing it.
    connect(lstVerticals, &QListWidget::itemSelectionChanged, this, [this] { lstVerticals_Click(); });
    connect(lstDissipations, &QListWidget::itemSelectionChanged, this, [this] { openSelectedTest(); });
    connect(cmdOptions, &QPushButton::clicked, this, &frmDissipationEdit::cmdOptions_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);

    // The connections already exist here, so the fills depend on their own signal guards. The
    // verticals come first because selectCurrentTest searches their lines.
    fillVerticalList();
    selectCurrentTest();
    setEditCaptions();
}

void frmDissipationEdit::setEditCaptions() {
    lblVertical->setText(caption(1901));
    lblDissipation->setText(caption(2238));
    cmdOptions->setText(caption(144));
    cmdExit->setText(caption(121));
}

void frmDissipationEdit::fillVerticalList() {
    const QSignalBlocker quiet(lstVerticals);
    lstVerticals->clear();
    colVertIndex.clear();
    if (!Global::gDataGraph) return;
    for (int16_t i = 1; i <= Global::gDataGraph->Count(); ++i) {
        const auto v = Global::gDataGraph->item(i);
        if (!v || !v->isDissip()) continue;
        lstVerticals->addItem(qtext(v->strVertName));
        colVertIndex.push_back(i);
    }
}

// Lines keep the order of colDissips, which lets openSelectedTest find a test by its position in
// the list.
void frmDissipationEdit::fillDissipationList(int16_t vertical) {
    const QSignalBlocker quiet(lstDissipations);
    lstDissipations->clear();
    if (const auto tests = testsOf(vertical)) {
        for (const auto& t : tests->colDissips) lstDissipations->addItem(QString::fromStdString(Global::formatNumber(t->Zd())));
    }
}

// Selects the lines of the test that is already current without reading it again, so the options
// set on it survive. If its vertical is not listed, or no depth matches, the depth stays
// unselected and this method draws nothing.
void frmDissipationEdit::selectCurrentTest() {
    blnFilling = true;
    const auto current = DMTGlobal::gCurrentDissTest;
    int vertical = -1;
    for (int i = 0; current && i < lstVerticals->count(); ++i) {
        if (lstVerticals->item(i)->text() == qtext(current->TstName)) vertical = i;
    }
    int depth = -1;
    if (vertical >= 0) {
        lstVerticals->setCurrentRow(vertical);
        fillDissipationList(colVertIndex[static_cast<size_t>(vertical)]);
        for (int i = 0; i < lstDissipations->count(); ++i) {
            const float z = Global::parseNumber(lstDissipations->item(i)->text().toStdString());
            // The listed depth has been through text and back, so it is compared within 0.001 and
            // not for equality.
            if (std::fabs(z - current->Zd()) <= 0.001f) depth = i;
        }
    }
    if (depth >= 0) {
        lstDissipations->setCurrentRow(depth);
        drawPage();
    }
    blnFilling = false;
}

void frmDissipationEdit::lstVerticals_Click() {
    if (blnFilling) return;
    const int line = selectedRow(lstVerticals);
    if (line < 0 || line >= static_cast<int>(colVertIndex.size())) return;
    // The refill is silent; it is the selection below that loads a test. A vertical with an empty
    // depth list therefore leaves the current test as it was.
    fillDissipationList(colVertIndex[static_cast<size_t>(line)]);
    // Choosing the first depth opens its test.
    if (lstDissipations->count() > 0) lstDissipations->setCurrentRow(0);
}

void frmDissipationEdit::openSelectedTest() {
    if (blnFilling) return;
    const int line = selectedRow(lstVerticals);
    const int depth = selectedRow(lstDissipations);
    if (line < 0 || line >= static_cast<int>(colVertIndex.size()) || depth < 0) return;
    const auto tests = testsOf(colVertIndex[static_cast<size_t>(line)]);
    const auto listed = tests ? tests->item(depth + 1) : nullptr;
    if (!listed) return;
    // The test is read afresh into a new object: options set earlier for
    // another test do not carry over, and the result set's test stays as it is.
    auto test = std::make_shared<cls_DissTEST>();
    DMTGlobal::gCurrentDissTest = test;
    // The readings have to be in the object before calculate() can work on them, and the page is
    // drawn last so that it shows the results and the options set here.
    test->parseFile(listed->filename);
    test->calculate();
    test->setAutoDissOptions();
    drawPage();
}

void frmDissipationEdit::cmdOptions_Click() {
    if (!DMTGlobal::gCurrentDissTest) return;
    // The dialog takes the current test in its constructor, so one is built for each click. OK
    // writes straight into that test; after Cancel the redraw shows the same options as before.
    frmDissipationOptions options(this);
    options.exec();
    drawPage();
}

void frmDissipationEdit::drawPage() {
    if (!DMTGlobal::gCurrentDissTest) {
        picEditDissipation->clearPicture();
        return;
    }
    DrawZELK::drawDissipationGraph(picEditDissipation->canvas(), *DMTGlobal::gCurrentDissTest);
    picEditDissipation->drawn();
}
