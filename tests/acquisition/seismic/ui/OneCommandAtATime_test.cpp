// The program as it starts for the user, the sample site open and its vertical
// "SDMT 1" selected, against the simulated unit whose blow comes only when the
// operator strikes. A command waits for the unit's answer: a strike waits for
// its blow in one seismic acquisition window, or the zero of the
// inclinometers waits for the probe's answer in the inclination window. The
// operator goes to another window that talks to the unit and starts it there
// (a seismic window's Acquire or Test, the DMT acquisition and dissipation
// windows as they come up, the inclination window's Acquire and its change of
// offsets, the quick test of the options dialog, and an exchange that
// something run by the windows' events starts without asking anyone). The
// unit stays with the command that waits: the operator is told so, nothing
// reaches the unit, and the command gets its answer.
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <array>
#include <functional>

#include "StrikesInTheProgram.h"
#include "acquisition/CommandBytes.h"
#include "acquisition/Identification.h"
#include "acquisition/InclinometerOffsets.h"
#include "acquisition/LiveGauge.h"
#include "acquisition/ProbeRegisters.h"
#include "acquisition/ReceiverTrimmers.h"
#include "acquisition/SamplingLoop.h"
#include "acquisition/seismic/ui/SeismicAcqWindow.h"
#include "base/ui/Captions.h"
#include "dmt/ui/frmOptions.h"
#include "platform/QtPrompter.h"
#include "site/cls_VERTICAL.h"
#include "support/ModalAnswer.h"

namespace {
namespace fs = std::filesystem;
using startup::kViewInclination;
using startup::kViewPseudoAcq;
using startup::kViewSeismicAcq;

class OneCommandAtATime : public StrikesInTheProgram {
protected:
    // Not views: the options dialog, opened by the Options button of the
    // window where the strike waits, or by the main menu; the seismic window
    // other than the strike's; the windows' events, in which something talks
    // to the unit without asking anyone first.
    static constexpr int kOptionsDialog = -1;
    static constexpr int kOtherSeismicWindow = -2;
    static constexpr int kAnEvent = -3;

    // What something run by the windows' events may do with the unit: every
    // kind of exchange of the link.
    static void talkToTheUnit() {
        using namespace zelkCOMM;
        clearBuffers();
        sendCommand({cmd::R, cmd::V, cmd::U});
        receiveByte(1.0f);
        warnIfUnitBusy();
        connectUnit();
        setupPort();
        stopExchange();
        takeOverLink();
    }
    // What the operator is told when a command of a window's toolbar button
    // `entry` holds the unit.
    static std::string refusal(int16_t entry, int16_t held, int16_t advice) {
        return Strings::getStringReplaced(held, ui::caption(entry).trimmed().toStdString()) + "\r\n" +
               Strings::getString(advice);
    }
    static std::string strikeRefusal(int view) { return refusal(view == kViewSeismicAcq ? 1704 : 1705, 476, 477); }
    std::vector<std::string> toldSince(size_t before) const {
        std::vector<std::string> told;
        for (size_t i = before; i < prompter.shown.size(); ++i) told.push_back(prompter.shown[i].text);
        return told;
    }
    // The window of `view`, its depth box at 3 m, ready for a strike.
    QPointer<QWidget> strikeIn(int view) {
        QPointer<QWidget> waiting = bringUp(view);
        if (waiting) type(waiting, "txtZ", "3.00");
        return waiting;
    }
};
}  // namespace

TEST_F(OneCommandAtATime, ACommandThatWaitsKeepsTheUnitAndGetsItsAnswer) {
    using namespace startup;
    // The view the operator goes to, and what is pressed there (none: the
    // window starts as it comes up, and the toolbar keeps the holder's window
    // in front).
    struct Command {
        int other;
        const char* command;
    };
    const std::vector<Command> whileAStrikeWaits = {
        {kOtherSeismicWindow, "cmd_Acquire"}, {kOtherSeismicWindow, "cmd_Test"},
        {kViewAcquireDmt, nullptr},           {kViewDissipation, nullptr},
        {kViewInclination, "cmdAcquire"},     {kViewInclination, "cmdChangeOffsets"},
        {kOptionsDialog, "cmd_QuickTest"},    {kAnEvent, nullptr},
    };
    const std::vector<Command> whileTheZeroWaits = {
        {kViewSeismicAcq, "cmd_Acquire"}, {kViewSeismicAcq, "cmd_Test"},   {kViewPseudoAcq, "cmd_Acquire"},
        {kViewPseudoAcq, "cmd_Test"},     {kViewAcquireDmt, nullptr},      {kViewDissipation, nullptr},
        {kOptionsDialog, "cmd_QuickTest"}, {kAnEvent, nullptr},
    };
    // The holder is the view of the command that waits: a strike in either
    // seismic window, or the zero of the inclination window.
    struct Case {
        int waiting;
        int other;
        const char* command;
    };
    std::vector<Case> cases;
    for (int waiting : {kViewSeismicAcq, kViewPseudoAcq, kViewInclination}) {
        const bool zero = waiting == kViewInclination;
        for (const Command& command : zero ? whileTheZeroWaits : whileAStrikeWaits) {
            const int other = command.other != kOtherSeismicWindow ? command.other
                              : waiting == kViewSeismicAcq         ? kViewPseudoAcq
                                                                   : kViewSeismicAcq;
            cases.push_back({waiting, other, command.command});
        }
    }
    // The probe leans by atan(0.1) about its first axis when its zero is set:
    // sin(atan(0.1)) x 102 + 127 = 137.15, offset 1 is 137; offset 2 is 127.
    const std::array<int16_t, 3> leaning = {0, 1600, 16000};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "waits in view " << c.waiting << ", then view " << c.other << " "
                                        << (c.command ? c.command : ""));
        freshFixtureFor(first);
        const bool zero = c.waiting == kViewInclination;
        const fs::path folder = c.waiting == kViewSeismicAcq ? Global::gCurrentVertical->VsFolder
                                                             : Global::gCurrentVertical->VpFolder;
        const size_t filesBefore = zero ? 0 : strikeNumbers(folder).size();
        QPointer<QWidget> waiting = zero ? QPointer<QWidget>(bringUp(c.waiting)) : strikeIn(c.waiting);
        ASSERT_TRUE(waiting);
        // The probe takes its zero a while after it was asked, as a slow unit does.
        sim.unit.attitude = leaning;
        sim.unit.zeroSeconds = 2.0;
        Inclinometers::gOffsetI1 = Inclinometers::gOffsetI2 = 120;
        const size_t commandsAtTheStart = sim.unit.commands.size();

        bool pressed = false, struck = false, endedByTheTest = false;
        int waits = 0, pumps = 0;
        size_t commandsBefore = 0, commandsAfterThePress = 0;
        std::vector<std::string> toldAtThePress;
        bool otherLeftAsItWas = false;
        const double begin = sim.elapsed();
        const auto blow = [&] {
            sim.waitUntilSent();
            sim.unit.strike(sim.elapsed());
            struck = true;
        };
        // The command waits for the unit's answer: the strike's wait window
        // is up, or the zero was asked of the probe.
        const auto holderWaits = [&] {
            if (!zero) return frmWorking::loaded() != nullptr;
            const auto names = sim.unit.commandNames();
            return std::find(names.begin() + static_cast<std::ptrdiff_t>(commandsAtTheStart), names.end(), "IWZ") !=
                   names.end();
        };
        // What the other window shows when it started nothing.
        const auto leftAsItWas = [&c](QWidget* other) {
            if (c.other == kAnEvent) return Global::gActiveView == c.waiting;
            if (!c.command) return Global::gActiveView == c.waiting;
            if (c.other == kViewInclination)
                return child<QPushButton>(other, "cmdAcquire")->isEnabled() &&
                       child<QPushButton>(other, "cmdChangeOffsets")->isEnabled();
            return child<QPushButton>(other, "cmd_Acquire")->isEnabled() &&
                   child<QPushButton>(other, "cmd_Test")->isEnabled() &&
                   !child<QPushButton>(other, "cmd_Save")->isEnabled();
        };
        onPump = [&] {
            // A strike that no blow ends would wait for ever, and a wait
            // without a time limit lets no time pass.
            if (sim.elapsed() - begin > 120 || ++pumps > 20000) {
                endedByTheTest = true;
                zelkCOMM::gAbortRequested = true;
                return;
            }
            if (!pressed) {
                if (!holderWaits() || ++waits < 20) return;
                pressed = true;
                sim.waitUntilSent();
                commandsBefore = sim.unit.commands.size();
                const size_t toldBefore = prompter.shown.size();
                QWidget* other = nullptr;
                if (c.other == kAnEvent) {
                    talkToTheUnit();
                } else if (c.other == kOptionsDialog) {
                    whenModal([&](QWidget* dialog) {
                        // The quick test is on the serial link's page.
                        child<QTabWidget>(dialog, "tbsOptions")->setCurrentIndex(frmOptions::kTabSerialLink - 1);
                        click(dialog, c.command);
                        QApplication::processEvents();
                        otherLeftAsItWas =
                            child<QPlainTextEdit>(dialog, "txt_quickTest")->toPlainText().isEmpty() &&
                            child<QPushButton>(dialog, c.command)->isEnabled();
                        dialog->close();
                    });
                    if (zero)
                        action("mnuViewOptions")->trigger();
                    else
                        click(waiting, "cmd_Options");
                } else {
                    other = bringUp(c.other);
                    if (c.command) {
                        ASSERT_TRUE(other);
                        click(other, c.command);
                    }
                }
                QApplication::processEvents();
                sim.waitUntilSent();
                commandsAfterThePress = sim.unit.commands.size();
                toldAtThePress = toldSince(toldBefore);
                if (c.other != kOptionsDialog) otherLeftAsItWas = leftAsItWas(other);
                if (!zero && !struck) blow();
                return;
            }
            // What the other window started, should it have started anything, waits too.
            if (!zero && !struck && ++waits > 40) blow();
        };
        if (zero) {
            prompter.answers = {Prompt::Yes, Prompt::Ok};
            click(waiting, "cmdChangeOffsets");
        } else {
            click(waiting, "cmd_Acquire");
        }
        QApplication::processEvents();
        onPump = nullptr;

        ASSERT_TRUE(pressed);
        EXPECT_FALSE(endedByTheTest) << "the answer did not end the command that waited";
        // The other window told why it started nothing, and nothing else was
        // told then; no command failed.
        const std::string told = zero ? refusal(1706, 478, 479) : strikeRefusal(c.waiting);
        EXPECT_EQ(toldAtThePress, std::vector<std::string>{told});
        EXPECT_FALSE(prompter.anyContains(Strings::getString(413)));
        EXPECT_FALSE(prompter.anyContains(Strings::getString(5187)));
        // It sent the unit nothing, and shows what it showed before.
        EXPECT_EQ(commandsAfterThePress, commandsBefore);
        EXPECT_TRUE(otherLeftAsItWas);
        EXPECT_EQ(frmWorking::loaded(), nullptr);
        EXPECT_FALSE(zelkCOMM::isLinkHeld());
        ASSERT_TRUE(waiting);
        ASSERT_EQ(bringUp(c.waiting), waiting.data());

        if (zero) {
            // The zero got the probe's answer and read the probe's new zero.
            sim.waitUntilSent();
            const auto names = sim.unit.commandNames();
            std::vector<std::string> sent(names.begin() + static_cast<std::ptrdiff_t>(commandsAtTheStart), names.end());
            sent.erase(sent.begin(), std::find(sent.begin(), sent.end(), "IWZ"));
            EXPECT_EQ(sent, (std::vector<std::string>{"IWZ", "IRZ"}));
            EXPECT_EQ(Inclinometers::gOffsetI1, 137);
            EXPECT_EQ(child<QLineEdit>(waiting, "txtIO1")->text(), "137");
            EXPECT_EQ(child<QLineEdit>(waiting, "txtIO2")->text(), "127");
            continue;
        }
        // The strike that waited holds the blow, and it is saved.
        EXPECT_TRUE(struck);
        auto* save = child<QPushButton>(waiting, "cmd_Save");
        EXPECT_TRUE(save->isEnabled());
        if (save->isEnabled()) {
            click(waiting, "cmd_Save");
            QApplication::processEvents();
            EXPECT_EQ(strikeNumbers(folder).size(), filesBefore + 1);
        }
    }
}

namespace {
// The boxes of a strike's download are real ones, each with a loop of its
// own as the operator sees them; every other box answers from the script.
class DownloadBoxesShown : public ScriptedPrompter {
public:
    int messageBox(const std::string& text, int style, const std::string& title) override {
        if (text.find(Strings::getStringReplaced(422, "1")) == std::string::npos)
            return ScriptedPrompter::messageBox(text, style, title);
        return real_.messageBox(text, style, title);
    }

private:
    QtPrompter real_;
};
}  // namespace

// The strike tells of a bad checksum of its first channel in a box of its
// own between the channels, the second channel's samples waiting on the
// line. A timer that something of the windows started fires while the box
// waits for the operator and talks to the unit: it is refused at the link
// like any exchange from the windows' events, sends nothing and takes none of
// the waiting samples; the strike records both channels whole.
TEST_F(OneCommandAtATime, ATimerThatFiresInsideTheStrikesOwnBoxIsRefused) {
    DownloadBoxesShown boxes;
    Global::installPrompter(&boxes);
    sim.unit.addFault({probesim::Fault::BadChecksum, "D", 1, 1});
    QPointer<QWidget> window = strikeIn(kViewSeismicAcq);
    ASSERT_TRUE(window);
    bool struck = false;
    onPump = [&] {
        if (struck || !frmWorking::loaded()) return;
        sim.waitUntilSent();
        sim.unit.strike(sim.elapsed());
        struck = true;
    };

    bool fired = false;
    size_t sentBefore = 0, sentAfter = 0;
    std::vector<std::string> told;
    whenShown([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
              [&](QWidget* box) {
                  QTimer::singleShot(0, box, [&, box] {
                      sim.waitUntilSent();
                      sentBefore = sim.unit.commands.size();
                      const size_t toldBefore = boxes.shown.size();
                      talkToTheUnit();
                      sim.waitUntilSent();
                      sentAfter = sim.unit.commands.size();
                      for (size_t i = toldBefore; i < boxes.shown.size(); ++i) told.push_back(boxes.shown[i].text);
                      fired = true;
                      qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
                  });
              });
    const ModalWatchdog watchdog([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; });
    click(window, "cmd_Acquire");
    QApplication::processEvents();
    onPump = nullptr;
    Global::installPrompter(&prompter);

    ASSERT_TRUE(fired);
    EXPECT_FALSE(watchdog.fired());
    EXPECT_EQ(told, std::vector<std::string>{strikeRefusal(kViewSeismicAcq)});
    EXPECT_EQ(sentAfter, sentBefore);
    ASSERT_TRUE(window);
    EXPECT_TRUE(child<QPushButton>(window, "cmd_Save")->isEnabled());
    const auto& record = qobject_cast<SeismicAcqWindow*>(window.data())->workingSeismogram();
    const auto asFloats = [](const std::vector<uint8_t>& bytes) { return std::vector<float>(bytes.begin(), bytes.end()); };
    EXPECT_EQ(record.vG1r(), asFloats(sim.unit.trace(1)));
    EXPECT_EQ(record.vG2r(), asFloats(sim.unit.trace(2)));
}

// The operator aborts a strike that waits for its blow, and in the same turn
// of the windows' events something else begins an exchange sequence of its
// own, which clears the abort an earlier sequence left. Refused at the link,
// it leaves the strike's Abort as it was: the strike ends aborted, its probe
// is reset, and a blow struck afterwards is no strike of it.
TEST_F(OneCommandAtATime, ARefusedCommandLeavesTheStrikesAbortStanding) {
    struct Case {
        const char* name;
        std::function<void()> begin;
    };
    const Case cases[] = {
        {"identification", [] { zelkCOMM::identifyHardware(); }},
        {"identification of the unit", [] { zelkCOMM::identifyUnit(); }},
        {"gauge", [] { digitalGuage::connectGauge(); }},
        {"quiet gauge", [] { digitalGuage::connectQuietGauge(); }},
        {"sampling loop",
         [] {
             SamplingLoop loop{SamplingLoop::Steps{}};
             loop.start();
         }},
        {"inclinometers' zero", [] { zelkCOMM::setInclinometerZero(); }},
        {"reset of the seismic probe", [] { zelkCOMM::resetSeismicProbe(); }},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshFixtureFor(first);
        QPointer<QWidget> window = strikeIn(kViewSeismicAcq);
        ASSERT_TRUE(window);
        bool aborting = false, aborted = false, struck = false;
        int after = 0;
        size_t sentAtTheAbort = 0;
        std::vector<std::string> told;
        onPump = [&] {
            if (!aborting) {
                // Abort takes its click once the wait window has shown its message.
                QWidget* wait = frmWorking::loaded();
                auto* abort = wait ? child<QPushButton>(wait, "cmdCommand") : nullptr;
                if (!abort || !abort->isEnabled()) return;
                aborting = true;
                sim.waitUntilSent();
                sentAtTheAbort = sim.unit.commands.size();
                const size_t toldBefore = prompter.shown.size();
                click(wait, "cmdCommand");
                c.begin();
                told = toldSince(toldBefore);
                aborted = true;
                return;
            }
            // The Abort's own waits.
            if (!aborted) return;
            // Struck well after the Abort: a strike still waiting would take it.
            if (!struck && ++after > 40) {
                sim.waitUntilSent();
                sim.unit.strike(sim.elapsed());
                struck = true;
            }
            if (after > 20000) zelkCOMM::gAbortRequested = true;
        };
        click(window, "cmd_Acquire");
        QApplication::processEvents();
        onPump = nullptr;

        ASSERT_TRUE(aborted);
        EXPECT_EQ(told, std::vector<std::string>{strikeRefusal(kViewSeismicAcq)});
        sim.waitUntilSent();
        const auto names = sim.unit.commandNames();
        EXPECT_EQ(std::vector<std::string>(names.begin() + static_cast<std::ptrdiff_t>(sentAtTheAbort), names.end()),
                  std::vector<std::string>{"RES"});
        ASSERT_TRUE(window);
        EXPECT_FALSE(child<QPushButton>(window, "cmd_Save")->isEnabled());
        EXPECT_FALSE(prompter.anyContains(Strings::getString(413)));
    }
}
