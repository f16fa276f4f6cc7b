/*
 * Collects one filter type and cut-off frequency into public fields, without touching a
 * seismogram. The cut-off lives in two controls that follow each other: releasing the slider
 * rewrites the text box, and a valid number typed in the box moves the slider. OK gathers the
 * choice before the dialog ends, so a caller that got true from open() reads the fields through
 * instance().
 */
#include "seismic/interval/ui/frmFilterSelected.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>

#include "base/InputValidation.h"
#include "base/NumberText.h"
#include "base/Rounding.h"
#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "base/ui/WindowHelpers.h"
#include "seismic/interval/ui/ProcessingDialog.h"
#include "seismic/interval/ui/SeismogramPicture.h"

using ui::caption;

QPointer<frmFilterSelected> frmFilterSelected::instance_;

// The QPointer turns null when the dialog is deleted, by open() or by its parent, so the next call
// builds a new one. The parent passed in counts only in the call that creates the dialog.
frmFilterSelected* frmFilterSelected::instance(QWidget* parent) {
    if (!instance_) instance_ = new frmFilterSelected(parent);
    return instance_;
}

bool frmFilterSelected::open(QWidget* parent) {
    frmFilterSelected* d = instance(parent);
    d->exec();
    if (d->blnButtonCancelOk) return true;
    delete d;
    return false;
}

frmFilterSelected::frmFilterSelected(QWidget* parent) : QDialog(parent) {
    setObjectName("frmFilterSelected");
    using namespace SeismicUi;
    lblExplanation = namedLabel(this, "lblExplanation");
    lblExplanation->setWordWrap(true);
    lbl_FilterCode = namedLabel(this, "lbl_FilterCode");
    lstFilterCode = new QListWidget(this);
    lstFilterCode->setObjectName("lstFilterCode");
    fraFCut = namedGroup(this, "fraFCut");
    lbl_FilterParam = namedLabel(fraFCut, "lbl_FilterParam");
    txtFCut = namedBox(fraFCut, "txtFCut", 10);
    txtFCut->setText("180");
    lbl_Hertz = namedLabel(fraFCut, "lbl_Hertz");
    lbl_Hertz->setText("Hz");
    sldCutFrequency = new CutFrequencySlider(fraFCut);
    sldCutFrequency->setObjectName("sldCutFrequency");
    sldCutFrequency->setValue(180);
    cmdOk = namedButton(this, "cmdOk");
    cmdCancel = namedButton(this, "cmdCancel");

    auto* cut = new QGridLayout(fraFCut);
    cut->addWidget(lbl_FilterParam, 0, 0);
    cut->addWidget(txtFCut, 0, 1);
    cut->addWidget(lbl_Hertz, 0, 2);
    cut->addWidget(sldCutFrequency, 1, 0, 1, 3);
    auto* grid = new QGridLayout(this);
    grid->addWidget(lblExplanation, 0, 0, 1, 2);
    grid->addWidget(lbl_FilterCode, 1, 0, 1, 2);
    grid->addWidget(lstFilterCode, 2, 0, 1, 2);
    grid->addWidget(fraFCut, 3, 0, 1, 2);
    grid->addWidget(cmdCancel, 4, 0, Qt::AlignHCenter);
    grid->addWidget(cmdOk, 4, 1, Qt::AlignHCenter);
    resize(420, 420);

    connect(lstFilterCode, &QListWidget::currentRowChanged, this, [this] { lstFilterCode_Click(); });
    connect(sldCutFrequency, &CutFrequencySlider::mouseUp, this, [this] { showSliderValue(); });
    connect(txtFCut, &QLineEdit::textChanged, this, [this] { txtFCut_Change(); });
    txtFCut->installEventFilter(this);
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        collectFilterChoice();
        blnButtonCancelOk = true;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Comes after the connections, so selecting a row in loadStrings already runs
    // lstFilterCode_Click and fills the frequency box.
    loadStrings();
}

void frmFilterSelected::loadStrings() {
    setWindowTitle(caption(4300));
    lblExplanation->setText(ui::qtext(Strings::getStringRange("4301-4302", 2, "")));
    lbl_FilterCode->setText(caption(4006));
    lbl_FilterParam->setText("Fc = ");
    fraFCut->setTitle(caption(4007));
    lstFilterCode->clear();
    lstFilterCode->addItems(SeismicUi::filterTypeTexts());
    // Row 3 gives filter code 3 + 2 = 5. Through lstFilterCode_Click the selection also puts the
    // cut-off at 180.
    lstFilterCode->setCurrentRow(3);
    cmdOk->setText(caption(121));
    cmdCancel->setText(caption(109));
}

// A dialog kept after OK still has its flag set; without this reset a later Cancel would be
// reported as OK.
void frmFilterSelected::showEvent(QShowEvent* event) {
    blnButtonCancelOk = false;
    QDialog::showEvent(event);
}

void frmFilterSelected::lstFilterCode_Click() {
    const int index = lstFilterCode->currentRow();
    if (index >= 0 && index <= 3) {
        sldCutFrequency->setValue(180);
        fraFCut->show();
    } else if (index == 4) {
        fraFCut->hide();
    }
    showSliderValue();
}

void frmFilterSelected::showSliderValue() {
    txtFCut->setText(QString::number(sldCutFrequency->value()));
    Global::doEvents();
}

// Accepts whole numbers within the slider's range: 180.4 differs from its rounded value 180 and is
// refused.
bool frmFilterSelected::isCutFrequencyValid() const {
    const std::string text = txtFCut->text().toStdString();
    if (!DMTGlobal::isNumericText(text)) return false;
    const float value = Global::parseNumber(text);
    const double whole = Rounding::halfEven(value);
    return value == whole && whole >= sldCutFrequency->minimum() && whole <= sldCutFrequency->maximum();
}

// Half-typed or invalid text leaves the slider where it was. Its signals are blocked while it
// follows the box, so it announces no change of its own.
void frmFilterSelected::txtFCut_Change() {
    if (isCutFrequencyValid()) {
        const QSignalBlocker quiet(sldCutFrequency);
        sldCutFrequency->setValue(static_cast<int>(Global::parseNumber(txtFCut->text().toStdString())));
    }
}

// Puts the focus back while the number is invalid. The visibility test lets the focus go when the
// dialog is being hidden, and the event is still passed on to the box.
bool frmFilterSelected::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtFCut && event->type() == QEvent::FocusOut && !isCutFrequencyValid() && isVisible()) {
        txtFCut->setFocus();
        Global::selectAllText(txtFCut);
    }
    return QDialog::eventFilter(watched, event);
}

// Row 0 gives code 2 and row 4 gives code 6. Rows 0 to 3 carry one parameter, read from the text
// box and not from the slider; row 4 leaves the list empty.
void frmFilterSelected::collectFilterChoice() {
    const int index = lstFilterCode->currentRow();
    newFilterCode = static_cast<int16_t>(index + 2);
    newFilterParams = {};
    if (index >= 0 && index <= 3) newFilterParams.emplace_back(Global::parseNumber(txtFCut->text().toStdString()));
}
