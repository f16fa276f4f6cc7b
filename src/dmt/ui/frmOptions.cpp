/*
 * Shows the program options on five tab pages, checks what is typed and, on OK, commits the
 * changes and refreshes the work windows. The controls are filled from options::currentOptions; OK
 * checks the boxes, reads the controls into a new ProgramOptions, plans the differences and
 * commits them. Some boxes are also checked when the focus leaves them, through an event filter on
 * the whole application. Three flags steer this: blnLoading silences reactions while the dialog
 * fills, inLeaveCheck_ stops a check from starting another, and closing_ ends the leave checks.
 * The latencies are the exception to the OK path: an accepted one takes effect at once.
 */
#include "dmt/ui/frmOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "base/AppSettings.h"
#include "base/InputValidation.h"
#include "base/NumberText.h"
#include "base/PressureText.h"
#include "base/Prompter.h"
#include "base/Settings.h"
#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "base/ui/MainFrame.h"
#include "base/ui/StatusText.h"
#include "base/ui/WindowHelpers.h"
#include "base/ui/WindowSlots.h"
#include "dmt/InterpretationOptions.h"

using options::Param;
using ui::caption;

namespace {
// The constructor builds one page for each index from 0 to 4, so a new page needs a higher count,
// a build call and a tab caption in loadStrings.
constexpr int kPageCount = 5;
// The index of a name here is also the index in the labels, boxes, presets and coef arrays. Index
// 1, n, is the exponent that can be held to a band.
constexpr std::array<const char*, 3> kCoefNames = {"m", "n", "k"};

// What the dialog calls each correlation: its frame caption, the label before
// its list and the suffix of its control names.
struct ParamNames {
    const char* frame;
    const char* label;
    const char* suffix;
};
// The caption and the suffix differ on purpose in places: Param::K0 has the frame caption Ko, but
// its list is named cmb_K0. Cu leaves the switch and takes the return at the end, so every path
// returns names.
ParamNames namesOf(Param p) {
    switch (p) {
        case Param::K0:
            return {"Ko", "Ko  = ", "K0"};
        case Param::OCR:
            return {"OCR", "OCR = ", "OCR"};
        case Param::RM:
            return {"Rm", "Rm = ", "RM"};
        case Param::Cu:
            break;
    }
    return {"Cu", "Cu = ", "CU"};
}

// The data filters as the dialog shows them, by the index of their limit.
constexpr std::array<const char*, 4> kFilterNames = {"Id", "OCR", "Kd", "Ed"};
// The filter arrays share one index: 0 Id, 1 OCR, 2 Kd, 3 Ed. It is also the index in the stored
// filters, so the loops that go 0, 3, 1, 2 change only the order of display or checking, not the
// meaning of an index.
constexpr std::array<const char*, 4> kFilterCheckNames = {"chkId", "chkOCR", "chkKd", "chkEd"};
constexpr std::array<const char*, 4> kFilterBoxNames = {"txtId", "txtOcr", "txtKd", "txtEd"};
// updateFilterBoxes goes through them in this order.
constexpr std::array<size_t, 4> kFilterBoxOrder = {0, 2, 1, 3};

std::string text(const QLineEdit* box) { return box->text().toStdString(); }
float number(const QLineEdit* box) { return Global::parseNumber(text(box)); }
QString qnumber(float value, const std::string& pattern = {}) {
    return QString::fromStdString(Global::formatNumber(value, pattern));
}

// Hands the widget back with its own type, so that it can be created, named and assigned in one
// expression.
template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// Runs a refresh entry of a work window by its name when the window is there
// and shown; a window without that entry is skipped.
void invokeIfShown(startup::WindowSlot& slot, const char* method) {
    QWidget* w = slot.loaded();
    if (w && w->isVisible()) QMetaObject::invokeMethod(w, method, Qt::DirectConnection);
}
}  // namespace

frmOptions::frmOptions(QWidget* parent) : QDialog(parent) {
    setObjectName("frmOptions");
    setModal(true);
    tbsOptions = named(new QTabWidget(this), "tbsOptions");
    for (int i = 0; i < kPageCount; ++i) {
        // The page is created without a parent; addTab gives it to the tab widget, which then owns
        // it.
        picOptions[static_cast<size_t>(i)] = new QWidget;
        picOptions[static_cast<size_t>(i)]->setObjectName(QString("picOptions_%1").arg(i));
        tbsOptions->addTab(picOptions[static_cast<size_t>(i)], QString());
    }
    buildGeneralPage(picOptions[0]);
    buildDmtPage(picOptions[1]);
    buildSerialPage(picOptions[2]);
    buildGeometryPage(picOptions[3]);
    buildReportsPage(picOptions[4]);

    cmdOk = named(new QPushButton(this), "cmdOk");
    cmdCancel = named(new QPushButton(this), "cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* area = new QVBoxLayout(this);
    area->addWidget(tbsOptions);
    area->addLayout(buttons);
    // Enter confirms nothing by itself: the boxes are checked when they are
    // left and by OK.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(tbsOptions, &QTabWidget::currentChanged, this, [this] { tbsOptions_Click(); });
    // The dialog sees the keys before its controls (tab switching, the keys
    // of the coefficient boxes) and the leaving of the boxes it checks.
    qApp->installEventFilter(this);

    // The captions come first because loadStrings also fills the lists, and fillDialog can select
    // an entry only in a filled list. While blnLoading is true, choosing a banded correlation
    // shows no message and takes no focus.
    blnLoading = true;
    loadStrings();
    resize(674, 589);
    fillDialog();
    blnLoading = false;
    // The first tab became current before the signal was connected, so this call is what disables
    // the four pages behind it.
    tbsOptions_Click();
}

frmOptions::~frmOptions() {
    // The child controls are deleted after this destructor has run. The flag and the removal of
    // the filter keep their last focus events from reaching checks on a dialog that is half gone.
    closing_ = true;
    qApp->removeEventFilter(this);
}

// ---- Pages -------------------------------------------------------------------------

void frmOptions::buildGeneralPage(QWidget* page) {
    lbl_Language = named(new QLabel(page), "lbl_Language");
    cmb_Language = named(new QComboBox(page), "cmb_Language");
    lbl_unitPressure = named(new QLabel(page), "lbl_unitPressure");
    cmb_unitPressure = named(new QComboBox(page), "cmb_unitPressure");
    cmb_unitPressure->addItems({"bar", "kPa"});
    auto* grid = new QGridLayout(page);
    grid->addWidget(lbl_Language, 0, 0);
    grid->addWidget(cmb_Language, 0, 1);
    grid->addWidget(lbl_unitPressure, 1, 0);
    grid->addWidget(cmb_unitPressure, 1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
}

QGroupBox* frmOptions::buildCorrelation(Param p, QWidget* parent) {
    const ParamNames n = namesOf(p);
    const QString suffix = n.suffix;
    // The pointers are kept in the controls of this correlation, where filling, checking and
    // reading find them by Param. Control names are built from the suffix: coefficient n of OCR is
    // txt_nOCR.
    CorrelationControls& c = controls(p);
    c.frame = new QGroupBox(n.frame, parent);
    c.frame->setObjectName("fra_" + suffix);
    c.lblName = new QLabel(n.label, c.frame);
    c.lblName->setObjectName("lbl_" + suffix);
    c.list = new QComboBox(c.frame);
    c.list->setObjectName("cmb_" + suffix);
    c.lblFormula = new QLabel(c.frame);
    c.lblFormula->setObjectName("lbl_formula" + suffix);
    auto* grid = new QGridLayout(c.frame);
    grid->addWidget(c.lblName, 0, 0);
    grid->addWidget(c.list, 0, 1, 1, 5);
    for (size_t i = 0; i < 3; ++i) {
        c.labels[i] = new QLabel(kCoefNames[i], c.frame);
        c.labels[i]->setObjectName(QString("lbl_%1%2").arg(kCoefNames[i], suffix));
        c.boxes[i] = new QLineEdit(c.frame);
        c.boxes[i]->setObjectName(QString("txt_%1%2").arg(kCoefNames[i], suffix));
        // A box starts disabled; correlationClick enables it when the chosen entry lets that
        // coefficient be edited.
        c.boxes[i]->setEnabled(false);
        // Each coefficient takes two columns, label and box: m uses 0 and 1, n uses 2 and 3, k
        // uses 4 and 5. The list above therefore spans columns 1 to 5.
        grid->addWidget(c.labels[i], 1, static_cast<int>(2 * i), Qt::AlignRight);
        grid->addWidget(c.boxes[i], 1, static_cast<int>(2 * i + 1));
    }
    grid->addWidget(c.lblFormula, 2, 0, 1, 6);
    // This also fires when fillLists first fills the list, because an empty QComboBox selects its
    // first entry when items arrive. That happens under blnLoading, so no message appears.
    connect(c.list, &QComboBox::currentIndexChanged, this, [this, p] { correlationClick(p); });
    return c.frame;
}

void frmOptions::buildDmtPage(QWidget* page) {
    auto* left = new QVBoxLayout;
    for (Param p : options::kParams) left->addWidget(buildCorrelation(p, page));
    left->addStretch();

    fraId4CuK0OCR = named(new QGroupBox(page), "fraId4CuK0OCR");
    lblIdForCuK0OCR = named(new QLabel(fraId4CuK0OCR), "lblIdForCuK0OCR");
    txtId4CuK0OCR = named(new QLineEdit(fraId4CuK0OCR), "txtId4CuK0OCR");
    cmdRestoreIdLimitDefault = named(new QPushButton(fraId4CuK0OCR), "cmdRestoreIdLimitDefault");
    cmdAboutIDLimit = named(new QPushButton(fraId4CuK0OCR), "cmdAboutIDLimit");
    auto* idGrid = new QGridLayout(fraId4CuK0OCR);
    idGrid->addWidget(lblIdForCuK0OCR, 0, 0);
    idGrid->addWidget(txtId4CuK0OCR, 0, 1);
    idGrid->addWidget(cmdRestoreIdLimitDefault, 1, 0);
    idGrid->addWidget(cmdAboutIDLimit, 1, 1);
    connect(cmdRestoreIdLimitDefault, &QPushButton::clicked, this, [this] { cmdRestoreIdLimitDefault_Click(); });
    connect(cmdAboutIDLimit, &QPushButton::clicked, this, [this] { cmdAboutIDLimit_Click(); });

    frame_dataFiltering = named(new QGroupBox(page), "frame_dataFiltering");
    lbl_dataFiltering1 = named(new QLabel(frame_dataFiltering), "lbl_dataFiltering1");
    lbl_dataFiltering2 = named(new QLabel(frame_dataFiltering), "lbl_dataFiltering2");
    lbl_dataFiltering1->setWordWrap(true);
    lbl_dataFiltering2->setWordWrap(true);
    auto* filterGrid = new QGridLayout(frame_dataFiltering);
    filterGrid->addWidget(lbl_dataFiltering1, 0, 0, 1, 3);
    filterGrid->addWidget(lbl_dataFiltering2, 1, 0, 1, 3);
    // Shown in the order Id, Ed, OCR, Kd.
    int row = 2;
    for (size_t f : {size_t{0}, size_t{3}, size_t{1}, size_t{2}}) {
        chkFilter[f] = named(new QCheckBox(QString(kFilterNames[f]) + " < ", frame_dataFiltering),
                             kFilterCheckNames[f]);
        txtFilter[f] = named(new QLineEdit(frame_dataFiltering), kFilterBoxNames[f]);
        filterGrid->addWidget(chkFilter[f], row, 0);
        filterGrid->addWidget(txtFilter[f], row, 1);
        if (f == 3) filterGrid->addWidget(new QLabel("MPa", frame_dataFiltering), row, 2);
        // The clicked signal answers the user only. The setChecked calls in fillDialog do not
        // raise it, so filling the dialog does not replace stored limits with the default texts.
        connect(chkFilter[f], &QCheckBox::clicked, this, [this, f] { filterClick(f); });
        ++row;
    }

    auto* fraOCR = named(new QGroupBox(page), "fraFactorOCR");
    lblFactorOCR = named(new QLabel("OCR Reduction Factor = ", fraOCR), "lblFactorOCR");
    txtFactorOCR = named(new QLineEdit(fraOCR), "txtFactorOCR");
    auto* ocrRow = new QHBoxLayout(fraOCR);
    ocrRow->addWidget(lblFactorOCR);
    ocrRow->addWidget(txtFactorOCR);

    lblGammaWater = named(new QLabel(page), "lblGammaWater");
    txt_gammaWater = named(new QLineEdit(page), "txt_gammaWater");
    lblIfeeler = named(new QLabel(page), "lblIfeeler");
    cmb_Ifeeler = named(new QComboBox(page), "cmb_Ifeeler");
    auto* rest = new QGridLayout;
    rest->addWidget(lblGammaWater, 0, 0);
    rest->addWidget(txt_gammaWater, 0, 1);
    rest->addWidget(new QLabel("kg/m^3", page), 0, 2);
    rest->addWidget(lblIfeeler, 1, 0);
    rest->addWidget(cmb_Ifeeler, 1, 1, 1, 2);

    auto* right = new QVBoxLayout;
    right->addWidget(fraId4CuK0OCR);
    right->addWidget(frame_dataFiltering);
    right->addWidget(fraOCR);
    right->addLayout(rest);
    right->addStretch();

    auto* columns = new QHBoxLayout(page);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
}

void frmOptions::buildSerialPage(QWidget* page) {
    auto* grid = new QGridLayout;
    const std::array<std::array<const char*, 4>, 2> names = {{
        {"lbl_TxRxWTime", "txt_TxRxWTime", "cmd_wTimeDOWN", "cmd_wTimeUP"},
        {"lbl_TxTxWTime", "txt_TxTxWTime", "Command1", "Command2"},
    }};
    // Each row of names holds the label, the box, the minus button and the plus button. The row
    // index is the one latencyLeft and latencyStep take: 0 is the Tx-Rx latency, 1 the Tx-Tx
    // latency.
    for (size_t i = 0; i < 2; ++i) {
        lblLatency[i] = named(new QLabel(page), names[i][0]);
        txtLatency[i] = named(new QLineEdit(page), names[i][1]);
        auto* down = named(new QPushButton("-", page), names[i][2]);
        auto* up = named(new QPushButton("+", page), names[i][3]);
        const int r = static_cast<int>(i);
        grid->addWidget(lblLatency[i], r, 0);
        grid->addWidget(txtLatency[i], r, 1);
        grid->addWidget(down, r, 2);
        grid->addWidget(up, r, 3);
        connect(down, &QPushButton::clicked, this, [this, i] { latencyStep(i, -1); });
        connect(up, &QPushButton::clicked, this, [this, i] { latencyStep(i, +1); });
    }
    chk_wohc = named(new QCheckBox(page), "chk_wohc");
    grid->addWidget(chk_wohc, 2, 0, 1, 4);
    grid->setColumnStretch(4, 1);
    // The quick test of the acquisition chain is the acquisition subsystem's
    // own part of this page: it captions itself, and a change of language
    // reaches it as it reaches every window part with a loadStrings entry.
    fraQuickTest = named(new QGroupBox(page), "fraQuickTest");
    auto* quickTestArea = new QVBoxLayout(fraQuickTest);
    // The hook is asked once, while the page is built, so it has to be installed before the dialog
    // is opened. With no hook the group box stays empty.
    if (const auto& make = dmtui::optionsHooks().makeQuickTest) quickTestArea->addWidget(make(fraQuickTest));
    auto* area = new QVBoxLayout(page);
    area->addLayout(grid);
    area->addWidget(fraQuickTest, 1);
}

void frmOptions::buildGeometryPage(QWidget* page) {
    lbl_dCENTERS = named(new QLabel(page), "lbl_dCENTERS");
    txt_dCENTERS = named(new QLineEdit(page), "txt_dCENTERS");
    lbl_sDELTAz = named(new QLabel(page), "lbl_sDELTAz");
    txt_sDELTAz = named(new QLineEdit(page), "txt_sDELTAz");
    lbl_DistVs = named(new QLabel(page), "lbl_DistVs");
    txt_DistVs = named(new QLineEdit(page), "txt_DistVs");
    lbl_DistVp = named(new QLabel(page), "lbl_DistVp");
    txt_DistVp = named(new QLineEdit(page), "txt_DistVp");
    // The hammer distances are set where the seismic tests are acquired:
    // shown here out of use, so nothing typed is lost.
    Global::setBoxInUse(txt_DistVs, false);
    Global::setBoxInUse(txt_DistVp, false);
    auto* grid = new QGridLayout(page);
    const std::array<std::pair<QLabel*, QLineEdit*>, 4> rows = {
        {{lbl_dCENTERS, txt_dCENTERS}, {lbl_sDELTAz, txt_sDELTAz}, {lbl_DistVs, txt_DistVs}, {lbl_DistVp, txt_DistVp}}};
    for (size_t i = 0; i < rows.size(); ++i) {
        grid->addWidget(rows[i].first, static_cast<int>(i), 0);
        grid->addWidget(rows[i].second, static_cast<int>(i), 1);
    }
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(static_cast<int>(rows.size()), 1);
}

void frmOptions::buildReportsPage(QWidget* page) {
    fra_paper = named(new QGroupBox(page), "fra_paper");
    lbl_paperSizeName = named(new QLabel(fra_paper), "lbl_paperSizeName");
    cmb_paperSizeName = named(new QComboBox(fra_paper), "cmb_paperSizeName");
    // The entries follow options::papers() one for one. cmb_paperSizeName_Click and readControls
    // use the list index directly in that table, so the list must not be sorted or given extra
    // entries.
    for (const auto& paper : options::papers()) cmb_paperSizeName->addItem(paper.name);
    lbl_paperWidth = named(new QLabel(fra_paper), "lbl_paperWidth");
    txt_paperWidth = named(new QLineEdit(fra_paper), "txt_paperWidth");
    lbl_PaperHeight = named(new QLabel(fra_paper), "lbl_PaperHeight");
    txt_PaperHeight = named(new QLineEdit(fra_paper), "txt_PaperHeight");
    // The paper is chosen by the list only.
    txt_paperWidth->setReadOnly(true);
    txt_PaperHeight->setReadOnly(true);
    auto* paperGrid = new QGridLayout(fra_paper);
    paperGrid->addWidget(lbl_paperSizeName, 0, 0);
    paperGrid->addWidget(cmb_paperSizeName, 0, 1);
    paperGrid->addWidget(lbl_paperWidth, 1, 0);
    paperGrid->addWidget(txt_paperWidth, 1, 1);
    paperGrid->addWidget(new QLabel("cm", fra_paper), 1, 2);
    paperGrid->addWidget(lbl_PaperHeight, 2, 0);
    paperGrid->addWidget(txt_PaperHeight, 2, 1);
    paperGrid->addWidget(new QLabel("cm", fra_paper), 2, 2);
    connect(cmb_paperSizeName, &QComboBox::currentIndexChanged, this, [this] { cmb_paperSizeName_Click(); });

    auto* area = new QVBoxLayout(page);
    area->addWidget(fra_paper);
    // The label and the slider are taken as references to the member pointers, so each call fills
    // in the two members it is given.
    auto slider = [&](QLabel*& label, QSlider*& s, const char* labelName, const char* name) {
        label = named(new QLabel(page), labelName);
        s = named(new QSlider(Qt::Horizontal, page), name);
        // The slider counts from 0, not from the smallest resolution. fillDialog subtracts
        // kResolutionMin and readControls adds it back, so position 0 means kResolutionMin; the
        // two must change together.
        s->setRange(0, options::kResolutionSpan);
        s->setTickInterval(100);
        s->setTickPosition(QSlider::TicksBelow);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel("min", page));
        row->addWidget(s, 1);
        row->addWidget(new QLabel("max", page));
        area->addWidget(label);
        area->addLayout(row);
    };
    slider(lbl_DMTImageResolution, sldDMTImageResolution, "lbl_DMTImageResolution", "sldDMTImageResolution");
    slider(lbl_SeismogramResolution, sldSeismogramResolution, "lbl_SeismogramResolution",
           "sldSeismogramResolution");
    area->addStretch();
}

// ---- Captions and filling ----------------------------------------------------------

void frmOptions::loadStrings() {
    // Runs once from the constructor and can run again after a change of language. It writes
    // captions and list texts only, so typed values survive it. The list of languages is filled in
    // fillDialog instead.
    setWindowTitle(caption(144));
    cmdOk->setText(caption(121));
    cmdCancel->setText(caption(109));
    tbsOptions->setTabText(0, caption(1800));
    tbsOptions->setTabText(1, "   DMT   ");
    tbsOptions->setTabText(2, caption(1801));
    tbsOptions->setTabText(3, caption(1802));
    tbsOptions->setTabText(4, caption(1830));
    lbl_Language->setText(caption(1803));
    lbl_unitPressure->setText(caption(1804));
    fraId4CuK0OCR->setTitle(caption(1834));
    lblIdForCuK0OCR->setText(caption(1835));
    cmdRestoreIdLimitDefault->setText(caption(1836));
    cmdAboutIDLimit->setText(caption(100));
    frame_dataFiltering->setTitle(caption(1812));
    lbl_dataFiltering1->setText(caption(1810));
    lbl_dataFiltering2->setText(caption(1811));
    lblGammaWater->setText(caption(1814));
    lblIfeeler->setText(caption(1813));
    lblLatency[0]->setText(caption(1815));
    lblLatency[1]->setText(caption(1816));
    chk_wohc->setText(caption(1817));
    fraQuickTest->setTitle(caption(1818));
    lbl_dCENTERS->setText(caption(1805));
    lbl_sDELTAz->setText(caption(1807));
    lbl_DistVs->setText(caption(1831));
    lbl_DistVp->setText(caption(1832));
    fra_paper->setTitle(caption(1820));
    lbl_paperSizeName->setText(caption(116));
    lbl_paperWidth->setText(caption(131));
    lbl_PaperHeight->setText(caption(159));
    lbl_DMTImageResolution->setText(caption(1821));
    lbl_SeismogramResolution->setText(caption(1822));
    fillLists();
}

void frmOptions::fillLists() {
    // Texts are written in place, so a list refilled by a language change
    // keeps its choice.
    auto fill = [](QComboBox* list, const QStringList& items) {
        // The first call finds an empty list and adds the items. Later calls find the same count
        // and only rewrite the texts: the two feeler entries go from 0 to 2 items once, then keep
        // their index. A list whose count differs is rebuilt and loses its choice.
        if (list->count() != items.size()) {
            list->clear();
            list->addItems(items);
            return;
        }
        for (int i = 0; i < items.size(); ++i) list->setItemText(i, items[i]);
    };
    for (Param p : options::kParams) {
        QStringList items;
        for (const auto& e : options::correlationEntries(p)) items << e.name;
        fill(controls(p).list, items);
    }
    fill(cmb_Ifeeler, {caption(1808), caption(1809)});
}

void frmOptions::fillDialog() {
    // Values are set by list index, so the lists must be filled before this point. Everything
    // below shows the options in effect and not an earlier state of the dialog.
    const options::ProgramOptions now = options::currentOptions(zelkCOMM::gCommSettings);

    cmb_Language->clear();
    for (const auto& name : Strings::getLanguages()) cmb_Language->addItem(QString::fromStdString(name));
    int language = cmb_Language->findText(QString::fromStdString(now.language), Qt::MatchExactly);
    // A language without its file is not offered: the default one stands in.
    if (language < 0) language = cmb_Language->findText("English", Qt::MatchExactly);
    // When English is missing too, the index is -1 and nothing is selected; readControls then
    // leaves the language as it is.
    cmb_Language->setCurrentIndex(language);

    // Unit 0 is bar and 1 is kPa. Another value selects nothing, and readControls then keeps the
    // stored unit.
    cmb_unitPressure->setCurrentIndex(now.pressureUnit >= 0 && now.pressureUnit <= 1 ? now.pressureUnit : -1);
    // The latencies come straight from the globals that latencyLeft writes, not from the options
    // read above, and readControls does not collect them.
    txtLatency[0]->setText(QString::number(zelkCOMM::gTxRxLatency));
    txtLatency[1]->setText(QString::number(zelkCOMM::gTxTxLatency));
    chk_wohc->setChecked(now.versionWarning);
    txt_dCENTERS->setText(qnumber(now.dCenters, "0.00#"));
    txt_sDELTAz->setText(qnumber(now.seismicDeltaZ, "0.00#"));

    const options::InterpretationValues& v = now.interpretation;
    for (Param p : options::kParams) {
        CorrelationControls& c = controls(p);
        // The coefficients go in before the choice is applied. correlationClick then overwrites
        // them if the entry has presets and leaves them if it has none; the other order would put
        // old coefficients over the presets.
        for (size_t i = 0; i < 3; ++i) c.boxes[i]->setText(qnumber(v[p].coef[i]));
        // The choice shows its presets; a personal one the coefficients in effect.
        c.list->blockSignals(true);
        // The signal is blocked and correlationClick called by hand, so it runs exactly once.
        // Relying on the signal would miss the case where the stored choice is the entry already
        // selected. A choice past the end of the list selects nothing, and correlationClick then
        // returns without touching the boxes.
        c.list->setCurrentIndex(v[p].choice < c.list->count() ? v[p].choice : -1);
        c.list->blockSignals(false);
        correlationClick(p);
    }
    // The value is shown in kg/m^3, a thousand times the stored one: 1.0 appears as 1000, and
    // readControls divides 1000 by 1000 to get 1.0 again. The pattern shows whole numbers only.
    txt_gammaWater->setText(qnumber(v.waterDensity * 1000.0f, "0"));
    // Entry 0 stands for true and entry 1 for false. readControls tests for entry 1, so no
    // selection counts as true.
    cmb_Ifeeler->setCurrentIndex(v.feeler ? 0 : 1);
    txtId4CuK0OCR->setText(qnumber(v.idLimit, "0.00"));
    updateIdLimitDefaultButton();
    for (size_t f : {size_t{0}, size_t{3}, size_t{2}, size_t{1}}) {
        // A limit above zero means that the filter is on. There is no separate stored flag:
        // readControls writes 0 for a filter that is not ticked.
        const bool on = v.filters[f] > 0;
        chkFilter[f]->setChecked(on);
        if (on) txtFilter[f]->setText(qnumber(v.filters[f]));
    }
    txtFactorOCR->setText(qnumber(v.ocrFactor, "0.00##"));
    updateFilterBoxes();

    const auto paper = options::paperIndex(now.paperName);
    // A stored paper name that is not in the table selects nothing and leaves both size boxes
    // empty. The call that follows is needed because setting an index that is already current
    // raises no signal.
    cmb_paperSizeName->setCurrentIndex(paper ? static_cast<int>(*paper) : -1);
    cmb_paperSizeName_Click();
    sldDMTImageResolution->setValue(now.resultsResolution - options::kResolutionMin);
    sldSeismogramResolution->setValue(now.seismicResolution - options::kResolutionMin);
}

// ---- Tabs and keys -----------------------------------------------------------------

void frmOptions::selectTab(int tab) {
    // Tabs are counted from 1 here: 3 opens the page with index 2. A number outside 1 to 5 is
    // ignored and the current page stays.
    if (tab >= 1 && tab <= kPageCount) tbsOptions->setCurrentIndex(tab - 1);
}

void frmOptions::tabClick() { tbsOptions_Click(); }

void frmOptions::tbsOptions_Click() {
    // Only the page in front is enabled, so the keyboard cannot reach controls on a page that is
    // not seen. A page must therefore be brought to the front before a box on it can take the
    // focus, as refuse does.
    for (int i = 0; i < kPageCount; ++i) picOptions[static_cast<size_t>(i)]->setEnabled(i == tbsOptions->currentIndex());
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed on the application and sees the events of every object in it.
    // Anything but a key press or a loss of focus is passed on before further work is done.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::FocusOut)
        return QDialog::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // isAncestorOf holds only inside the same window, so the events of a message box opened over
    // the dialog are not taken for the dialog's own.
    const bool mine = widget && (widget == this || isAncestorOf(widget));
    if (mine && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool tabKey = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tabKey && (key->modifiers() & Qt::ControlModifier)) {
            // With Shift held the key can arrive as Backtab, so both forms count as going back.
            const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            const int n = tbsOptions->count();
            // Adding n - 1 steps back without a negative number. With five pages, going back from
            // index 0 gives (0 + 4) % 5 = 4, and going forward from 4 gives (4 + 1) % 5 = 0.
            tbsOptions->setCurrentIndex((tbsOptions->currentIndex() + (back ? n - 1 : 1)) % n);
            return true;
        }
        for (Param p : options::kParams) {
            for (QLineEdit* box : controls(p).boxes) {
                if (box != watched) continue;
                // Keys without text, such as the arrows, go on to the box unfiltered, and so do
                // Tab and Backtab. Returning false lets the event through.
                const QString typed = key->text();
                // Escape is not typed into the box: it is the dialog's Cancel.
                if (typed.isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
                    Global::isEscapePress(event))
                    return false;
                // Only a single character has a code to judge; longer input is passed as -1.
                const int code = typed.size() == 1 ? typed.at(0).unicode() : -1;
                // The character will replace a selection, so the check gets the start of the
                // selection and its length. Without a selection it gets the cursor position and
                // length 0.
                const auto verdict =
                    options::filterNumericKey(code, text(box), box->hasSelectedText() ? box->selectionStart()
                                                                                      : box->cursorPosition(),
                                              static_cast<int>(box->selectedText().size()));
                // Every verdict but Accept swallows the key by returning true, but only Refuse
                // beeps.
                if (verdict == options::KeyVerdict::Refuse) Global::prompter().beep();
                return verdict != options::KeyVerdict::Accept;
            }
        }
    }
    // A check can open a message box, which takes the focus and would bring another loss of focus
    // here. inLeaveCheck_ keeps that second event from starting a check inside the first.
    if (mine && event->type() == QEvent::FocusOut && !closing_ && !inLeaveCheck_) {
        // Leaving a box for another window of the program or the desktop is
        // not leaving it within the dialog.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) leaveCheck(watched);
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Correlations ------------------------------------------------------------------

void frmOptions::correlationClick(Param p) {
    // Brings the boxes and the formula in line with the chosen entry. It is called by the list's
    // signal and by fillDialog. With nothing selected it changes nothing.
    CorrelationControls& c = controls(p);
    const int index = c.list->currentIndex();
    if (index < 0) return;
    const auto& entry = options::correlationEntries(p)[static_cast<size_t>(index)];
    for (size_t i = 0; i < 3; ++i) {
        c.labels[i]->setVisible(entry.boxesShown);
        c.boxes[i]->setVisible(entry.boxesShown);
        // A box is open for typing only when the entry shows the boxes and marks this coefficient
        // as editable. Entries without presets keep the text already there.
        c.boxes[i]->setEnabled(entry.boxesShown && entry.editable[i]);
        if (entry.presets) c.boxes[i]->setText((*entry.presets)[i]);
    }
    c.lblFormula->setText(QString::fromStdString(options::formulaCaption(p, static_cast<int16_t>(index))));
    // A correlation with a band for n tells the user so and puts the cursor in the box for n,
    // ready for a value. The range is tested later, in nBoxLeft and again on OK.
    if (!blnLoading && options::nBand(p, static_cast<int16_t>(index))) {
        Global::msgBox(options::bandChosenMessage(p), Prompt::Information, Strings::getString(103));
        Global::selectAllAndFocus(c.boxes[1]);
    }
}

bool frmOptions::nBoxLeft(Param p) {
    CorrelationControls& c = controls(p);
    // n is read before the list is switched, because the switch runs correlationClick, which may
    // rewrite the boxes; the message has to report the number that was typed. A value outside the
    // band moves the choice to the personal entry and returns false, which makes cmdOk_Click stop.
    const float n = number(c.boxes[1]);
    if (!options::outsideBand(p, static_cast<int16_t>(c.list->currentIndex()), n)) return true;
    c.list->setCurrentIndex(options::personalEntry(p));
    Global::msgBox(options::bandLeftMessage(p, n), Prompt::Information, Strings::getString(102));
    return false;
}

// ---- Latencies ---------------------------------------------------------------------

bool frmOptions::latencyLeft(size_t which) {
    QLineEdit* box = txtLatency[which];
    // The reference binds to the global itself, so an accepted value is in force and saved as soon
    // as the box is left, without waiting for OK. A refused text is replaced by the latency still
    // in force.
    int16_t& latency = which == 0 ? zelkCOMM::gTxRxLatency : zelkCOMM::gTxTxLatency;
    if (!options::checkNumber(text(box), lblLatency[which]->text().toStdString(), options::kLatencyRule)) {
        box->setText(QString::number(latency));
        return false;
    }
    latency = options::latencyOf(text(box));
    Global::saveSetting("SerPort", which == 0 ? "txrx" : "txtx", std::to_string(latency));
    return true;
}

void frmOptions::latencyStep(size_t which, int delta) {
    QLineEdit* box = txtLatency[which];
    const int whole = options::latencyOf(text(box));
    // Minus stops at zero: 5 becomes 4, and 0 stays 0. Plus has no ceiling here; latencyLeft
    // applies the rule and puts the last accepted latency back when the new one is refused.
    box->setText(QString::number(delta < 0 ? std::max(0, whole - 1) : whole + 1));
    // The old value is kept and put back instead of simply clearing the flag, so a check that is
    // already running stays guarded when this call ends.
    const bool guard = std::exchange(inLeaveCheck_, true);
    latencyLeft(which);
    inLeaveCheck_ = guard;
}

// ---- Id limit and data filters -----------------------------------------------------

bool frmOptions::txtId4CuK0OCR_LostFocus() {
    // An accepted limit stays in the box until OK reads it. A refused one is replaced by the limit
    // now in effect, so the box does not keep text that fails the rule. The result tells
    // leaveCheck and checkBoxes whether to go on.
    if (options::checkNumber(text(txtId4CuK0OCR), "Id limit", options::kIdLimitRule)) {
        updateIdLimitDefaultButton();
        return true;
    }
    txtId4CuK0OCR->setText(qnumber(DMTGlobal::gIdLimitCuK0Ocr, "0.00"));
    return false;
}

// The button can be pressed only while the box differs from the default of 1.2. The comparison is
// exact and the box is read as a float, so the literal has to stay a float too; 1.2 as a double
// would differ from it.
void frmOptions::updateIdLimitDefaultButton() { cmdRestoreIdLimitDefault->setEnabled(number(txtId4CuK0OCR) != 1.2f); }

void frmOptions::cmdRestoreIdLimitDefault_Click() { txtId4CuK0OCR->setText(qnumber(1.2f, "0.00")); }

void frmOptions::cmdAboutIDLimit_Click() { Strings::msgBoxString(1837, Prompt::OkOnly, ""); }

void frmOptions::updateFilterBoxes() {
    for (size_t f : kFilterBoxOrder) {
        const bool on = chkFilter[f]->isChecked();
        // Clearing the tick drops the typed limit. Ticking the filter again does not bring it
        // back: filterClick writes the default text.
        if (!on) txtFilter[f]->clear();
        Global::setBoxInUse(txtFilter[f], on);
    }
}

void frmOptions::filterClick(size_t filter) {
    // The boxes are brought up to date first, so that the ticked filter's box is in use before it
    // is given the focus.
    updateFilterBoxes();
    if (blnLoading || !chkFilter[filter]->isChecked()) return;
    txtFilter[filter]->setFocus();
    txtFilter[filter]->setText(options::filterDefaultText(filter));
}

void frmOptions::cmb_paperSizeName_Click() {
    const int index = cmb_paperSizeName->currentIndex();
    if (index < 0) {
        txt_paperWidth->clear();
        txt_PaperHeight->clear();
        return;
    }
    const auto& paper = options::papers()[static_cast<size_t>(index)];
    txt_PaperHeight->setText(paper.height);
    txt_paperWidth->setText(paper.width);
}

// ---- Leave checks, OK --------------------------------------------------------------

bool frmOptions::leaveCheck(QObject* box) {
    // Nothing focused means nothing to check. Objects other than the five boxes compared below
    // also pass as accepted; their contents are checked by checkBoxes on OK.
    if (!box) return true;
    const bool guard = std::exchange(inLeaveCheck_, true);
    bool accepted = true;
    // Index 1 is the box for n. Only K0 and OCR have their exponent checked on leaving; RM and Cu
    // have no such step.
    if (box == controls(Param::K0).boxes[1])
        accepted = nBoxLeft(Param::K0);
    else if (box == controls(Param::OCR).boxes[1])
        accepted = nBoxLeft(Param::OCR);
    else if (box == txtLatency[0])
        accepted = latencyLeft(0);
    else if (box == txtLatency[1])
        accepted = latencyLeft(1);
    else if (box == txtId4CuK0OCR)
        accepted = txtId4CuK0OCR_LostFocus();
    inLeaveCheck_ = guard;
    return accepted;
}

bool frmOptions::refuse(QLineEdit* box) {
    for (QWidget* page : picOptions) {
        // Changing the page enables it through tbsOptions_Click before the focus is set below; a
        // box on a disabled page could not take it. The function returns false in every case, so
        // that checkBoxes can refuse and return in one statement.
        if (page->isAncestorOf(box)) tbsOptions->setCurrentWidget(page);
    }
    Global::selectAllAndFocus(box);
    return false;
}

bool frmOptions::checkBoxes() {
    using options::checkNumber;
    // The checks run in a fixed order and end at the first failure, so at most one box is refused
    // at a time. Only when all pass may readControls turn the texts into numbers.
    for (Param p : options::kParams) {
        const CorrelationControls& c = controls(p);
        for (size_t i = 0; i < 3; ++i) {
            // RM's standard rule keeps its coefficients out of sight and out of use.
            if (c.boxes[i]->isHidden()) continue;
            // The name handed to the check joins the frame caption and the coefficient, such as
            // "Ko m" for the first box of K0.
            const std::string field = std::string(namesOf(p).frame) + " " + kCoefNames[i];
            if (!checkNumber(text(c.boxes[i]), field, options::kCoefficientRule)) return refuse(c.boxes[i]);
        }
    }
    if (!txtId4CuK0OCR_LostFocus()) return refuse(txtId4CuK0OCR);
    for (size_t f : {size_t{0}, size_t{3}, size_t{1}, size_t{2}}) {
        // An unticked filter has an empty box, which is no error, so it is left out.
        if (!chkFilter[f]->isChecked()) continue;
        const std::string field = Strings::getString(1812) + " (" + kFilterNames[f] + ")";
        if (!checkNumber(text(txtFilter[f]), field, options::kFilterRule)) return refuse(txtFilter[f]);
    }
    if (!checkNumber(text(txtFactorOCR), "OCR Reduction Factor", options::kPositiveRule))
        return refuse(txtFactorOCR);
    if (!checkNumber(text(txt_gammaWater), Strings::getString(1814), options::kPositiveRule))
        return refuse(txt_gammaWater);
    for (size_t i = 0; i < 2; ++i) {
        // Besides checking, this stores each accepted latency. If a later box is refused, the
        // latencies have already been taken over.
        if (!latencyLeft(i)) return refuse(txtLatency[i]);
    }
    if (!checkNumber(text(txt_dCENTERS), Strings::getString(1805), options::kPositiveRule))
        return refuse(txt_dCENTERS);
    if (!checkNumber(text(txt_sDELTAz), Strings::getString(1807), options::kPositiveRule))
        return refuse(txt_sDELTAz);
    return true;
}

options::ProgramOptions frmOptions::readControls() const {
    // Starting from the options in effect means that whatever has no selection, or no control
    // here, keeps its present value and is not seen as a change by the plan.
    options::ProgramOptions o = options::currentOptions(zelkCOMM::gCommSettings);
    if (cmb_Language->currentIndex() >= 0) o.language = cmb_Language->currentText().toStdString();
    if (cmb_unitPressure->currentIndex() >= 0) o.pressureUnit = static_cast<int16_t>(cmb_unitPressure->currentIndex());
    o.versionWarning = chk_wohc->isChecked();
    o.dCenters = number(txt_dCENTERS);
    o.seismicDeltaZ = number(txt_sDELTAz);

    options::InterpretationValues& v = o.interpretation;
    for (Param p : options::kParams) {
        const CorrelationControls& c = controls(p);
        if (c.list->currentIndex() >= 0) v[p].choice = static_cast<int16_t>(c.list->currentIndex());
        for (size_t i = 0; i < 3; ++i) {
            // Coefficients out of sight are taken only when they read as numbers.
            if (!c.boxes[i]->isHidden() || DMTGlobal::isNumericText(text(c.boxes[i])))
                v[p].coef[i] = number(c.boxes[i]);
        }
    }
    // This flag has no control of its own. It follows from the RM choice, so it must be set after
    // the loop above has read that choice.
    v.rmUseFormula = options::rmUsesFormula(v[Param::RM].choice);
    v.ocrFactor = number(txtFactorOCR);
    v.waterDensity = number(txt_gammaWater) / 1000.0f;
    v.feeler = cmb_Ifeeler->currentIndex() != 1;
    v.idLimit = number(txtId4CuK0OCR);
    for (size_t f = 0; f < v.filters.size(); ++f) v.filters[f] = chkFilter[f]->isChecked() ? number(txtFilter[f]) : 0.0f;

    if (cmb_paperSizeName->currentIndex() >= 0)
        o.paperName = options::papers()[static_cast<size_t>(cmb_paperSizeName->currentIndex())].name;
    o.resultsResolution = sldDMTImageResolution->value() + options::kResolutionMin;
    o.seismicResolution = sldSeismogramResolution->value() + options::kResolutionMin;
    return o;
}

void frmOptions::cmdOk_Click() {
    // A box left by pressing OK from the keyboard gets its leave check first.
    if (!leaveCheck(QApplication::focusWidget())) return;
    // From here until the end the checks run under this guard, since their messages and refuse
    // move the focus. Each way out has to restore the flag, or boxes left later would no longer be
    // checked.
    const bool guard = std::exchange(inLeaveCheck_, true);
    // A banded exponent outside its band: OK does nothing (the box says why
    // when it is left).
    for (Param p : {Param::K0, Param::OCR}) {
        const CorrelationControls& c = controls(p);
        if (options::outsideBand(p, static_cast<int16_t>(c.list->currentIndex()), number(c.boxes[1]))) {
            inLeaveCheck_ = guard;
            return;
        }
    }
    if (!checkBoxes()) {
        inLeaveCheck_ = guard;
        return;
    }
    // Every control is read before anything changes: a new language then
    // refills no list that is still to be read.
    const options::ProgramOptions after = readControls();
    // The plan compares the options in effect with the new ones, so it must be made before the
    // commit; afterwards there would be no difference left to find.
    const options::OptionsPlan plan =
        options::planOptions(options::currentOptions(zelkCOMM::gCommSettings), after);
    // Leave checks end before anything is committed, so a focus change caused by the refresh
    // cannot raise a message or switch a correlation. The windows are refreshed after the commit
    // because they draw from the new options.
    closing_ = true;
    options::commitOptions(after, plan);
    refreshWindows(plan);
    inLeaveCheck_ = guard;
    accept();
}

void frmOptions::refreshWindows(const options::OptionsPlan& plan) {
    if (plan.languageChanged) {
        const QList<QWidget*> windows = QApplication::allWidgets();
        for (QWidget* w : windows) {
            // The lookup goes through the Qt meta-object, so it finds only methods declared as
            // slots or Q_INVOKABLE; a window part whose loadStrings is a plain method is passed
            // over. The direct connection runs each one before the loop goes on.
            if (w->metaObject()->indexOfMethod("loadStrings()") >= 0)
                QMetaObject::invokeMethod(w, "loadStrings", Qt::DirectConnection);
        }
        if (MainFrame* main = startup::mainFrame()) main->Toolbar_sincButtons();
        DMTGlobal::updateStatusSiteText();
    }
    if (plan.unitChanged) {
        // Only windows in view need the new unit at once. The DMT editor, for one, is rebuilt from
        // its test whenever it is brought up.
        invokeIfShown(startup::gDmtWindow, "loadUnitPressure");
        invokeIfShown(startup::gAcquireDmtWindow, "loadUnitPressure");
    }
    // The views ask the change flags and rebuild when their data changed.
    invokeIfShown(startup::gGraphsWindow, "checkSyncGraph");
    invokeIfShown(startup::gReportSectionsWindow, "checkSyncGraph");
    invokeIfShown(startup::gDissipationWindow, "checkSyncOptions");
    // The tables ask when they paint.
    if (QWidget* tables = startup::gTablesWindow.loaded(); tables && tables->isVisible()) tables->update();
}

void frmOptions::showOptions(QWidget* parent, int tab) {
    frmOptions dialog(parent);
    // A tab of 0 or less opens the dialog on its first page. tabClick is called as well because
    // choosing the tab that is already current raises no signal.
    if (tab > 0) {
        dialog.selectTab(tab);
        dialog.tabClick();
    }
    dialog.exec();
}

namespace dmtui {
OptionsHooks& optionsHooks() {
    // The hooks are created on the first call and live until the program ends, so they can be
    // installed during start-up without depending on the order in which other globals are built.
    static OptionsHooks hooks;
    return hooks;
}

void connectOptionsDialog() {
    // The lambda builds a new dialog over the main window for each use, so nothing typed and
    // cancelled carries over to the next opening.
    startup::links().options = [] { frmOptions::showOptions(startup::mainWindow()); };
}
}  // namespace dmtui
