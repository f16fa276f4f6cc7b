#pragma once
// The trace selection pages of the pseudo-interval acquisition window, for
// one receiver: a row per depth item and, for the chosen item, a row per
// strike filed there (selected, then discarded, then noise), with the values
// of its file's header. A row stands for its own item and its own list entry:
// nothing is looked up again by the rounded text a row shows, and looking an
// item up never adds one to the test.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "seismic/pseudo/cls_VPseudo.h"

namespace SeismicAcq {
struct DepthRow {
    std::string receiverZ;  // the item's depth, "0.00#"
    std::string bladeZ;     // the depth of the DMT blade for it, "0.00#"
    std::string traces;     // every strike of the item, selected, discarded, noise
};
// The depth of the DMT blade at which the strikes of an item were taken, as
// their files in the folder keep it: the receivers' centre, dCenters above the
// blade. The item's own depth turned back with `spacing` when none of its
// files tells it. The probe's spacing is told by the probe and may differ from
// one probe to the next: only the files know the one a strike was taken with.
float bladeDepthOfItem(const cls_ZPItem& item, int16_t receiver, const std::filesystem::path& folder,
                       float dCenters, float spacing);
// A row per item of the receiver, in depth order.
std::vector<DepthRow> depthRows(const cls_VPseudo& test, int16_t receiver, float dCenters, float spacing);
// The item of a row (1-based position in the receiver's items); none outside them.
cls_VPseudo::Item itemOfRow(const cls_VPseudo& test, int16_t receiver, int position);

enum class TraceStatus { None, Selected, Discarded, Noise };
TraceStatus traceStatus(const cls_ZPItem& item, const std::string& entry);
// The status as the trace grid shows it.
std::string statusText(TraceStatus status);

struct TraceRow {
    std::string entry;  // the list entry the row stands for
    TraceStatus status = TraceStatus::None;
    // Texts of the grid's columns: number, status, gain, sampling time,
    // samples, trigger, time, date, notes.
    std::vector<std::string> cells;
};
// A row per strike of the item; header values are read from the strike's
// file in the folder (those of an empty record when the entry is no file
// number or its file is missing).
std::vector<TraceRow> traceRows(const cls_ZPItem& item, const std::filesystem::path& folder);

// Moves a selected strike to the discarded list of this item or back, and
// rewrites the test file; a noise strike stays. The status it has afterwards.
TraceStatus moveTrace(cls_VPseudo& test, cls_ZPItem& item, const std::string& entry);

// The trigger column of a strike: type with its parameters.
std::string triggerText(int16_t typeTrig, int16_t loopS, int16_t sensTrig, int16_t trigDelay);
}  // namespace SeismicAcq
