/*
 * Tries out a filter directly on the caller's seismogram: a new type or a released slider is
 * written into it, then it is evaluated and drawn in three pictures. Form_Load runs once, from
 * setSeismParameters or the first reeval, keeps the present filter for Cancel and sets the
 * controls from it. Both calls read through seism, so it must be set before them. isLoading
 * silences the handlers while the code itself fills the controls.
 */
#include "seismic/interval/ui/frmFiltering.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/NumberText.h"
#include "base/Rounding.h"
#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "base/ui/WindowHelpers.h"
#include "seismic/Seismogram.h"
#include "seismic/interval/ui/ProcessingDialog.h"
#include "seismic/interval/ui/SeismogramPicture.h"
#include "canvas/ui/TracePicture.h"

using ui::caption;

// Builds and connects the controls without reading seism. The captions wait for Form_Load, because
// two of them depend on the seismogram's window setting.
frmFiltering::frmFiltering(QWidget* parent) : QDialog(parent) {
    setObjectName("frmFiltering");
    lblExplanation = SeismicUi::namedLabel(this, "lblExplanation");
    lblExplanation->setWordWrap(true);

    fraOriginal = SeismicUi::namedGroup(this, "fraOriginal");
    lbl_Original = SeismicUi::namedLabel(fraOriginal, "lbl_Original");
    picNotFiltered = SeismicUi::newPictureBox(fraOriginal, "picNotFiltered");
    cmdInfoFilter = SeismicUi::namedButton(fraOriginal, "cmdInfoFilter");
    fraFilterType = SeismicUi::namedGroup(fraOriginal, "fraFilterType");
    lbl_FilterCode = SeismicUi::namedLabel(fraFilterType, "lbl_FilterCode");
    lstFilterCode = new QListWidget(fraFilterType);
    lstFilterCode->setObjectName("lstFilterCode");
    fraFCut = SeismicUi::namedGroup(fraOriginal, "fraFCut");
    lbl_FilterParam = SeismicUi::namedLabel(fraFCut, "lbl_FilterParam");
    lblCutFrequency = SeismicUi::namedLabel(fraFCut, "lblCutFrequency");
    lbl_Hertz = SeismicUi::namedLabel(fraFCut, "lbl_Hertz");
    lbl_Hertz->setText("Hz");
    sldCutFrequency = new SeismicUi::CutFrequencySlider(fraFCut);
    sldCutFrequency->setObjectName("sldCutFrequency");

    fraFiltered = SeismicUi::namedGroup(this, "fraFiltered");
    lbl_FilteredRecorded = SeismicUi::namedLabel(fraFiltered, "lbl_FilteredRecorded");
    picFilteredRecorded = SeismicUi::newPictureBox(fraFiltered, "picFilteredRecorded");
    lbl_FilteredRephased = SeismicUi::namedLabel(fraFiltered, "lbl_FilteredRephased");
    picFilteredRephased = SeismicUi::newPictureBox(fraFiltered, "picFilteredRephased");
    fraVs = SeismicUi::namedGroup(fraFiltered, "fraVs");
    lbl_V = SeismicUi::namedLabel(fraVs, "lbl_V");
    lbl_V->setText("V =");
    lblVVal = SeismicUi::namedLabel(fraVs, "lblVVal");
    lbl_mds = SeismicUi::namedLabel(fraVs, "lbl_mds");
    lbl_mds->setText("m/s");
    cmdOk = SeismicUi::namedButton(this, "cmdOk");
    cmdCancel = SeismicUi::namedButton(this, "cmdCancel");

    auto* filterType = new QVBoxLayout(fraFilterType);
    filterType->addWidget(lbl_FilterCode);
    filterType->addWidget(lstFilterCode);
    auto* cut = new QHBoxLayout(fraFCut);
    cut->addWidget(lbl_FilterParam);
    cut->addWidget(lblCutFrequency);
    cut->addWidget(lbl_Hertz);
    cut->addWidget(sldCutFrequency, 1);
    auto* original = new QVBoxLayout(fraOriginal);
    original->addWidget(lbl_Original, 0, Qt::AlignHCenter);
    original->addWidget(picNotFiltered, 1);
    original->addWidget(cmdInfoFilter, 0, Qt::AlignHCenter);
    original->addWidget(fraFilterType);
    original->addWidget(fraFCut);
    auto* vs = new QHBoxLayout(fraVs);
    vs->addWidget(lbl_V);
    vs->addWidget(lblVVal);
    vs->addWidget(lbl_mds);
    auto* filtered = new QVBoxLayout(fraFiltered);
    filtered->addWidget(lbl_FilteredRecorded, 0, Qt::AlignHCenter);
    filtered->addWidget(picFilteredRecorded, 1);
    filtered->addWidget(lbl_FilteredRephased, 0, Qt::AlignHCenter);
    filtered->addWidget(picFilteredRephased, 1);
    filtered->addWidget(fraVs, 0, Qt::AlignHCenter);
    auto* grid = new QGridLayout(this);
    grid->addWidget(lblExplanation, 0, 0, 1, 2);
    grid->addWidget(fraOriginal, 1, 0);
    grid->addWidget(fraFiltered, 1, 1);
    grid->addWidget(cmdCancel, 2, 0, Qt::AlignHCenter);
    grid->addWidget(cmdOk, 2, 1, Qt::AlignHCenter);
    grid->setRowStretch(1, 1);

    connect(lstFilterCode, &QListWidget::currentRowChanged, this, [this] { lstFilterCode_Click(); });
    connect(sldCutFrequency, &SeismicUi::CutFrequencySlider::mouseUp, this, [this] { sldCutFrequency_MouseUp(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmFiltering::loadStrings() {
    setWindowTitle(caption(4001));
    lbl_Original->setText(caption(4002));
    lbl_FilterCode->setText(caption(4006));
    lbl_FilterParam->setText("Fc = ");
    fraFCut->setTitle(caption(4007));
    // The two filtered pictures get an addition to their titles when the seismogram's cut code is
    // 2; with no seismogram yet the titles stay plain.
    const QString window =
        seism && seism->elab_cutCode == 2 ? QString(" (") + caption(4030) + ")" : QString();
    lbl_FilteredRecorded->setText(caption(4004) + window);
    lbl_FilteredRephased->setText(caption(4005) + window);
    // Refilling the list changes its current row, and lstFilterCode_Click would take that as a
    // choice and write it into the seismogram. The earlier value is put back instead of false
    // because Form_Load calls this with the flag already set.
    const bool wasLoading = isLoading;
    isLoading = true;
    lstFilterCode->clear();
    lstFilterCode->addItems(SeismicUi::filterTypeTexts());
    isLoading = wasLoading;
    lblExplanation->setText("   " + ui::qtext(Strings::getStringRange("4050-4052", 1, " ")));
    cmdInfoFilter->setText(caption(4008));
    cmdOk->setText(caption(121));
    cmdCancel->setText(caption(109));
}

void frmFiltering::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    isLoading = true;
    loadStrings();
    blnButtonCancelOk = false;
    // Must be read before a choice can overwrite them; cmdCancel_Click writes both back.
    savedFilterCode = seism->elab_filterCode;
    savedFilterParams = seism->elab_filterParams;
    const int index = SeismicUi::filterListIndex(seism->elab_filterCode);
    lstFilterCode->setCurrentRow(index);
    if (index <= 3) {
        // A seismogram with a cut-off type but no stored frequency starts at 180. The slider takes
        // whole numbers, so a stored 120.4 shows as 120, while the seismogram keeps 120.4 until
        // the user makes a choice.
        const float fc = seism->elab_filterParams.empty() ? 180.0f : Seismic::itemValue(seism->elab_filterParams[0]);
        sldCutFrequency->setValue(static_cast<int>(Rounding::toLong(fc)));
        fraFCut->show();
    } else {
        fraFCut->hide();
    }
    // The handlers are silent during loading, so the label is filled here. It has to match the
    // slider, since applyFilterChoice takes the frequency from the label.
    lblCutFrequency->setText(QString::number(sldCutFrequency->value()));
    // Done while isLoading is still true, so that a resize it causes does not evaluate and draw
    // from within the loading.
    SeismicUi::sizeToMainWindow(this);
    isLoading = false;
}

void frmFiltering::setSeismParameters() { Form_Load(); }

// Loads the dialog first if that has not happened, then evaluates before reading V() and drawing,
// since both use the results held in the seismogram.
void frmFiltering::reeval() {
    Form_Load();
    DMTGlobal::hourglassOn(this);
    seism->evalV();
    lblVVal->setText(QString::fromStdString(Global::formatNumber(seism->V(), "0")));
    drawPreviews();
    DMTGlobal::hourglassOff(this);
}

// Before Form_Load has run seism may still be null, so earlier resizes stop at the loaded_ test.
void frmFiltering::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (loaded_ && !isLoading && DMTGlobal::ensureMainWindowSize()) reeval();
}

void frmFiltering::lstFilterCode_Click() {
    if (isLoading) return;
    resetCutFrequencyForType();
    applyCutFrequency();
}

void frmFiltering::sldCutFrequency_MouseUp() {
    if (isLoading) return;
    applyCutFrequency();
}

// A change among the first four types puts the cut-off back to 180: a slider set to 90 for row 3
// returns to 180 when row 2 is chosen. Row 4 takes no frequency, so its controls are hidden. With
// no row selected nothing changes.
void frmFiltering::resetCutFrequencyForType() {
    const int index = lstFilterCode->currentRow();
    if (index >= 0 && index <= 3) {
        sldCutFrequency->setValue(180);
        fraFCut->show();
    } else if (index == 4) {
        fraFCut->hide();
    }
}

// The label must be updated first, because applyFilterChoice parses its text. reeval comes last,
// when the seismogram holds the new filter.
void frmFiltering::applyCutFrequency() {
    lblCutFrequency->setText(QString::number(sldCutFrequency->value()));
    Global::doEvents();
    applyFilterChoice();
    reeval();
}

// Row 3 with 150 in the label gives code 5 and one parameter, 150; row 4 gives code 6 and an empty
// list. The old parameters are dropped first, so the list holds one item at most.
void frmFiltering::applyFilterChoice() {
    const int index = lstFilterCode->currentRow();
    seism->elab_filterCode = static_cast<int16_t>(index + 2);
    seism->elab_filterParams = {};
    if (index >= 0 && index <= 3)
        seism->elab_filterParams.emplace_back(Global::parseNumber(lblCutFrequency->text().toStdString()));
}

void frmFiltering::drawPreviews() {
    SeismicUi::showSeismogram(picNotFiltered, *seism, false, false, false, false);
    SeismicUi::showSeismogram(picFilteredRecorded, *seism, true, false, false, true);
    SeismicUi::showSeismogram(picFilteredRephased, *seism, true, false, true, false);
}

// Nothing is copied here: the seismogram already holds the filter last previewed.
void frmFiltering::cmdOk_Click() {
    blnButtonCancelOk = true;
    accept();
}

// Puts back the filter fields but does not evaluate again, so the velocity in the seismogram still
// belongs to the last preview until the caller evaluates. Esc goes straight to reject() and skips
// this restoring.
void frmFiltering::cmdCancel_Click() {
    seism->elab_filterCode = savedFilterCode;
    seism->elab_filterParams = savedFilterParams;
    reject();
}
