/*
 * Estimates how tall a table will be without laying it out. Text is counted into lines per
 * paragraph, paragraphs and margins add up to cells, and the tallest unmerged cell sets the height
 * of its row. A second pass then lets vertically merged cells stretch the last row they span, so
 * it depends on the row heights of the first.
 */
#include "report/TableHeight.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Report {
namespace {
// Ascent and descent of the monospaced report font, in font sizes.
constexpr float kSingleLine = 1.133f;
// Advance of a monospaced character, in font sizes.
constexpr float kAdvance = 0.6f;
constexpr float kBorder = 1.0f;

// Lines of `text` in a line of `columns` characters, wrapped at blanks; a
// word longer than a line is broken.
int wrappedLines(const std::string& text, int columns) {
    // With no columns the loop that breaks long words would never end.
    if (columns < 1) columns = 1;
    int lines = 1;
    int used = 0;
    size_t i = 0;
    while (i < text.size()) {
        const size_t end = std::min(text.find(' ', i), text.size());
        int word = static_cast<int>(end - i);
        // The 1 is the blank before the word: in 10 columns with 6 used, a word of 3 just fits.
        const int needed = used == 0 ? word : used + 1 + word;
        if (needed <= columns) {
            used = needed;
        } else {
            if (used > 0) ++lines;
            // A word of 25 in 10 columns adds two lines here and leaves 5 characters used on the
            // last.
            while (word > columns) {
                word -= columns;
                ++lines;
            }
            used = word;
        }
        i = end + 1;
    }
    return lines;
}

float paragraphHeight(const docx::Paragraph& p, float textWidth) {
    float size = p.mark.size;
    float spacing = p.mark.spacing;
    // Starting with one empty line makes a paragraph without text count as one line of its mark's
    // font.
    std::vector<std::string> lines(1);
    for (const docx::Run& run : p.runs) {
        if (run.kind == docx::Run::Kind::LineBreak) {
            lines.emplace_back();
            continue;
        }
        if (run.kind != docx::Run::Kind::Text) continue;
        lines.back() += run.text;
        // The largest font sets the width and height for the whole paragraph; the letter spacing
        // is that of the last text run.
        size = std::max(size, run.font.size);
        spacing = run.font.spacing;
    }
    // The lower bound keeps the divisor positive when condensed spacing uses up the advance.
    const float advance = std::max(0.1f, kAdvance * size + spacing);
    const int columns = static_cast<int>(std::floor(textWidth / advance));
    int count = 0;
    for (const std::string& line : lines) count += wrappedLines(line, columns);
    const float natural = kSingleLine * size;
    float line = natural;
    switch (p.format.lineRule) {
        case docx::LineRule::Exactly:
            line = p.format.lineSpacing;
            break;
        case docx::LineRule::AtLeast:
            line = std::max(natural, p.format.lineSpacing);
            break;
        case docx::LineRule::OnePointFive:
            line = 1.5f * natural;
            break;
        case docx::LineRule::Double:
            line = 2.0f * natural;
            break;
        case docx::LineRule::Multiple:
            // A spacing of 18 gives one and a half lines.
            line = natural * p.format.lineSpacing / 12.0f;
            break;
        case docx::LineRule::Single:
            break;
    }
    return p.format.spaceBefore + static_cast<float>(count) * line + p.format.spaceAfter;
}

float cellHeight(const docx::Cell& cell) {
    const docx::CellMargins m = cell.margins.value_or(docx::CellMargins{});
    float height = m.top + m.bottom;
    for (const docx::Paragraph& p : cell.paragraphs) height += paragraphHeight(p, cell.width - m.left - m.right);
    return height;
}
}  // namespace

float monospacedTableHeight(const docx::Table& table) {
    const size_t n = table.rows.size();
    std::vector<float> rows(n, 0.0f);
    for (size_t r = 0; r < n; ++r) {
        for (const docx::Cell& cell : table.rows[r]) {
            if (cell.vMerge == docx::Cell::Merge::None) rows[r] = std::max(rows[r], cellHeight(cell));
        }
    }
    // A merged cell spans from its row down over the rows that continue it.
    for (size_t r = 0; r < n; ++r) {
        for (size_t c = 0; c < table.rows[r].size(); ++c) {
            if (table.rows[r][c].vMerge != docx::Cell::Merge::Restart) continue;
            size_t last = r;
            while (last + 1 < n && c < table.rows[last + 1].size() &&
                   table.rows[last + 1][c].vMerge == docx::Cell::Merge::Continue)
                ++last;
            float spanned = 0.0f;
            for (size_t k = r; k <= last; ++k) spanned += rows[k];
            // Rows of 20 and 20 under a merged cell of 55 make the last row 35. Because `spanned`
            // includes earlier stretching, a second merged cell ending there adds only what is
            // still missing.
            rows[last] += std::max(0.0f, cellHeight(table.rows[r][c]) - spanned);
        }
    }
    float height = 0.0f;
    for (float h : rows) height += h + kBorder;
    return height;
}
}  // namespace Report
