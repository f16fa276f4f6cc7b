/*
 * Holds the state of the report's choice panel, its check boxes and lists, and keeps it in step
 * with the flags stored on the verticals. A user action enters through a click, select or choose
 * method, which does nothing while its control is disabled; the change then runs a handler that
 * writes the flag to the vertical of the chosen row. In the other direction, choosing a row loads
 * that vertical's flags into the boxes. When the last flag of a group goes off, the group's master
 * switch is cleared too. The lists must be filled before the switches are proposed, as rows are
 * turned into verticals through index tables built with them.
 */
#include "report/ReportChoices.h"

#include <algorithm>

#include "base/NumberText.h"
#include "base/Strings.h"
#include "dissipation/cls_Dissipations.h"
#include "graph/DataGraph.h"
#include "graph/FileOptions.h"

using ReportView::Check;
using ReportView::List;

// An empty list counts as having nothing selected.
bool ReportView::MultiList::anySelected() const {
    return std::any_of(selected.begin(), selected.end(), [](bool s) { return s; });
}

// Gives null both for a vertical that is not a cls_FileOptions and for one that has no dissipation
// tests, so callers need one check only.
std::shared_ptr<cls_Dissipations> dissipationsOf(const GraphVertical& v) {
    const auto* fo = dynamic_cast<const cls_FileOptions*>(&v);
    return fo ? fo->Dissipations : nullptr;
}

namespace {
bool significant(const cls_Dissipations* tests) { return tests && tests->isDissipationsSignificant(); }

void clearList(List& list) {
    list.rows.clear();
    list.selected = -1;
}

void setDefaults(GraphVertical& v) {
    if (auto* fo = dynamic_cast<cls_FileOptions*>(&v)) fo->setDefaultReportBooleans();
}
}  // namespace

// The handler runs only on a real change, and the new value is stored before it runs. Both matter,
// because handlers set other boxes and may come back to this one: the second call then finds the
// value in place and the chain ends.
void ReportChoices::assign(Check& box, bool value, void (ReportChoices::*handler)()) {
    if (box.value == value) return;
    box.value = value;
    (this->*handler)();
}

void ReportChoices::selectRow(List& list, int row, void (ReportChoices::*handler)()) {
    // A row the list does not hold leaves it without a chosen row.
    list.selected = row >= 0 && row < static_cast<int>(list.rows.size()) ? row : -1;
    (this->*handler)();
}

// Turns the chosen row into a vertical through vertIndexes. If the second of three verticals has
// nothing to list, the table holds 1 and 3, and row 1 gives vertical 3. Null means no data or no
// chosen row, and the handlers rely on it to write nothing.
std::shared_ptr<GraphVertical> ReportChoices::selectedTableVertical() const {
    const int r = lstVerticals.selected;
    if (!data_ || r < 0 || r >= static_cast<int>(vertIndexes.size())) return nullptr;
    return data_->item(vertIndexes[static_cast<size_t>(r)]);
}

// Works like selectedTableVertical but through the seismogram table, since the same row number can
// mean another vertical in that list.
std::shared_ptr<GraphVertical> ReportChoices::selectedSeismogramVertical() const {
    const int r = lstSeismograms.selected;
    if (!data_ || r < 0 || r >= static_cast<int>(sismVertIndexes.size())) return nullptr;
    return data_->item(sismVertIndexes[static_cast<size_t>(r)]);
}

// --- Set-up ---------------------------------------------------------------------------------

void ReportChoices::fillVerticalLists() {
    clearList(lstVerticals);
    clearList(lstSeismograms);
    vertIndexes.clear();
    sismVertIndexes.clear();
    if (!data_) return;
    // The verticals are numbered from 1 and the rows from 0. Each name is pushed together with its
    // number, so that row r and entry r of the index table stay a pair.
    for (int16_t k = 1; k <= data_->Count(); ++k) {
        const auto d = data_->item(k);
        if (d->isDMT() || d->isVs() || d->isVp() || d->isDissip()) {
            lstVerticals.rows.push_back(d->strVertName);
            vertIndexes.push_back(k);
        }
        if (d->isVs() || d->isVp()) {
            lstSeismograms.rows.push_back(d->strVertName);
            sismVertIndexes.push_back(k);
        }
    }
}

void ReportChoices::setDefaultReportChoices() {
    if (!data_) return;
    // Reaches the verticals that are in no list as well, whereas setDefaultPrintouts resets only
    // the listed ones.
    for (const auto& d : data_->allVerticals()) setDefaults(*d);
}

void ReportChoices::proposeSwitches(bool reportHasSense) {
    blnReportTabular = reportHasSense;
    showTabularSwitch();
    // Reads the rows of the seismogram list, so fillVerticalLists has to run before this.
    blnReportSeismograms = !lstSeismograms.rows.empty();
    showSeismogramsSwitch();
}

// --- Tables master switch -------------------------------------------------------------------

void ReportChoices::showTabularSwitch() {
    chkTabular.enabled = blnReportTabular;
    // The handler applies the switch only if the box changes, so it is applied once more below to
    // bring the controls in line when the value was already the same.
    assign(chkTabular, blnReportTabular, &ReportChoices::chkTabular_Click);
    applyTabularSwitch();
}

void ReportChoices::chkTabular_Click() { applyTabularSwitch(); }

void ReportChoices::applyTabularSwitch() {
    // The flag follows the box and not the other way round, so a master cleared by
    // checkTabularChoices also takes the tables out of the report.
    blnReportTabular = chkTabular.value;
    if (chkTabular.value)
        enableTabularControls();
    else
        disableTabularControls();
}

void ReportChoices::enableTabularControls() {
    lstVerticals.enabled = true;
    // Choosing the first row runs its handler, which loads that vertical's flags into the boxes;
    // an empty list is enabled without a chosen row.
    if (!lstVerticals.rows.empty()) selectRow(lstVerticals, 0, &ReportChoices::lstVerticals_Click);
    cmdSetDefaultPrintouts = true;
}

void ReportChoices::disableTabularControls() {
    // The list loses its row first, so the handlers run by the boxes below
    // write nothing: the verticals keep their choices while the master is off.
    lstVerticals.enabled = false;
    lstVerticals.selected = -1;
    chkDmtTabular.enabled = false;
    assign(chkDmtTabular, false, &ReportChoices::chkDmtTabular_Click);
    lstDMTTab.enabled = false;
    lstDMTTab.selected = -1;
    chkVsTabular.enabled = false;
    assign(chkVsTabular, false, &ReportChoices::chkVsTabular_Click);
    lstVsTab.enabled = false;
    lstVsTab.selected = -1;
    chkVpTabular.enabled = false;
    assign(chkVpTabular, false, &ReportChoices::chkVpTabular_Click);
    chkDissipTab.enabled = false;
    assign(chkDissipTab, false, &ReportChoices::chkDissipTab_Click);
    lstDissipationList.enabled = false;
    lstDissipationList.rows.clear();
    lstDissipationList.selected.clear();
    cmdSetDefaultPrintouts = false;
}

void ReportChoices::clickTabular(bool value) {
    if (!chkTabular.enabled) return;
    // Unticking leaves the verticals' choices as they are, but ticking again here overwrites them
    // with the defaults. Only showTabularSwitch brings the master back with the stored choices.
    assign(chkTabular, value, &ReportChoices::chkTabular_Click);
    // The release of the mouse over a ticked master brings back the defaults.
    if (chkTabular.value) setDefaultPrintouts();
}

void ReportChoices::setDefaultPrintouts() {
    if (!data_) return;
    for (int16_t k : vertIndexes) {
        if (const auto d = data_->item(k)) setDefaults(*d);
    }
    // The boxes still show the old flags of the chosen vertical, so they are loaded again; without
    // a chosen row this does nothing.
    showVerticalChoices();
}

// --- One vertical's table choices -----------------------------------------------------------

void ReportChoices::selectVertical(int row) {
    if (!lstVerticals.enabled) return;
    selectRow(lstVerticals, row, &ReportChoices::lstVerticals_Click);
}

void ReportChoices::lstVerticals_Click() {
    if (lstVerticals.selected >= 0) showVerticalChoices();
}

// Loads the flags of the chosen vertical into the boxes. Each assign may run a click handler,
// which writes the same value back to the same vertical, so loading does not alter the choice. A
// box is enabled only if the vertical has that kind of test, and the table lists are filled after
// their box is set because they read its value.
void ReportChoices::showVerticalChoices() {
    const auto d = selectedTableVertical();
    if (!d) return;
    chkDmtTabular.enabled = false;
    assign(chkDmtTabular, d->blnTabularDMT, &ReportChoices::chkDmtTabular_Click);
    fraDMT = chkDmtTabular.enabled = d->isDMT();
    fillDmtTableList(*d);

    chkVsTabular.enabled = false;
    assign(chkVsTabular, d->blnTabVsVert, &ReportChoices::chkVsTabular_Click);
    fraVs = chkVsTabular.enabled = d->isVs();
    fillVsTableList(*d);

    chkVpTabular.enabled = false;
    assign(chkVpTabular, d->blnTabVpVert, &ReportChoices::chkVpTabular_Click);
    fraVp = chkVpTabular.enabled = d->isVp();

    const auto tests = dissipationsOf(*d);
    if (significant(tests.get())) {
        fillDissipationList(*tests);
    } else {
        lstDissipationList.rows.clear();
        lstDissipationList.selected.clear();
    }
    chkDissipTab.enabled = false;
    // The box copies what the tests say. When it gets ticked here a test is already selected, so
    // its handler does not put the defaults over the user's selection.
    const bool chosen = tests && tests->existTabSelected();
    assign(chkDissipTab, chosen, &ReportChoices::chkDissipTab_Click);
    lstDissipationList.enabled = chosen;
    fraDissipation = chkDissipTab.enabled = d->isDissip();
}

// --- DMT table ------------------------------------------------------------------------------

void ReportChoices::fillDmtTableList(const GraphVertical& d) {
    clearList(lstDMTTab);
    if (!d.isDMT()) {
        lstDMTTab.enabled = false;
        return;
    }
    lstDMTTab.rows = {Strings::getString(2233), Strings::getString(2234)};
    if (chkDmtTabular.value) {
        // The stored code is the row number itself. A code the list does not hold leaves no row
        // chosen, and lstDMTTab_Click then keeps the stored code.
        selectRow(lstDMTTab, d.intCodTabularDMT, &ReportChoices::lstDMTTab_Click);
        lstDMTTab.enabled = true;
    } else {
        lstDMTTab.enabled = false;
    }
}

void ReportChoices::clickDmtTabular(bool value) {
    if (chkDmtTabular.enabled) assign(chkDmtTabular, value, &ReportChoices::chkDmtTabular_Click);
}

// Stores the flag and opens or closes the list of table kinds. With no chosen vertical it returns
// at once, which lets disableTabularControls clear the box without touching a vertical.
void ReportChoices::chkDmtTabular_Click() {
    const auto d = selectedTableVertical();
    if (!d) return;
    d->blnTabularDMT = chkDmtTabular.value;
    if (chkDmtTabular.value) {
        lstDMTTab.rows = {Strings::getString(2233), Strings::getString(2234)};
        selectRow(lstDMTTab, d->intCodTabularDMT, &ReportChoices::lstDMTTab_Click);
        lstDMTTab.enabled = true;
    } else {
        // Only the display loses its row. The code on the vertical stays, so ticking the box again
        // brings back the same table.
        lstDMTTab.selected = -1;
        lstDMTTab.enabled = false;
    }
    // Comes after the flag is stored, because the check reads the flags of the verticals and not
    // the boxes.
    checkTabularChoices();
}

void ReportChoices::selectDmtTable(int row) {
    if (lstDMTTab.enabled) selectRow(lstDMTTab, row, &ReportChoices::lstDMTTab_Click);
}

void ReportChoices::lstDMTTab_Click() {
    const auto d = selectedTableVertical();
    if (d && lstDMTTab.selected >= 0) d->intCodTabularDMT = static_cast<int16_t>(lstDMTTab.selected);
}

// --- Vs table -------------------------------------------------------------------------------

std::vector<std::string> ReportChoices::vsTableRows(const GraphVertical& d) {
    std::vector<std::string> rows{"Vs", "Vs Go"};
    // The third kind needs the Ed of a DMT test. As it is added last, codes 0 and 1 mean the same
    // table with or without it; a stored code 2 on a vertical without DMT finds no row and is
    // kept.
    if (d.isDMT()) rows.push_back("Vs Go Go/Ed");
    return rows;
}

void ReportChoices::fillVsTableList(const GraphVertical& d) {
    if (!d.isVs()) {
        // If the box was ticked, its handler also clears the flag on the chosen vertical, so a
        // vertical without Vs does not keep a Vs table. The DMT list has no such step.
        assign(chkVsTabular, false, &ReportChoices::chkVsTabular_Click);
        chkVsTabular.enabled = false;
        clearList(lstVsTab);
        lstVsTab.enabled = false;
        return;
    }
    clearList(lstVsTab);
    lstVsTab.rows = vsTableRows(d);
    if (chkVsTabular.value) {
        lstVsTab.enabled = true;
        selectRow(lstVsTab, d.intCodTabularVs, &ReportChoices::lstVsTab_Click);
    } else {
        lstVsTab.enabled = false;
    }
}

void ReportChoices::clickVsTabular(bool value) {
    if (chkVsTabular.enabled) assign(chkVsTabular, value, &ReportChoices::chkVsTabular_Click);
}

void ReportChoices::chkVsTabular_Click() {
    const auto d = selectedTableVertical();
    if (!d) return;
    // Follows the same steps as the DMT box: store the flag, set the list from the stored code,
    // then see whether some table is still chosen.
    d->blnTabVsVert = chkVsTabular.value;
    if (chkVsTabular.value) {
        lstVsTab.rows = vsTableRows(*d);
        selectRow(lstVsTab, d->intCodTabularVs, &ReportChoices::lstVsTab_Click);
        lstVsTab.enabled = true;
    } else {
        lstVsTab.selected = -1;
        lstVsTab.enabled = false;
    }
    checkTabularChoices();
}

void ReportChoices::selectVsTable(int row) {
    if (lstVsTab.enabled) selectRow(lstVsTab, row, &ReportChoices::lstVsTab_Click);
}

void ReportChoices::lstVsTab_Click() {
    const auto d = selectedTableVertical();
    if (d && lstVsTab.selected >= 0) d->intCodTabularVs = static_cast<int16_t>(lstVsTab.selected);
}

// --- Vp table -------------------------------------------------------------------------------

void ReportChoices::clickVpTabular(bool value) {
    if (chkVpTabular.enabled) assign(chkVpTabular, value, &ReportChoices::chkVpTabular_Click);
}

void ReportChoices::chkVpTabular_Click() {
    const auto d = selectedTableVertical();
    if (!d) return;
    // There is one Vp table only, so no list has to follow the box.
    d->blnTabVpVert = chkVpTabular.value;
    checkTabularChoices();
}

// --- Dissipation tests ----------------------------------------------------------------------

void ReportChoices::fillDissipationList(const cls_Dissipations& tests) {
    lstDissipationList.rows.clear();
    lstDissipationList.selected.clear();
    // Rows follow the order of colDissips, so row r is test r; chooseDissipations depends on this
    // when it writes the selection back.
    for (const auto& t : tests.colDissips) {
        lstDissipationList.rows.push_back(Global::formatNumber(t->Zd()));
        lstDissipationList.selected.push_back(t->blnTabInclude);
    }
}

void ReportChoices::clearDissipationSelection() {
    // Changes the list on screen only; the tests keep their own flags.
    lstDissipationList.selected.assign(lstDissipationList.rows.size(), false);
}

void ReportChoices::clickDissipTab(bool value) {
    if (chkDissipTab.enabled) assign(chkDissipTab, value, &ReportChoices::chkDissipTab_Click);
}

// Ticking the box with no test selected takes the default selection, and unticking it drops every
// test. Both reload the boxes through showVerticalChoices, which comes back to this box but finds
// its value settled. Tests that are not significant are left as they are.
void ReportChoices::chkDissipTab_Click() {
    const auto d = selectedTableVertical();
    if (!d) return;
    const auto tests = dissipationsOf(*d);
    if (significant(tests.get())) {
        if (chkDissipTab.value) {
            if (!tests->existTabSelected()) {
                tests->setDefaultTabDissipations();
                showVerticalChoices();
            }
        } else {
            tests->removeAllTabDissips();
            showVerticalChoices();
            clearDissipationSelection();
        }
    }
    checkTabularChoices();
}

void ReportChoices::chooseDissipations(const std::vector<bool>& selected) {
    if (!lstDissipationList.enabled) return;
    const auto d = selectedTableVertical();
    const auto tests = d ? dissipationsOf(*d) : nullptr;
    for (size_t r = 0; r < lstDissipationList.rows.size(); ++r) {
        // Rows beyond the end of the given selection count as not selected: for three rows, a
        // selection holding a single true gives true, false, false.
        const bool on = r < selected.size() && selected[r];
        lstDissipationList.selected[r] = on;
        // Without tests behind the rows, only the list takes the selection.
        if (tests && r < tests->colDissips.size()) tests->colDissips[r]->blnTabInclude = on;
    }
    checkDissipationChoices();
}

void ReportChoices::checkDissipationChoices() {
    if (lstDissipationList.anySelected()) return;
    // With the last row deselected the box goes off as well, and its handler removes the tests
    // from the report.
    assign(chkDissipTab, false, &ReportChoices::chkDissipTab_Click);
    clearDissipationSelection();
}

// Clears the tables master once no listed vertical has a DMT, Vs, Vp or dissipation choice left;
// the first one found ends the search. The master box stays enabled, so the user can tick it
// again, which brings back the defaults.
void ReportChoices::checkTabularChoices() {
    if (!data_) return;
    for (int16_t k : vertIndexes) {
        const auto v = data_->item(k);
        if (v && (v->blnTabularDMT || v->blnTabVsVert || v->blnTabVpVert || v->existTabSelected())) return;
    }
    assign(chkTabular, false, &ReportChoices::chkTabular_Click);
}

// --- Seismograms ------------------------------------------------------------------------------

void ReportChoices::showSeismogramsSwitch() {
    chkSeismograms.enabled = blnReportSeismograms;
    // As with the tables master, the switch is applied again below in case the box already had
    // this value and no handler ran.
    assign(chkSeismograms, blnReportSeismograms, &ReportChoices::chkSeismograms_Click);
    applySeismogramsSwitch();
}

void ReportChoices::clickSeismograms(bool value) {
    // Ticking this master does not reset anything: the verticals come back with the seismogram
    // choices they had.
    if (chkSeismograms.enabled) assign(chkSeismograms, value, &ReportChoices::chkSeismograms_Click);
}

void ReportChoices::chkSeismograms_Click() { applySeismogramsSwitch(); }

void ReportChoices::applySeismogramsSwitch() {
    blnReportSeismograms = chkSeismograms.value;
    if (chkSeismograms.value)
        enableSeismogramControls();
    else
        disableSeismogramControls();
}

void ReportChoices::enableSeismogramControls() {
    lstSeismograms.enabled = true;
    if (!lstSeismograms.rows.empty()) selectRow(lstSeismograms, 0, &ReportChoices::lstSeismograms_Click);
}

void ReportChoices::disableSeismogramControls() {
    // The row goes first, so that the handlers of the two boxes below find no vertical and the
    // stored choices survive while the master is off.
    lstSeismograms.selected = -1;
    lstSeismograms.enabled = false;
    assign(chkVsSeismograms, false, &ReportChoices::chkVsSeismograms_Click);
    chkVsSeismograms.enabled = false;
    assign(chkVpSeismograms, false, &ReportChoices::chkVpSeismograms_Click);
    chkVpSeismograms.enabled = false;
}

void ReportChoices::selectSeismogramVertical(int row) {
    if (lstSeismograms.enabled) selectRow(lstSeismograms, row, &ReportChoices::lstSeismograms_Click);
}

void ReportChoices::lstSeismograms_Click() {
    // A list without a chosen row gives no vertical, and the boxes then stay as they are.
    if (const auto s = selectedSeismogramVertical()) showSeismogramChoices(*s);
}

// The flags are read from the chosen vertical, so the handlers run by assign write back what is
// already there. Each box is enabled last, according to whether the vertical has that kind of
// test.
void ReportChoices::showSeismogramChoices(const GraphVertical& s) {
    chkVsSeismograms.enabled = false;
    assign(chkVsSeismograms, s.blnSismVsVert, &ReportChoices::chkVsSeismograms_Click);
    chkVsSeismograms.enabled = s.isVs();
    chkVpSeismograms.enabled = false;
    assign(chkVpSeismograms, s.blnSismVpVert, &ReportChoices::chkVpSeismograms_Click);
    chkVpSeismograms.enabled = s.isVp();
}

void ReportChoices::clickVsSeismograms(bool value) {
    if (chkVsSeismograms.enabled) assign(chkVsSeismograms, value, &ReportChoices::chkVsSeismograms_Click);
}

void ReportChoices::clickVpSeismograms(bool value) {
    if (chkVpSeismograms.enabled) assign(chkVpSeismograms, value, &ReportChoices::chkVpSeismograms_Click);
}

void ReportChoices::chkVsSeismograms_Click() {
    const auto s = selectedSeismogramVertical();
    if (!s) return;
    s->blnSismVsVert = chkVsSeismograms.value;
    // The flag must be stored before this call, since the check looks at the verticals and would
    // otherwise still count the old choice.
    checkSeismogramChoices();
}

void ReportChoices::chkVpSeismograms_Click() {
    const auto s = selectedSeismogramVertical();
    if (!s) return;
    s->blnSismVpVert = chkVpSeismograms.value;
    checkSeismogramChoices();
}

// Clears the seismogram master when no vertical of its list has a Vs or Vp choice left. That in
// turn drops the chosen row and clears both boxes.
void ReportChoices::checkSeismogramChoices() {
    if (!data_) return;
    for (int16_t k : sismVertIndexes) {
        const auto v = data_->item(k);
        if (v && (v->blnSismVsVert || v->blnSismVpVert)) return;
    }
    assign(chkSeismograms, false, &ReportChoices::chkSeismograms_Click);
}
