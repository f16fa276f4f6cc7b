// The report driver against a writer that records what it is asked to write:
// the sections in their fixed order, each only when its master switch is on
// and something is chosen for it, a new section only between written ones,
// page numbers after the right ones, and a failing section that ends the run
// with what was written kept and the user told.
#include <gtest/gtest.h>

#include "ComposerFixture.h"
#include "report/ReportDriver.h"

namespace {
using Report::Section;
using Log = std::vector<std::string>;

// Runs Report::createReport against RecordingWriter, which turns each call of the driver into one
// log entry, so that a whole run can be compared as a list of strings. nameOf supplies the short
// section names used there. ReportDriverTest sets up three verticals, A with DMT, B with Vs and C
// with Vp data; a test ticks choices on them, passes the master switches and a number of graph
// pages, and then compares the log, the outcome and the messages shown.
const char* nameOf(Section s) {
    // There is no default label, so a compiler can warn when a new section has no name here; the
    // return after the switch covers values outside the enumeration.
    switch (s) {
        case Section::Graphs: return "graphs";
        case Section::DmtResults: return "dmt";
        case Section::DmtFieldData: return "field";
        case Section::Dissipation: return "diss";
        case Section::VsTables: return "vs";
        case Section::VpTables: return "vp";
        case Section::VsSeismograms: return "vs-seis";
        case Section::VpTraces: return "vp-traces";
    }
    return "?";
}

class RecordingWriter : public Report::ReportWriter {
public:
    Log log;
    // Set to false, it makes newDocument refuse; the attempt is logged all the same.
    bool canStart = true;
    // The section that throws. Left empty it equals no section, so by default none fails.
    std::optional<Section> failing;
    bool newDocument() override {
        log.push_back("new");
        return canStart;
    }
    void addSection() override { log.push_back("section"); }
    void addPageNumbers() override { log.push_back("numbers"); }
    void writeSection(Section s, const VerticalList& verticals, Report::ReportProgress& progress) override {
        std::string entry = nameOf(s);
        // The entry lists the verticals handed over, as in "diss A B C"; a section given none,
        // such as the graphs, is logged by its name alone.
        for (const auto& v : verticals) entry += " " + v->strVertName;
        log.push_back(entry);
        // The entry is already in the log when the error is thrown, so a failing section appears
        // there but has no "numbers" after it.
        if (failing == s) throw Report::ReportError("the document refused a table");
        // One step for each section, however many pages or verticals it stands for.
        progress.advance();
    }
    void showDocument() override { log.push_back("show"); }
};

class ReportDriverTest : public ComposerTest {
public:
    // These members are public because the lambdas in the table of cases reach them through a
    // ReportDriverTest&, which the test classes derived from it could not do with protected
    // members.
    RecordingWriter writer;
    std::shared_ptr<cls_DataGraph> results;
    GraphVertical& v(int16_t i) { return *results->item(i); }

protected:

    void SetUp() override {
        ComposerTest::SetUp();
        // Choices set by hand, none by default.
        memorySite({vertical("A", {.dmt = true}), vertical("B", {.vs = true}), vertical("C", {.vp = true})});
        // Taken after memorySite, so that it holds the results of the site just built; its items
        // count from 1.
        results = Global::gDataGraph;
    }
    Report::ReportResult run(Report::ReportSwitches switches, int graphPages = 0) {
        return Report::createReport(writer, *results, switches, graphPages);
    }
};

TEST_F(ReportDriverTest, SectionsAreWrittenInOrderWhenChosenAndSwitchedOn) {
    struct Case {
        const char* what;
        Report::ReportSwitches switches;
        std::function<void(ReportDriverTest&)> choose;
        Log log;
    };
    const Case cases[] = {
        {"tables only: DMT results of A, Vs table of B",
         {.tabular = true},
         [](ReportDriverTest& t) {
             t.v(1).blnTabularDMT = true;
             t.v(2).blnTabVsVert = true;
         },
         {"new", "dmt A", "numbers", "section", "vs B", "numbers", "show"}},
        {"field data instead of results",
         {.tabular = true},
         [](ReportDriverTest& t) {
             t.v(1).blnTabularDMT = true;
             // Code 1 sends the vertical to the field data section, while code 0, set by the reset
             // before each case, sends it to the DMT results.
             t.v(1).intCodTabularDMT = 1;
         },
         {"new", "field A", "numbers", "show"}},
        {"tables switched off while tables are chosen",
         {.graphs = true},
         [](ReportDriverTest& t) { t.v(1).blnTabularDMT = true; },
         {"new", "graphs", "numbers", "show"}},
        {"only Vp traces: no section before the first one written",
         {.seismograms = true},
         [](ReportDriverTest& t) { t.v(3).blnSismVpVert = true; },
         {"new", "vp-traces C", "show"}},
        {"graphs and Vp traces",
         {.graphs = true, .seismograms = true},
         [](ReportDriverTest& t) { t.v(3).blnSismVpVert = true; },
         {"new", "graphs", "numbers", "section", "vp-traces C", "show"}},
        {"every section, the seismograms numbering their own pages",
         {.graphs = true, .tabular = true, .seismograms = true},
         [](ReportDriverTest& t) {
             t.v(1).blnTabularDMT = true;
             t.v(2).blnTabVsVert = true;
             t.v(3).blnTabVpVert = true;
             t.v(2).blnSismVsVert = true;
             t.v(3).blnSismVpVert = true;
             // Only A has a dissipation test chosen, yet the log expects "diss A B C": this
             // section receives the full list of verticals, unlike the Vs and Vp tables, which get
             // only the chosen ones.
             std::static_pointer_cast<FakeVertical>(t.results->item(1))->dissTab = true;
         },
         {"new", "graphs", "numbers", "section", "dmt A", "numbers", "section", "diss A B C", "numbers", "section",
          "vs B", "numbers", "section", "vp C", "numbers", "section", "vs-seis B", "section", "vp-traces C",
          "show"}},
        {"all switches on, nothing chosen, no graph page: the empty document is still shown",
         {.tabular = true, .seismograms = true},
         [](ReportDriverTest&) {},
         {"new", "show"}},
    };
    for (const Case& c : cases) {
        // All cases share the same three verticals, so the choices of the previous case must be
        // cleared before choose sets its own.
        for (int16_t i = 1; i <= 3; ++i) {
            GraphVertical& x = v(i);
            x.blnTabularDMT = x.blnTabVsVert = x.blnTabVpVert = x.blnSismVsVert = x.blnSismVpVert = false;
            x.intCodTabularDMT = 0;
            std::static_pointer_cast<FakeVertical>(results->item(i))->dissTab = false;
        }
        c.choose(*this);
        writer.log.clear();
        // Every case offers two graph pages, so it is the graphs switch alone that keeps the
        // graphs out of a log.
        const auto result = run(c.switches, 2);
        EXPECT_EQ(result.outcome, Report::ReportOutcome::Written) << c.what;
        EXPECT_EQ(writer.log, c.log) << c.what;
        // Afterwards the results draw the current vertical alone.
        ASSERT_EQ(results->colDraw.size(), 1u) << c.what;
        EXPECT_EQ(results->colDraw[0]->strVertName, "A") << c.what;
    }
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ReportDriverTest, NothingSwitchedOnWritesNothing) {
    v(1).blnTabularDMT = true;
    // A has a table chosen but no master switch is on: the driver tells the user and does not even
    // ask for a new document.
    const auto result = run({});
    EXPECT_EQ(result.outcome, Report::ReportOutcome::NothingChosen);
    EXPECT_TRUE(writer.log.empty());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, Strings::getString(2200));
    EXPECT_EQ(prompter.shown[0].title, Strings::getString(102));
}

TEST_F(ReportDriverTest, NoDocumentNoSection) {
    writer.canStart = false;
    EXPECT_EQ(run({.graphs = true}, 1).outcome, Report::ReportOutcome::NoDocument);
    // After the refusal nothing more is asked of the writer, not even to show the document.
    EXPECT_EQ(writer.log, Log{"new"});
}

TEST_F(ReportDriverTest, AFailingSectionEndsTheRunAndSaysWhatFailed) {
    v(1).blnTabularDMT = true;
    v(2).blnTabVsVert = true;
    v(3).blnTabVpVert = true;
    writer.failing = Section::VsTables;
    // Draws B and C beforehand, so that finding A alone at the end proves the selection is put
    // back after a failure too.
    results->setVertIndexes({2, 3});
    const auto result = run({.tabular = true});
    EXPECT_EQ(result.outcome, Report::ReportOutcome::Incomplete);
    // What came before stays and is shown.
    EXPECT_EQ(writer.log, (Log{"new", "dmt A", "numbers", "section", "vs B", "show"}));
    ASSERT_EQ(prompter.shown.size(), 1u);
    // The message must contain the general text, the name of the section and the error's own
    // words.
    EXPECT_NE(prompter.shown[0].text.find(Strings::getString(2242)), std::string::npos);
    EXPECT_NE(prompter.shown[0].text.find(Report::sectionName(Section::VsTables)), std::string::npos);
    EXPECT_NE(prompter.shown[0].text.find("the document refused a table"), std::string::npos);
    ASSERT_EQ(results->colDraw.size(), 1u);
    EXPECT_EQ(results->colDraw[0]->strVertName, "A");
}

TEST_F(ReportDriverTest, TheUserMayStopTheRun) {
    v(1).blnTabularDMT = true;
    v(2).blnTabVsVert = true;
    std::vector<std::pair<int, int>> steps;
    const auto result = Report::createReport(writer, *results, {.graphs = true, .tabular = true}, 3,
                                             [&](int done, int total) {
                                                 steps.emplace_back(done, total);
                                                 // Lets the first step pass and asks for the stop at
                                                 // the second.
                                                 return steps.size() < 2;
                                             });
    EXPECT_EQ(result.outcome, Report::ReportOutcome::Stopped);
    // Three graph pages and two verticals in all; stopped within the graphs.
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), (std::pair<int, int>{1, 5}));
    // The graphs keep their page numbers, but the table of A is not begun, and a stopped run does
    // not show the document.
    EXPECT_EQ(writer.log, (Log{"new", "graphs", "numbers"}));
    EXPECT_TRUE(prompter.shown.empty());
}
}  // namespace
