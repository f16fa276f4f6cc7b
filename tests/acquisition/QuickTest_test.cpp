// The quick test of the acquisition chain against the simulated unit: the log
// pieces in order, by their language entries and the texts built in.
#include "acquisition/QuickTest.h"

#include <algorithm>

#include "SimulatedUnitFixture.h"
#include "acquisition/Identification.h"

using QuickTest::DiagPiece;

// Runs the whole quick test against a simulated unit and judges it by the log it produces. The run
// hands each log piece to a callback that collects it, and the helpers turn the collected pieces
// into language entries, full text, single lines or port numbers. Expected results mostly follow
// the course of a run: find the port, identify the unit, switch the lines, check current, line and
// power, then probe, receivers and self-test. Pieces pile up over several runs, so a test that
// loops clears them and normally installs a fresh unit model before each run.
class QuickTestRun : public SimulatedUnitTest {
protected:
    void SetUp() override {
        SimulatedUnitTest::SetUp();
        // The hooks only count their calls, so a test can tell that a button or dialog was asked
        // for without a window.
        DMTGlobal::gWindowHooks.showAcquireDmtButton = [this] { ++acquireButtonShown; };
        DMTGlobal::gWindowHooks.showSerialPortNumberDialog = [this] { ++portDialogShown; };
    }
    bool run() {
        return QuickTest::runQuickTest([this](const DiagPiece& p) { pieces.push_back(p); });
    }
    // One piece can carry several entries, for example 164 and 2014 in a self-test message.
    // Flattening them keeps their order and makes the comparison independent of how the log is cut
    // into pieces.
    std::vector<int16_t> entries() const {
        std::vector<int16_t> all;
        for (const auto& p : pieces) all.insert(all.end(), p.entries.begin(), p.entries.end());
        return all;
    }
    // The whole log as the box shows it.
    std::string text() const {
        std::string all;
        for (const auto& p : pieces) {
            all += p.text;
            for (int i = 0; i < p.breaks; ++i) all += Global::vbCrLf;
        }
        return all;
    }
    // Matches a whole piece that ends with exactly one line break. A line put together from
    // several pieces is not found this way; such lines are looked up in text().
    bool hasLine(const std::string& line) const {
        return std::any_of(pieces.begin(), pieces.end(),
                           [&](const DiagPiece& p) { return p.text == line && p.breaks == 1; });
    }
    // The port numbers of the port lines, in order.
    std::vector<int> portLines() const {
        std::vector<int> ports;
        for (const auto& p : pieces) {
            // A port line is known by its first entry, 2000. The number is read after the first
            // '#': stoi skips the blank and stops at the next non-digit, so both \" # 1 ...\" and
            // \" # 1 (/dev/pts/9) ...\" give 1.
            if (!p.entries.empty() && p.entries.front() == 2000)
                ports.push_back(std::stoi(p.text.substr(p.text.find('#') + 1)));
        }
        return ports;
    }
    // 0 stands for a log without entries.
    int16_t lastEntry() const { return entries().empty() ? 0 : entries().back(); }

    std::vector<DiagPiece> pieces;
    int acquireButtonShown = 0;
    int portDialogShown = 0;
};

TEST_F(QuickTestRun, TheWholeChainOfTheNewerGenerationPasses) {
    // The current byte counts tenths of a milliampere, so 120 is logged as 12.0 mA. That lies
    // inside the range of 50 to 179 in which the test goes on to the probe.
    sim.unit.currentByte = 120;
    EXPECT_TRUE(run());
    const std::vector<int16_t> expected = {2002, 2000, 121, 2001, 121, 2004, 2006, 161, 162, 163, 161, 162,
                                           2040, 121,  2010, 121, 2011, 2013, 121,  1833};
    EXPECT_EQ(entries(), expected);
    EXPECT_EQ(pieces.front().text, "\r\n\r\n" + std::string(QuickTest::kDashLine) + "\r\n" + entry(2002) + "\r\n" +
                                       QuickTest::kDashLine + "\r\n");
    EXPECT_EQ(pieces[1].text, entry(2000) + " # 1 ...  ");
    // No break follows, because the outcome of the port is written on the same line.
    EXPECT_EQ(pieces[1].breaks, 0);
    EXPECT_TRUE(hasLine("(31 - 2031)"));
    EXPECT_TRUE(hasLine("Current to ZELK probe = 12.0 mA"));
    EXPECT_TRUE(hasLine("Line resistance = 350 Ohm"));
    EXPECT_TRUE(hasLine("(14 - 10234)"));
    EXPECT_TRUE(hasLine("Probe sensors = SP"));
    EXPECT_TRUE(hasLine("Distance between S-wave sensors = 0.51 m"));
    EXPECT_TRUE(hasLine("Distance between P-wave sensors = 0.62 m"));
    EXPECT_TRUE(hasLine("Power voltage ZELK probe = 24.0 V"));
    EXPECT_NE(text().find(entry(2006) + " " + entry(161) + "... ..." + entry(162) + "\r\n"), std::string::npos);
    // The unit identified: DMT acquisition is offered and the port kept.
    EXPECT_TRUE(DMTGlobal::gDmtAcquisitionAvailable);
    EXPECT_EQ(acquireButtonShown, 1);
    EXPECT_EQ(Global::getSetting("SerPort", "Number", ""), "1");
    const auto names = sent();
    // Only the presence of each command is checked here; the order of the steps is fixed by the
    // entries above.
    for (const char* command : {"TC", "TV", "RS", "RI", "TB", "TL", "TD", "RHD", "RVD", "MR", "W0", "S", "D"})
        EXPECT_NE(std::find(names.begin(), names.end(), command), names.end()) << command;
}

TEST_F(QuickTestRun, TheOlderGenerationReportsPowerAndLineAndTheLegacyReceivers) {
    sim.unit = probesim::ProbeModel::olderGeneration();
    EXPECT_TRUE(run());
    // The older unit logs 2007 and 2008 for the line where the newer one logs 2040 and 121; the
    // other entries are the same.
    const std::vector<int16_t> expected = {2002, 2000, 121, 2001, 121, 2004, 2006, 161, 162,  163, 161,
                                           162,  2007, 2008, 2010, 121, 2011, 2013, 121, 1833};
    EXPECT_EQ(entries(), expected);
    EXPECT_TRUE(hasLine("(21 - 412)"));
    EXPECT_TRUE(hasLine(entry(2037) + " = " + entry(2034) + " (23.7 V)"));
    EXPECT_NE(text().find(entry(2007) + " = 5\r\n" + entry(2008)), std::string::npos);
    EXPECT_TRUE(hasLine("Probe sensors = SP"));  // probe 315 on firmware 21
    EXPECT_TRUE(hasLine("Distance between S-wave sensors = 0.5 m"));
    EXPECT_NE(text().find("Distance between P-wave sensors = "), std::string::npos);
    EXPECT_EQ(text().find("Current to ZELK probe"), std::string::npos);
    EXPECT_EQ(text().find(entry(2040)), std::string::npos);  // firmware below 24
}

TEST_F(QuickTestRun, PortsAreScannedOnlyWhenTheCurrentOneHasNoUnit) {
    struct Case {
        int16_t unitPort;
        std::vector<int> lines;
    };
    // The port the test started on is not tried again in the scan.
    for (const Case& c : {Case{1, {1}}, Case{5, {1, 2, 3, 4, 5}}}) {
        SCOPED_TRACE(c.unitPort);
        pieces.clear();
        // A successful run leaves the link on the port of the unit, so each row closes it and goes
        // back to port 1.
        sim.close();
        sim.setPortNumber(1);
        sim.unitPort = c.unitPort;
        sim.unit = probesim::ProbeModel::newerGeneration();
        sim.unit.currentByte = 120;
        EXPECT_TRUE(run());
        EXPECT_EQ(portLines(), c.lines);
        EXPECT_EQ(sim.portNumber(), c.unitPort);
        EXPECT_EQ(Global::getSetting("SerPort", "Number", ""), std::to_string(c.unitPort));
    }
}

TEST_F(QuickTestRun, NoUnitAnywhereSetsTheStartingPortBack) {
    sim.close();
    sim.setPortNumber(3);
    sim.unitPort = 0;
    EXPECT_FALSE(run());
    // The starting port comes first, then 1 to 16 without it: 3, 1, 2, 4 and so on, 16 lines in
    // all.
    std::vector<int> expected = {3};
    for (int n = 1; n <= 16; ++n) {
        if (n != 3) expected.push_back(n);
    }
    EXPECT_EQ(portLines(), expected);
    const auto all = entries();
    // The ports opened but nothing greeted, so 2003 is followed by the closing entry 105. Ports
    // that fail to open end with 2003 alone.
    EXPECT_EQ(std::vector<int16_t>(all.end() - 2, all.end()), (std::vector<int16_t>{2003, 105}));
    EXPECT_EQ(sim.portNumber(), 3);
    EXPECT_EQ(portDialogShown, 0);
    EXPECT_FALSE(DMTGlobal::gDmtAcquisitionAvailable);
}

// A device named on the command line stands for every port number: it is
// tried once, under its name.
TEST_F(QuickTestRun, ANamedDeviceIsTriedOnceUnderItsName) {
    for (const bool unit : {true, false}) {
        SCOPED_TRACE(unit);
        pieces.clear();
        sim.close();
        sim.fixedDevice = "/dev/pts/9";
        // Port 0 puts the unit nowhere. The second row therefore shows that a named device is not
        // followed by a scan of the other numbers.
        sim.unitPort = unit ? 1 : 0;
        sim.unit.currentByte = 120;
        EXPECT_EQ(run(), unit);
        EXPECT_EQ(portLines(), std::vector<int>{1});
        EXPECT_EQ(pieces[1].text, entry(2000) + " # 1 (/dev/pts/9) ...  ");
        // The entry must be there exactly when the unit is missing, so both rows are covered by
        // one comparison.
        EXPECT_EQ(lastEntry() == 105, !unit);  // nothing greeted on a port that opened
    }
}

// A port that will not open tells why, and the run ends without the advice to
// switch the unit off and on: no unit was reached to be switched.
TEST_F(QuickTestRun, PortsThatWillNotOpenTellWhyAndNothingMore) {
    sim.close();
    for (int16_t n = 1; n <= 16; ++n) sim.missingPorts.insert(n);
    EXPECT_FALSE(run());
    EXPECT_EQ(portLines().size(), 16u);  // each port once
    EXPECT_TRUE(hasLine(entry(160) + ": Invalid port number"));
    EXPECT_EQ(lastEntry(), 2003);
}

TEST_F(QuickTestRun, AnAdapterAbovePort16OpensThePortDialogAndEndsThere) {
    sim.close();
    sim.unitPort = 0;
    // COM17 lies outside the scanned range of 1 to 16, so the run cannot try it by itself. It asks
    // once for the port dialog and ends with 2003, without the closing entry.
    Global::gDeviceCaptions = [] { return std::vector<std::string>{"USB Serial Port (COM17)"}; };
    EXPECT_FALSE(run());
    EXPECT_EQ(lastEntry(), 2003);
    EXPECT_EQ(portDialogShown, 1);
}

// Something that greets back on a port is no unit until it identifies itself:
// the port is neither kept nor left as the link's.
TEST_F(QuickTestRun, ADeviceThatOnlyGreetsIsNotTakenForTheUnit) {
    sim.close();
    sim.setPortNumber(2);
    sim.unitPort = 5;
    // The greeting device sits between the start and the real unit on port 5. The scan goes 2, 1,
    // 3 and ends at the first greeting, so port 5 is not reached.
    sim.greetingDevicePorts = {3};
    EXPECT_FALSE(run());
    EXPECT_EQ(portLines(), (std::vector<int>{2, 1, 3}));
    const auto all = entries();
    // 2004 opens the identification and 2005 reports that it failed.
    EXPECT_EQ(std::vector<int16_t>(all.end() - 3, all.end()), (std::vector<int16_t>{2004, 2005, 105}));
    EXPECT_EQ(sim.portNumber(), 2);
    // The fallback text comes back only if no port number was stored.
    EXPECT_EQ(Global::getSetting("SerPort", "Number", "none"), "none");
    EXPECT_FALSE(DMTGlobal::gDmtAcquisitionAvailable);
}

TEST_F(QuickTestRun, TheProbeCurrentDecidesHowFarTheTestGoes) {
    struct Case {
        uint8_t current;
        const char* currentLine;
        bool reachesPower;
        bool reachesProbe;
        bool notConnected;
    };
    // The rows sit on both sides of the two limits: 49 is too little, 50 and 179 pass, and 180
    // counts as no probe connected.
    for (const Case& c : {Case{49, "Current to ZELK probe = 4.9 mA", false, false, false},
                          Case{50, "Current to ZELK probe = 5.0 mA", true, true, false},
                          Case{179, "Current to ZELK probe = 17.9 mA", true, true, false},
                          Case{180, "Current to ZELK probe = 18.0 mA", false, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.current));
        pieces.clear();
        sim.unit = probesim::ProbeModel::newerGeneration();
        sim.unit.currentByte = c.current;
        const bool passed = run();
        EXPECT_EQ(passed, c.reachesProbe);
        EXPECT_TRUE(hasLine(c.currentLine));
        EXPECT_EQ(text().find("Unable to connect to ZELK probe (if present). Possible reasons:\r\n- if the DMT") !=
                      std::string::npos,
                  c.current < 50);
        EXPECT_EQ(hasLine("ZELK probe is not connected"), c.notConnected);
        // At 180 the line resistance is still logged although the test goes no further, so this
        // condition has no upper limit.
        EXPECT_EQ(hasLine("Line resistance = 350 Ohm"), c.current >= 50);
        const auto all = entries();
        EXPECT_EQ(std::count(all.begin(), all.end(), 2010) > 0, c.reachesProbe);
        // Only a fault after the unit answered ends with the closing entry.
        EXPECT_NE(lastEntry(), 105);
        const auto names = sent();
        // The last row expects no TB after two rows that sent it. This works only because the list
        // of commands starts afresh with each new unit model.
        EXPECT_EQ(std::find(names.begin(), names.end(), "TB") != names.end(), c.reachesPower);
    }
}

TEST_F(QuickTestRun, TheLineValueLimit) {
    // The value counts in tens of ohms: 99 is logged as 990 Ohm and passes. From 100 on the raw
    // value out of 255 is logged instead, and the run ends with the closing entry.
    for (const uint8_t line : {99, 100}) {
        SCOPED_TRACE(static_cast<int>(line));
        pieces.clear();
        sim.unit = probesim::ProbeModel::newerGeneration();
        sim.unit.currentByte = 120;
        sim.unit.lineValue = line;
        const bool passed = run();
        EXPECT_EQ(passed, line == 99);
        EXPECT_EQ(hasLine("Line resistance = 990 Ohm"), line == 99);
        EXPECT_EQ(hasLine(entry(2007) + " = 100 / 255"), line == 100);
        if (line == 100) {
            EXPECT_EQ(lastEntry(), 105);
        }
    }
}

TEST_F(QuickTestRun, ALineValueThatDoesNotComeIsNoResistance) {
    // 120 is a normal current and 200 is above the limit for a connected probe. In both cases the
    // missing line value has to decide the result, and its -1 must not be turned into a
    // resistance.
    for (const uint8_t current : {120, 200}) {
        SCOPED_TRACE(static_cast<int>(current));
        pieces.clear();
        sim.unit = probesim::ProbeModel::newerGeneration();
        sim.unit.currentByte = current;
        fault(probesim::Fault::Silence, "TL");
        EXPECT_FALSE(run());
        EXPECT_TRUE(hasLine(entry(2007) + " = -1 / 255"));
        EXPECT_EQ(text().find("Line resistance"), std::string::npos);
        EXPECT_EQ(lastEntry(), 105);
    }
}

TEST_F(QuickTestRun, ThePowerVoltageOfTheProbe) {
    struct Case {
        uint8_t power;
        bool hung;
        bool passes;
    };
    // A power byte of 2 fails and 3 passes, each with a probe that answers at once and with one
    // that hangs. A reset must rescue only the hung probe whose second reading is 3.
    for (const Case& c : {Case{2, false, false}, Case{3, false, true}, Case{3, true, true}, Case{2, true, false}}) {
        SCOPED_TRACE(std::to_string(c.power) + (c.hung ? " hung" : ""));
        pieces.clear();
        // The beeps are counted per row, so the count of the row before has to go.
        operatorPrompter.beeps = 0;
        sim.unit = probesim::ProbeModel::newerGeneration();
        sim.unit.currentByte = 120;
        sim.unit.powerByte = c.power;
        sim.unit.seismicProbeHung = c.hung;
        EXPECT_EQ(run(), c.passes);
        EXPECT_EQ(text().find("No communication with ZELK probe.\r\nThe resistance of the line is greater than 800 "
                              "Ohm\r\n- check") != std::string::npos,
                  !c.passes);
        // A probe that reports no power is reset and read again; only the second reading counts.
        EXPECT_EQ(hasLine("SW " + entry(5113)), c.hung);
        EXPECT_EQ(operatorPrompter.beeps, c.hung ? 1 : 0);
        const auto names = sent();
        // The reset command may be sent only for the hung probe; a low reading alone does not
        // cause it.
        EXPECT_EQ(std::find(names.begin(), names.end(), "RES") != names.end(), c.hung);
        if (!c.passes) {
            EXPECT_NE(lastEntry(), 105);
        }
    }
}

TEST_F(QuickTestRun, TheSensorSetDecidesTheReceiverLines) {
    struct Case {
        int16_t code;
        std::vector<std::string> lines;
    };
    // Code 1 expects no receiver lines at all, and the run still passes.
    for (const Case& c : {Case{1, {}},
                          Case{2, {"Probe sensors = S", "Distance between S-wave sensors = 0.51 m"}},
                          Case{3,
                               {"Probe sensors = SP", "Distance between S-wave sensors = 0.51 m",
                                "Distance between P-wave sensors = 0.62 m"}},
                          Case{4, {"Probe sensors = P", "Distance between P-wave sensors = 0.62 m"}}}) {
        SCOPED_TRACE(c.code);
        pieces.clear();
        sim.unit = probesim::ProbeModel::newerGeneration();
        sim.unit.currentByte = 120;
        sim.unit.setReceiverDistances(c.code, 510, 620);
        Global::gGeometry = Global::kDefaultGeometry;
        // Settings and probe registers get the same distances, 0.51 and 0.62 m, so the expected
        // lines hold whichever of the two is printed.
        Global::gGeometry[1] = 0.51f;
        Global::gGeometry[2] = 0.62f;
        EXPECT_TRUE(run());
        std::vector<std::string> found;
        for (const auto& p : pieces) {
            // rfind with position 0 tests only the start of the text. Collecting all such lines
            // also catches one too many, which a search for the expected lines would miss.
            if (p.text.rfind("Probe sensors", 0) == 0 || p.text.rfind("Distance between", 0) == 0)
                found.push_back(p.text);
        }
        EXPECT_EQ(found, c.lines);
    }
}

TEST_F(QuickTestRun, AFailedStepEndsTheTestWithItsReason) {
    struct Case {
        const char* command;
        probesim::Fault fault;
        // Only the end of the log is compared: the last step begun, its reason and the closing
        // entry 105.
        std::vector<int16_t> tail;
    };
    for (const Case& c : {Case{"RHU", probesim::Fault::WrongMarker, {2004, 2005, 105}},
                          Case{"TC", probesim::Fault::Refuse, {2006, 105}},
                          Case{"TV", probesim::Fault::Silence, {163, 105}},
                          Case{"TD", probesim::Fault::Refuse, {2010, 160, 105}},
                          Case{"RHD", probesim::Fault::WrongMarker, {2011, 2012, 105}},
                          Case{"W0", probesim::Fault::Refuse, {2013, 2017, 105}},
                          Case{"S", probesim::Fault::Silence, {2013, 2018, 105}}}) {
        SCOPED_TRACE(c.command);
        pieces.clear();
        sim.unit = probesim::ProbeModel::newerGeneration();
        sim.unit.currentByte = 120;
        // The code matters only in the W0 row, where the refused configuration is logged with it
        // as \"(7)\".
        sim.unit.configErrorCode = 7;
        // The fault is armed after the new model is in place, so each row fails at its own command
        // and not at that of the row before.
        fault(c.fault, c.command);
        EXPECT_FALSE(run());
        const auto all = entries();
        // Stops the test here if the log is too short, since the next line would otherwise step
        // back past its beginning.
        ASSERT_GE(all.size(), c.tail.size());
        EXPECT_EQ(std::vector<int16_t>(all.end() - static_cast<std::ptrdiff_t>(c.tail.size()), all.end()), c.tail);
        if (std::string(c.command) == "W0") {
            EXPECT_TRUE(hasLine(entry(2017) + "  (7)"));
        }
        // Line C refused: the line ends before the closing entry.
        if (std::string(c.command) == "TC") {
            // The empty text with one break is what closes the open line.
            EXPECT_TRUE(hasLine(""));
        }
    }
}

TEST_F(QuickTestRun, AUnitThatIsNotReadyEndsTheTestWithoutTheClosingEntry) {
    // The unit still identifies itself and answers until the step of entry 2040, so this failure
    // comes late in the run and ends with 5101.
    sim.unit.unitReady = false;
    EXPECT_FALSE(run());
    const auto all = entries();
    EXPECT_EQ(std::vector<int16_t>(all.end() - 3, all.end()), (std::vector<int16_t>{2040, 160, 5101}));
}

TEST_F(QuickTestRun, TheSelfTestOutcomes) {
    struct Case {
        int16_t code;
        std::vector<int16_t> entries;
        std::string firstLine;
    };
    // Outcome 10 prints the last configuration error, so it is set to a known value to give
    // \"(-1)\".
    zelkCOMM::gLastConfigError = -1;
    const std::string both = entry(164) + " 2   ";
    // In the codes from 31 to 44 the tens digit gives the block and the units digit the reason. 31
    // is block 1 with 2014, 32 is block 1 with 2015, and 43 is block 2 with 2016. 44 and 7 have no
    // reason entry of their own and fall back to 104, with the block in brackets or the brackets
    // left empty.
    for (const Case& c : {Case{0, {121, 1833}, entry(121)},
                          Case{10, {2017, 105}, entry(2017) + "  (-1)"},
                          Case{20, {2018, 105}, entry(2018)},
                          Case{31, {164, 2014, 105}, entry(164) + " 1   " + entry(2014)},
                          Case{32, {164, 2015, 105}, entry(164) + " 1   " + entry(2015)},
                          Case{43, {164, 2016, 105}, both + entry(2016)},
                          Case{44, {104, 164, 105}, Strings::getStringReplaced(104, "2 (" + entry(164) + " 2)") + "\r\n"},
                          Case{7, {104, 105}, Strings::getStringReplaced(104, "2 ()") + "\r\n"}}) {
        SCOPED_TRACE(c.code);
        pieces.clear();
        // The outcome is logged directly, without a run, so that codes can be covered that no
        // simulated fault has to produce.
        EXPECT_EQ(QuickTest::logSelfTestOutcome(c.code, [this](const DiagPiece& p) { pieces.push_back(p); }),
                  c.code == 0);
        EXPECT_EQ(entries(), c.entries);
        ASSERT_FALSE(pieces.empty());
        // Only the first piece is compared as text; the entries that follow it, such as 105, are
        // covered by the comparison above.
        EXPECT_EQ(pieces.front().text, c.firstLine);
        EXPECT_EQ(pieces.front().breaks, 1);
    }
}

TEST_F(QuickTestRun, ABadDataBlockIsToldByItsBlock) {
    sim.unit.currentByte = 120;
    // The 2 spoils the second data block, and the log has to name that same number. The message
    // has the form of outcome 31, with block 2 in place of block 1.
    fault(probesim::Fault::BadChecksum, "D", 2);
    EXPECT_FALSE(run());
    EXPECT_TRUE(hasLine(entry(164) + " 2   " + entry(2014)));
}
