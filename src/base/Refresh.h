#pragma once
// Change flags shared by every window. Editors and acquisition windows mark
// what changed; each view asks, when it is activated or painted, whether it is
// still up to date and reloads when it is not. The shared result data set of
// the site and its statistics are rebuilt lazily, by the first graph, table or
// report question after a change.
//
// Every view asks under its own name, and each view is told "reload" once after
// every change that concerns it: two windows showing the same kind of data
// (the seismic elaboration and the pseudo-interval window both follow the
// compression-wave data) both reload.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

class cls_Refresh {
public:
    // Rebuilds the site's result data set and its statistics: recomputes the
    // interpretation of the present data set, replaces it by a new one loaded
    // from the store and evaluates the statistics over it. False on a failure
    // (a vertical that cannot be read), already reported.
    using Rebuild = std::function<bool()>;

    // A fresh object reports every view out of date and has no statistics.
    explicit cls_Refresh(Rebuild rebuild = {});
    void setRebuild(Rebuild rebuild);

    // Marking changes.
    void dirtied();             // everything
    void dirtiedDMT();          // results, graphs, tables and reports
    void dirtiedSeismogram();   // the same
    void dirtiedPseudo();       // the same and the compression-wave elaboration
    void dirtiedDissipation();  // the same as dirtiedDMT
    void dirtiedGraph();        // the graph view alone, statistics kept

    // Asking: true when the view named `view` is up to date; false once after
    // each change, after which it counts as reloaded. The graph, table and
    // report questions first rebuild the data set when it is out of date; no
    // value when that rebuild failed (the view stays out of date and the next
    // question tries again).
    bool isSyncVsElab(const std::string& view);
    bool isSyncVpElab(const std::string& view);
    std::optional<bool> isSyncGraphSync(const std::string& view);
    std::optional<bool> isSyncTabSync(const std::string& view);
    std::optional<bool> isSyncReportSync(const std::string& view);

private:
    enum Kind { VsElab, VpElab, Graph, Table, Report, KindCount };
    void mark(std::initializer_list<Kind> kinds, bool dataChanged);
    bool isSync(Kind kind, const std::string& view);
    bool ensureStatistics();

    Rebuild rebuild_;
    bool statisticsValid_ = false;
    // The change count of each kind, and the count each view last reloaded at.
    uint64_t generation_[KindCount] = {};
    std::map<std::string, uint64_t> seen_[KindCount];
};

namespace DMTGlobal {
// The change flags of the program, one object for the whole run.
extern cls_Refresh gRefresh;
}  // namespace DMTGlobal
