/*
 * Sets the delay of one seismogram, automatically or by hand, and draws the rephased traces again
 * after a change. Both setSeismParameters and reeval go through Form_Load, which works once and
 * needs seism to be set. In manual mode the text box is the source: a shift button or leaving the
 * box stores its number as rephase code 3 with one parameter, and reeval then evaluates and writes
 * the resulting delay back into the box. In automatic mode the box is read-only.
 */
#include "seismic/interval/ui/frmRephase.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

#include "base/NumberText.h"
#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "base/ui/WindowHelpers.h"
#include "seismic/Seismogram.h"
#include "seismic/interval/ui/ProcessingDialog.h"
#include "seismic/interval/ui/SeismogramPicture.h"
#include "canvas/ui/TracePicture.h"

using ui::caption;

namespace {
QString delayText(float ms, const char* pattern) { return QString::fromStdString(Global::formatNumber(ms, pattern)); }
}  // namespace

frmRephase::frmRephase(QWidget* parent) : QDialog(parent) {
    setObjectName("frmRephase");
    using namespace SeismicUi;
    lblExplanation = namedLabel(this, "lblExplanation");
    lblExplanation->setWordWrap(true);
    fraContainer = namedGroup(this, "fraContainer");
    lbl_Rephased = namedLabel(fraContainer, "lbl_Rephased");
    picRephase = newPictureBox(fraContainer, "picRephase");
    fraRephaseOptions = namedGroup(fraContainer, "fraRephaseOptions");
    lbl_FilterCode = namedLabel(fraRephaseOptions, "lbl_FilterCode");
    lstRephaseMode = new QListWidget(fraRephaseOptions);
    lstRephaseMode->setObjectName("lstRephaseMode");
    lstRephaseMode->setMaximumHeight(60);
    fraManual = namedGroup(fraRephaseOptions, "fraManual");
    cmdMoveLeft = namedButton(fraManual, "cmdMoveLeft");
    cmdMoveRight = namedButton(fraManual, "cmdMoveRight");
    lbl_DeltaT = namedLabel(fraRephaseOptions, "lbl_DeltaT");
    lbl_DeltaT->setText("Delta T");
    txt_DeltaT = namedBox(fraRephaseOptions, "txt_DeltaT", 10);
    lbl_ms = namedLabel(fraRephaseOptions, "lbl_ms");
    lbl_ms->setText("ms");
    Label3 = namedLabel(fraRephaseOptions, "Label3");
    Label3->setText("V =");
    lblVsVal = namedLabel(fraRephaseOptions, "lblVsVal");
    lbl_mds = namedLabel(fraRephaseOptions, "lbl_mds");
    lbl_mds->setText("m/s");
    cmdOk = namedButton(this, "cmdOk");
    cmdCancel = namedButton(this, "cmdCancel");

    auto* manualButtons = new QHBoxLayout(fraManual);
    manualButtons->addWidget(cmdMoveLeft);
    manualButtons->addWidget(cmdMoveRight);
    auto* options = new QGridLayout(fraRephaseOptions);
    options->addWidget(lbl_FilterCode, 0, 0);
    options->addWidget(lstRephaseMode, 1, 0, 2, 1);
    options->addWidget(fraManual, 1, 1, 2, 1);
    options->addWidget(lbl_DeltaT, 1, 2);
    options->addWidget(txt_DeltaT, 1, 3);
    options->addWidget(lbl_ms, 1, 4);
    options->addWidget(Label3, 2, 2);
    options->addWidget(lblVsVal, 2, 3);
    options->addWidget(lbl_mds, 2, 4);
    auto* container = new QVBoxLayout(fraContainer);
    container->addWidget(lbl_Rephased, 0, Qt::AlignHCenter);
    container->addWidget(picRephase, 1);
    container->addWidget(fraRephaseOptions, 0, Qt::AlignHCenter);
    auto* grid = new QGridLayout(this);
    grid->addWidget(lblExplanation, 0, 0, 1, 2);
    grid->addWidget(fraContainer, 1, 0, 1, 2);
    grid->addWidget(cmdCancel, 2, 0, Qt::AlignHCenter);
    grid->addWidget(cmdOk, 2, 1, Qt::AlignHCenter);
    grid->setRowStretch(1, 1);

    connect(lstRephaseMode, &QListWidget::currentRowChanged, this, [this] { lstRephaseMode_Click(); });
    // Left adds 0.01 ms and Right takes it away: a longer delay lays the trace of receiver 2
    // further back.
    connect(cmdMoveLeft, &QPushButton::clicked, this, [this] { shift(0.01f); });
    connect(cmdMoveRight, &QPushButton::clicked, this, [this] { shift(-0.01f); });
    txt_DeltaT->installEventFilter(this);
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        blnButtonCancelOk = true;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmRephase::loadStrings() {
    setWindowTitle(caption(4200));
    lblExplanation->setText("   " + ui::qtext(Strings::getStringRange("4201-4204", 1, " ")));
    lbl_FilterCode->setText(caption(4212));
    // While the list is empty manual() is false. Without isLoading the click handler would take
    // that for a switch to automatic and drop a delay given by hand.
    const bool wasLoading = isLoading;
    isLoading = true;
    // The row is -1 at the first load, when showRephaseMode makes the selection; on a later call
    // the user's mode survives the refill.
    const int row = lstRephaseMode->currentRow();
    lstRephaseMode->clear();
    lstRephaseMode->addItems({caption(4213), caption(4214)});
    if (row >= 0) lstRephaseMode->setCurrentRow(row);
    isLoading = wasLoading;
    fraManual->setTitle(caption(4214) + "  (" + caption(4215) + ")");
    // Names the processing the picture includes: a filter code other than 6, a cut code of 2, or
    // both joined by "and". With neither, the title has no brackets.
    QString addition;
    if (seism && seism->elab_filterCode != 6) addition = caption(4132);
    if (seism && seism->elab_cutCode == 2) addition += (addition.isEmpty() ? "" : " and ") + caption(4030);
    lbl_Rephased->setText(caption(4210) + (addition.isEmpty() ? QString() : " (" + addition + ")"));
    cmdMoveLeft->setText(caption(432));
    cmdMoveRight->setText(caption(431));
    cmdOk->setText(caption(121));
    cmdCancel->setText(caption(109));
}

void frmRephase::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    isLoading = true;
    loadStrings();
    blnButtonCancelOk = false;
    showRephaseMode();
    SeismicUi::sizeToMainWindow(this);
    isLoading = false;
}

// Runs while isLoading is true, so lstRephaseMode_Click stops after setting the box read-only or
// not. That is why the buttons are enabled by a separate call.
void frmRephase::showRephaseMode() {
    lstRephaseMode->setCurrentRow(seism->elab_rephaseCode == 3 ? 1 : 0);
    lstRephaseMode_Click();
    enableManualControls();
}

bool frmRephase::manual() const { return lstRephaseMode->currentRow() == 1; }

void frmRephase::enableManualControls() {
    const bool on = manual();
    fraManual->setEnabled(on);
    cmdMoveLeft->setEnabled(on);
    cmdMoveRight->setEnabled(on);
}

// Choosing manual leaves the seismogram as it is until a shift or a focus loss stores a number.
// Choosing automatic discards a stored manual delay at once and evaluates again; if the code is
// not 3 there is nothing to discard.
void frmRephase::lstRephaseMode_Click() {
    txt_DeltaT->setReadOnly(!manual());
    if (isLoading) return;
    enableManualControls();
    if (!manual() && seism->elab_rephaseCode == 3) {
        setAutomaticDelay();
        reeval();
    }
}

// A stored manual delay is copied into the seismogram first, so that the box shows it even before
// evalV has run. With an empty parameter list the present delay is shown.
void frmRephase::setSeismParameters() {
    Form_Load();
    if (seism->elab_rephaseCode == 3 && !seism->elab_rephaseParams.empty())
        seism->DeltaT(Seismic::itemValue(seism->elab_rephaseParams[0]));
    txt_DeltaT->setText(delayText(seism->DeltaT(), "0.0000####"));
}

// evalV comes before the velocity and the delay are read, so the box shows the delay the
// evaluation ended with, to four decimals.
void frmRephase::reeval() {
    Form_Load();
    seism->evalV();
    lblVsVal->setText(QString::fromStdString(Global::formatNumber(seism->V(), "0")));
    txt_DeltaT->setText(delayText(seism->DeltaT(), "0.0000"));
    drawPreview();
}

// Starts from the number in the box: 1.2500 moved left becomes 1.2600. The text must be written
// before setManualDelay, which parses it again; up to eight decimals are kept for that step.
void frmRephase::shift(float ms) {
    const float value = Global::parseNumber(txt_DeltaT->text().toStdString()) + ms;
    txt_DeltaT->setText(delayText(value, "0.0000####"));
    setManualDelay();
    reeval();
}

void frmRephase::setManualDelay() {
    seism->elab_rephaseCode = 3;
    seism->elab_rephaseParams = {Global::parseNumber(txt_DeltaT->text().toStdString())};
}

// Takes effect at the next evaluation, so the caller follows it with reeval.
void frmRephase::setAutomaticDelay() {
    seism->elab_rephaseCode = 0;
    seism->elab_rephaseParams = {};
}

// Leaving the box in manual mode applies its number. A button that takes the focus does so before
// it reports its click, so OK then finds the typed delay already stored.
bool frmRephase::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txt_DeltaT && event->type() == QEvent::FocusOut && manual() && seism) {
        setManualDelay();
        reeval();
    }
    return QDialog::eventFilter(watched, event);
}

void frmRephase::drawPreview() { SeismicUi::showSeismogram(picRephase, *seism, true, true, true, false); }

// The size changes no result, so the traces are drawn again without an evaluation.
void frmRephase::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (loaded_ && !isLoading && seism && DMTGlobal::ensureMainWindowSize()) drawPreview();
}
