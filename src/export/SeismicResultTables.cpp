/*
 * Builds the tables of shear-wave and compression-wave results from the tests of a vertical. Both
 * builders set up the columns first and return them without rows when there is nothing to show.
 * Both also have the vertical work out values before reading them: evalGo ahead of the density,
 * evalV ahead of the intervals of a receiver.
 */
#include "export/SeismicResultTables.h"

#include "base/NumberText.h"
#include "base/SeismicSetup.h"
#include "base/Strings.h"
#include "site/cls_VERTICAL.h"

namespace Tabular {
using Global::formatNumber;

// The four DMT columns sit in the middle of the list, so the row code below must test withDmt in
// the same place and fill the cells in the order of the addColumn calls.
ResultTable buildVsTable(cls_VERTICAL& vertical, bool withDmt, bool showZabs) {
    ResultTable t;
    t.type = withDmt ? kTableVsDmt : kTableVs;
    t.addColumn("Z", "[m]", 600);
    t.addColumn(Strings::getString(119), "[m]", 600);
    t.addColumn("Vs", "[m/s]", 600);
    t.addColumn("Go", "[MPa]", 850);
    t.addColumn("Rho", "[kg/m\u00B3]", 850);
    if (withDmt) {
        t.addColumn("Ed", "[MPa]", 600);
        t.addColumn("Go/Ed", "", 700);
        t.addColumn("Id", "", 600);
        t.addColumn("Kd", "", 600);
    }
    t.addColumn(Strings::getString(439), "[m/s]", withDmt ? 1800 : 2000);
    t.addColumn(Strings::getString(440), "[%]", 1100);
    showZabsColumn(t, showZabs);

    if (!vertical.VsTEST) return t;
    const cls_STRIKES& strikes = vertical.VsTEST->STRIKES;
    if (strikes.countSignicative() == 0) return t;
    // G0 first: it brings the unit weight profile up to date from the DMT
    // test, which the density then reads.
    const std::vector<float> g0 = vertical.evalGo();
    const cls_DmtTEST* dmt = vertical.DmtTEST.get();
    // The records are counted from 1 and the G0 list from 0, hence j - 1 below.
    for (int32_t j = 1; j <= strikes.Count(); ++j) {
        const auto record = strikes.item(j);
        if (!record || !record->existsGood()) continue;
        const float z = record->Z();
        // G0 belongs to the record, not to the row: records without a good
        // strike have no row but keep their place in the G0 list.
        const float go = static_cast<size_t>(j - 1) < g0.size() ? g0[static_cast<size_t>(j - 1)] : 0.0f;
        auto& row = t.addRow();
        size_t c = 0;
        row[c++] = formatNumber(z, "0.0#");
        row[c++] = formatNumber(vertical.vZabs - z, "0.0#");
        row[c++] = formatNumber(static_cast<float>(record->V), "0");
        row[c++] = formatNumber(go, "0.0#");
        // Unit weight in kN/m^3 to density in kg/m^3: with a gravity of 9.81, 18 kN/m^3 gives
        // 1835.
        row[c++] = formatNumber(vertical.gamma->getYz(z) * 1000.0f / Global::gravity(), "0");
        if (withDmt) {
            // Without a DMT test Ed, Id and Kd are written as 0 and the Go/Ed cell stays empty.
            const float ed = dmt ? dmt->getEdFromZ(z) : 0.0f;
            row[c++] = formatNumber(ed, "0.0#");
            if (ed > 0) row[c] = formatNumber(go / ed, "0.0#");
            // Moves on even when the ratio was left out, otherwise Id and Kd would slip one column
            // to the left.
            ++c;
            row[c++] = formatNumber(dmt ? dmt->getIdFromZ(z) : 0.0f, "0.0#");
            row[c++] = formatNumber(dmt ? dmt->getKdFromZ(z) : 0.0f, "0.0#");
        }
        row[c++] = record->Repeatability;
        // A negative deviation leaves the cell empty, while 0 is shown.
        if (record->sDeviation >= 0) row[c] = formatNumber(record->sDeviation, "0.00");
    }
    return t;
}

// Any receiver other than 1 gets the type of receiver 2, but the number itself is passed on
// unchanged to evalV and colPseudoCanale.
ResultTable buildVpTable(cls_VERTICAL& vertical, int16_t receiver) {
    ResultTable t;
    t.type = receiver == 1 ? kTableVpReceiver1 : kTableVpReceiver2;
    t.fixedCols = 1;
    t.fixedRowHeight = false;
    t.addColumn("N", "", 500);
    t.addColumn("Z1", "[m]", 800);
    t.addColumn("Z2", "[m]", 800);
    t.addColumn("Vp", "[m/s]", 800);
    if (!vertical.VpPseudo) return t;
    vertical.VpPseudo->evalV(receiver);
    const auto* intervals = vertical.VpPseudo->colPseudoCanale(receiver);
    if (!intervals) return t;
    int j = 0;
    for (const cls_PseudoChannel& interval : *intervals) {
        auto& row = t.addRow();
        row[0] = formatNumber(static_cast<float>(++j), "0") + " ";
        row[1] = formatNumber(interval.ZTop, "0.000#");
        row[2] = formatNumber(interval.ZBot, "0.000#");
        // An interval without a positive velocity keeps its row and depths, so the numbering in
        // column 0 has no holes.
        if (interval.V > 0) row[3] = formatNumber(interval.V, "0");
    }
    return t;
}
}  // namespace Tabular
