/*
 * Lets the user pick the time window (T1 to T2, in ms) of one seismogram, by hand or
 * automatically, and shows at once the velocity and pictures that result. The dialog edits the
 * seismogram behind seism in place: a changed mode or a box that is left ends in reeval, which
 * evaluates and redraws. Form_Load must run before the rest, so setSeismParameters and reeval call
 * it themselves. The flags isSettingMode and checking_ keep signals and events raised by the
 * code's own changes from being taken for user input. OK and Cancel only close the dialog and
 * report the choice; neither writes limits or puts old ones back.
 */
#include "seismic/interval/ui/frmWindowing.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/InputValidation.h"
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
// One decimal is kept, so a limit that goes through a box and back is rounded: 12.34 is shown as
// 12.3 and read back as 12.3.
std::string limitText(float ms) { return Global::formatNumber(ms, "0.0"); }

// The field name of a box in the messages: its label without "=".
std::string fieldName(const QLabel* label) {
    // " T1 =" loses its "=" and becomes " T1 "; the first and last non-blank are then at 1 and 2,
    // which gives "T1".
    std::string name = label->text().toStdString();
    name.erase(std::remove(name.begin(), name.end(), '='), name.end());
    const size_t first = name.find_first_not_of(' '), last = name.find_last_not_of(' ');
    // A label of blanks only must stop here, because substr with npos as its start would throw.
    return first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
}
}  // namespace

// Builds the widgets, layouts and connections only. No seismogram is needed yet; the remaining
// texts come from loadStrings.
frmWindowing::frmWindowing(QWidget* parent) : QDialog(parent) {
    setObjectName("frmWindowing");
    using namespace SeismicUi;
    lblExplanation = namedLabel(this, "lblExplanation");
    lblExplanation->setWordWrap(true);
    fraRecorded = namedGroup(this, "fraRecorded");
    picNotWindowed = newPictureBox(fraRecorded, "picNotWindowed");
    fraCutParameters = namedGroup(fraRecorded, "fraCutParameters");
    optAutomaticSelection = new QRadioButton("Automatic Selection", fraCutParameters);
    optAutomaticSelection->setObjectName("optAutomaticSelection");
    optManualSelection = new QRadioButton("Manual Selection", fraCutParameters);
    optManualSelection->setObjectName("optManualSelection");
    lbl_CutStart = namedLabel(fraCutParameters, "lbl_CutStart");
    lbl_CutStart->setText(" T1 =");
    txt_CutStart = namedBox(fraCutParameters, "txt_CutStart", 10);
    lblms1 = namedLabel(fraCutParameters, "lblms1");
    lblms1->setText("ms");
    lbl_CutEnd = namedLabel(fraCutParameters, "lbl_CutEnd");
    lbl_CutEnd->setText("T2 =");
    txt_CutEnd = namedBox(fraCutParameters, "txt_CutEnd", 10);
    lblms2 = namedLabel(fraCutParameters, "lblms2");
    lblms2->setText("ms");
    lblCutInstructions = namedLabel(fraCutParameters, "lblCutInstructions");
    lblCutInstructions->setWordWrap(true);
    fraWindowed = namedGroup(this, "fraWindowed");
    lbl_WindowedNotRephased = namedLabel(fraWindowed, "lbl_WindowedNotRephased");
    picWindowed = newPictureBox(fraWindowed, "picWindowed");
    lbl_WindowedRephased = namedLabel(fraWindowed, "lbl_WindowedRephased");
    picWindowedRephased = newPictureBox(fraWindowed, "picWindowedRephased");
    fraVs = namedGroup(fraWindowed, "fraVs");
    Label1 = namedLabel(fraVs, "Label1");
    Label1->setText("V =");
    lblVsVal = namedLabel(fraVs, "lblVsVal");
    lbl_mds = namedLabel(fraVs, "lbl_mds");
    lbl_mds->setText("m/s");
    cmdOk = namedButton(this, "cmdOk");
    cmdCancel = namedButton(this, "cmdCancel");

    auto* cut = new QGridLayout(fraCutParameters);
    cut->addWidget(optAutomaticSelection, 0, 0, 1, 3);
    cut->addWidget(optManualSelection, 1, 0, 1, 3);
    cut->addWidget(lbl_CutStart, 2, 0);
    cut->addWidget(txt_CutStart, 2, 1);
    cut->addWidget(lblms1, 2, 2);
    cut->addWidget(lbl_CutEnd, 3, 0);
    cut->addWidget(txt_CutEnd, 3, 1);
    cut->addWidget(lblms2, 3, 2);
    cut->addWidget(lblCutInstructions, 4, 0, 1, 3);
    auto* recorded = new QHBoxLayout(fraRecorded);
    recorded->addWidget(picNotWindowed, 1);
    recorded->addWidget(fraCutParameters);
    auto* vs = new QHBoxLayout(fraVs);
    vs->addWidget(Label1);
    vs->addWidget(lblVsVal);
    vs->addWidget(lbl_mds);
    auto* windowed = new QGridLayout(fraWindowed);
    windowed->addWidget(lbl_WindowedNotRephased, 0, 0, Qt::AlignHCenter);
    windowed->addWidget(lbl_WindowedRephased, 0, 1, Qt::AlignHCenter);
    windowed->addWidget(picWindowed, 1, 0);
    windowed->addWidget(picWindowedRephased, 1, 1);
    windowed->addWidget(fraVs, 2, 1, Qt::AlignHCenter);
    windowed->setRowStretch(1, 1);
    auto* grid = new QGridLayout(this);
    grid->addWidget(lblExplanation, 0, 0, 1, 2);
    grid->addWidget(fraRecorded, 1, 0, 1, 2);
    grid->addWidget(fraWindowed, 2, 0, 1, 2);
    grid->addWidget(cmdCancel, 3, 0, Qt::AlignHCenter);
    grid->addWidget(cmdOk, 3, 1, Qt::AlignHCenter);
    grid->setRowStretch(1, 1);
    grid->setRowStretch(2, 1);

    // A toggle signals for the button going off as well as for the one going on; testing on makes
    // one switch run applySelectionMode once. The isSettingMode test lets setSeismParameters show
    // the automatic mode without the handler replacing the stored code.
    connect(optAutomaticSelection, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !isSettingMode) applySelectionMode();
    });
    connect(optManualSelection, &QRadioButton::toggled, this, [this](bool on) {
        if (on) applySelectionMode();
    });
    // The filter catches focus changes and the Enter key of both boxes, which is how boxLeft gets
    // called.
    for (QLineEdit* box : {txt_CutStart, txt_CutEnd}) box->installEventFilter(this);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmWindowing::loadStrings() {
    setWindowTitle(caption(4100));
    lblExplanation->setText("   " + ui::qtext(Strings::getStringRange("4101-4105", 1, " ")));
    lblCutInstructions->setText("   " + ui::qtext(Strings::getStringRange("4110-4111", 1, " ")));
    fraCutParameters->setTitle(caption(4135));
    // Any filter code but 6 adds the suffix to both group titles. Without a seismogram the titles
    // stay plain.
    const QString filtered = seism && seism->elab_filterCode != 6 ? " (" + caption(4132) + ")" : QString();
    fraRecorded->setTitle(caption(4130) + filtered);
    fraWindowed->setTitle(caption(4131) + filtered);
    lbl_WindowedNotRephased->setText(caption(4133));
    lbl_WindowedRephased->setText(caption(4134));
    cmdOk->setText(caption(121));
    cmdCancel->setText(caption(109));
}

// Runs once; later calls return at the first line. isSettingMode is held during the sizing so that
// a resize event does not draw pictures yet.
void frmWindowing::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    isSettingMode = true;
    loadStrings();
    blnButtonCancelOk = false;
    SeismicUi::sizeToMainWindow(this);
    isSettingMode = false;
}

// Shows the limits and mode of the seismogram, which must be set before the call. It neither
// evaluates nor draws; that is left to reeval. The two saved texts are what boxLeft and
// applyWindowLimits fall back to.
void frmWindowing::setSeismParameters() {
    Form_Load();
    // Reading the limits fills in a missing start or end.
    savedCutStartText = limitText(seism->cutLow_ms());
    savedCutEndText = limitText(seism->cutHigh_ms());
    txt_CutStart->setText(QString::fromStdString(savedCutStartText));
    txt_CutEnd->setText(QString::fromStdString(savedCutEndText));
    // A code above 2 is shown as automatic. With the handler muted, a stored 3 stays 3 instead of
    // turning into 4 or 5, and the boxes have to be disabled here by hand.
    if (seism->elab_cutCode > 2) {
        isSettingMode = true;
        optAutomaticSelection->setChecked(true);
        Global::doEvents();
        isSettingMode = false;
        txt_CutStart->setEnabled(false);
        txt_CutEnd->setEnabled(false);
    } else if (optManualSelection->isChecked()) {
        // Checking a button that is already checked emits no toggled signal, so the mode is
        // applied directly.
        applySelectionMode();
    } else {
        optManualSelection->setChecked(true);
    }
}

// Evaluation comes first, since both the velocity text and the pictures are taken from its result.
void frmWindowing::reeval() {
    Form_Load();
    seism->evalV();
    lblVsVal->setText(QString::fromStdString(Global::formatNumber(seism->V(), "0")));
    drawPreviews();
}

void frmWindowing::applySelectionMode() {
    if (optAutomaticSelection->isChecked()) {
        // Wave type 0 takes code 4 and type 1 takes code 5; any other type keeps the code it had.
        if (seism->intWaveType() == 0) seism->elab_cutCode = 4;
        if (seism->intWaveType() == 1) seism->elab_cutCode = 5;
        reeval();
        // The boxes are refilled after reeval so that they show the limits the evaluation leaves,
        // not those from before it.
        txt_CutStart->setText(QString::fromStdString(limitText(seism->cutLow_ms())));
        txt_CutEnd->setText(QString::fromStdString(limitText(seism->cutHigh_ms())));
        txt_CutStart->setEnabled(false);
        txt_CutEnd->setEnabled(false);
    } else {
        // Going manual only opens the boxes. The limits already in them stay as the starting point
        // until a box is left.
        txt_CutStart->setEnabled(true);
        txt_CutEnd->setEnabled(true);
    }
}

// Leaving a box and pressing Enter in it both go through boxLeft, so a typed value is checked the
// same way in either case.
bool frmWindowing::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        Global::selectAllText(box);
    } else if (box && event->type() == QEvent::FocusOut) {
        boxLeft(box);
    } else if (box && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            boxLeft(box);
            // Enter is consumed here; passed on, it could also press the dialog's default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Checks the box just left against the other one and the recorded time range: T1 lies between
// minTf and T2, T2 between T1 and maxTf. A disabled box or a missing seismogram is ignored.
void frmWindowing::boxLeft(QLineEdit* box) {
    // The message box of a wrong value takes the focus from the box: that is
    // no second leaving.
    if (checking_ || !box->isEnabled() || !seism) return;
    checking_ = true;
    const bool start = box == txt_CutStart;
    const std::string text = box->text().toStdString();
    bool ok = false;
    if (start) {
        // The division by 1000 brings minTf to the ms of the boxes: 2500 becomes a bound of 2.5.
        ok = DMTGlobal::validateNumber(text, fieldName(lbl_CutStart), seism->minTf() / 1000,
                                       Global::parseNumber(txt_CutEnd->text().toStdString()), "0.###", true,
                                       false);
    } else {
        ok = DMTGlobal::validateNumber(text, fieldName(lbl_CutEnd),
                                       Global::parseNumber(txt_CutStart->text().toStdString()),
                                       seism->maxTf() / 1000, "0.###", false, true);
    }
    if (!ok) {
        // A refused value gives way to the limit from the opening, not to the last accepted one.
        box->setText(QString::fromStdString(start ? savedCutStartText : savedCutEndText));
        box->setFocus();
    }
    // Also runs after a refusal, so that the seismogram matches what the boxes now show. checking_
    // is released only afterwards, because setFocus may take the focus from the other box and that
    // must not start a second check.
    applyWindowLimits();
    checking_ = false;
}

// Writes both limits even when the answer is false. The test uses the values the seismogram gives
// back, and equal limits count as no window.
bool frmWindowing::writeLimits(const std::string& start, const std::string& end) {
    seism->cutLow_ms(Global::parseNumber(start));
    seism->cutHigh_ms(Global::parseNumber(end));
    const float low = seism->cutLow_ms();
    return seism->cutHigh_ms() > low;
}

// Restoring one box can clash with an edited other one. Opened with 10.0 and 50.0, then set to 5
// and 8, a refused T1 returns to 10.0 while T2 is still 8; that is no window, so both boxes go
// back to 10.0 and 50.0.
void frmWindowing::applyWindowLimits() {
    if (writeLimits(txt_CutStart->text().toStdString(), txt_CutEnd->text().toStdString())) {
        reeval();
        return;
    }
    // The limits of the opening are written once; when even they give no
    // window, the seismogram keeps them and is not evaluated.
    txt_CutStart->setText(QString::fromStdString(savedCutStartText));
    txt_CutEnd->setText(QString::fromStdString(savedCutEndText));
    if (writeLimits(savedCutStartText, savedCutEndText)) reeval();
}

// All three pictures show the same seismogram and are redrawn together, so none is left with an
// earlier window.
void frmWindowing::drawPreviews() {
    SeismicUi::showSeismogram(picNotWindowed, *seism, true, false, false, true);
    SeismicUi::showSeismogram(picWindowed, *seism, true, true, false, false);
    SeismicUi::showSeismogram(picWindowedRephased, *seism, true, true, true, false);
}

void frmWindowing::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A new size needs only new pictures, not a new evaluation. Nothing is drawn before loading,
    // during set-up or without a seismogram.
    if (loaded_ && !isSettingMode && seism && DMTGlobal::ensureMainWindowSize()) drawPreviews();
}

void frmWindowing::cmdOk_Click() {
    // Set before accept, which closes the dialog, so the flag is already true for whoever reacts
    // to the closing.
    blnButtonCancelOk = true;
    accept();
}
