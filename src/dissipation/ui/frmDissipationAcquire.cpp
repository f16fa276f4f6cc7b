// The acquisition tab: the live gauge, the two time boxes, the last A reading
// and the prompt, mirroring the acquisition of the chosen test.
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "acquisition/LiveGauge.h"
#include "acquisition/ui/GaugePanel.h"
#include "acquisition/ui/frmZeroOffset.h"
#include "base/ui/Captions.h"
#include "base/ui/WindowHelpers.h"
#include "dissipation/CurrentDissTest.h"
#include "dissipation/cls_DissTEST.h"
#include "dissipation/ui/frmDissipation.h"
#include "canvas/ui/TracePicture.h"

using ui::qtext;

namespace {
// Red is in the lowest byte and blue in the third: 0x0000FF gives pure red and 0xFF0000 pure blue.
// The top byte is dropped, so the colour is always opaque.
QColor colorOf(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

QLineEdit* timeBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    // White on the system highlight colour.
    QPalette p = box->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Highlight));
    p.setColor(QPalette::Text, Qt::white);
    box->setPalette(p);
    return box;
}
}  // namespace

// Besides the widgets it creates both timers, which the Edit and Erase commands of the data tab
// and the destructor use without a null check. It therefore has to run in the constructor, and
// after acq_ exists.
void frmDissipation::buildAcquisitionTab() {
    QFrame* f = fraDissAcquire;
    fraManometerBeeper = new GaugePanel(f);
    fraManometerBeeper->setObjectName("fraManometerBeeper");
    lblDissipationTime = new QLabel(f);
    lblDissipationTime->setObjectName("lblDissipationTime");
    txtDissipationTime = timeBox(f, "txtDissipationTime");
    txtDissipationTime->setText("00:00:00");
    lblTimeNextReading = new QLabel(f);
    lblTimeNextReading->setObjectName("lblTimeNextReading");
    txtNextReading = timeBox(f, "txtNextReading");
    lblLastAReading = new QLabel(f);
    lblLastAReading->setObjectName("lblLastAReading");
    lblLastAReading->setAlignment(Qt::AlignCenter);
    txtPrompt = new QPlainTextEdit(f);
    txtPrompt->setObjectName("txtPrompt");
    txtPrompt->setReadOnly(true);
    QFont big = txtPrompt->font();
    // The prompt is set relative to the default font, so 10 points become 16.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    txtPrompt->setFont(big);

    auto* times = new QGridLayout;
    times->addWidget(lblDissipationTime, 0, 0);
    times->addWidget(txtDissipationTime, 1, 0);
    times->addWidget(lblTimeNextReading, 0, 1);
    times->addWidget(txtNextReading, 1, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(times);
    right->addWidget(lblLastAReading);
    right->addWidget(txtPrompt, 1);
    auto* tab = new QHBoxLayout(f);
    tab->addWidget(fraManometerBeeper, 3);
    tab->addLayout(right, 2);
    // Stays hidden until the acquisition asks for it through showGaugeFrame.
    fraManometerBeeper->hide();

    tmrStartAcquisition = new QTimer(this);
    tmrStartAcquisition->setObjectName("tmrStartAcquisition");
    // One start gives one call of startAcquisitionLoop, half a second later. Starting it again
    // while it is pending begins the wait anew, and until it fires the start can still be called
    // off by stopping the timer.
    tmrStartAcquisition->setSingleShot(true);
    tmrStartAcquisition->setInterval(500);
    tmrCountSeconds = new QTimer(this);
    tmrCountSeconds->setObjectName("tmrCountSeconds");
    // Repeats each second until setElapsedTimer(false). Its active state also serves the Edit
    // button as a sign that an acquisition is going on, even when the loop is not running.
    tmrCountSeconds->setInterval(1000);
    // The connections hold their own copy of the shared pointer instead of reaching it through the
    // window. If the window is destroyed while the loop runs inside this call, the acquisition
    // lives on until the loop returns.
    connect(tmrStartAcquisition, &QTimer::timeout, this, [a = acq_] { a->startAcquisitionLoop(); });
    connect(tmrCountSeconds, &QTimer::timeout, this, [a = acq_] { a->tick(); });
    connect(fraManometerBeeper->zeroButton(), &QPushButton::clicked, this, [a = acq_] { a->cmdZeroOffset(); });
    connect(fraManometerBeeper->resetButton(), &QPushButton::clicked, this,
            [a = acq_] { a->cmdResetAcquisition(); });
    showPrompt();
}

bool frmDissipation::enterAcquisitionTab() {
    // The acquisition decides first. If it refuses, the frames are left as they are and
    // showSelectedTab takes the window back to the data tab.
    if (!acq_->enterAcquisitionTab(currentTest())) return false;
    fraDissData->hide();
    fraDissAcquire->show();
    showLastAReading();
    return true;
}

// The acquisition tells only what kind of thing changed; each handler then reads the present value
// from acq_. A handler can thus be called at any time, and more often than needed, without showing
// an old value.
void frmDissipation::changed(dissacq::Change what) {
    switch (what) {
        case dissacq::Change::Prompt:
            showPrompt();
            break;
        case dissacq::Change::Times:
            showTimes();
            break;
        case dissacq::Change::LastA:
            showLastAReading();
            break;
        case dissacq::Change::Readings:
            acquiredReading();
            break;
    }
}

void frmDissipation::showPrompt() {
    const dissacq::PromptLook look = acq_->promptLook();
    QPalette p = txtPrompt->palette();
    p.setColor(QPalette::Base, colorOf(look.back));
    p.setColor(QPalette::Text, colorOf(look.fore));
    txtPrompt->setPalette(p);
    const QString text = qtext(acq_->prompt());
    // Setting the text resets the cursor and the scroll position even if it is the same, so an
    // unchanged prompt is left alone and only its colours are renewed.
    if (txtPrompt->toPlainText() != text) txtPrompt->setPlainText(text);
}

void frmDissipation::showTimes() {
    txtDissipationTime->setText(qtext(acq_->elapsedText()));
    txtNextReading->setText(qtext(acq_->nextReadingText()));
}

void frmDissipation::showLastAReading() { lblLastAReading->setText(qtext(acq_->lastAReadingCaption())); }

// A reading was stored while acquiring: the data tab, when it shows the test
// and is not being edited, follows it.
void frmDissipation::acquiredReading() {
    // The tests are compared as objects, not by depth.
    if (blnEditMode || acq_->test() != currentTest()) return;
    fillReadingsGrid();
    const auto test = currentTest();
    // The results have to be worked out again with the new reading before the graph is drawn and
    // the boxes are filled from them.
    test->calculate();
    test->followReadingsDissOptions();
    // The picture is disabled for a test without readings, so the first reading acquired has to
    // enable it.
    picDissGraph->setEnabled(true);
    // While the acquisition tab is in front no plot is made; showSelectedTab draws the graph when
    // the data tab returns.
    if (fraDissData->isVisible()) drawGraph();
    showResults();
}

bool frmDissipation::isShown() const { return isVisible(); }

void frmDissipation::startAcquisitionTimer() { tmrStartAcquisition->start(); }

void frmDissipation::stopAcquisitionTimer() { tmrStartAcquisition->stop(); }

void frmDissipation::setElapsedTimer(bool on) {
    if (on)
        tmrCountSeconds->start();
    else
        tmrCountSeconds->stop();
}

void frmDissipation::showGaugeFrame(bool shown) { fraManometerBeeper->setVisible(shown); }

void frmDissipation::prepareGauge() {
    fraManometerBeeper->layoutGaugeFrames();
    fraManometerBeeper->applyGaugeColors();
}

// Shown without waiting, so the caller goes on while the dialog is open. It deletes itself when
// closed, or goes with this window if that is destroyed first, so no pointer to it is kept.
void frmDissipation::showZeroOffsetDialog() {
    auto* dialog = new frmZeroOffset(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}
