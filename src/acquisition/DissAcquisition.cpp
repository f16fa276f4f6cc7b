#include "acquisition/DissAcquisition.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "acquisition/HardwareIdentity.h"
#include "acquisition/LiveGauge.h"
#include "acquisition/SerialLink.h"
#include "acquisition/UnitCommands.h"
#include "base/DMTGlobal.h"
#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Refresh.h"
#include "base/Rounding.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "dissipation/cls_DissTEST.h"

namespace dissacq {
namespace {
// Pressures of the vent check and of a membrane that has no contact, bar.
constexpr float kVented = 0.3f;
constexpr float kDeflated = 0.05f;
// A reading below this share of the one before is no lift-off.
constexpr float kLowestShare = 0.4f;
constexpr int kEsc = 27;
constexpr int32_t kRed = 255;
constexpr int32_t kDarkRed = 200;

std::string upper(int16_t entry) { return Global::upperCase(Strings::getString(entry)); }

void clearDial() {
    if (auto* display = digitalGuage::boundDisplay()) display->clearDial();
}

// Where the unit is identified: the quick test on the serial-link page of the
// options, named by the captions the operator sees there.
std::string howToIdentify() {
    std::string path;
    for (int16_t n : {147, 144, 1801, 1819}) {
        std::string caption = Global::trimText(Strings::getString(n));
        while (!caption.empty() && caption.back() == '.') caption.pop_back();
        path += (path.empty() ? "" : " > ") + caption;
    }
    return Strings::getString(6813) + " " + path + ".";
}
}  // namespace

int64_t secondsBetween(DMTGlobal::DateTime t1, DMTGlobal::DateTime t2) { return (t2 - t1).count(); }

std::string elapsedBoxText(DMTGlobal::DateTime elapsed, const std::string& dayWord) {
    using namespace std::chrono;
    const auto span = elapsed - DMTGlobal::gZeroDate;
    const int64_t total = std::max<int64_t>(0, span.count());
    const int64_t days = total / 86400, rest = total % 86400;
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", static_cast<int>(rest / 3600),
                  static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
    if (days >= 1) return dayWord + " " + std::to_string(days) + "  " + clock;
    return clock;
}

DissAcquisition::DissAcquisition(RunClock clock)
    : clock_(std::move(clock)),
      loop_({[this] {
                 if (view_) view_->showGaugeFrame(true);
                 blnWaitingReading = false;
                 intAcqState = kVent;
                 sampleTimes_.restart();
                 return true;
             },
             [this] {
                 // A lift-off is timed by the sample that shows it.
                 const SampleTime at = sampleTimes_.sampleRead(now());
                 stepAcquisition(digitalGuage::gGaugeHistory.empty() ? 0.0f : digitalGuage::gGaugeHistory[0],
                                 digitalGuage::isBeeperOn(1), at);
             },
             [this] { handleLostSignal(); }}) {
    if (!clock_.local) clock_.local = DMTGlobal::localNow;
    if (!clock_.steady) clock_.steady = zelkCOMM::steadySeconds;
}

void DissAcquisition::setTestStart(DMTGlobal::DateTime start, double steadyAt) {
    datTestStart = start;
    testStartSteady_ = steadyAt;
}

DMTGlobal::DateTime DissAcquisition::testTime(double steady) const {
    return datTestStart + std::chrono::seconds(static_cast<int64_t>(std::floor(steady - testStartSteady_)));
}

void DissAcquisition::detach() {
    detached_ = true;
    view_ = nullptr;
    loop_.stopForGood();
}

void DissAcquisition::notify(Change what) {
    if (view_) view_->changed(what);
}

void DissAcquisition::setPrompt(const std::string& text) {
    // The box is written only when its text changes, so a repeated state does
    // not make it flicker.
    if (prompt_ == text) return;
    prompt_ = text;
    notify(Change::Prompt);
}

void DissAcquisition::setLook(PromptLook look) {
    if (look_ == look) return;
    look_ = look;
    notify(Change::Prompt);
}

// --- The acquisition tab -----------------------------------------------------------

bool DissAcquisition::enterAcquisitionTab(std::shared_ptr<cls_DissTEST> test) {
    if (!DMTGlobal::gDmtAcquisitionAvailable) {
        Global::msgBox(Strings::getString(5412) + Global::vbCrLf + Global::vbCrLf + howToIdentify(),
                       Prompt::Exclamation);
        return false;
    }
    if (!test) {
        Strings::msgBoxString(5413, Prompt::Exclamation);
        return false;
    }
    test_ = std::move(test);
    if (test_->existsTempoInizioProva()) {
        // A test started before goes on from its start, as long ago as the
        // local clock tells; from here on the steady clock counts.
        const auto start = test_->tempoInizioProva();
        const SampleTime present = now();
        if (start) setTestStart(*start, present.steady - static_cast<double>((present.local - *start).count()));
        scheduleNextReading();
        startElapsedTimer();
        connectAndArmAcquisition();
    } else if (test_->N() > 0) {
        // Readings typed in or imported have no time origin to continue from.
        Strings::msgBoxString(5414, Prompt::Exclamation);
        return false;
    } else {
        connectAndArmAcquisition();
    }
    notify(Change::LastA);
    return true;
}

void DissAcquisition::connectAndArmAcquisition() {
    // A unit found quiet may be silent in its stream: it is stopped first.
    if (!zelkCOMM::isUnitStreaming(2)) digitalGuage::connectQuietGauge();
    armAcquisitionStart();
}

void DissAcquisition::armAcquisitionStart() {
    redrawGauge();
    if (view_) view_->startAcquisitionTimer();
}

void DissAcquisition::redrawGauge() {
    if (view_) view_->prepareGauge();
    digitalGuage::clearGaugeHistory();
    digitalGuage::autoRangeScale();
    if (auto* display = digitalGuage::boundDisplay()) display->drawDialFace();
}

void DissAcquisition::startAcquisitionLoop() {
    if (detached_) return;
    // A start the timer still holds (entering the tab, the zero button) is
    // stale once a loop starts here: coming due later it would start the loop
    // again from inside whatever waits for events at that moment.
    if (view_) view_->stopAcquisitionTimer();
    const auto keep = shared_from_this();
    loop_.start();
}

void DissAcquisition::stopAcquisition() {
    // Stopping the stream lets events run, which may ask for the stop again.
    if (stopping_) return;
    if (view_) view_->stopAcquisitionTimer();
    stopping_ = true;
    zelkCOMM::stopExchange();
    stopping_ = false;
    if (view_) view_->setElapsedTimer(false);
    elapsedText_ = "00:00:00";
    nextText_.clear();
    notify(Change::Times);
}

void DissAcquisition::startElapsedTimer() {
    if (view_) view_->setElapsedTimer(true);
}

void DissAcquisition::handleLostSignal() {
    if (!view_ || !view_->isShown()) return;
    if (digitalGuage::gGaugeNoSignal) {
        Strings::msgBoxString(5100, Prompt::OkOnly, Strings::getString(101));
        if (zelkCOMM::isUnitReady() && digitalGuage::connectGauge()) {
            redrawGauge();
            startAcquisitionLoop();
        }
        return;
    }
    if (zelkCOMM::lastExchangeOk()) return;
    clearDial();
    Strings::msgBoxString(5111, Prompt::OkOnly, Strings::getString(101));
    // A unit that was silent only for a while (a Reset during the silence
    // started its stream again) is sending once more by the time the
    // operator has answered: the gauge samples on without a further Reset.
    if (view_ && view_->isShown() && digitalGuage::isSampleWaiting()) {
        redrawGauge();
        startAcquisitionLoop();
    }
}

void DissAcquisition::cmdResetAcquisition() {
    // The window may go during the waits below.
    const auto keep = shared_from_this();
    // The start the timer holds would come due inside the waits below.
    if (view_) view_->stopAcquisitionTimer();
    // The operator may give up while the unit keeps sending.
    if (restart_.run([this] { redrawGauge(); })) startAcquisitionLoop();
}

void DissAcquisition::cmdZeroOffset() {
    for (;;) {
        if (zelkCOMM::isUnitStreaming(2)) {
            if (view_) view_->showZeroOffsetDialog();
            return;
        }
        // The operator may give up instead of trying to connect without end.
        if (Strings::msgBoxString(105, Prompt::OkCancel + Prompt::Exclamation) == Prompt::Cancel) return;
        if (digitalGuage::connectQuietGauge()) armAcquisitionStart();
    }
}

void DissAcquisition::keyPress(int key) {
    if (!blnWaitStartKey) return;
    if (key == kEsc) {
        Strings::msgBoxString(5441, Prompt::OkOnly);
        return;
    }
    blnStartKeyPressed = true;
}

// --- The machine ---------------------------------------------------------------------

void DissAcquisition::noContactWarning() { setPrompt(upper(5421) + " !!!" + Global::vbCrLf + Strings::getString(5422)); }

void DissAcquisition::stepAcquisition(float p1, bool contact, SampleTime at) {
    if (!test_) return;
    const bool noContact = !contact;
    switch (intAcqState) {
        case kVent:
            if (std::fabs(p1) <= kVented) {
                setPrompt({});
                blnWaitStartKey = true;
                blnStartKeyPressed = false;
                intAcqState = kContact;
            } else {
                setPrompt(Global::upperCase(Strings::getString(102) + " ! " + Strings::getString(5420)));
            }
            break;
        case kContact:
            if (noContact) {
                noContactWarning();
            } else {
                setPrompt({});
                intAcqState = kStart;
            }
            break;
        case kStart:
            if (test_->existsTempoInizioProva()) {
                setPrompt({});
                intAcqState = kWaitInflate;
            } else {
                setPrompt(Strings::getString(5424));
                if (blnStartKeyPressed) {
                    blnWaitStartKey = false;
                    blnStartKeyPressed = false;
                    // The test starts at the sample the key is taken at: a
                    // loop reading behind the stream takes it at a sample of
                    // the past. The test keeps its local time of day.
                    test_->setTempoInizioProva(at.local);
                    if (const auto start = test_->tempoInizioProva()) setTestStart(*start, at.steady);
                    scheduleNextReading();
                    intAcqState = kTimer;
                }
            }
            break;
        case kTimer:
            startElapsedTimer();
            intAcqState = kWaitInflate;
            break;
        case kWaitInflate:
            if (contact) {
                blnWaitingReading = true;
            } else {
                blnWaitingReading = false;
                datLiftOff = testTime(at.steady);
                if (at.afterGap) {
                    // The membrane lifted off while the unit sent nothing: the
                    // pressure of this sample is past the lift-off, which was
                    // not seen. Nothing is stored; the next inflation reads on.
                    Strings::msgBoxString(5455, Prompt::OkOnly, Strings::getString(101));
                    intAcqState = kDeflate;
                    break;
                }
                intLiftOffA = Rounding::toInteger(std::clamp(static_cast<double>(p1) * 100, -32768.0, 32767.0));
                // A lift-off before the test's start (a test started before
                // whose start lies ahead of the local clock) has no time in
                // the test: it is no reading.
                if (datLiftOff >= datTestStart && isPlausibleReading()) storeLiftOff();
                intAcqState = kDeflate;
            }
            break;
        case kDeflate:
            if (noContact && p1 <= kDeflated) {
                noContactWarning();
            } else {
                setPrompt(upper(5423) + " !!!");
                if (secondsBetween(datLiftOff, testTime(at.steady)) > 1) intAcqState = kContactBack;
            }
            break;
        case kContactBack:
            if (noContact && p1 <= kDeflated) {
                noContactWarning();
            } else {
                setPrompt(upper(5423) + " !!!");
                if (contact) {
                    datContactBack = testTime(at.steady);
                    intAcqState = kSettle;
                }
            }
            break;
        case kSettle:
            setPrompt(upper(5419) + "..");
            if (noContact)
                intAcqState = kContactBack;
            else if (secondsBetween(datContactBack, testTime(at.steady)) > 1)
                intAcqState = kWaitInflate;
            break;
        default:
            break;
    }
}

void DissAcquisition::storeLiftOff() {
    const auto t = static_cast<float>(static_cast<double>(secondsBetween(datTestStart, datLiftOff)) / 60.0);
    test_->addAcquireDissReading(t, intLiftOffA);
    // The reading stays in the test whatever happens to the file; a file that
    // cannot be written is told, and the next reading writes it again.
    if (!test_->saveFile()) Strings::msgBoxString(5451, Prompt::Exclamation);
    scheduleNextReading();
    // Graphs, tables and reports follow every reading.
    DMTGlobal::gRefresh.dirtiedDissipation();
    notify(Change::Readings);
    notify(Change::LastA);
}

bool DissAcquisition::isPlausibleReading() const {
    const int16_t a = intLiftOffA;
    if (a <= 0) return false;
    // A last reading of 0 (a file may hold one) gives no ratio: it counts as none.
    const int16_t last = test_->N() > 0 ? test_->vA(test_->N() - 1) : int16_t{0};
    if (last <= 0) return a > test_->DeltaA;
    return static_cast<float>(a) / static_cast<float>(last) >= kLowestShare;
}

void DissAcquisition::scheduleNextReading() {
    if (test_ && test_->N() > 1) {
        const double seconds = std::max(0.0, 120.0 * test_->vT(test_->N() - 1) - 10.0);
        datNextReading = datTestStart + std::chrono::seconds(static_cast<int64_t>(Rounding::halfEven(seconds)));
    } else {
        datNextReading = testTime(clock_.steady());
    }
}

int64_t DissAcquisition::secondsToNextReading() const { return secondsBetween(datNow, datNextReading); }

bool DissAcquisition::isReadingDue() const { return secondsToNextReading() < 0; }

void DissAcquisition::tick() {
    datNow = testTime(clock_.steady());
    elapsedText_ = elapsedBoxText(DMTGlobal::elapsedTime(datTestStart, datNow), Strings::getString(5415));
    nextText_ = isReadingDue() ? Strings::getString(5416)
                               : elapsedBoxText(DMTGlobal::elapsedTime(datNow, datNextReading), "Day");
    notify(Change::Times);
    updateReadingPrompt();
    notify(Change::LastA);
}

void DissAcquisition::updateReadingPrompt() {
    if (!blnWaitingReading) {
        setLook({});
        return;
    }
    const int64_t seconds = secondsToNextReading();
    if (isReadingDue() || seconds < 2) {
        setPrompt(upper(5417));
        setLook({kRed, look_.back});
    } else if (seconds < 20) {
        setPrompt(upper(5418));
        setLook({kDarkRed, look_.back});
    } else {
        setPrompt(upper(5419) + "..");
        setLook({});
    }
}

std::string DissAcquisition::lastAReadingCaption() const {
    const std::string value = test_ && test_->N() > 0
                                  ? DMTGlobal::pressureText(test_->vA(test_->N() - 1)) + " " +
                                        DMTGlobal::pressureUnitLabel()
                                  : std::string();
    return Strings::getString(5443) + " = " + value;
}
}  // namespace dissacq
