/*
 * Runs the part of a seismic acquisition window that S and P waves share: the controls, the
 * settings read from them, and the course of a strike or hardware test. A command claims the unit
 * through RunningCommand, then performs each step that lets other windows run inside
 * stillHereAfter, because this window can be closed or destroyed during it. Closing goes through
 * unloading, which ends the presence the strike checks and aborts its wait. The strike reports
 * back through the StrikeView methods at the end, and strikeUnsaved_ tells whether the record held
 * still has to be saved.
 */
#include "acquisition/seismic/ui/SeismicAcqWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <utility>

#include "acquisition/Identification.h"
#include "acquisition/SerialLink.h"
#include "acquisition/UnitUse.h"
#include "acquisition/seismic/AutoGain.h"
#include "acquisition/seismic/ui/StrikeWindows.h"
#include "base/Global.h"
#include "base/InputValidation.h"
#include "base/NumberText.h"
#include "base/Settings.h"
#include "base/Strings.h"
#include "base/ui/Captions.h"
#include "base/ui/MainFrame.h"
#include "base/ui/WindowHelpers.h"
#include "dmt/ui/frmOptions.h"
#include "seismic/draw/DrawSismograms.h"

using ui::caption;

namespace {
// Hands the widget back with its own type, so that creating, naming and storing it fit in one
// expression.
template <class T>
T* named(T* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

QSlider* slider(QWidget* parent, const char* name, int min, int max, int value) {
    auto* s = named(new QSlider(Qt::Horizontal, parent), name);
    // The range goes first because Qt clamps a value to the range in force: with the default
    // maximum of 99, the time shift's starting value of 100 would become 99.
    s->setRange(min, max);
    s->setValue(value);
    return s;
}

QStringList qlist(const std::vector<std::string>& texts) {
    QStringList out;
    for (const std::string& t : texts) out << QString::fromStdString(t);
    return out;
}
}  // namespace

// A strike or test from its command to its end, whichever way it ends: it
// has the unit meanwhile (until its window goes, should it go first), and the
// busy pointer it puts on the main window goes with it.
class SeismicAcqWindow::RunningCommand {
public:
    explicit RunningCommand(SeismicAcqWindow& window)
        : claim_(window.toolbarName(), UnitUse::kStrike), window_(&window), main_(startup::mainWindow()) {
        // Lets unloading reach the command that is still on the stack and free the unit early.
        window.running_ = this;
    }
    ~RunningCommand() {
        // The window may have been destroyed during the command, which leaves window_ null;
        // running_ is cleared just when it still points to this command.
        if (window_ && window_->running_ == this) window_->running_ = nullptr;
        if (main_) main_->unsetCursor();
    }
    RunningCommand(const RunningCommand&) = delete;
    RunningCommand& operator=(const RunningCommand&) = delete;
    // Gives the unit back before the command's own end, for a window that goes while its strike is
    // still unwinding.
    void release() { claim_.release(); }

private:
    UnitUse::Claim claim_;
    // Both pointers turn null by themselves when their widget is destroyed, so the destructor can
    // test them.
    QPointer<SeismicAcqWindow> window_;
    QPointer<QWidget> main_;
};

// Creates and connects the controls but neither lays them out nor fills the trigger and gain
// lists; buildCommandFrame, buildLevelBars, loadSharedStrings and setGainCombo do that afterwards.
SeismicAcqWindow::SeismicAcqWindow(QWidget* parent) : QWidget(parent) {
    txtZ = named(new QLineEdit(this), "txtZ");
    cmd_nextZ = named(new QPushButton(this), "cmd_nextZ");
    txt_Notes = named(new QLineEdit(this), "txt_Notes");
    txt_HammerDist = named(new QLineEdit(this), "txt_HammerDist");
    lbl_Notes = named(new QLabel(this), "lbl_Notes");
    lblHammerDist = named(new QLabel(this), "lblHammerDist");
    lbl_waveType = named(new QLabel(this), "lbl_waveType");

    frame_Commands = named(new QFrame(this), "frame_Commands");
    cmb_TriggerType = named(new QComboBox(frame_Commands), "cmb_TriggerType");
    frame_TrigAuto = named(new QFrame(frame_Commands), "frame_TrigAuto");
    lbl_Sensibility = named(new QLabel("Sensitivity", frame_TrigAuto), "lbl_Sensibility");
    sld_trigSensibility = slider(frame_TrigAuto, "sld_trigSensibility", 1, 255, 1);
    lbl_timeshift = named(new QLabel("Time shift", frame_TrigAuto), "lbl_timeshift");
    sld_trigShift = slider(frame_TrigAuto, "sld_trigShift", 1, 250, 100);
    lbl_timeLeft = named(new QLabel("left", frame_TrigAuto), "lbl_timeLeft");
    lbl_timeRight = named(new QLabel("right", frame_TrigAuto), "lbl_timeRight");
    frame_TrigExt = named(new QFrame(frame_Commands), "frame_TrigExt");
    lbl_trigDelay = named(new QLabel(frame_TrigExt), "lbl_trigDelay");
    sld_trigDelay = slider(frame_TrigExt, "sld_trigDelay", 1, 255, 1);
    chk_autoDelay = named(new QCheckBox(frame_TrigExt), "chk_autoDelay");
    lbl_Gain = named(new QLabel(frame_Commands), "lbl_Gain");
    cmb_Gain = named(new QComboBox(frame_Commands), "cmb_Gain");
    chk_autoGain = named(new QCheckBox(frame_Commands), "chk_autoGain");
    lbl_SampleTime = named(new QLabel(frame_Commands), "lbl_SampleTime");
    cmb_S = named(new QComboBox(frame_Commands), "cmb_S");
    cmb_S->addItems(qlist(SeismicAcq::samplingTimeTexts()));
    lbl_SampleN = named(new QLabel(frame_Commands), "lbl_SampleN");
    sldNumSamples = slider(frame_Commands, "sldNumSamples", 0, 10, 0);
    cmd_Test = named(new QPushButton(frame_Commands), "cmd_Test");
    cmd_Acquire = named(new QPushButton(frame_Commands), "cmd_Acquire");
    cmd_Save = named(new QPushButton(frame_Commands), "cmd_Save");
    cmd_Options = named(new QPushButton(frame_Commands), "cmd_Options");
    cmd_Test->setText("Test");

    prg_G1 = named(new QProgressBar(this), "prg_G1");
    prg_G2 = named(new QProgressBar(this), "prg_G2");
    lbl_G1Med = named(new QLabel(this), "lbl_G1Med");
    lbl_G2Med = named(new QLabel(this), "lbl_G2Med");
    lblG1 = named(new QLabel(this), "lblG1");
    lblG2 = named(new QLabel(this), "lblG2");
    for (QProgressBar* bar : {prg_G1, prg_G2}) {
        bar->setRange(0, 255);
        bar->setTextVisible(false);
    }

    connect(cmb_TriggerType, &QComboBox::currentIndexChanged, this, [this] { cmb_TriggerType_Click(); });
    connect(sld_trigDelay, &QSlider::valueChanged, this, [this] { sld_trigDelay_Change(); });
    connect(chk_autoGain, &QCheckBox::toggled, this, [this] { chk_autoGain_Click(); });
    connect(cmd_Acquire, &QPushButton::clicked, this, [this] { cmd_Acquire_Click(); });
    connect(cmd_Test, &QPushButton::clicked, this, [this] { cmd_Test_Click(); });
    connect(cmd_Save, &QPushButton::clicked, this, [this] { cmd_Save_Click(); });
    connect(cmd_Options, &QPushButton::clicked, this, [this] { cmd_Options_Click(); });
    // These three are handled when they lose the focus, not at each change, so the window watches
    // their events in eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(cmb_S), static_cast<QWidget*>(sldNumSamples),
                       static_cast<QWidget*>(txt_HammerDist)})
        w->installEventFilter(this);
    cmd_Save->setEnabled(false);
}

// The hammer distance of the wave is kept for the next start.
SeismicAcqWindow::~SeismicAcqWindow() {
    // closeEvent may have run this already; insideWait_ is false by then, so the wait is not ended
    // a second time.
    unloading();
    if (strWave == "S") Global::saveSetting("Geometry", "distanceHammerVs", Global::formatNumber(Global::gGeometry[3], "0.00"));
    if (strWave == "P") Global::saveSetting("Geometry", "distanceHammerVp", Global::formatNumber(Global::gGeometry[4], "0.00"));
}

// To be called once for a window: a widget takes a single layout, and this one installs three.
QWidget* SeismicAcqWindow::buildCommandFrame() {
    auto* autoLayout = new QGridLayout(frame_TrigAuto);
    autoLayout->addWidget(lbl_Sensibility, 0, 0, 1, 2);
    autoLayout->addWidget(sld_trigSensibility, 1, 0, 1, 2);
    autoLayout->addWidget(lbl_timeshift, 2, 0, 1, 2);
    autoLayout->addWidget(sld_trigShift, 3, 0, 1, 2);
    autoLayout->addWidget(lbl_timeLeft, 4, 0);
    autoLayout->addWidget(lbl_timeRight, 4, 1, Qt::AlignRight);
    auto* extLayout = new QVBoxLayout(frame_TrigExt);
    extLayout->addWidget(lbl_trigDelay);
    extLayout->addWidget(sld_trigDelay);
    extLayout->addWidget(chk_autoDelay);

    auto* layout = new QVBoxLayout(frame_Commands);
    for (QWidget* w : {static_cast<QWidget*>(cmb_TriggerType), static_cast<QWidget*>(frame_TrigAuto),
                       static_cast<QWidget*>(frame_TrigExt), static_cast<QWidget*>(lbl_Gain),
                       static_cast<QWidget*>(cmb_Gain), static_cast<QWidget*>(chk_autoGain),
                       static_cast<QWidget*>(lbl_SampleTime), static_cast<QWidget*>(cmb_S),
                       static_cast<QWidget*>(lbl_SampleN), static_cast<QWidget*>(sldNumSamples)})
        layout->addWidget(w);
    layout->addStretch(1);
    for (QPushButton* b : {cmd_Test, cmd_Acquire, cmd_Save, cmd_Options}) layout->addWidget(b);
    frame_Commands->setFrameShape(QFrame::StyledPanel);
    frame_Commands->setFixedWidth(220);
    return frame_Commands;
}

QWidget* SeismicAcqWindow::buildLevelBars() {
    auto* levels = new QWidget(this);
    auto* grid = new QGridLayout(levels);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(lblG1, 0, 0);
    grid->addWidget(prg_G1, 0, 1);
    grid->addWidget(lbl_G1Med, 0, 2);
    grid->addWidget(lblG2, 1, 0);
    grid->addWidget(prg_G2, 1, 1);
    grid->addWidget(lbl_G2Med, 1, 2);
    grid->setColumnStretch(1, 1);
    return levels;
}

void SeismicAcqWindow::fillTriggerList() {
    // Keeps the user's choice while the captions are replaced. On the first filling the index is
    // -1, and setting it again undoes the selection Qt makes when items enter an empty list.
    const int index = cmb_TriggerType->currentIndex();
    // Without the blocker, clearing and refilling would run cmb_TriggerType_Click and could bring
    // up the external trigger notice.
    const QSignalBlocker quiet(cmb_TriggerType);
    cmb_TriggerType->clear();
    cmb_TriggerType->addItems({caption(433), caption(434), caption(435)});
    cmb_TriggerType->setCurrentIndex(index);
}

void SeismicAcqWindow::loadSharedStrings() {
    cmd_Options->setText(caption(107));
    cmd_Save->setText(caption(108).toUpper());
    cmd_Acquire->setText(caption(424).toUpper());
    lbl_trigDelay->setText(caption(426));
    chk_autoDelay->setText(caption(427));
    lbl_Notes->setText(caption(428));
    lblHammerDist->setText(caption(429));
    lbl_Gain->setText(caption(169));
    lbl_SampleTime->setText(caption(180));
    lbl_SampleN->setText(caption(200));
    chk_autoGain->setText("Auto");
    fillTriggerList();
    lbl_waveType->setText(caption(strWave == "S" ? 438 : 448));
    // The level bar of each receiver's channel.
    lblG1->setText(caption(5200));
    lblG2->setText(caption(5201));
}

// ---- Settings ----

void SeismicAcqWindow::setGainCombo() {
    const QSignalBlocker quiet(cmb_Gain);
    cmb_Gain->clear();
    cmb_Gain->addItems(qlist(SeismicAcq::gainTexts()));
}

// An index outside the list is ignored and the present gain stays.
void SeismicAcqWindow::setGainIndex(int index) {
    if (index >= 0 && index < cmb_Gain->count()) cmb_Gain->setCurrentIndex(index);
}

bool SeismicAcqWindow::isAutoGain() const { return chk_autoGain->isChecked(); }

void SeismicAcqWindow::GUI_sincTrigFrames() {
    const int index = cmb_TriggerType->currentIndex();
    // With no valid choice the frames stay as they are. Index 0 shows the automatic frame, 1 the
    // external one, and 2, the immediate recording, hides both.
    if (index < 0 || index > 2) return;
    frame_TrigAuto->setEnabled(index == 0);
    frame_TrigAuto->setVisible(index == 0);
    frame_TrigExt->setEnabled(index == 1);
    frame_TrigExt->setVisible(index == 1);
}

void SeismicAcqWindow::cmb_TriggerType_Click() {
    GUI_sincTrigFrames();
    // The notice comes on a change to the external trigger while the record held was taken with
    // another type, and mayNoticeExternalTrigger can hold it back.
    if (cmb_TriggerType->currentIndex() == SeismicAcq::kTriggerExternal &&
        seismogram.intTypeTrig != SeismicAcq::kTriggerExternal && mayNoticeExternalTrigger()) {
        Global::msgBox(Strings::getStringRange("401-404", 2) + Global::vbCrLf + Strings::getString(405),
                       Prompt::Information, Strings::getString(103));
    }
}

void SeismicAcqWindow::sld_trigDelay_Change() {
    // The upper end moves with the value. Should the new maximum lie below the value, Qt clamps
    // the value and signals again, so this method can run once more from within itself.
    sld_trigDelay->setMaximum(SeismicAcq::trigDelayMaximum(sld_trigDelay->value()));
}

void SeismicAcqWindow::chk_autoGain_Click() { cmb_Gain->setEnabled(!isAutoGain()); }

void SeismicAcqWindow::cmb_S_LostFocus() {
    // This is a warning alone: the sampling time chosen stays in force.
    if (Global::parseNumber(cmb_S->currentText().toStdString()) > 300)
        Strings::msgBoxRange("446-447", 2, Prompt::Exclamation, Strings::getString(102));
}

void SeismicAcqWindow::sldNumSamples_LostFocus() {
    // numSamples is what a strike uses, and it follows the slider here, not while it is dragged.
    // Code that moves the slider must keep the two in step itself, as initSampleSlider does.
    numSamples = SeismicAcq::samplesOfSlider(sldNumSamples->value());
    SeismicAcq::saveSamplesOfWave(strWave, numSamples);
}

void SeismicAcqWindow::initSampleSlider() {
    sldNumSamples->setRange(0, 10);
    sldNumSamples->setSingleStep(1);
    sldNumSamples->setPageStep(2);
    numSamples = SeismicAcq::samplesOfWave(strWave, numSamples);
    sldNumSamples->setValue(SeismicAcq::sliderOfSamples(numSamples));
}

// Returns a reference so that the caller can also write the shared geometry. For a wave other than
// S or P it refers to a local static, which keeps the global values untouched.
float& SeismicAcqWindow::sharedHammerDistance() const {
    static float none = 0;
    if (strWave == "S") return Global::gGeometry[3];
    if (strWave == "P") return Global::gGeometry[4];
    return none;
}

void SeismicAcqWindow::txt_HammerDist_LostFocus() {
    const std::string text = txt_HammerDist->text().toStdString();
    const float value = Global::parseNumber(text);
    // A distance of 2.5 is stored after a warning, while 0, a negative number or a text that is
    // not numeric is refused and the box goes back to the last distance stored.
    if (DMTGlobal::isNumericText(text) && value > 0) {
        if (value >= 2) Strings::msgBoxRange("442-443", 2, Prompt::OkOnly, Strings::getString(102));
        sharedHammerDistance() = value;
        return;
    }
    Strings::msgBoxString(441, Prompt::OkOnly, Strings::getString(101));
    txt_HammerDist->setText(QString::fromStdString(Global::formatNumber(sharedHammerDistance(), "0.00")));
}

// Copies the controls into a plain structure, so the exchange works on fixed values even if a
// control changes or the window goes meanwhile.
SeismicAcq::AcquireSettings SeismicAcqWindow::acquireSettings() const {
    SeismicAcq::AcquireSettings s;
    s.gainIndex = cmb_Gain->currentIndex();
    s.triggerType = cmb_TriggerType->currentIndex();
    s.sensitivity = sld_trigSensibility->value();
    s.delay = sld_trigDelay->value();
    s.shift = sld_trigShift->value();
    s.samplingText = cmb_S->currentText().toStdString();
    s.numSamples = numSamples;
    s.waveType = waveType;
    return s;
}

void SeismicAcqWindow::Set_AcquireSettings() const { SeismicAcq::Set_AcquireSettings(acquireSettings()); }

SeismicAcq::StrikeHeader SeismicAcqWindow::strikeHeader() const {
    SeismicAcq::StrikeHeader h;
    h.depthText = txtZ->text().toStdString();
    h.gainText = cmb_Gain->currentText().toStdString();
    h.wave = strWave;
    h.hammerText = txt_HammerDist->text().toStdString();
    h.notes = txt_Notes->text().toStdString();
    return h;
}

// ---- Strike ----

void SeismicAcqWindow::GUI_StartAcquire() {
    prg_G1->setValue(0);
    prg_G2->setValue(0);
    clearStrikeDisplay();
    for (QLabel* l : {lbl_G1Med, lbl_G2Med}) {
        l->setText("?");
        QFont f = l->font();
        f.setBold(false);
        l->setFont(f);
    }
    for (QPushButton* b : {cmd_Test, cmd_Acquire, cmd_Save}) b->setEnabled(false);
    // The strike is taken, and filed, at the depth the box gives now.
    txtZ->setReadOnly(true);
    cmd_nextZ->setEnabled(false);
    // This stays the last step: it can let the windows run, and the members may be gone when it
    // returns.
    DMTGlobal::hourglassOn(this);
}

void SeismicAcqWindow::GUI_StopAcquire() {
    // Save is enabled here whatever the outcome; cmd_Acquire_Click then sets it from the strike's
    // result. The pointer comes last for the same reason as in GUI_StartAcquire.
    for (QPushButton* b : {cmd_Acquire, cmd_Test, cmd_Save}) b->setEnabled(true);
    txtZ->setReadOnly(false);
    cmd_nextZ->setEnabled(true);
    DMTGlobal::hourglassOff(this);
}

// Runs one step during which this window may go, and returns false when it did. The caller must
// then return at once without touching a member. Calls must not be nested: insideWait_ is a plain
// flag, and the inner call would clear it while the outer work still runs.
bool SeismicAcqWindow::stillHereAfter(const std::function<void()>& work) {
    const QPointer<SeismicAcqWindow> window(this);
    insideWait_ = true;
    work();
    // The pointer is tested first, since presence() can be asked just while the object exists. An
    // expired presence covers a window that was closed but not yet destroyed.
    if (!window || presence().expired()) return false;
    insideWait_ = false;
    return true;
}

// The window is going: its strike or test is over, and the unit is free. One
// that waits for the unit ends its wait at once, with the strike's own
// windows. The link is kept.
void SeismicAcqWindow::unloading() {
    // The claim is freed even outside a wait; what follows concerns a command that is inside one.
    if (running_) running_->release();
    if (!insideWait_) return;
    // Cleared before the rest, so that a second call, such as the destructor's after closeEvent,
    // stops at the test above.
    insideWait_ = false;
    // The presence must end before the wait does: the strike that wakes up finds it expired and
    // leaves the window alone.
    endPresence();
    frmWorking::unload();
    frmAScroll::unload();
    zelkCOMM::gAbortRequested = true;
    zelkCOMM::takeOverLink();
}

void SeismicAcqWindow::closeEvent(QCloseEvent* event) {
    unloading();
    QWidget::closeEvent(event);
}

// The same name marks the unit's claim in RunningCommand. A wave other than S gets the second
// caption.
std::string SeismicAcqWindow::toolbarName() const {
    // The captions of the toolbar buttons of the two windows.
    return ui::caption(strWave == "S" ? 1704 : 1705).trimmed().toStdString();
}

// Every step that lets the windows run (the busy pointer and the messages
// too) runs inside stillHereAfter: this window may go in any of them.
void SeismicAcqWindow::cmd_Acquire_Click() {
    // isBusy turns away a second click that arrives while a step of the first lets the windows
    // run.
    if (isBusy || !UnitUse::mayStart()) return;
    // Lives until the method returns, so the early returns below free the unit as well. They leave
    // isBusy set, because the window it belongs to is gone.
    const RunningCommand command(*this);
    isBusy = true;
    bool busy = false;
    if (!stillHereAfter([&busy] { busy = zelkCOMM::warnIfUnitBusy(); })) return;
    if (busy) {
        isBusy = false;
        return;
    }
    zelkCOMM::clearBuffers();
    // An earlier abort, by the user or by a window that closed, leaves the flag set, and it would
    // end the new wait for the blow.
    zelkCOMM::gAbortRequested = false;
    if (!stillHereAfter([] { Global::doEvents(); })) return;
    // A new strike replaces the one held, saved or not.
    strikeUnsaved_ = false;
    if (!stillHereAfter([this] { GUI_StartAcquire(); })) return;
    bool ok = false;
    // The settings and header are read after GUI_StartAcquire has locked the depth box. They are
    // temporaries of this call, so they outlast the window if it goes during the strike.
    if (!stillHereAfter([this, &ok] {
            ok = SeismicAcq::acquireStrike(seismogram, acquireSettings(), strikeHeader(), *this,
                                           strikeOptions(), strikeResult);
        }))
        return;
    if (!stillHereAfter([this] { GUI_StopAcquire(); })) return;
    // GUI_StopAcquire has just enabled Save, so a failed strike must disable it again here.
    cmd_Save->setEnabled(ok);
    strikeUnsaved_ = ok;
    if (ok) {
        // The advice works on local copies, and the list is changed after stillHereAfter has
        // confirmed that the window still exists.
        int gain = cmb_Gain->currentIndex();
        const bool autoGain = isAutoGain();
        if (!stillHereAfter([this, &gain, autoGain] {
                gain = SeismicAcq::adviseGainAfterStrike(seismogram, autoGain, gain);
            }))
            return;
        setGainIndex(gain);
        if (!stillHereAfter([] { Global::doEvents(); })) return;
    }
    if (cmd_Save->isEnabled()) cmd_Save->setFocus();
    isBusy = false;
}

void SeismicAcqWindow::cmd_Test_Click() {
    if (isBusy || !UnitUse::mayStart()) return;
    const RunningCommand command(*this);
    isBusy = true;
    bool busy = false;
    if (!stillHereAfter([&busy] { busy = zelkCOMM::warnIfUnitBusy(); })) return;
    // When the unit is in use, the user has been told and the test is left out; the controls were
    // not touched yet.
    if (!busy) {
        cmd_Test->setEnabled(false);
        cmd_Acquire->setEnabled(false);
        if (!stillHereAfter([this] { DMTGlobal::hourglassOn(this); })) return;
        zelkCOMM::gAbortRequested = false;
        if (!stillHereAfter([] { zelkCOMM::showHardwareCheck(); })) return;
        // The two buttons are restored one by one because GUI_StopAcquire would also enable Save,
        // with or without a strike to save.
        cmd_Test->setEnabled(true);
        cmd_Acquire->setEnabled(true);
        if (!stillHereAfter([this] { DMTGlobal::hourglassOff(this); })) return;
    }
    isBusy = false;
}

void SeismicAcqWindow::cmd_Options_Click() { frmOptions::showOptions(this, frmOptions::kTabSerialLink); }

// The record stays in seismogram and keptStrikeFile keeps its number; what ends is the claim that
// something waits to be saved.
void SeismicAcqWindow::dropUnsavedStrike() {
    strikeUnsaved_ = false;
    cmd_Save->setEnabled(false);
}

void SeismicAcqWindow::strikeSaved() {
    strikeUnsaved_ = false;
    // The strike is filed, so no file of a failed save is left to be taken up by the next one.
    keptStrikeFile = 0;
    cmd_Save->setEnabled(false);
}

std::string SeismicAcqWindow::unsavedDepthText() const { return txtZ->text().toStdString(); }

// True means the caller may go on, either because nothing is unsaved or because the user accepts
// losing the strike. The second button, No, is the default, so a hasty Enter keeps the strike.
bool SeismicAcqWindow::checkUnsavedStrike() {
    if (!strikeUnsaved_) return true;
    const std::string text =
        Strings::getStringReplaced(462, unsavedDepthText()) + Global::vbCrLf + Strings::getString(463);
    return Global::msgBox(text, Prompt::YesNo + Prompt::Exclamation + Prompt::DefaultButton2,
                          Strings::getString(102)) == Prompt::Yes;
}

// Answers whether the window may go: No lets it go without the strike, Cancel keeps it open, and
// Yes saves first.
bool SeismicAcqWindow::mayUnloadStrike() {
    if (!strikeUnsaved_) return true;
    const std::string text =
        Strings::getStringReplaced(462, unsavedDepthText()) + Global::vbCrLf + Strings::getString(464);
    const int answer = Global::msgBox(text, Prompt::YesNoCancel + Prompt::Exclamation, Strings::getString(102));
    if (answer == Prompt::Cancel) return false;
    if (answer == Prompt::Yes) cmd_Save_Click();
    // After Yes the window may go just when the save cleared strikeUnsaved_, as strikeSaved does;
    // a failed save keeps it open with the strike still held.
    return !strikeUnsaved_ || answer == Prompt::No;
}

// ---- What the exchange shows ----

void SeismicAcqWindow::showStrikeWait(bool automaticTrigger) {
    frmWorking* w = frmWorking::instance();
    w->setMode(2, {}, automaticTrigger);
    w->execute();
}

void SeismicAcqWindow::closeStrikeWait() { frmWorking::unload(); }

void SeismicAcqWindow::openDownload(int32_t samples) {
    frmAScroll* w = frmAScroll::instance();
    // The sample count is set before the window shows, and the events are run afterwards so that
    // it is drawn before the bytes arrive.
    w->setSamples(samples);
    w->show();
    Global::doEvents();
}

void SeismicAcqWindow::showDownloadByte(int channel, int32_t index, uint8_t value) {
    // loaded() can give null, and the byte is then left undrawn; the display has no part in
    // receiving the data.
    if (frmAScroll* w = frmAScroll::loaded()) w->showByte(channel, index, value);
}

void SeismicAcqWindow::hideDownload() {
    if (frmAScroll* w = frmAScroll::loaded()) w->hide();
}

void SeismicAcqWindow::closeDownload() { frmAScroll::unload(); }

void SeismicAcqWindow::plotStrike() {
    // A noise record has no processing: its raw traces are shown.
    const bool processed = DMTGlobal::gChosenSeismogramView.processed;
    // The view choice is shared, so it is changed just for this plot and put back below.
    if (seismogram.intTypeTrig == SeismicAcq::kTriggerImmediate)
        DMTGlobal::gChosenSeismogramView.processed = false;
    PlotG();
    DMTGlobal::gChosenSeismogramView.processed = processed;
}

bool SeismicAcqWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == cmb_S) cmb_S_LostFocus();
        if (watched == sldNumSamples) sldNumSamples_LostFocus();
        if (watched == txt_HammerDist) txt_HammerDist_LostFocus();
    }
    // The event is passed on after the handling, so the control still gets its own focus change.
    return QWidget::eventFilter(watched, event);
}
