#pragma once
// The report document: every report, field log and catalogue is written at the
// end of one of these, the way a word processor takes typed text. The document
// always ends with a paragraph (the final paragraph); text is inserted into it,
// each line end starting a new paragraph that carries on its format; tables
// are placed before it. Sections, page set-up by section kind, page headers
// with the page number, and pictures (inline or floating) complete it; the
// whole is written as a WordprocessingML package (.docx).
//
// Text mapping of everything inserted: CR LF, CR or LF ends a paragraph, TAB is
// a tab, a form feed a page break, a vertical tab a line break; other control
// characters are left out.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "report/docx/DocxModel.h"

namespace docx {
class PackageWriter;
}

namespace Word {

// Lengths fixed in centimetres reach the document in points: cm x 28.35, in
// single precision.
float cmToPoints(float cm);

// A picture to place: PNG bytes and their size in pixels.
struct Picture {
    std::string png;
    int32_t pixelWidth = 0;
    int32_t pixelHeight = 0;
    // The picture of a PNG file's bytes; none when they are not a PNG image.
    static std::optional<Picture> fromPng(std::string bytes);
};

// A stretch of the body: paragraphs (by block index) from `first`, starting at
// its run `firstRun`, to `last`, whose paragraph mark is in the range or not.
struct TextRange {
    size_t first = 0;
    size_t firstRun = 0;
    size_t last = 0;
    bool lastMark = true;
    bool empty = true;
};

// The page set-up kinds of the report sections.
inline constexpr const char* kGraph = "GRAPH";
inline constexpr const char* kSeismograms = "SISM";
inline constexpr const char* kResults = "TAB";
inline constexpr const char* kCatalogue = "CAT";
inline constexpr const char* kVelocityTables = "TABV";
inline constexpr const char* kFieldLog = "BROGL";
inline constexpr const char* kFieldData = "DAT";
inline constexpr const char* kDissipation = "DIS";
inline constexpr const char* kPseudo = "PSEUDO";

class Document {
public:
    // A new, empty document: one empty paragraph in one section on the paper of
    // the settings (portrait).
    Document();
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    // The document as it is held (a written-out document: its blocks from
    // `firstBlock` on).
    const docx::Content& content() const { return content_; }

    // --- A long document written as it goes ----------------------------------
    // From now on the package is written into temporary files of `folder`
    // while the document grows: each picture as it is placed, the blocks
    // given to writeOut, the rest with finish. False (the document then stays
    // in memory, as before) when no file can be made there; `error` says why.
    bool writeAsItGoes(const std::filesystem::path& folder, std::string* error = nullptr);
    // Writes out and forgets the blocks that can no longer change: every one
    // before the paragraph ahead of the final paragraph (a picture placed at
    // the end makes that one a small line) and, unless `tableDone`, before
    // the current table (its cells may still be filled; once it is written
    // out there is no current table). Until a page header exists, no section
    // end is written out (the first section may yet get one). Blocks written
    // out can no longer be reached by their index. Nothing for a document
    // held in memory.
    void writeOut(bool tableDone = false);
    // Completes the package of a document written as it goes: its save and
    // bytes are that package; nothing is added to it afterwards.
    void finish();
    // Why the package of a document written as it goes can no longer be
    // written (its temporary files failed), with the system's reason; empty
    // while all is well, and for a document held in memory.
    std::string writeError() const;

    // --- Sections ---------------------------------------------------------------
    // Number of the current (last) section, from 1.
    int16_t gSectionIndex() const { return static_cast<int16_t>(content_.sections.size()); }
    docx::Section& currentSection() { return content_.sections.back(); }
    // Section break at the end: the new section starts on the same page
    // (continuous) or on a new page. Either takes over the page set-up of the
    // section before it and stays linked to its page header.
    void insertSectionBreak();
    void addSection();
    // Orientation, header distance and margins of the current section from the
    // layout table of its kind and the paper of the settings; then the page size
    // by the orientation, no footer distance and one text column. A kind or paper
    // without a row in the tables leaves orientation, distance and margins as they are.
    void setSectionPageSetup(const std::string& kind);
    // The current section's text in `count` newspaper columns `spacing` points
    // apart. The columns share the text width equally: a width asked for that
    // does not fit the page is not taken, nor is uneven spacing.
    void setTextColumns(int16_t count, int16_t width, int16_t spacing, bool evenlySpaced);

    // --- Text at the end of the document ----------------------------------------
    // Inserts text at the end (into the final paragraph) and gives what was inserted.
    TextRange insertAfter(const std::string& text);
    size_t lastParagraph() const { return endBlock() - 1; }
    // The paragraph before a block, skipping tables; the block itself when none.
    size_t previousParagraph(size_t block) const;
    // Whole paragraphs, marks included.
    TextRange paragraphs(size_t first, size_t last) const;
    // From paragraph `first` to the start of the final paragraph (empty when
    // `first` is the final paragraph).
    TextRange upToLastParagraph(size_t first) const;
    TextRange lastParagraphRange() const { return paragraphs(lastParagraph(), lastParagraph()); }
    void setFont(const TextRange& range, const docx::FontChange& change);
    void setParagraphFormat(const TextRange& range, const docx::ParagraphChange& change);
    docx::Paragraph& paragraph(size_t block);

    // The final paragraph in 4-point bold Courier New with a plain paragraph format.
    void setDocumentFont();
    // A new final paragraph in 4-point bold Courier New (a small spacer line).
    void appendSpacer();
    // The final paragraph's font.
    void formatLastParagraph(float size, const std::string& fontName, bool bold);
    // A page break at the end: what follows starts on a new page.
    void insertPageBreak();

    // --- Tables -------------------------------------------------------------------
    // A table of rows x columns placed before the final paragraph, whose format
    // its cells take; every border single, columns sharing the text width. It
    // becomes the current table.
    docx::Table& addTable(int16_t rows, int16_t columns);
    // The table last added; none before the first.
    docx::Table* gWordTable();
    // Width of every cell of a column (0-based).
    static void setColumnWidth(docx::Table& table, size_t column, float width);
    // Splits cell (row, column) into `count` rows; the other cells of the row
    // then span the new rows.
    static void splitCellRows(docx::Table& table, size_t row, size_t column, size_t count);
    // Text inserted at the end of a cell, formats of the whole cell.
    static void insertIntoCell(docx::Cell& cell, const std::string& text);
    static void setCellFont(docx::Cell& cell, const docx::FontChange& change);
    static void setCellParagraphFormat(docx::Cell& cell, const docx::ParagraphChange& change);
    // A text cell of the seismogram tables: width, centred vertically, the text
    // bold in the font given, left-aligned on single lines.
    static void writeCell(docx::Cell& cell, const std::string& text, float size, float width,
                          const std::string& fontName);
    // A picture in a cell (7.51 cm wide, its proportions kept), the cell `width`
    // points wide and centred vertically.
    void pasteCellPicture(docx::Cell& cell, Picture picture, float width);

    // --- Page headers ---------------------------------------------------------------
    // The page number (Arial 10, at the right margin) in the header of the current
    // section; a header still linked to the previous section's is that header.
    void addPageNumbers();
    // The current section's own header: the page number, the text in bold Arial 16
    // and the captions of the two picture columns of the seismogram pages. The
    // first section keeps no link in any case; later ones are unlinked.
    void writePageHeader(const std::string& text);
    // The current section's own header: the page number and the text in bold Arial 14.
    void writeSectionHeader(const std::string& text);

    // --- Pictures at the end ---------------------------------------------------------
    // The picture at the start of the final paragraph, floating in front of the
    // text with its proportions kept: 26.9 cm wide at the paragraph's place, or
    // 17.46 cm wide 0.05 cm below the paragraph's top at the column's left edge.
    // The paragraph before it is made a 4-point line.
    void pastePicture(Picture picture);
    void pastePositionedPicture(Picture picture);

    // --- Output -------------------------------------------------------------------------
    // The .docx package; empty when it cannot be built (a document written as
    // it goes: before its finish, or when its files failed).
    std::string packageBytes() const;
    // Writes the package atomically; false with the reason when it cannot be written.
    bool save(const std::filesystem::path& path, std::string* error = nullptr) const;

private:
    docx::Paragraph& finalParagraph();
    // A block by its index in the whole document; a block written out is an error.
    docx::Block& block(size_t index);
    const docx::Block& block(size_t index) const;
    size_t endBlock() const { return content_.firstBlock + content_.body.size(); }
    // The picture's bytes move into the package: a report holds megabytes of them.
    size_t placeMedia(Picture picture);
    docx::Placement placement(Picture picture, float widthPoints);
    void breakSection(docx::SectionStart start);
    docx::Header& ownHeader(bool unlink);
    void writeOwnHeader(const std::string& text, float size, bool withCaptions);

    docx::Content content_;
    std::optional<size_t> currentTable_;
    std::unique_ptr<docx::PackageWriter> package_;  // a document written as it goes
};

}  // namespace Word
