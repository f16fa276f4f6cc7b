// The page layout of each kind of report section on each paper.
#include <array>

#include "base/AppSettings.h"
#include "report/docx/WordDocument.h"

namespace Word {
namespace {
struct Layout {
    const char* kind;
    int16_t orientation;  // 0 portrait, 1 landscape
    // centimetres
    float header, top, bottom, left, right;
};

// Each kind has at most one row, since find returns the first match and would never reach a
// second; the order of the rows is otherwise free.
constexpr std::array<Layout, 9> kA4 = {{
    {kGraph, 1, 0.85f, 1.1f, 0.8f, 1.4f, 1.4f},
    {kFieldData, 0, 1.3f, 1.8f, 1.5f, 2.1f, 2.1f},
    {kFieldLog, 0, 1.25f, 1.76f, 1.41f, 1.23f, 0.88f},
    {kDissipation, 0, 1.5f, 1.8f, 1.5f, 1.5f, 1.5f},
    {kResults, 1, 1.25f, 1.59f, 1.8f, 3.3f, 1.5f},
    {kCatalogue, 1, 0.85f, 2.5f, 1.8f, 2.3f, 1.5f},
    {kSeismograms, 0, 2.0f, 3.5f, 1.5f, 1.9f, 1.4f},
    {kVelocityTables, 0, 1.3f, 1.8f, 1.5f, 1.8f, 1.5f},
    {kPseudo, 0, 1.5f, 1.8f, 1.5f, 1.5f, 1.5f},
}};

// Letter paper has no rows for the dissipation and stacked-trace sections.
constexpr std::array<Layout, 7> kLetter = {{
    {kGraph, 1, 1.9f, 2.1f, 1.3f, 1.1f, 1.1f},
    {kFieldData, 0, 1.3f, 1.8f, 1.2f, 2.4f, 1.9f},
    {kFieldLog, 0, 1.25f, 1.76f, 1.76f, 1.35f, 1.35f},
    {kResults, 1, 1.9f, 2.15f, 1.8f, 2.42f, 1.7f},
    {kCatalogue, 1, 0.85f, 2.445f, 2.445f, 1.02f, 1.02f},
    {kSeismograms, 0, 1.27f, 2.7f, 1.27f, 2.2f, 1.65f},
    {kVelocityTables, 0, 1.3f, 1.7f, 1.1f, 2.5f, 1.7f},
}};

template <size_t N>
const Layout* find(const std::array<Layout, N>& table, const std::string& kind) {
    for (const Layout& row : table) {
        if (kind == row.kind) return &row;
    }
    return nullptr;
}

// Null for a kind without a row and for a paper other than these two; setSectionPageSetup then
// leaves the orientation and margins as they are.
const Layout* layoutOf(const std::string& kind) {
    // The paper name is compared exactly: it is kept in capitals.
    if (Global::gPaperName == "A4") return find(kA4, kind);
    if (Global::gPaperName == "LETTER") return find(kLetter, kind);
    return nullptr;
}
}  // namespace

// Belongs after the section break: a new section copies the setup of the one before, so a kind
// without a row keeps that section's orientation and margins. It also has to precede addTable,
// which divides the text width of that moment among its columns.
void Document::setSectionPageSetup(const std::string& kind) {
    docx::PageSetup& ps = currentSection().setup;
    if (const Layout* row = layoutOf(kind)) {
        ps.orientation = row->orientation;
        ps.headerDistance = cmToPoints(row->header);
        ps.topMargin = cmToPoints(row->top);
        ps.bottomMargin = cmToPoints(row->bottom);
        ps.leftMargin = cmToPoints(row->left);
        ps.rightMargin = cmToPoints(row->right);
    }
    // The settings give the upright sheet, so landscape swaps the two sides: 21 by 29.7 cm becomes
    // 29.7 cm, about 842 points, wide. The test reads ps and not the row because the orientation
    // may be inherited.
    if (ps.orientation == 0) {
        ps.pageHeight = cmToPoints(Global::gPaperHeight);
        ps.pageWidth = cmToPoints(Global::gPaperWidth);
    } else if (ps.orientation == 1) {
        ps.pageHeight = cmToPoints(Global::gPaperWidth);
        ps.pageWidth = cmToPoints(Global::gPaperHeight);
    }
    ps.footerDistance = 0.0f;
    ps.columns = 1;
}

}  // namespace Word
