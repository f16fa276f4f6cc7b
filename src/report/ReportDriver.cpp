#include "report/ReportDriver.h"

#include <algorithm>

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"

namespace Report {

bool ReportProgress::advance(int steps) {
    done_ = std::min(total_, done_ + steps);
    if (show_ && !stopped_ && !show_(done_, total_)) stopped_ = true;
    return !stopped_;
}

void ReportProgress::reach(int step) {
    if (step > done_) advance(step - done_);
}

namespace {
enum class Switch { Graphs, Tabular, Seismograms };

struct Row {
    Section section;
    Switch master;
    // Makes the results draw the section's verticals and gives their number
    // (rows without a query always pass).
    int16_t (*query)(cls_DataGraph&);
    bool pageNumbers;
};

int16_t dissipationQuery(cls_DataGraph& results) {
    return static_cast<int16_t>(std::count_if(results.allVerticals().begin(), results.allVerticals().end(),
                                              [](const auto& v) { return v->existTabSelected(); }));
}

// The sections in the order they are written.
const Row kRows[] = {
    {Section::Graphs, Switch::Graphs, nullptr, true},
    {Section::DmtResults, Switch::Tabular, [](cls_DataGraph& d) { return d.selectDmtTabularInterpVerts(); }, true},
    {Section::DmtFieldData, Switch::Tabular, [](cls_DataGraph& d) { return d.selectDmtTabularFieldVerts(); },
     true},
    {Section::Dissipation, Switch::Tabular, dissipationQuery, true},
    {Section::VsTables, Switch::Tabular, [](cls_DataGraph& d) { return d.selectVsTabularVerts(); }, true},
    {Section::VpTables, Switch::Tabular, [](cls_DataGraph& d) { return d.selectVpTabularVerts(); }, true},
    // The seismogram pages number themselves in their own page headers.
    {Section::VsSeismograms, Switch::Seismograms, [](cls_DataGraph& d) { return d.selectVsSeismogramVerts(); },
     false},
    {Section::VpTraces, Switch::Seismograms, [](cls_DataGraph& d) { return d.selectVpSeismogramVerts(); }, false},
};

bool isOn(Switch s, const ReportSwitches& switches) {
    switch (s) {
        case Switch::Graphs: return switches.graphs;
        case Switch::Tabular: return switches.tabular;
        case Switch::Seismograms: return switches.seismograms;
    }
    return false;
}

// The verticals a section writes: those its query chose (every vertical for
// the dissipation tests, each of which says which of its tests are chosen).
VerticalList verticalsOf(const Row& row, const cls_DataGraph& results) {
    if (row.section == Section::Graphs) return {};
    if (row.section == Section::Dissipation) return results.allVerticals();
    return results.colDraw;
}

// The steps of a section: one a page or a vertical.
int stepsOf(const Row& row, cls_DataGraph& results, int graphPages) {
    return row.query ? row.query(results) : graphPages;
}
}  // namespace

std::string sectionName(Section section) { return Strings::getString(static_cast<int16_t>(2250 + static_cast<int>(section))); }

ReportResult writeReport(ReportWriter& writer, cls_DataGraph& results, const ReportSwitches& switches,
                         int graphPages, const ReportProgress::Show& progress) {
    if (!writer.newDocument()) return {ReportOutcome::NoDocument, {}};
    int total = 0;
    for (const Row& row : kRows) {
        if (isOn(row.master, switches)) total += std::max(0, stepsOf(row, results, graphPages));
    }
    ReportProgress steps(progress, total);
    ReportResult result;
    bool sectionWritten = false;
    for (const Row& row : kRows) {
        if (steps.stopped()) {
            result.outcome = ReportOutcome::Stopped;
            break;
        }
        // The query runs whether or not its section is written.
        const int count = row.query ? row.query(results) : 1;
        if (count <= 0 || !isOn(row.master, switches)) continue;
        const int end = steps.done() + (row.query ? count : graphPages);
        try {
            if (sectionWritten) writer.addSection();
            writer.writeSection(row.section, verticalsOf(row, results), steps);
            if (row.pageNumbers) writer.addPageNumbers();
        } catch (const DocumentLost& e) {
            result = {ReportOutcome::NotWritten, e.what()};
            break;
        } catch (const std::exception& e) {
            result = {ReportOutcome::Incomplete, sectionName(row.section) + ": " + e.what()};
            break;
        } catch (...) {
            result = {ReportOutcome::Incomplete, sectionName(row.section)};
            break;
        }
        sectionWritten = true;
        steps.reach(end);
    }
    if (steps.stopped() && result.outcome != ReportOutcome::NotWritten)
        result.outcome = ReportOutcome::Stopped;
    results.setVelmorsSelectedVertical();
    // An incomplete document is shown with what it holds; a stopped one is
    // dropped, and one that cannot be written has nothing to show.
    if (result.outcome != ReportOutcome::Stopped && result.outcome != ReportOutcome::NotWritten) {
        try {
            writer.showDocument();
        } catch (const DocumentLost& e) {
            result = {ReportOutcome::NotWritten, e.what()};
        }
    }
    return result;
}

ReportResult createReport(ReportWriter& writer, cls_DataGraph& results, const ReportSwitches& switches,
                          int graphPages, const ReportProgress::Show& progress) {
    if (!switches.graphs && !switches.tabular && !switches.seismograms) {
        Strings::msgBoxString(2200, Prompt::Information, Strings::getString(102));
        return {ReportOutcome::NothingChosen, {}};
    }
    ReportResult result = writeReport(writer, results, switches, graphPages, progress);
    if (result.outcome == ReportOutcome::Incomplete) {
        Global::msgBox(Strings::getString(2242) + Global::vbCrLf + Global::vbCrLf + result.failure,
                       Prompt::Exclamation, Strings::getString(101));
    } else if (result.outcome == ReportOutcome::NotWritten) {
        Global::msgBox(Global::replaceAll(Strings::getString(3516), "XXX", result.failure),
                       Prompt::Exclamation, Strings::getString(101));
    }
    return result;
}

}  // namespace Report
