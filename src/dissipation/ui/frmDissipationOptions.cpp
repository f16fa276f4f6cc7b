/*
 * Edits the display options of one dissipation test, held from construction so that a later change
 * of the global current test does not redirect the edits. The constructor builds the controls,
 * then loads the captions, shows the flags, fills the limit lists, selects the stored limits and
 * finally decides the automatic tick; each of these steps needs the ones before it. Until OK is
 * pressed the changes live in the controls alone, and cmdOk_Click copies them into dissOptions.
 * Without a current test the dialog still opens, with empty limit lists, and OK just closes it.
 */
#include "dissipation/ui/frmDissipationOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/NumberText.h"
#include "base/Rounding.h"
#include "base/ui/Captions.h"
#include "base/ui/WindowHelpers.h"
#include "dissipation/CurrentDissTest.h"
#include "dissipation/cls_DissTEST.h"

using ui::caption;

namespace {
// Returns the widget it names, so that creating, naming and storing a control fit in one
// expression.
template <class T>
T* named(T* w, const char* name) {
    w->setObjectName(name);
    return w;
}

// Replaces the items without emitting index signals and leaves nothing selected. The explicit -1
// is needed because QComboBox selects the first item added to an empty list, which would pass for
// a stored limit.
void fillCombo(QComboBox* cmb, const std::vector<std::string>& items) {
    const QSignalBlocker quiet(cmb);
    cmb->clear();
    for (const auto& item : items) cmb->addItem(QString::fromStdString(item));
    cmb->setCurrentIndex(-1);
}
}  // namespace

frmDissipationOptions::frmDissipationOptions(QWidget* parent) : QDialog(parent), test_(DMTGlobal::gCurrentDissTest) {
    setObjectName("frmDissipationOptions");
    setModal(true);
    fraGraphOptions = named(new QGroupBox(this), "fraGraphOptions");
    lblPoly = named(new QLabel(fraGraphOptions), "lblPoly");
    cmbPoly = named(new QComboBox(fraGraphOptions), "cmbPoly");
    chkTFSegment = named(new QCheckBox(fraGraphOptions), "chkTFSegment");
    chkGridT = named(new QCheckBox(fraGraphOptions), "chkGridT");
    chkGridA = named(new QCheckBox(fraGraphOptions), "chkGridA");
    chkLargeLabels = named(new QCheckBox(fraGraphOptions), "chkLargeLabels");
    auto* options = new QGridLayout(fraGraphOptions);
    options->addWidget(lblPoly, 0, 0);
    options->addWidget(cmbPoly, 0, 1);
    options->addWidget(chkTFSegment, 1, 0, 1, 2);
    options->addWidget(chkGridT, 2, 0, 1, 2);
    options->addWidget(chkGridA, 3, 0, 1, 2);
    options->addWidget(chkLargeLabels, 4, 0, 1, 2);

    fraGraphScale = named(new QGroupBox(this), "fraGraphScale");
    cmbTmin = named(new QComboBox(fraGraphScale), "cmbTmin");
    cmbTmax = named(new QComboBox(fraGraphScale), "cmbTmax");
    cmbAMin = named(new QComboBox(fraGraphScale), "cmbAMin");
    cmbAMax = named(new QComboBox(fraGraphScale), "cmbAMax");
    chkAutoScale = named(new QCheckBox(fraGraphScale), "chkAutoScale");
    auto* scales = new QGridLayout(fraGraphScale);
    const struct {
        const char* label;
        QComboBox* list;
        const char* unit;
    } rows[] = {{"TMin =", cmbTmin, "min"}, {"TMax =", cmbTmax, "min"}, {"Amin =", cmbAMin, "kPa"}, {"AMax =", cmbAMax, "kPa"}};
    int r = 0;
    for (const auto& row : rows) {
        scales->addWidget(new QLabel(row.label, fraGraphScale), r, 0);
        scales->addWidget(row.list, r, 1);
        scales->addWidget(new QLabel(row.unit, fraGraphScale), r, 2);
        ++r;
    }
    scales->addWidget(chkAutoScale, r, 0, 1, 3);

    cmdOk = named(new QPushButton(this), "cmdOk");
    cmdOk->setDefault(true);
    cmdCancel = named(new QPushButton(this), "cmdCancel");
    auto* layout = new QVBoxLayout(this);
    auto* frames = new QHBoxLayout;
    frames->addWidget(fraGraphOptions);
    frames->addWidget(fraGraphScale);
    layout->addLayout(frames);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    // Connected before initAutoScaleCheck runs, since that method relies on the toggled signal to
    // disable the lists.
    connect(chkAutoScale, &QCheckBox::toggled, this, &frmDissipationOptions::chkAutoScale_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmDissipationOptions::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The captions come first because they also fill cmbPoly, and showGraphFlags checks the stored
    // code against the number of items there.
    loadStrings();
    showGraphFlags();
    fillScaleLists();
    assignScaleValues();
    initAutoScaleCheck();
}

void frmDissipationOptions::loadStrings() {
    setWindowTitle(caption(5447));
    fraGraphOptions->setTitle(caption(906));
    fraGraphScale->setTitle(caption(5446));
    lblPoly->setText(caption(5400));
    chkTFSegment->setText(caption(5404));
    chkGridT->setText(caption(5405));
    chkGridA->setText(caption(5406));
    chkLargeLabels->setText(caption(1202));
    chkAutoScale->setText(caption(5448));
    cmdOk->setText(caption(121));
    cmdCancel->setText(caption(109));
    // Clearing the list loses the selection, so it is kept by index and put back once the texts
    // are reloaded. On the first call it is -1, which also undoes the automatic selection of the
    // first item.
    const int selected = cmbPoly->currentIndex();
    cmbPoly->clear();
    for (int16_t n : {5401, 5402, 5403}) cmbPoly->addItem(caption(n));
    cmbPoly->setCurrentIndex(selected);
}

void frmDissipationOptions::showGraphFlags() {
    if (!test_) return;
    const cls_DissOptions& o = test_->dissOptions;
    Global::setCheckBox(chkTFSegment, o.blnDrawTFlexSegment);
    Global::setCheckBox(chkGridT, o.TGrid);
    Global::setCheckBox(chkGridA, o.AGrid);
    Global::setCheckBox(chkLargeLabels, o.blnLargeLabels);
    // The code is used directly as the line of the list: 0 to 2 select one of the three captions,
    // and a value outside that range shows no selection.
    cmbPoly->setCurrentIndex(o.codePolyPlot >= 0 && o.codePolyPlot < cmbPoly->count() ? o.codePolyPlot : -1);
    // The curve and the Tflex segment can be chosen only when isGoodFlex() holds. Their values are
    // shown even when disabled, and OK writes them back.
    cmbPoly->setEnabled(test_->isGoodFlex());
    chkTFSegment->setEnabled(test_->isGoodFlex());
}

void frmDissipationOptions::fillScaleLists() {
    if (!test_) return;
    // lists_ is kept beyond the filling: the automatic check compares against it, and ticking
    // automatic takes its autoTop.
    lists_ = DissOptionsLists::fillScaleLists(*test_);
    fillCombo(cmbAMin, lists_.aMin);
    fillCombo(cmbAMax, lists_.aMax);
    fillCombo(cmbTmin, lists_.tMin);
    fillCombo(cmbTmax, lists_.tMax);
}

// Matches the value against the texts the list shows. With no match the selection stays, which
// right after fillCombo means none, and cmdOk_Click then keeps the stored limit.
void frmDissipationOptions::setComboListIndex(QComboBox* cmb, float value) {
    std::vector<std::string> items;
    for (int i = 0; i < cmb->count(); ++i) items.push_back(cmb->itemText(i).toStdString());
    const int found = DissOptionsLists::matchingItem(items, value);
    if (found >= 0) cmb->setCurrentIndex(found);
}

void frmDissipationOptions::assignScaleValues() {
    if (!test_) return;
    const cls_DissOptions& o = test_->dissOptions;
    setComboListIndex(cmbAMin, o.AMin);
    setComboListIndex(cmbAMax, o.AMax);
    setComboListIndex(cmbTmin, o.TMin);
    setComboListIndex(cmbTmax, o.TMax);
}

// Derives the tick from the limits now selected, so it must run after assignScaleValues; before
// that the four texts would be empty.
void frmDissipationOptions::initAutoScaleCheck() {
    if (!test_) return;
    const bool automatic = DissOptionsLists::showsAutomaticLimits(
        *test_, lists_, cmbTmin->currentText().toStdString(), cmbTmax->currentText().toStdString(),
        cmbAMin->currentText().toStdString(), cmbAMax->currentText().toStdString());
    // A tick set here emits toggled and so runs chkAutoScale_Click, which selects the automatic
    // limits and disables the lists. Setting false on a box that is already clear emits nothing,
    // and the lists stay enabled as created.
    chkAutoScale->setChecked(automatic);
}

// Ticking selects the automatic limits in the lists for display; the test itself is not changed
// before OK. Unticking enables the lists again and leaves those limits selected as a starting
// point for a manual choice.
void frmDissipationOptions::chkAutoScale_Click(bool ticked) {
    if (ticked && test_) {
        setComboListIndex(cmbAMin, 0);
        setComboListIndex(cmbAMax, lists_.autoTop);
        setComboListIndex(cmbTmin, test_->MinTAxis());
        setComboListIndex(cmbTmax, test_->MaxTAxis());
    }
    for (QComboBox* list : {cmbTmin, cmbTmax, cmbAMin, cmbAMax}) list->setEnabled(!ticked);
}

void frmDissipationOptions::cmdOk_Click() {
    if (test_) {
        cls_DissOptions& o = test_->dissOptions;
        // With nothing selected this stores -1, which showGraphFlags shows again as no selection.
        o.codePolyPlot = static_cast<int16_t>(cmbPoly->currentIndex());
        o.blnDrawTFlexSegment = chkTFSegment->isChecked();
        o.TGrid = chkGridT->isChecked();
        o.AGrid = chkGridA->isChecked();
        o.blnLargeLabels = chkLargeLabels->isChecked();
        // A list that shows no item (a limit chosen before the readings
        // changed) keeps its limit: 0 could not be drawn.
        const auto shown = [](QComboBox* cmb) -> std::optional<float> {
            if (cmb->currentIndex() < 0) return std::nullopt;
            return Global::parseNumber(cmb->currentText().toStdString());
        };
        if (chkAutoScale->isChecked()) {
            // The automatic limits themselves, so that they go on following
            // the readings.
            test_->setAutoScaleOptions();
        } else {
            // The A limits are stored as whole numbers, a half going to the even neighbour: 2.5
            // becomes 2 and 3.5 becomes 4. The time limits below keep their fractions.
            if (auto v = shown(cmbAMin)) o.AMin = static_cast<float>(Rounding::halfEven(*v));
            if (auto v = shown(cmbAMax)) o.AMax = static_cast<float>(Rounding::halfEven(*v));
            if (auto v = shown(cmbTmax)) o.TMax = *v;
            if (auto v = shown(cmbTmin)) o.TMin = *v;
        }
    }
    accept();
}
