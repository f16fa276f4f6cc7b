/*
 * Turns a pseudo-interval test into text rows for its depth items and their strikes, and moves a
 * strike between the selected and discarded lists. What the test itself does not hold comes from
 * the header of each strike's file, found through strikeFile, so an entry that is no file number
 * reads nothing. A depth row leads back to its item by its 1-based position, which holds as long
 * as the items keep the order they had when the rows were built.
 */
#include "acquisition/seismic/TraceSelection.h"

#include <cctype>

#include "acquisition/seismic/DepthGeometry.h"
#include "acquisition/seismic/StrikeFiling.h"
#include "base/FileSystem.h"
#include "base/NumberText.h"
#include "base/Refresh.h"
#include "base/Strings.h"

namespace SeismicAcq {
namespace {
// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char above 127 can have.
std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The header of a strike's file; an empty record when there is none to read.
cls_SEISMOGRAM headerOf(const std::filesystem::path& folder, const std::string& entry) {
    cls_SEISMOGRAM s;
    const auto path = strikeFile(folder, entry);
    if (path && FS::fileExists(*path)) s.loadHeaderSeismogram(*path);
    return s;
}
}  // namespace

// The first file with a nonzero depth decides: a stored centre of 5.00 with dCenters 0.25 gives a
// blade depth of 5.25. The receiver matters just for the fallback, since both receivers of a
// strike share one centre.
float bladeDepthOfItem(const cls_ZPItem& item, int16_t receiver, const std::filesystem::path& folder,
                       float dCenters, float spacing) {
    for (const std::string& entry : item.returnVecAllTraces()) {
        const auto path = strikeFile(folder, entry);
        if (!path || !FS::fileExists(*path)) continue;
        // Only the header is read; a file without a depth tells nothing.
        if (const float centre = cls_SEISMOGRAM::loadZ(*path); centre != 0) return centre + dCenters;
    }
    return bladeDepthOfReceiver(item.Z, dCenters, spacing, receiver);
}

std::vector<DepthRow> depthRows(const cls_VPseudo& test, int16_t receiver, float dCenters, float spacing) {
    std::vector<DepthRow> rows;
    const auto* items = test.collectionCanale(receiver);
    if (!items) return rows;
    for (const auto& item : *items) {
        const float blade = bladeDepthOfItem(*item, receiver, test.strSeismogramFolder, dCenters, spacing);
        rows.push_back({Global::formatNumber(item->Z, "0.00#"), Global::formatNumber(blade, "0.00#"),
                        item->returnStrAllTraces()});
    }
    return rows;
}

// Position 1 is the first item; 0, a negative position or one past the last gives null, so the
// caller must test the result.
cls_VPseudo::Item itemOfRow(const cls_VPseudo& test, int16_t receiver, int position) {
    const auto* items = test.collectionCanale(receiver);
    if (!items || position < 1 || position > static_cast<int>(items->size())) return nullptr;
    return (*items)[static_cast<size_t>(position - 1)];
}

// The lists are asked in this order, so an entry found in more than one of them counts as selected
// first, then as discarded.
TraceStatus traceStatus(const cls_ZPItem& item, const std::string& entry) {
    if (item.isTraceSelected(entry)) return TraceStatus::Selected;
    if (item.isTraceDiscarded(entry)) return TraceStatus::Discarded;
    if (item.isTraceNoise(entry)) return TraceStatus::Noise;
    return TraceStatus::None;
}

std::string statusText(TraceStatus status) {
    switch (status) {
        case TraceStatus::Selected:
            return Strings::getString(5203);
        case TraceStatus::Discarded:
            return Strings::getString(5204);
        case TraceStatus::Noise:
            return lowerCase(Strings::getString(154));
        default:
            return {};
    }
}

// Type 0 with loopS 3 and sensTrig 40 ends in "(3,40)", type 1 with a delay of 20 in "(20)"; type
// 2 has no parameters and an unknown type gives an empty text.
std::string triggerText(int16_t typeTrig, int16_t loopS, int16_t sensTrig, int16_t trigDelay) {
    switch (typeTrig) {
        case 0:
            return Strings::getString(174) + " (" + std::to_string(loopS) + "," + std::to_string(sensTrig) + ")";
        case 1:
            return Strings::getString(175) + " (" + std::to_string(trigDelay) + ")";
        case 2:
            return Strings::getString(176);
        default:
            return {};
    }
}

std::vector<TraceRow> traceRows(const cls_ZPItem& item, const std::filesystem::path& folder) {
    std::vector<TraceRow> rows;
    for (const std::string& entry : item.returnVecAllTraces()) {
        const cls_SEISMOGRAM s = headerOf(folder, entry);
        TraceRow row;
        row.entry = entry;
        row.status = traceStatus(item, entry);
        // The order must match the grid's columns. The number shown is reformatted, so lookups go
        // by row.entry, which keeps the list's own text.
        row.cells = {Global::formatNumber(Global::parseNumber(entry), "0"),
                     statusText(row.status),
                     Global::formatNumber(s.Gain(), "0"),
                     Global::formatNumber(s.sngTcamp(), "0"),
                     Global::formatNumber(s.intN(), "0"),
                     triggerText(s.intTypeTrig, s.LoopS(), s.intSensTrig, s.TrigDelay()),
                     s.strTime,
                     s.Data(),
                     s.strNotes};
        rows.push_back(std::move(row));
    }
    return rows;
}

TraceStatus moveTrace(cls_VPseudo& test, cls_ZPItem& item, const std::string& entry) {
    const TraceStatus before = traceStatus(item, entry);
    if (before == TraceStatus::Discarded) {
        item.setTraceSelected(entry);
    } else if (before == TraceStatus::Selected) {
        item.setTraceDiscarded(entry);
    } else {
        // Noise and unlisted entries leave here, before the test file is rewritten or a refresh is
        // asked for.
        return before;
    }
    test.saveData();
    DMTGlobal::gRefresh.dirtiedPseudo();
    return traceStatus(item, entry);
}
}  // namespace SeismicAcq
