#pragma once
// The report driver: turns the composer's choices into one document. It runs
// the report's sections in their fixed order (graph pages, DMT results, DMT
// field data, dissipation tests, Vs tables, Vp tables, Vs seismograms, Vp
// trace pages), each only when its master switch is on and something is chosen
// for it, separates the sections that are written and numbers their pages.
// The driver writes nothing itself: a ReportWriter writes each section (the
// document's own, or a recording one in the tests).
//
// Before each table or seismogram section the results' drawn verticals become
// the ones chosen for it, and the section writes exactly those; afterwards the
// results draw the current vertical again.
//
// A section that fails ends the run where it stands: what was written stays,
// and the result says the report is incomplete and which section failed. A
// document that can no longer be written (its files failed) ends the run,
// and nothing of it is shown.
// Progress goes one step a graph page or a vertical; the user may stop.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "graph/DataGraph.h"

namespace Report {

enum class Section {
    Graphs,
    DmtResults,
    DmtFieldData,
    Dissipation,
    VsTables,
    VpTables,
    VsSeismograms,
    VpTraces,
};

// A failure of a section writer, with what failed in the user's words.
class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The document itself can no longer be written (its files failed, the disk
// is full): the run ends and nothing of it can be kept.
class DocumentLost : public ReportError {
public:
    using ReportError::ReportError;
};

// The steps of a run: `advance` counts steps done and is false once the user
// has asked to stop (the writer then stops where it stands).
class ReportProgress {
public:
    // Steps done so far and in all, and whether to go on.
    using Show = std::function<bool(int done, int total)>;
    explicit ReportProgress(Show show = {}, int total = 0) : show_(std::move(show)), total_(total) {}
    bool advance(int steps = 1);
    bool stopped() const { return stopped_; }
    int done() const { return done_; }
    int total() const { return total_; }
    // Counts up to `step` (a section that wrote less than it planned).
    void reach(int step);

private:
    Show show_;
    int total_ = 0;
    int done_ = 0;
    bool stopped_ = false;
};

class ReportWriter {
public:
    virtual ~ReportWriter() = default;
    // A new empty document in the report's font; false when none can be
    // started (the user was told).
    virtual bool newDocument() = 0;
    // A new section at the end of the document, the current one from then on.
    virtual void addSection() = 0;
    // Page numbers in the header of the current section.
    virtual void addPageNumbers() = 0;
    // Writes a section at the end of the document: the graph pages, or the
    // verticals chosen for it (in site order). One step of progress per page or vertical.
    virtual void writeSection(Section section, const VerticalList& verticals, ReportProgress& progress) = 0;
    // The document is complete as written: shown from its start (DocumentLost
    // when it cannot be written after all).
    virtual void showDocument() = 0;
};

// The three master switches of the composer.
struct ReportSwitches {
    bool graphs = false;
    bool tabular = false;
    bool seismograms = false;
};

enum class ReportOutcome {
    Written,
    NothingChosen,  // every master switch off: nothing written, the user told
    NoDocument,     // no document could be started
    Stopped,        // the user stopped the run
    Incomplete,     // a section failed; the document holds what came before
    NotWritten,     // the document could not be written: nothing of it is kept
};

struct ReportResult {
    ReportOutcome outcome = ReportOutcome::Written;
    // For an incomplete report: which section failed and why, in the user's
    // words; for a document not written, why.
    std::string failure;
};

// The name of a section in the user's words.
std::string sectionName(Section section);

// Runs the sections of the report (graphPages: the stored graph pages).
ReportResult writeReport(ReportWriter& writer, cls_DataGraph& results, const ReportSwitches& switches,
                         int graphPages, const ReportProgress::Show& progress = {});

// The Create command: nothing written and the user told when every switch is
// off; otherwise the report written, the user told when it is incomplete or
// could not be written.
ReportResult createReport(ReportWriter& writer, cls_DataGraph& results, const ReportSwitches& switches,
                          int graphPages, const ReportProgress::Show& progress = {});

}  // namespace Report
