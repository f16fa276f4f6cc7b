/*
 * Builds a report as lists of blocks, sections, headers and pictures and turns them into a .docx
 * package. The last block of the body is always a paragraph: text and floating pictures go into
 * it, while tables and section breaks are inserted just ahead of it. Block numbers count from the
 * start of the document, even after writeOut has passed the leading blocks to the package and
 * dropped them. A long document goes through writeAsItGoes, additions with writeOut between them,
 * finish and then save; otherwise the package is built whole on request.
 */
#include "report/docx/WordDocument.h"

#include <cmath>
#include <stdexcept>

#include "base/AppSettings.h"
#include "base/Rounding.h"
#include "base/Strings.h"
#include "base/TextFile.h"
#include "report/docx/DocxPackage.h"
#include "report/docx/TextFlow.h"

namespace docx {
void FontChange::applyTo(Font& font) const {
    if (name) font.name = *name;
    if (size) font.size = *size;
    if (bold) font.bold = *bold;
    if (italic) font.italic = *italic;
    if (spacing) font.spacing = *spacing;
}

// The rule is applied before the spacing, so a rule given in the same change is kept. Setting 12
// points alone turns a Single paragraph into Multiple, but leaves one with an exact rule exact.
void ParagraphChange::applyTo(ParagraphFormat& format) const {
    if (alignment) format.alignment = *alignment;
    if (lineRule) format.lineRule = *lineRule;
    if (lineSpacing) {
        format.lineSpacing = *lineSpacing;
        // A spacing in points given alone turns the line counts into a multiple
        // of a 12-point line; exact and minimum spacings keep their rule.
        const bool byLines = format.lineRule == LineRule::Single ||
                             format.lineRule == LineRule::OnePointFive || format.lineRule == LineRule::Double;
        if (!lineRule && byLines) format.lineRule = LineRule::Multiple;
    }
    if (spaceBefore) format.spaceBefore = *spaceBefore;
    if (spaceAfter) format.spaceAfter = *spaceAfter;
}
}  // namespace docx

namespace Word {
using docx::Block;
using docx::Paragraph;

float cmToPoints(float cm) { return cm * 28.35f; }

// Looks only at the signature and the header chunk; the pixel data is not decoded. The 24 bytes
// needed are 8 of signature, 4 of chunk length, 4 of chunk name and 4 each for width and height.
std::optional<Picture> Picture::fromPng(std::string bytes) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() < 24) return std::nullopt;
    for (size_t i = 0; i < 8; ++i) {
        if (static_cast<unsigned char>(bytes[i]) != signature[i]) return std::nullopt;
    }
    if (bytes.compare(12, 4, "IHDR") != 0) return std::nullopt;
    // PNG stores its numbers with the highest byte first: 00 00 02 80 reads as 640.
    const auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    const uint32_t w = be32(16), h = be32(20);
    // The upper limit keeps the casts to int32_t exact, and a width above zero lets placement
    // divide by it.
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;
    Picture p;
    p.pixelWidth = static_cast<int32_t>(w);
    p.pixelHeight = static_cast<int32_t>(h);
    p.png = std::move(bytes);
    return p;
}

// One section and one empty paragraph must exist from the start, because breakSection reads the
// last section and finalParagraph the last block without checking for an empty list.
Document::Document() {
    docx::Section first;
    first.setup.pageWidth = cmToPoints(Global::gPaperWidth);
    first.setup.pageHeight = cmToPoints(Global::gPaperHeight);
    content_.sections.push_back(first);
    content_.body.emplace_back(Paragraph{});
}

Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

// Throws std::bad_variant_access if a table is ever the last block, so new blocks that are not
// paragraphs go in at end() - 1.
Paragraph& Document::finalParagraph() { return std::get<Paragraph>(content_.body.back()); }

// Takes a number counted over the whole document: with firstBlock at 40, block 42 is body[2]. A
// number past the end throws as well, from at().
const Block& Document::block(size_t index) const {
    if (index < content_.firstBlock)
        throw std::logic_error("block " + std::to_string(index) + " of the document is written out already");
    return content_.body.at(index - content_.firstBlock);
}

Block& Document::block(size_t index) {
    return const_cast<Block&>(static_cast<const Document*>(this)->block(index));
}

Paragraph& Document::paragraph(size_t index) { return std::get<Paragraph>(block(index)); }

// Returns `index` itself when no paragraph precedes it, which callers test for. Tables on the way
// are skipped. The comparison comes before the decrement, so from index 3 with nothing written out
// the loop visits 2, 1 and 0.
size_t Document::previousParagraph(size_t index) const {
    for (size_t b = index; b-- > content_.firstBlock;) {
        if (std::holds_alternative<Paragraph>(content_.body[b - content_.firstBlock])) return b;
    }
    // A paragraph written out must not be taken for none.
    if (content_.firstBlock > 0) block(content_.firstBlock - 1);
    return index;
}

// --- Sections ---------------------------------------------------------------------

void Document::breakSection(docx::SectionStart start) {
    // The closing paragraph goes in ahead of the final one and carries the number of the section
    // it ends, 0 at the first break. The final paragraph, with whatever it already holds, thereby
    // moves into the new section.
    Paragraph closing;
    closing.format = finalParagraph().format;
    closing.mark = finalParagraph().mark;
    closing.endsSection = content_.sections.size() - 1;
    content_.body.insert(content_.body.end() - 1, std::move(closing));
    docx::Section next;
    // Only the setup is copied. The new section gets no header of its own, which ownHeader takes
    // as linked to the nearest earlier one.
    next.setup = content_.sections.back().setup;
    next.start = start;
    content_.sections.push_back(next);
}

void Document::insertSectionBreak() { breakSection(docx::SectionStart::Continuous); }

void Document::addSection() { breakSection(docx::SectionStart::NewPage); }

// The width and evenlySpaced arguments have no effect; a count below 1 becomes one column.
void Document::setTextColumns(int16_t count, int16_t /*width*/, int16_t spacing, bool /*evenlySpaced*/) {
    docx::PageSetup& ps = currentSection().setup;
    ps.columns = std::max<int16_t>(1, count);
    ps.columnSpacing = spacing;
}

// --- Text ----------------------------------------------------------------------------

TextRange Document::insertAfter(const std::string& text) {
    // Both positions are noted before inserting, so the range covers the new text and not runs the
    // paragraph already had.
    const size_t first = lastParagraph();
    const size_t firstRun = finalParagraph().runs.size();
    docx::insertText(
        text, [this]() -> Paragraph& { return finalParagraph(); },
        [this](Paragraph p) { content_.body.emplace_back(std::move(p)); });
    TextRange r;
    r.first = first;
    r.firstRun = firstRun;
    // Three outcomes, shown on an empty final paragraph: "abc" stays in it and its mark is left
    // out; "abc\r" ends at the paragraph just closed, mark included, and leaves the new empty one
    // out; "a\rb" ends in the new paragraph without its mark. Text that adds neither a run nor a
    // paragraph gives an empty range.
    const size_t final = lastParagraph();
    if (final == first) {
        r.last = first;
        r.lastMark = false;
        r.empty = finalParagraph().runs.size() == firstRun;
    } else if (finalParagraph().runs.empty()) {
        r.last = final - 1;
        r.lastMark = true;
        r.empty = false;
    } else {
        r.last = final;
        r.lastMark = false;
        r.empty = false;
    }
    return r;
}

TextRange Document::paragraphs(size_t first, size_t last) const {
    TextRange r;
    r.first = first;
    r.last = last;
    r.lastMark = true;
    r.empty = first > last;
    return r;
}

// Ends at the nearest paragraph before the final one. Tables may lie in between, as the functions
// that take a range pass over them.
TextRange Document::upToLastParagraph(size_t first) const {
    const size_t final = lastParagraph();
    if (first >= final) return TextRange{};
    return paragraphs(first, previousParagraph(final));
}

// Marks count as well as runs, because text inserted later takes its font from the paragraph's
// mark. Tables inside the range are left alone, and a block already written out throws.
void Document::setFont(const TextRange& range, const docx::FontChange& change) {
    if (range.empty) return;
    for (size_t b = range.first; b <= range.last && b < endBlock(); ++b) {
        auto* p = std::get_if<Paragraph>(&block(b));
        if (!p) continue;
        // The run offset holds for the first paragraph alone: if it had two runs before the
        // insertion, formatting starts at its third, while later paragraphs are done from their
        // first.
        for (size_t k = b == range.first ? range.firstRun : 0; k < p->runs.size(); ++k)
            change.applyTo(p->runs[k].font);
        if (b < range.last || range.lastMark) change.applyTo(p->mark);
    }
}

// A format belongs to the whole paragraph, so a range that starts in the middle of one still
// changes all of it.
void Document::setParagraphFormat(const TextRange& range, const docx::ParagraphChange& change) {
    if (range.empty) return;
    for (size_t b = range.first; b <= range.last && b < endBlock(); ++b) {
        if (auto* p = std::get_if<Paragraph>(&block(b))) change.applyTo(p->format);
    }
}

// Replaces the final paragraph's format instead of amending it. Paragraphs opened from here on
// copy this format and mark; earlier ones do not change.
void Document::setDocumentFont() {
    setFont(lastParagraphRange(), docx::fontOf("Courier New", 4.0f, true));
    docx::ParagraphFormat plain;
    plain.widowControl = true;
    finalParagraph().format = plain;
}

// The line end comes first, so the small font goes to the new paragraph and the one just closed
// keeps its own.
void Document::appendSpacer() {
    insertAfter("\r");
    setFont(lastParagraphRange(), docx::fontOf("Courier New", 4.0f, true));
}

void Document::formatLastParagraph(float size, const std::string& fontName, bool bold) {
    setFont(lastParagraphRange(), docx::fontOf(fontName, size, bold));
}

// The line end after the break leaves the break in the closed paragraph and lets the following
// text start in a fresh one.
void Document::insertPageBreak() { insertAfter("\f\r"); }

// --- Tables --------------------------------------------------------------------------

docx::Table& Document::addTable(int16_t rows, int16_t columns) {
    docx::Table table;
    // This refers into the body, so it has to be used up before the table is inserted, which may
    // move the blocks.
    const Paragraph& at = finalParagraph();
    const size_t nRows = static_cast<size_t>(std::max<int16_t>(rows, 1));
    const size_t nCols = static_cast<size_t>(std::max<int16_t>(columns, 1));
    // Equal shares of the current text width: 510 points over 3 columns gives 170 each. A later
    // change of page setup does not adjust them.
    const float width = currentSection().setup.textWidth() / static_cast<float>(nCols);
    for (size_t r = 0; r < nRows; ++r) {
        std::vector<docx::Cell> row(nCols);
        for (docx::Cell& cell : row) {
            cell.width = width;
            Paragraph p;
            p.format = at.format;
            p.mark = at.mark;
            cell.paragraphs.push_back(std::move(p));
        }
        table.rows.push_back(std::move(row));
    }
    content_.body.insert(content_.body.end() - 1, std::move(table));
    // The final paragraph is at endBlock() - 1, so the table just ahead of it is at endBlock() -
    // 2.
    currentTable_ = endBlock() - 2;
    return std::get<docx::Table>(block(*currentTable_));
}

// Null before the first table and again once writeOut has written the latest one. The pointer is
// good only until the body next changes, so ask again after adding anything.
docx::Table* Document::gWordTable() {
    if (!currentTable_) return nullptr;
    return std::get_if<docx::Table>(&block(*currentTable_));
}

void Document::setColumnWidth(docx::Table& table, size_t column, float width) {
    for (auto& row : table.rows) {
        if (column < row.size()) row[column].width = width;
    }
}

// Divides one cell into `count` rows by adding count - 1 rows below it and merging the other
// columns down across them. With 3 columns, column 1 and count 3, two rows are added: columns 0
// and 2 become one tall cell each, column 1 has three separate cells.
void Document::splitCellRows(docx::Table& table, size_t row, size_t column, size_t count) {
    if (row >= table.rows.size() || column >= table.rows[row].size() || count < 2) return;
    std::vector<docx::Cell>& original = table.rows[row];
    std::vector<std::vector<docx::Cell>> added;
    for (size_t k = 1; k < count; ++k) {
        std::vector<docx::Cell> newRow;
        for (size_t c = 0; c < original.size(); ++c) {
            docx::Cell cell = original[c];
            // The first paragraph is kept, or made if there is none, so a new cell has the format
            // and mark of the old one but no text.
            cell.paragraphs.resize(1);
            cell.paragraphs[0].runs.clear();
            cell.vMerge = c == column ? docx::Cell::Merge::None : docx::Cell::Merge::Continue;
            newRow.push_back(std::move(cell));
        }
        added.push_back(std::move(newRow));
    }
    for (size_t c = 0; c < original.size(); ++c) {
        // A cell that already starts or continues a merge keeps its state, so the added rows
        // lengthen that merge.
        if (c != column && original[c].vMerge == docx::Cell::Merge::None)
            original[c].vMerge = docx::Cell::Merge::Restart;
    }
    // Comes last because `original` refers to a row of this table and inserting may move the rows.
    table.rows.insert(table.rows.begin() + static_cast<std::ptrdiff_t>(row) + 1, added.begin(), added.end());
}

// insertText needs a final paragraph to write into, so an empty cell gets one first. Line ends in
// the text add further paragraphs to the cell.
void Document::insertIntoCell(docx::Cell& cell, const std::string& text) {
    if (cell.paragraphs.empty()) cell.paragraphs.emplace_back();
    docx::insertText(
        text, [&cell]() -> Paragraph& { return cell.paragraphs.back(); },
        [&cell](Paragraph p) { cell.paragraphs.push_back(std::move(p)); });
}

void Document::setCellFont(docx::Cell& cell, const docx::FontChange& change) {
    for (Paragraph& p : cell.paragraphs) {
        for (docx::Run& run : p.runs) change.applyTo(run.font);
        change.applyTo(p.mark);
    }
}

void Document::setCellParagraphFormat(docx::Cell& cell, const docx::ParagraphChange& change) {
    for (Paragraph& p : cell.paragraphs) change.applyTo(p.format);
}

// Adds to what the cell holds, then formats the entire cell, earlier text included. The text has
// to go in first for the font and spacing to reach its runs and any paragraphs it opens.
void Document::writeCell(docx::Cell& cell, const std::string& text, float size, float width,
                         const std::string& fontName) {
    cell.width = width;
    cell.vAlign = docx::CellAlignment::Center;
    insertIntoCell(cell, text);
    setCellFont(cell, docx::fontOf(fontName, size, true));
    setCellParagraphFormat(cell,
                           docx::ParagraphChange{}.setAlignment(docx::Alignment::Left).setLineSpacing(12.0f));
}

// Replaces the cell's contents. `width` sets the cell only; the picture is always 7.51 cm wide,
// with its height in proportion.
void Document::pasteCellPicture(docx::Cell& cell, Picture picture, float width) {
    cell.width = width;
    cell.vAlign = docx::CellAlignment::Center;
    if (cell.paragraphs.empty()) cell.paragraphs.emplace_back();
    cell.paragraphs.resize(1);
    Paragraph& p = cell.paragraphs.front();
    docx::Run run;
    run.kind = docx::Run::Kind::Picture;
    run.font = p.mark;
    run.picture = placement(std::move(picture), cmToPoints(7.51f));
    p.runs.assign(1, run);
}

// --- Headers ---------------------------------------------------------------------------

docx::Header& Document::ownHeader(bool unlink) {
    auto& sections = content_.sections;
    auto& headers = content_.headers;
    const size_t s = sections.size() - 1;
    // With a header of its own the section returns that one, whatever `unlink` says, so repeated
    // calls do not add copies.
    if (sections[s].header) return headers[*sections[s].header];
    // The header this section is linked to: the nearest earlier section's own.
    size_t owner = s;
    while (owner > 0 && !sections[owner].header) --owner;
    docx::Header blank;
    blank.paragraphs.emplace_back();
    if (!unlink) {
        // With no header anywhere before, the first section gets one, which
        // every later section shares.
        if (!sections[owner].header) {
            headers.push_back(blank);
            sections[owner].header = headers.size() - 1;
        }
        return headers[*sections[owner].header];
    }
    // An unlinked header starts as a copy of the one it was linked to.
    docx::Header copy = sections[owner].header ? headers[*sections[owner].header] : blank;
    // Adding a header may move the others, so a reference from an earlier call should not be used
    // after this.
    headers.push_back(std::move(copy));
    sections[s].header = headers.size() - 1;
    return headers.back();
}

// Works on the header the section shows, which may be shared with other sections; a header that
// already has its number frame is left as it is.
void Document::addPageNumbers() {
    docx::Header& header = ownHeader(false);
    for (const Paragraph& p : header.paragraphs) {
        if (p.pageNumberFrame) return;
    }
    // The existing text is shrunk before the frame goes in, so the number keeps its 10 points.
    // Text meant to stay readable has to be written after this call.
    for (Paragraph& p : header.paragraphs) {
        p.mark.size = 1.0f;
        for (docx::Run& run : p.runs) run.font.size = 1.0f;
    }
    Paragraph frame;
    frame.pageNumberFrame = true;
    frame.format.alignment = docx::Alignment::Right;
    frame.mark.name = "Arial";
    frame.mark.size = 10.0f;
    docx::Run number;
    number.kind = docx::Run::Kind::PageNumber;
    number.font = frame.mark;
    frame.runs.push_back(number);
    // At the front, so that the last paragraph, where header text is inserted, is still the same
    // one.
    header.paragraphs.insert(header.paragraphs.begin(), std::move(frame));
}

void Document::writeOwnHeader(const std::string& text, float size, bool withCaptions) {
    // Gives this section its own header, so clearing it does not touch earlier sections.
    // addPageNumbers then finds the same one and adds none, which keeps this reference good.
    docx::Header& header = ownHeader(true);
    header.paragraphs.assign(1, Paragraph{});
    addPageNumbers();
    docx::Font title;
    docx::fontOf("Arial", size, true).applyTo(title);
    const auto final = [&header]() -> Paragraph& { return header.paragraphs.back(); };
    const auto append = [&header](Paragraph p) { header.paragraphs.push_back(std::move(p)); };
    // Set after addPageNumbers, which would have cut the size to 1 point, and before insertText,
    // which copies the mark into each run.
    final().mark = title;
    final().format.alignment = docx::Alignment::Left;
    // "\r\n" counts as one line end, so it opens exactly one paragraph for the captions.
    docx::insertText(withCaptions ? text + "\r\n" : text, final, append);
    if (withCaptions) {
        // The new paragraph has inherited the title's mark; starting from a default font drops it
        // before the caption font is set.
        final().mark = docx::Font{};
        docx::fontOf("Arial", 16.0f, true).applyTo(final().mark);
        final().format.alignment = docx::Alignment::Left;
        docx::insertText(
            Strings::getString(3406) + std::string(29, ' ') + Strings::getString(3407) + std::string(26, ' '),
            final, append);
    }
}

void Document::writePageHeader(const std::string& text) { writeOwnHeader(text, 16.0f, true); }

void Document::writeSectionHeader(const std::string& text) { writeOwnHeader(text, 14.0f, false); }

// --- Pictures ----------------------------------------------------------------------------

size_t Document::placeMedia(Picture picture) {
    // Written into the package, a picture keeps only its size here.
    if (package_) package_->addMedia(picture.png);
    // An entry is added in both cases, because placements refer to pictures by their place in this
    // list and the package receives them in the same order.
    content_.media.push_back(
        {package_ ? std::string() : std::move(picture.png), picture.pixelWidth, picture.pixelHeight});
    return content_.media.size() - 1;
}

docx::Placement Document::placement(Picture picture, float widthPoints) {
    docx::Placement p;
    // The width is rounded to whole EMU first and the height follows from it by the pixel ratio:
    // 100 points is 1,270,000 EMU, and an 800 by 600 picture becomes 952,500 high.
    const double cx = Rounding::halfEven(static_cast<double>(widthPoints) * docx::kEmuPerPoint);
    p.cx = static_cast<int64_t>(cx);
    p.cy = picture.pixelWidth > 0
               ? static_cast<int64_t>(Rounding::halfEven(cx * picture.pixelHeight / picture.pixelWidth))
               : 0;
    // Comes last, since it moves the picture away and the sizes above are read from it.
    p.media = placeMedia(std::move(picture));
    return p;
}

// Floats a picture 26.9 cm wide, put ahead of the final paragraph's other runs, and cuts the
// preceding paragraph, if there is one, to 4 points. That paragraph must still be in memory, which
// is why writeOut holds it back.
void Document::pastePicture(Picture picture) {
    const size_t before = previousParagraph(lastParagraph());
    if (before != lastParagraph()) setFont(paragraphs(before, before), docx::FontChange{}.setSize(4.0f));
    docx::Run run;
    run.kind = docx::Run::Kind::Picture;
    run.font = finalParagraph().mark;
    run.picture = placement(std::move(picture), cmToPoints(26.9f));
    run.picture.floating = true;
    auto& runs = finalParagraph().runs;
    runs.insert(runs.begin(), std::move(run));
}

void Document::pastePositionedPicture(Picture picture) {
    const size_t before = previousParagraph(lastParagraph());
    if (before != lastParagraph()) setFont(paragraphs(before, before), docx::FontChange{}.setSize(4.0f));
    docx::Run run;
    run.kind = docx::Run::Kind::Picture;
    run.font = finalParagraph().mark;
    run.picture = placement(std::move(picture), cmToPoints(17.46f));
    run.picture.floating = true;
    run.picture.offsetX = 0;
    // 0.05 cm is about 1.42 points, or 18,002 EMU.
    run.picture.offsetY =
        static_cast<int64_t>(Rounding::halfEven(static_cast<double>(cmToPoints(0.05f)) * docx::kEmuPerPoint));
    auto& runs = finalParagraph().runs;
    runs.insert(runs.begin(), std::move(run));
}

// --- A long document written as it goes -----------------------------------------------------------

bool Document::writeAsItGoes(const std::filesystem::path& folder, std::string* error) {
    if (package_) return true;
    // What is placed already goes first, in its order.
    auto package = docx::PackageWriter::inFolder(folder, error);
    if (!package) return false;
    for (docx::Media& m : content_.media) {
        package->addMedia(m.png);
        // Swapping with an empty string gives the memory back, where clear() may keep it reserved.
        std::string().swap(m.png);
    }
    // Set only once the package exists; if it cannot be made, the document carries on in memory.
    package_ = std::move(package);
    return true;
}

void Document::writeOut(bool tableDone) {
    if (!package_ || package_->finished()) return;
    // The paragraph ahead of the final one stays; without one, everything.
    size_t keep = content_.firstBlock;
    // With blocks 10 to 20 in memory, 20 final, 19 a table and 18 a paragraph, keep becomes 18 and
    // blocks 10 to 17 can go.
    for (size_t b = lastParagraph(); b-- > content_.firstBlock;) {
        if (std::holds_alternative<Paragraph>(block(b))) {
            keep = b;
            break;
        }
    }
    // A table still being filled stays in memory with everything after it, since gWordTable must
    // be able to return it.
    if (currentTable_ && !tableDone) keep = std::min(keep, *currentTable_);
    // While there is no header at all, ownHeader may still give one to the first section, so the
    // paragraph that closes a section waits here with all that follows it.
    if (content_.headers.empty()) {
        for (size_t b = content_.firstBlock; b < keep; ++b) {
            const auto* p = std::get_if<Paragraph>(&block(b));
            if (p && p->endsSection) {
                keep = b;
                break;
            }
        }
    }
    if (keep <= content_.firstBlock) return;
    const size_t count = keep - content_.firstBlock;
    // The order matters: addBlocks reads the blocks before they are erased, and firstBlock moves
    // on together with the erasure so that block numbers stay true.
    package_->addBlocks(content_, count);
    content_.body.erase(content_.body.begin(), content_.body.begin() + static_cast<std::ptrdiff_t>(count));
    content_.firstBlock = keep;
    // Without the reset, gWordTable would throw for a table that has been written out.
    if (currentTable_ && *currentTable_ < keep) currentTable_.reset();
}

// Does nothing for a document kept in memory. With a package, save refuses until this has run.
void Document::finish() {
    if (package_) package_->finish(content_);
}

std::string Document::writeError() const { return package_ ? package_->error() : std::string(); }

// --- Output --------------------------------------------------------------------------------

std::string Document::packageBytes() const {
    // With a package the result is empty until finish has succeeded.
    return package_ ? package_->bytes() : docx::packageBytes(content_);
}

bool Document::save(const std::filesystem::path& path, std::string* error) const {
    if (package_) {
        // An unfinished package is reported as incomplete even if it has an error too; writeError
        // gives that error at any time.
        if (!package_->finished() || !package_->error().empty()) {
            if (error) *error = package_->finished() ? package_->error() : "the document is not complete";
            return false;
        }
        return FS::writeFileAtomic(
            path, [this](std::FILE* file) { return package_->writeTo(file); }, error);
    }
    const std::string bytes = packageBytes();
    // A built package is never empty, so no bytes means that building failed, and the target file
    // is left untouched.
    if (bytes.empty()) {
        if (error) *error = "the document package could not be built";
        return false;
    }
    return FS::writeFileAtomic(path, bytes, error);
}

}  // namespace Word
