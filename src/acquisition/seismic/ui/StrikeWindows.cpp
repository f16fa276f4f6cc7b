/*
 * Runs the strike wait window and the download window, at most one of each at a time, held through
 * pointers that turn null when Qt deletes the window. For both, instance() builds on demand,
 * loaded() just looks, and unload() hides the window and forgets it at once while the deletion
 * waits for the event loop. The wait window needs setMode before execute, which starts the timer;
 * the timer's tick shows the window and blinks the message, and the button stops the exchange and
 * unloads. The download window needs setSamples before showByte, as the bars ignore values beyond
 * their range.
 */
#include "acquisition/seismic/ui/StrikeWindows.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "acquisition/HardwareIdentity.h"
#include "acquisition/SerialLink.h"
#include "acquisition/UnitUse.h"
#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "base/ui/MainFrame.h"

using ui::caption;

namespace {
// Twips of the window layout in pixels.
int px(int twips) { return twips / 15; }

// The main window is the parent and deletes this one with itself; a plain static pointer would
// then dangle, while QPointer reads as null and instance() builds anew.
QPointer<frmWorking>& workingWindow() {
    static QPointer<frmWorking> w;
    return w;
}
QPointer<frmAScroll>& scrollWindow() {
    static QPointer<frmAScroll> w;
    return w;
}

// Needs the final widths of both window and control, so it comes after setFixedSize and
// adjustSize; the height set before is kept.
void centreHorizontally(QWidget* control, int windowWidth) {
    control->move((windowWidth - control->width()) / 2, control->y());
}
}  // namespace

// ---- Strike wait window ----

frmWorking::frmWorking(QWidget* parent) : QDialog(parent) {
    setObjectName("frmWorking");
    setModal(false);
    lbl_Message = new QLabel(this);
    lbl_Message->setObjectName("lbl_Message");
    lbl_Message->setAlignment(Qt::AlignCenter);
    lblSmallMessage = new QLabel(this);
    lblSmallMessage->setObjectName("lblSmallMessage");
    lblSmallMessage->setAlignment(Qt::AlignCenter);
    cmdCommand = new QPushButton(this);
    cmdCommand->setObjectName("cmdCommand");
    cmdCommand->resize(px(1500), px(400));
    tmr_Blink = new QTimer(this);
    tmr_Blink->setObjectName("tmr_Blink");
    connect(tmr_Blink, &QTimer::timeout, this, [this] { tick(); });
    connect(cmdCommand, &QPushButton::clicked, this, [this] { cmdCommand_Click(); });
}

frmWorking* frmWorking::instance() {
    if (!workingWindow()) workingWindow() = new frmWorking(startup::mainWindow());
    return workingWindow();
}

frmWorking* frmWorking::loaded() { return workingWindow(); }

void frmWorking::unload() {
    if (frmWorking* w = workingWindow()) {
        w->tmr_Blink->stop();
        w->hide();
        // deleteLater, because cmdCommand_Click unloads the window from within its own button's
        // signal. Clearing the pointer right away makes an instance() call before the deletion
        // build a new window instead of returning the dying one.
        w->deleteLater();
        workingWindow() = nullptr;
    }
}

void frmWorking::setMode(int16_t iMode, const QString&, bool blnIsTriggerAutomatic) {
    mode_ = iMode;
    if (blnIsTriggerAutomatic) {
        setFixedSize(px(5800), px(2240));
        lbl_Message->setGeometry(0, px(280), px(5800), px(600));
        lblSmallMessage->setText(caption(3001));
        lblSmallMessage->adjustSize();
        lblSmallMessage->move(0, px(910));
        centreHorizontally(lblSmallMessage, width());
        lblSmallMessage->setVisible(true);
        cmdCommand->move(cmdCommand->x(), px(1240));
    } else {
        setFixedSize(px(5500), px(2100));
        lblSmallMessage->setVisible(false);
        lbl_Message->setGeometry(0, px(360), px(5500), px(600));
        cmdCommand->move(cmdCommand->x(), px(1100));
    }
    // Centred for the width just set: 5800 twips give 386 pixels, the button is 100 wide, so it
    // lands at (386 - 100) / 2 = 143.
    centreHorizontally(lbl_Message, width());
    centreHorizontally(cmdCommand, width());
    if (iMode == 2) {
        setWindowTitle(caption(3002));
        QFont f("Arial");
        f.setPointSize(22);
        lbl_Message->setFont(f);
        lbl_Message->clear();
        cmdCommand->setVisible(true);
        cmdCommand->setText(caption(196));
    }
}

// The first tick comes at 400 ms, shows the window and leaves the message blank; the second at 800
// ms writes the message and enables the button; from 1500 ms it blanks again. The message thus
// stays 700 ms and is gone for 400.
void frmWorking::execute() {
    if (mode_ != 2) return;
    blinkOn_ = false;
    cmdCommand->setEnabled(false);
    tmr_Blink->start(400);
}

void frmWorking::tick() {
    if (blinkOn_) {
        lbl_Message->setText(caption(3004));
        tmr_Blink->setInterval(700);
        cmdCommand->setEnabled(true);
    } else {
        lbl_Message->clear();
        tmr_Blink->setInterval(400);
        // A window the operator closes by its frame comes back at the next blank tick, as the
        // timer keeps running until unload.
        if (isHidden()) show();
    }
    blinkOn_ = !blinkOn_;
}

void frmWorking::cmdCommand_Click() {
    // The Abort of the strike that waits is the strike's own.
    {
        const UnitUse::HoldersOwn own;
        zelkCOMM::stopExchange();
    }
    if (!DMTGlobal::isNewGenerationUnit()) Strings::msgBoxString(105, Prompt::OkOnly);
    unload();
}

// ---- Download window ----

frmAScroll::frmAScroll(QWidget* parent) : QDialog(parent) {
    setObjectName("frmAScroll");
    setModal(false);
    const auto bar = [this](const char* name, int y) {
        auto* b = new QProgressBar(this);
        b->setObjectName(name);
        b->setTextVisible(false);
        b->setGeometry(px(700), y, px(3000), px(300));
        return b;
    };
    const auto label = [this](const char* name, int x, int y) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setGeometry(x, y, px(600), px(300));
        return l;
    };
    prg_G1 = bar("prg_G1", px(200));
    prg_G2 = bar("prg_G2", px(700));
    lblG1 = label("lblG1", px(100), px(200));
    lblG2 = label("lblG2", px(100), px(700));
    lbl_G1Med = label("lbl_G1Med", px(3800), px(200));
    lbl_G2Med = label("lbl_G2Med", px(3800), px(700));
    setFixedSize(px(4600), px(1300));
    loadStrings();
}

frmAScroll* frmAScroll::instance() {
    if (!scrollWindow()) scrollWindow() = new frmAScroll(startup::mainWindow());
    return scrollWindow();
}

frmAScroll* frmAScroll::loaded() { return scrollWindow(); }

void frmAScroll::unload() {
    if (frmAScroll* w = scrollWindow()) {
        w->hide();
        w->deleteLater();
        scrollWindow() = nullptr;
    }
}

void frmAScroll::loadStrings() {
    setWindowTitle(caption(301));
    lblG1->setText(" G1:");
    lblG2->setText(" G2:");
    lbl_G1Med->clear();
    lbl_G2Med->clear();
}

void frmAScroll::setSamples(int32_t samples) {
    prg_G1->setMaximum(samples);
    prg_G2->setMaximum(samples);
}

// Channel 1 goes to the G1 row, every other number to G2. The label shows the value of the byte,
// the bar its position.
void frmAScroll::showByte(int channel, int32_t index, uint8_t value) {
    QLabel* label = channel == 1 ? lbl_G1Med : lbl_G2Med;
    QProgressBar* bar = channel == 1 ? prg_G1 : prg_G2;
    label->setText(QString::number(value));
    bar->setValue(index);
}

// A window hidden and shown again would otherwise still have the bars of the transfer before.
void frmAScroll::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    prg_G1->setValue(prg_G1->minimum());
    prg_G2->setValue(prg_G2->minimum());
}

void frmAScroll::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The figures go when the window loses the focus; the bars keep their position.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        lbl_G1Med->clear();
        lbl_G2Med->clear();
    }
}
