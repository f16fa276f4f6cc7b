#pragma once
// The text and table sections of a report. Each writes at the end of the
// report document and sets the page layout of its own section kind; the report
// driver chooses the verticals (the result sets of the site, in site order),
// separates one section from the next and adds the page numbers.
#include <cstdint>
#include <string>

#include "graph/DataGraph.h"
#include "report/docx/WordDocument.h"

class cls_DmtTEST;
class cls_FileOptions;
class cls_VPseudo;
class DepthDisplay;

namespace Report {

// --- Interpreted DMT results (kind "TAB") ---------------------------------------------
// One block per vertical: the header table, the water-table line, the
// correlations in use and the fixed-width results table, a page break between
// blocks. `display` says whether Z is shown as depth (nullptr: depth); it is the
// report's own choice, not that of whichever graph was drawn last.
void writeTabularSection(Word::Document& doc, const VerticalList& verticals, const DepthDisplay* display);
// The four cells of the header table just added.
void writeResultsHeaderTable(Word::Document& doc, const cls_FileOptions& fo, bool zDepth);
std::string waterTableText(const cls_FileOptions& fo, bool zDepth);
// The correlations block: the citation, then a line of the correlations and a
// line of the settings that differ from their defaults, when there are such.
struct Correlations {
    std::string text;
    bool customCorrelationsLine = false;
    bool customSettingsLine = false;
};
Correlations correlationsText();
// Table lines that fit on the vertical's first page: 43, one less for C
// readings and for each option line of the correlations block.
int16_t resultsLineBudget(const cls_FileOptions& fo, const Correlations& correlations);
// Table lines that fit on the vertical's first page under the header table as
// it was written (a name that wraps, a remark or long names make it taller):
// the page's height less the header table, the lines above the table and its
// heading, counted on the 8-point grid.
int16_t resultsLinesThatFit(const docx::PageSetup& page, const docx::Table& header,
                            const Correlations& correlations);

// --- DMT field data (kind "DAT") -----------------------------------------------------------
void writeFieldDataSection(Word::Document& doc, const VerticalList& verticals);
void writeDatHeader(Word::Document& doc, const cls_DmtTEST& test);
void writeDatTable(Word::Document& doc, const cls_DmtTEST& test);

// --- Dissipation tests (kind "DIS") ---------------------------------------------------------
// Every test of every vertical that is chosen for the report, one section each.
// Nothing is written when none is chosen.
void writeDissipationSection(Word::Document& doc, const VerticalList& verticals);

// --- Shear-wave velocity tables (kind "TABV") -------------------------------------------
void writeVsTableSection(Word::Document& doc, const VerticalList& verticals);
void writeVsTable(Word::Document& doc, const cls_FileOptions& fo);
void writeVsGoTable(Word::Document& doc, const cls_FileOptions& fo);
void writeVsGoEdTable(Word::Document& doc, const cls_FileOptions& fo);

// --- Compression-wave pseudo-interval tables (kind "TABV") ------------------------------
// Per vertical and receiver channel that has depth items: title, legend and
// the table of velocity intervals.
void writeVpTableSection(Word::Document& doc, const VerticalList& verticals);
void writeVpTable(Word::Document& doc, cls_VPseudo& test, int16_t channel);

}  // namespace Report
