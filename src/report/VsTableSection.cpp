// The shear-wave velocity tables of the report: per vertical a heading, a note
// and the table of its true-interval test, one row per depth with good strikes,
// in one of three column sets.
#include <optional>
#include <string>
#include <vector>

#include "base/NumberText.h"
#include "base/Strings.h"
#include "graph/FileOptions.h"
#include "report/ReportSections.h"
#include "report/ReportTables.h"
#include "report/SectionHelpers.h"
#include "seismic/interval/cls_STRIKES.h"

namespace Report {
namespace {
using Global::vbCrLf;

// Reads past the end as 0, so a result vector shorter than the list of strikes does no harm.
float at(const ResultVector& v, size_t k) { return k < v.size() ? v[k] : 0.0f; }

// The text of element k (0-based) of the column of a kind; none for a
// deviation that is negative (fewer than two good strikes).
std::optional<std::string> columnValue(const cls_FileOptions& fo, int16_t kind, size_t k) {
    // The same kind numbers choose the column's width and title, so a new kind needs an entry in
    // those lookups too.
    switch (kind) {
        case 0:
            return Global::formatNumber(at(fo.VZVs(), k), "0.00");
        case 1:
            return Global::formatNumber(at(fo.vVs(), k), "0");
        case 2: {
            const float g0 = at(fo.vG0(), k);
            // Values below 100 keep one decimal and larger ones are rounded to whole numbers: 85.3
            // stays, 250.4 becomes 250.
            return Global::formatNumber(g0, g0 < 100 ? "0.0" : "0");
        }
        case 3:
            return Global::formatNumber(at(fo.vRho(), k), "0");
        case 4:
            return Global::formatNumber(at(fo.vEdVs(), k), "0.00");
        case 5:
            return Global::formatNumber(at(fo.vG0EdVs(), k), "0.00");
        case 6:
            return Global::formatNumber(at(fo.vIdVs(), k), "0.00");
        case 7:
            return Global::formatNumber(at(fo.vKdVs(), k), "0.0");
        case 8: {
            const std::vector<std::string> r = fo.VsRepeatability();
            return k < r.size() ? r[k] : std::string();
        }
        case 9: {
            const float d = at(fo.vDevStdVs(), k);
            // No value differs from an empty text: the caller still writes and styles a cell for
            // the latter.
            if (d < 0) return std::nullopt;
            return Global::formatNumber(d, "0.00");
        }
        default:
            return std::string();
    }
}

// Writes the table for one choice of columns. `titles` must hold twice as many texts as `kinds`:
// first the titles, then the units in the same order.
void writeTable(Word::Document& doc, const cls_FileOptions& fo, const std::vector<int16_t>& kinds,
                const std::vector<std::string>& titles, int16_t unitSize) {
    const cls_STRIKES* strikes = fo.VsStrikes();
    gTableColumns = static_cast<int16_t>(kinds.size());
    // Two heading rows plus the strike records that count. The loop below chooses its records with
    // existsGood, and the two must agree for the rows to be filled exactly.
    gTableRows = static_cast<int16_t>((strikes ? strikes->countSignicative() : 0) + 2);
    docx::Table& table = addTable(doc);
    for (size_t n = 0; n < kinds.size(); ++n)
        Word::Document::setColumnWidth(table, n, seismicColumnWidth(kinds[n]));
    for (size_t c = 0; c < kinds.size(); ++c) {
        const auto col = static_cast<int16_t>(c);
        writeHeadingCell(tableCell(doc, 0, col), titles[c]);
        writeHeadingCell(tableCell(doc, 1, col), titles[kinds.size() + c], unitSize);
    }
    // Without strikes the table keeps just its headings.
    if (!strikes) return;
    // Starts on the second heading row, as `r` is raised before each record is written.
    int16_t r = 1;
    for (int32_t k = 1; k <= strikes->Count(); ++k) {
        const auto record = strikes->item(k);
        // A record that is passed over takes no table row but keeps its place in the result
        // vectors. If the second of three has no good strikes, the third goes to row 3 and still
        // reads element 2.
        if (!record || !record->existsGood()) continue;
        ++r;
        for (size_t c = 0; c < kinds.size(); ++c) {
            // Strike records count from 1, the result vectors from 0.
            const std::optional<std::string> value = columnValue(fo, kinds[c], static_cast<size_t>(k - 1));
            // A deviation of fewer than two strikes leaves its cell as the table made it.
            if (value) writeBodyCell(tableCell(doc, r, static_cast<int16_t>(c)), *value);
        }
    }
}

// Titles then units of the kinds, from the column lookup.
std::vector<std::string> titlesOf(const std::vector<int16_t>& kinds) {
    std::vector<std::string> texts;
    for (int16_t k : kinds) texts.push_back(seismicColumnTitle(k));
    // The unit of a kind is looked up ten above its title: kinds 0 and 1 give texts 0, 1, 10, 11.
    for (int16_t k : kinds) texts.push_back(seismicColumnTitle(static_cast<int16_t>(k + 10)));
    return texts;
}
}  // namespace

// Spells out its headings instead of looking them up: four titles, then their four units.
void writeVsTable(Word::Document& doc, const cls_FileOptions& fo) {
    writeTable(doc, fo, {0, 1, 8, 9},
               {"Z", "Vs", Strings::getString(60), Strings::getString(61), "[m]", "[m/s]", "[m/s]", "[%]"},
               10);
}

void writeVsGoTable(Word::Document& doc, const cls_FileOptions& fo) {
    const std::vector<int16_t> kinds{0, 1, 2, 3, 8, 9};
    writeTable(doc, fo, kinds, titlesOf(kinds), 9);
}

void writeVsGoEdTable(Word::Document& doc, const cls_FileOptions& fo) {
    const std::vector<int16_t> kinds{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    writeTable(doc, fo, kinds, titlesOf(kinds), 9);
}

void writeVsTableSection(Word::Document& doc, const VerticalList& verticals) {
    doc.setSectionPageSetup(Word::kVelocityTables);
    const std::vector<const cls_FileOptions*> list = resultSets(verticals);
    for (size_t i = 0; i < list.size(); ++i) {
        const cls_FileOptions& fo = *list[i];
        // A value outside 0 to 2 still gets its title line and note, but with an empty heading and
        // no table.
        const int16_t variant = fo.intCodTabularVs;
        // Strings 56, 57 and 58 are the headings of the three column sets.
        const std::string heading = variant >= 0 && variant <= 2
                                        ? Strings::getString(static_cast<int16_t>(56 + variant))
                                        : std::string();
        writeTitle(doc, fo.strVertName + " - " + heading + vbCrLf, docx::fontOf("ARIAL", 18, true), 10.0f);
        writeTitle(doc, Strings::getString(59) + vbCrLf, docx::fontOf("ARIAL", 12, false).setItalic(true),
                   10.0f);
        if (variant == 0) writeVsTable(doc, fo);
        if (variant == 1) writeVsGoTable(doc, fo);
        if (variant == 2) writeVsGoEdTable(doc, fo);
        // A long report does not hold the verticals written.
        doc.writeOut(true);
        // Added only between verticals, so the report does not end in an empty section.
        if (i + 1 < list.size()) doc.addSection();
    }
}

}  // namespace Report
