#pragma once
// The table and seismogram choices of a report: which DMT table (interpreted
// results or field data), Vs table layout, Vp table and dissipation tests each
// vertical contributes, which verticals give their Vs seismograms and Vp trace
// pages, and the two master switches of the tables and of the seismograms.
//
// The choices live on the verticals of the composer's own results (their
// report switches, and the report mark of each dissipation test); this class
// is the state of the two tabs that show and change them, as the composer
// window mirrors it in its controls: every control's value, rows, selection
// and whether it can be used. The user's actions come in through the public
// methods named after them. A value given to a check box from inside runs
// that box's handler when it changes the value, and not when the box already
// had it; a row chosen from inside runs the list's handler. Those chains keep
// the switches, the controls and the master switches in step: a master switch
// clears itself when the last choice of its group goes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cls_DataGraph;
class cls_Dissipations;
class GraphVertical;

namespace ReportView {
struct Check {
    bool value = false;
    bool enabled = false;
};
// A list with one chosen row (-1: none).
struct List {
    std::vector<std::string> rows;
    int selected = -1;
    bool enabled = false;
};
// A list in which any rows may be chosen.
struct MultiList {
    std::vector<std::string> rows;
    std::vector<bool> selected;
    bool enabled = false;
    bool anySelected() const;
};
}  // namespace ReportView

// The dissipation tests of a vertical of the results; none for a vertical
// that is not a result set of the site or holds none.
std::shared_ptr<cls_Dissipations> dissipationsOf(const GraphVertical& v);

class ReportChoices {
public:
    // The results whose verticals carry the choices (the composer's own).
    void setResults(std::shared_ptr<cls_DataGraph> data) { data_ = std::move(data); }

    // --- What the report driver reads --------------------------------------------
    bool blnReportTabular = false;
    bool blnReportSeismograms = false;

    // --- The controls as the window shows them -------------------------------------
    // Tables tab.
    ReportView::Check chkTabular;
    ReportView::List lstVerticals;
    bool cmdSetDefaultPrintouts = false;  // enabled
    bool fraDMT = false;                  // enabled
    ReportView::Check chkDmtTabular;
    ReportView::List lstDMTTab;
    bool fraVs = false;
    ReportView::Check chkVsTabular;
    ReportView::List lstVsTab;
    bool fraVp = false;
    ReportView::Check chkVpTabular;
    bool fraDissipation = false;
    ReportView::Check chkDissipTab;
    ReportView::MultiList lstDissipationList;
    // Seismograms tab.
    ReportView::Check chkSeismograms;
    ReportView::List lstSeismograms;
    ReportView::Check chkVsSeismograms;
    ReportView::Check chkVpSeismograms;

    // Row of lstVerticals / lstSeismograms -> 1-based position of the vertical
    // in the results.
    std::vector<int16_t> vertIndexes;
    std::vector<int16_t> sismVertIndexes;

    // --- Set-up by the composer ---------------------------------------------------
    // The two vertical lists from the results: every vertical with DMT, Vs, Vp
    // or dissipation data in the tables list, those with Vs or Vp data in the
    // seismograms list, in site order.
    void fillVerticalLists();
    // Every vertical's default choices.
    void setDefaultReportChoices();
    // The master switches as blnReportTabular and blnReportSeismograms say,
    // enabled when on, and the controls of each tab to match.
    void showTabularSwitch();
    void showSeismogramsSwitch();
    // The master switches of a proposed report: the tables on when the site
    // has something to report, the seismograms on when some vertical has
    // seismic data.
    void proposeSwitches(bool reportHasSense);

    // --- The user's actions -------------------------------------------------------------
    // Ticking the tables master also restores every listed vertical's default
    // table choices.
    void clickTabular(bool value);
    void setDefaultPrintouts();
    void selectVertical(int row);
    void clickDmtTabular(bool value);
    void selectDmtTable(int row);
    void clickVsTabular(bool value);
    void selectVsTable(int row);
    void clickVpTabular(bool value);
    void clickDissipTab(bool value);
    // The rows chosen in the dissipation list when the mouse is released over it.
    void chooseDissipations(const std::vector<bool>& selected);
    void clickSeismograms(bool value);
    void selectSeismogramVertical(int row);
    void clickVsSeismograms(bool value);
    void clickVpSeismograms(bool value);

    // The vertical of the chosen row of each list; none without one.
    std::shared_ptr<GraphVertical> selectedTableVertical() const;
    std::shared_ptr<GraphVertical> selectedSeismogramVertical() const;

private:
    // A value given from inside: the handler runs when it changes the box.
    void assign(ReportView::Check& box, bool value, void (ReportChoices::*handler)());

    void chkTabular_Click();
    void applyTabularSwitch();
    void enableTabularControls();
    void disableTabularControls();
    void lstVerticals_Click();
    void showVerticalChoices();
    void fillDmtTableList(const GraphVertical& d);
    void fillVsTableList(const GraphVertical& d);
    static std::vector<std::string> vsTableRows(const GraphVertical& d);
    void fillDissipationList(const cls_Dissipations& tests);
    void clearDissipationSelection();
    void chkDmtTabular_Click();
    void lstDMTTab_Click();
    void chkVsTabular_Click();
    void lstVsTab_Click();
    void chkVpTabular_Click();
    void chkDissipTab_Click();
    void checkDissipationChoices();
    void checkTabularChoices();
    void chkSeismograms_Click();
    void applySeismogramsSwitch();
    void enableSeismogramControls();
    void disableSeismogramControls();
    void lstSeismograms_Click();
    void showSeismogramChoices(const GraphVertical& s);
    void chkVsSeismograms_Click();
    void chkVpSeismograms_Click();
    void checkSeismogramChoices();
    // Chooses a row from inside and runs the list's handler.
    void selectRow(ReportView::List& list, int row, void (ReportChoices::*handler)());

    std::shared_ptr<cls_DataGraph> data_;
};
