// The document layer read back from the package it writes.
#include "report/docx/WordDocument.h"

#include <gtest/gtest.h>

#include <ctime>

#include "base/AppSettings.h"
#include "base/Strings.h"
#include "report/DocxParts.h"
#include "report/docx/A4Document.h"
#include "report/docx/DocxPackage.h"
#include "support/TestSupport.h"

namespace {
using testdocx::Node;

// Builds documents through the Word layer, then reads the finished package back and checks its
// XML. Package unzips the bytes and parses the main document at once, and parses other parts when
// a test first asks for them. It is a snapshot: a change to the document afterwards shows only in
// a new Package. Most expected numbers are lengths converted at 28.35 points to the centimetre,
// then to twentieths of a point for layout, half-points for fonts or 12700 units to the point for
// pictures.
struct Package {
    std::map<std::string, std::string> parts;
    Node document;
    explicit Package(const Word::Document& doc) : parts(testdocx::unzip(doc.packageBytes())) {
        document = testdocx::parse(parts.at("word/document.xml"));
    }
    // A part's XML, parsed once and kept with the package.
    const Node& part(const std::string& name) const {
        auto it = parsed.find(name);
        if (it == parsed.end()) it = parsed.emplace(name, testdocx::parse(parts.at(name))).first;
        return it->second;
    }
    // Mutable so that the const part() can fill it on first use.
    mutable std::map<std::string, Node> parsed;
    // The section properties in order: those closing sections, then the body's last.
    std::vector<const Node*> sections() const {
        std::vector<const Node*> out;
        for (const Node* p : document.at("w:body")->kids("w:p")) {
            if (const Node* s = p->at("w:pPr/w:sectPr")) out.push_back(s);
        }
        out.push_back(document.at("w:body/w:sectPr"));
        return out;
    }
    std::vector<const Node*> paragraphs() const { return document.at("w:body")->kids("w:p"); }
};

class WordDocumentTest : public A4DocumentTest {};

// A one-by-one PNG (its size is all the layer reads of it).
std::string pngOf(uint32_t w, uint32_t h) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // The length is given because the text starts with zero bytes, at which a plain C string would
    // end. The chunk length 13 is the two 4-byte sizes plus the 5 bytes added below.
    png += std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t v : {w, h}) {
        // PNG numbers have their high byte first: 2000 becomes 00 00 07 D0.
        for (int s = 24; s >= 0; s -= 8) png += static_cast<char>((v >> s) & 0xFF);
    }
    png += std::string("\x08\x02\0\0\0", 5);
    png += std::string(4, '\0');  // CRC, not checked by the layer
    return png;
}

// One row of the page table below: paper size in centimetres and layout kind, then the page and
// margins expected in twentieths of a point. One centimetre is 567 of these, so 29.70 cm gives
// 16840 and a margin of 1.4 cm gives 794. In landscape the paper's height becomes the page width.
struct PageCase {
    const char* paper;
    float height, width;
    const char* kind;
    bool landscape;
    // twentieths of a point
    int pageW, pageH, header, top, bottom, left, right;
};

// The layout tables converted at 28.35 points to the centimetre. A kind the
// paper's table lacks keeps the new document's layout (2.5 cm margins, 1.25 cm
// header distance), with the page size by its orientation.
const PageCase kPages[] = {
    {"A4", 29.70f, 21.00f, "GRAPH", true, 16840, 11907, 482, 624, 454, 794, 794},
    {"A4", 29.70f, 21.00f, "DAT", false, 11907, 16840, 737, 1021, 851, 1191, 1191},
    {"A4", 29.70f, 21.00f, "BROGL", false, 11907, 16840, 709, 998, 799, 697, 499},
    {"A4", 29.70f, 21.00f, "DIS", false, 11907, 16840, 851, 1021, 851, 851, 851},
    {"A4", 29.70f, 21.00f, "TAB", true, 16840, 11907, 709, 902, 1021, 1871, 851},
    {"A4", 29.70f, 21.00f, "CAT", true, 16840, 11907, 482, 1418, 1021, 1304, 851},
    {"A4", 29.70f, 21.00f, "SISM", false, 11907, 16840, 1134, 1984, 851, 1077, 794},
    {"A4", 29.70f, 21.00f, "TABV", false, 11907, 16840, 737, 1021, 851, 1021, 851},
    {"A4", 29.70f, 21.00f, "PSEUDO", false, 11907, 16840, 851, 1021, 851, 851, 851},
    {"LETTER", 27.94f, 21.59f, "GRAPH", true, 15842, 12242, 1077, 1191, 737, 624, 624},
    {"LETTER", 27.94f, 21.59f, "DAT", false, 12242, 15842, 737, 1021, 680, 1361, 1077},
    {"LETTER", 27.94f, 21.59f, "BROGL", false, 12242, 15842, 709, 998, 998, 765, 765},
    {"LETTER", 27.94f, 21.59f, "TAB", true, 15842, 12242, 1077, 1219, 1021, 1372, 964},
    {"LETTER", 27.94f, 21.59f, "CAT", true, 15842, 12242, 482, 1386, 1386, 578, 578},
    {"LETTER", 27.94f, 21.59f, "SISM", false, 12242, 15842, 720, 1531, 720, 1247, 936},
    {"LETTER", 27.94f, 21.59f, "TABV", false, 12242, 15842, 737, 964, 624, 1418, 964},
    {"LETTER", 27.94f, 21.59f, "DIS", false, 12242, 15842, 709, 1418, 1418, 1418, 1418},
    {"LETTER", 27.94f, 21.59f, "PSEUDO", false, 12242, 15842, 709, 1418, 1418, 1418, 1418},
    // Paper names are kept in capitals: any other spelling matches no table.
    {"a4", 29.70f, 21.00f, "GRAPH", false, 11907, 16840, 709, 1418, 1418, 1418, 1418},
    {"A4", 29.70f, 21.00f, "graph", false, 11907, 16840, 709, 1418, 1418, 1418, 1418},
};

// Takes each paper and kind through a new document. Names that match no table, including those
// that differ only in case, must still give a usable page: portrait, with the new document's
// margins.
TEST_F(WordDocumentTest, SectionPageSetUpFollowsTheKindAndThePaper) {
    for (const PageCase& c : kPages) {
        SCOPED_TRACE(std::string(c.paper) + " " + c.kind);
        // The paper is set before the document is made. The fixture puts A4 back before the next
        // test, so these values do not carry over.
        Global::gPaperName = c.paper;
        Global::gPaperHeight = c.height;
        Global::gPaperWidth = c.width;
        Word::Document doc;
        doc.setSectionPageSetup(c.kind);
        const Package pkg(doc);
        const Node* s = pkg.sections().back();
        EXPECT_EQ(s->attrAt("w:pgSz", "w:w"), std::to_string(c.pageW));
        EXPECT_EQ(s->attrAt("w:pgSz", "w:h"), std::to_string(c.pageH));
        // Portrait pages have no orientation attribute, and a missing attribute reads as an empty
        // text.
        EXPECT_EQ(s->attrAt("w:pgSz", "w:orient"), c.landscape ? "landscape" : "");
        EXPECT_EQ(s->attrAt("w:pgMar", "w:header"), std::to_string(c.header));
        EXPECT_EQ(s->attrAt("w:pgMar", "w:top"), std::to_string(c.top));
        EXPECT_EQ(s->attrAt("w:pgMar", "w:bottom"), std::to_string(c.bottom));
        EXPECT_EQ(s->attrAt("w:pgMar", "w:left"), std::to_string(c.left));
        EXPECT_EQ(s->attrAt("w:pgMar", "w:right"), std::to_string(c.right));
        EXPECT_EQ(s->attrAt("w:pgMar", "w:footer"), "0");
        EXPECT_EQ(s->attrAt("w:cols", "w:num"), "1");
    }
}

TEST_F(WordDocumentTest, CentimetresBecomePointsAtTheProgramsFactor) {
    // The factor is 28.35 exactly, not 72 / 2.54. With the latter 26.9 cm would be about 762.52
    // points, too far off for this comparison.
    EXPECT_FLOAT_EQ(Word::cmToPoints(26.9f), 762.615f);
    EXPECT_FLOAT_EQ(Word::cmToPoints(21.0f), 595.35f);
    EXPECT_FLOAT_EQ(Word::cmToPoints(29.7f), 841.995f);
}

// Two kinds of break are compared: insertSectionBreak goes on along the same page and addSection
// starts a new one. Both copy the page layout of the section before, so the landscape page set
// once holds for all three.
TEST_F(WordDocumentTest, SectionBreaksTakeOverTheLayoutAndStartAsAsked) {
    Word::Document doc;
    doc.setSectionPageSetup("TAB");  // landscape
    doc.insertAfter("one\r\n");
    doc.insertSectionBreak();
    // Sections count from 1, so the first break makes the current one number 2.
    EXPECT_EQ(doc.gSectionIndex(), 2);
    // Changes the current section alone, so the first keeps its single column. The 8 is the gap in
    // points, written as 160.
    doc.setTextColumns(3, 430, 8, false);
    doc.insertAfter("two\r\n");
    doc.addSection();
    EXPECT_EQ(doc.gSectionIndex(), 3);
    doc.insertAfter("three\r\n");

    const Package pkg(doc);
    const auto sections = pkg.sections();
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[1]->attrAt("w:type", "w:val"), "continuous");
    EXPECT_EQ(sections[2]->attrAt("w:type", "w:val"), "nextPage");
    for (const Node* s : sections) {
        EXPECT_EQ(s->attrAt("w:pgSz", "w:orient"), "landscape");
        EXPECT_EQ(s->attrAt("w:pgMar", "w:left"), "1871");
    }
    EXPECT_EQ(sections[0]->attrAt("w:cols", "w:num"), "1");
    // The columns go on into the next section until its own set-up resets them.
    EXPECT_EQ(sections[1]->attrAt("w:cols", "w:num"), "3");
    EXPECT_EQ(sections[1]->attrAt("w:cols", "w:space"), "160");
    EXPECT_EQ(sections[2]->attrAt("w:cols", "w:num"), "3");
    doc.setSectionPageSetup("TAB");
    // The temporary Package lives until the end of this statement, long enough for the pointer it
    // gives. Keeping that pointer for later lines would leave it dangling.
    EXPECT_EQ(Package(doc).sections()[2]->attrAt("w:cols", "w:num"), "1");

    // Each section's text lies in it: the closing paragraphs come after it.
    std::vector<std::string> texts;
    const Package again(doc);
    for (const Node* p : again.paragraphs()) texts.push_back(testdocx::text(*p));
    // The first two empty texts are the paragraphs that carry the section properties; the last is
    // the document's final paragraph.
    EXPECT_EQ(texts, (std::vector<std::string>{"one", "", "two", "", "three", ""}));
}

// A section without a header reference shows the header of the section before it. The second call
// therefore finds the shared header and must neither make a second part nor add a second number to
// it.
TEST_F(WordDocumentTest, PageNumbersGoIntoTheHeaderTheSectionIsLinkedTo) {
    Word::Document doc;
    doc.addPageNumbers();
    doc.addSection();
    doc.addPageNumbers();  // the first section's header, shared
    const Package first(doc);
    const auto sections = first.sections();
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0]->attrAt("w:headerReference", "r:id"), "rIdH1");
    EXPECT_EQ(sections[1]->at("w:headerReference"), nullptr);
    // Two references to one header would still be one part, so the absence of a second part is
    // checked on its own.
    ASSERT_EQ(first.parts.count("word/header2.xml"), 0u);
    const Node& header = first.part("word/header1.xml");
    const auto paragraphs = header.kids("w:p");
    ASSERT_EQ(paragraphs.size(), 2u);
    const Node& frame = *paragraphs[0];
    EXPECT_EQ(frame.attrAt("w:pPr/w:framePr", "w:xAlign"), "right");
    EXPECT_EQ(frame.attrAt("w:pPr/w:jc", "w:val"), "right");
    const auto fieldRuns = frame.kids("w:r");
    // The page number is a field spread over five runs, with its instruction in the second.
    ASSERT_EQ(fieldRuns.size(), 5u);
    EXPECT_EQ(fieldRuns[1]->at("w:instrText")->text, " PAGE ");
    EXPECT_EQ(fieldRuns[1]->attrAt("w:rPr/w:rFonts", "w:ascii"), "Arial");
    EXPECT_EQ(fieldRuns[1]->attrAt("w:rPr/w:sz", "w:val"), "20");
    // The rest of the header shrinks to a 1-point line.
    EXPECT_EQ(paragraphs[1]->attrAt("w:pPr/w:rPr/w:sz", "w:val"), "2");
}

// Writing a header in a new section gives that section its own part and leaves the earlier one as
// it was. A section that writes none goes on with the last.
TEST_F(WordDocumentTest, SectionHeadersBelongToTheirSectionAndCarryTheTitle) {
    // Done before the header is written, so that the labels in it and the expected ones come from
    // the same strings.
    useShippedEnglish();
    Word::Document doc;
    doc.writeSectionHeader("Traces <1> & more");
    doc.addSection();
    doc.writePageHeader("V1 - Vs");
    doc.addSection();  // linked to the second section's header
    const Package pkg(doc);
    const auto sections = pkg.sections();
    EXPECT_EQ(sections[0]->attrAt("w:headerReference", "r:id"), "rIdH1");
    EXPECT_EQ(sections[1]->attrAt("w:headerReference", "r:id"), "rIdH2");
    EXPECT_EQ(sections[2]->at("w:headerReference"), nullptr);

    const auto one = pkg.part("word/header1.xml").kids("w:p");
    ASSERT_EQ(one.size(), 2u);
    // The page number's frame comes first in the header, ahead of the title.
    EXPECT_NE(one[0]->at("w:pPr/w:framePr"), nullptr);
    EXPECT_EQ(testdocx::text(*one[1]), "Traces <1> & more");
    EXPECT_EQ(one[1]->attrAt("w:r/w:rPr/w:sz", "w:val"), "28");
    EXPECT_NE(one[1]->at("w:r/w:rPr/w:b"), nullptr);
    EXPECT_EQ(one[1]->attrAt("w:pPr/w:jc", "w:val"), "left");

    const auto two = pkg.part("word/header2.xml").kids("w:p");
    // A page header has a line more than a section header: the title, then two labels padded with
    // 29 and 26 spaces. The title is 16 points here and 14 in a section header.
    ASSERT_EQ(two.size(), 3u);
    EXPECT_EQ(testdocx::text(*two[1]), "V1 - Vs");
    EXPECT_EQ(two[1]->attrAt("w:r/w:rPr/w:sz", "w:val"), "32");
    EXPECT_EQ(testdocx::text(*two[2]), Strings::getString(3406) + std::string(29, ' ') +
                                           Strings::getString(3407) + std::string(26, ' '));
}

// A return, a line feed or the two together end one paragraph. Tabs, form feeds and vertical tabs
// stay inside it, and other control characters are dropped.
TEST_F(WordDocumentTest, TextIsMappedEscapedAndCleaned) {
    Word::Document doc;
    doc.insertAfter("a\r\nb\rc\nd\te\ff\vg\x01h\r\n");
    // 0xFF can never occur in UTF-8. 0xC3 needs a continuation byte but is followed by 0x28, a
    // bracket, so it is replaced alone and the bracket stays. The last two bytes are a valid pair.
    doc.insertAfter("<x & \"y\" 'z'>\xff\xc3\x28 \xc3\xa8\r\n");
    const Package pkg(doc);
    const auto p = pkg.paragraphs();
    // Four paragraphs from the first call, one from the second and the final empty one.
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(testdocx::text(*p[0]), "a");
    EXPECT_EQ(testdocx::text(*p[1]), "b");
    EXPECT_EQ(testdocx::text(*p[2]), "c");
    EXPECT_EQ(testdocx::text(*p[3]), "d\te\ff\ngh");
    // Bytes that are not UTF-8 become U+FFFD; the rest keeps its characters.
    EXPECT_EQ(testdocx::text(*p[4]), "<x & \"y\" 'z'>\xef\xbf\xbd\xef\xbf\xbd( \xc3\xa8");
    EXPECT_EQ(testdocx::text(*p[5]), "");
}

// insertAfter splits the final paragraph, so new paragraphs start with its format. It returns the
// range of what was inserted, and later formatting of that range must not reach the paragraph
// after it.
TEST_F(WordDocumentTest, NewParagraphsCarryTheFormatOnWhileFormattingKeepsToItsRange) {
    Word::Document doc;
    // Sets the format that the inserted text takes over: 18 points, bold, Arial.
    doc.formatLastParagraph(18, "Arial", true);
    const Word::TextRange title = doc.insertAfter("Title\r\nSecond\r\n");
    // Changes the size alone; the font name set above has to come through unchanged.
    doc.setFont(title, docx::FontChange{}.setSize(9.0f));
    doc.setParagraphFormat(
        title, docx::ParagraphChange{}.setAlignment(docx::Alignment::Center).setSpaceAfter(10.0f));
    doc.insertAfter("After");
    const Package pkg(doc);
    const auto p = pkg.paragraphs();
    ASSERT_EQ(p.size(), 3u);
    for (int i : {0, 1}) {
        EXPECT_EQ(p[i]->attrAt("w:r/w:rPr/w:sz", "w:val"), "18");
        EXPECT_EQ(p[i]->attrAt("w:r/w:rPr/w:rFonts", "w:ascii"), "Arial");
        EXPECT_EQ(p[i]->attrAt("w:pPr/w:jc", "w:val"), "center");
        EXPECT_EQ(p[i]->attrAt("w:pPr/w:spacing", "w:after"), "200");
    }
    // The final paragraph was outside the range: it keeps the 18-point bold font.
    EXPECT_EQ(p[2]->attrAt("w:r/w:rPr/w:sz", "w:val"), "36");
    EXPECT_NE(p[2]->at("w:r/w:rPr/w:b"), nullptr);
    EXPECT_EQ(p[2]->attrAt("w:pPr/w:jc", "w:val"), "left");
}

TEST_F(WordDocumentTest, TablesCarryBordersWidthsMarginsShadingAndExactSpacing) {
    Word::Document doc;
    doc.setSectionPageSetup("TABV");
    docx::Table& t = doc.addTable(2, 3);
    // 36.855 points are 1.3 cm, written as 737. The other columns keep their share and do not grow
    // to fill the space.
    Word::Document::setColumnWidth(t, 0, 36.855f);
    docx::Cell& cell = t.rows[1][2];
    cell.margins = docx::CellMargins{0, 0, 2.835f, 2.835f};
    // The colour is one number with a byte for each part: 215 x 65536 + 215 x 256 + 215 =
    // 14145495, which is D7D7D7.
    cell.shading = 14145495;
    Word::Document::setCellParagraphFormat(
        cell, docx::ParagraphChange{}.setAlignment(docx::Alignment::Right).setExactly(14.0f));
    Word::Document::insertIntoCell(cell, "12.5");
    Word::Document::setCellFont(cell, docx::FontChange{}.setName("ARIAL").setSize(9.0f).setSpacing(-0.7f));
    Word::Document::setCellParagraphFormat(t.rows[0][0], docx::ParagraphChange{}.setLineSpacing(12.0f));
    Word::Document::setCellParagraphFormat(t.rows[0][1],
                                           docx::ParagraphChange{}.setLineRule(docx::LineRule::Exactly));
    // The rule was set in the call before and this one gives points alone. It must not turn the
    // exact spacing back into a multiple.
    Word::Document::setCellParagraphFormat(t.rows[0][1], docx::ParagraphChange{}.setLineSpacing(16.0f));

    const Package pkg(doc);
    const auto blocks = testdocx::bodyBlocks(pkg.document);
    ASSERT_EQ(blocks.size(), 2u);  // the table, then the final paragraph
    const Node& tbl = *blocks[0];
    ASSERT_EQ(tbl.name, "w:tbl");
    for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"})
        EXPECT_EQ(tbl.attrAt(std::string("w:tblPr/w:tblBorders/") + side, "w:val"), "single") << side;
    EXPECT_EQ(tbl.at("w:tblPr/w:tblBorders")->children.size(), 6u);  // no diagonals
    // The columns share the text width (21 - 1.8 - 1.5 cm) but for the one set.
    const auto grid = tbl.at("w:tblGrid")->kids("w:gridCol");
    ASSERT_EQ(grid.size(), 3u);
    EXPECT_EQ(grid[0]->attr("w:w"), "737");
    // The text width is 17.7 cm, a third of it 5.9 cm, or 3345 twentieths.
    EXPECT_EQ(grid[1]->attr("w:w"), "3345");
    const auto rows = tbl.kids("w:tr");
    const Node& tc = *rows[1]->kids("w:tc")[2];
    EXPECT_EQ(tc.attrAt("w:tcPr/w:shd", "w:fill"), "D7D7D7");
    EXPECT_EQ(tc.attrAt("w:tcPr/w:tcMar/w:left", "w:w"), "57");
    EXPECT_EQ(tc.attrAt("w:tcPr/w:tcMar/w:top", "w:w"), "0");
    EXPECT_EQ(tc.attrAt("w:p/w:pPr/w:spacing", "w:line"), "280");
    EXPECT_EQ(tc.attrAt("w:p/w:pPr/w:spacing", "w:lineRule"), "exact");
    EXPECT_EQ(tc.attrAt("w:p/w:pPr/w:jc", "w:val"), "right");
    // Character spacing is in twentieths too: -0.7 points, closer than normal.
    EXPECT_EQ(tc.attrAt("w:p/w:r/w:rPr/w:spacing", "w:val"), "-14");
    EXPECT_EQ(testdocx::text(*tc.at("w:p")), "12.5");
    EXPECT_EQ(rows[1]->kids("w:tc")[0]->attrAt("w:tcPr/w:tcW", "w:w"), "737");
    // A spacing in points alone makes single lines a multiple of 12 points; an
    // exact spacing keeps its rule.
    const Node& first = *rows[0]->kids("w:tc")[0];
    // Under the auto rule the number counts 240ths of a line, so 240 is single spacing. Under the
    // exact rule below, 320 is 16 points whatever the font.
    EXPECT_EQ(first.attrAt("w:p/w:pPr/w:spacing", "w:line"), "240");
    EXPECT_EQ(first.attrAt("w:p/w:pPr/w:spacing", "w:lineRule"), "auto");
    const Node& second = *rows[0]->kids("w:tc")[1];
    EXPECT_EQ(second.attrAt("w:p/w:pPr/w:spacing", "w:line"), "320");
    EXPECT_EQ(second.attrAt("w:p/w:pPr/w:spacing", "w:lineRule"), "exact");
}

// WordprocessingML has no cell split by rows. The table gets real new rows instead, and the cells
// beside the split one are merged downwards so that they still look like one.
TEST_F(WordDocumentTest, SplitCellsLeaveTheOtherCellsSpanningTheNewRows) {
    Word::Document doc;
    docx::Table& t = doc.addTable(1, 3);
    Word::Document::setColumnWidth(t, 0, 187.0f);
    // The width is set before the split, and each of the three new cells has to keep it: 187
    // points are 3740 twentieths.
    Word::Document::splitCellRows(t, 0, 0, 3);
    const Package pkg(doc);
    const auto rows = testdocx::bodyBlocks(pkg.document)[0]->kids("w:tr");
    ASSERT_EQ(rows.size(), 3u);
    for (size_t r = 0; r < 3; ++r) {
        const auto cells = rows[r]->kids("w:tc");
        ASSERT_EQ(cells.size(), 3u);
        EXPECT_EQ(cells[0]->at("w:tcPr/w:vMerge"), nullptr);
        EXPECT_EQ(cells[0]->attrAt("w:tcPr/w:tcW", "w:w"), "3740");
        for (size_t c : {1u, 2u})
            EXPECT_EQ(cells[c]->attrAt("w:tcPr/w:vMerge", "w:val"), r == 0 ? "restart" : "");
    }
}

// One picture is placed in the three ways the layer knows. Two float on an anchor and the one in
// the table cell is inline. The width is fixed by the way it is placed, and the height follows
// from the picture's 2 to 1 shape.
TEST_F(WordDocumentTest, PicturesAreSizedInEmuAndPlacedInlineOrFloating) {
    const auto picture = Word::Picture::fromPng(pngOf(2000, 1000));
    ASSERT_TRUE(picture);
    // Data without the PNG signature gives no picture, which the caller has to check before using
    // it.
    EXPECT_FALSE(Word::Picture::fromPng("GIF89a not a png at all"));
    Word::Document doc;
    doc.appendSpacer();
    doc.pastePicture(*picture);
    doc.insertPageBreak();
    doc.appendSpacer();
    doc.pastePositionedPicture(*picture);
    docx::Table& t = doc.addTable(1, 3);
    doc.pasteCellPicture(t.rows[0][1], *picture, 220);

    const Package pkg(doc);
    const auto anchors = pkg.document.all("wp:anchor");
    ASSERT_EQ(anchors.size(), 2u);
    // 26.9 cm = 762.615 points; the height keeps the proportions.
    EXPECT_EQ(anchors[0]->attrAt("wp:extent", "cx"), "9685210");
    EXPECT_EQ(anchors[0]->attrAt("wp:extent", "cy"), "4842605");
    EXPECT_EQ(anchors[0]->at("wp:positionV/wp:posOffset")->text, "0");
    EXPECT_NE(anchors[0]->at("wp:cNvGraphicFramePr/a:graphicFrameLocks"), nullptr);
    // 17.46 cm = 494.991 points (494.99097 in single precision), 0.05 cm (1.4175
    // points) below the paragraph's top.
    EXPECT_EQ(anchors[1]->attrAt("wp:extent", "cx"), "6286385");
    EXPECT_EQ(anchors[1]->at("wp:positionV/wp:posOffset")->text, "18002");
    EXPECT_EQ(anchors[1]->at("wp:positionH/wp:posOffset")->text, "0");
    const auto inlines = pkg.document.all("wp:inline");
    ASSERT_EQ(inlines.size(), 1u);
    // 7.51 cm = 212.9085 points.
    EXPECT_EQ(inlines[0]->attrAt("wp:extent", "cx"), "2703938");
    EXPECT_EQ(inlines[0]->attrAt("wp:extent", "cy"), "1351969");
    // Each placement gets a media part of its own, numbered in the order placed, even though the
    // three hold the same bytes.
    EXPECT_EQ(pkg.parts.count("word/media/image3.png"), 1u);
    EXPECT_EQ(pkg.parts.at("word/media/image1.png"), picture->png);
    const Node& rels = pkg.part("word/_rels/document.xml.rels");
    bool found = false;
    // The document refers to a picture by a relationship id, so without this entry the part would
    // be in the package but not shown.
    for (const Node* r : rels.kids("Relationship")) found = found || r->attr("Target") == "media/image2.png";
    EXPECT_TRUE(found);
    // The spacer before each picture is a 4-point line.
    EXPECT_EQ(pkg.paragraphs()[0]->attrAt("w:pPr/w:rPr/w:sz", "w:val"), "8");
}

TEST_F(WordDocumentTest, ThePackageHoldsTheWordprocessingPartsAndIsSavedWhole) {
    Word::Document doc;
    doc.insertAfter("x");
    doc.addPageNumbers();
    const Package pkg(doc);
    for (const char* part : {"[Content_Types].xml", "_rels/.rels", "word/_rels/document.xml.rels",
                             "word/document.xml", "word/styles.xml", "word/settings.xml", "word/header1.xml"})
        EXPECT_EQ(pkg.parts.count(part), 1u) << part;
    const Node& types = pkg.part("[Content_Types].xml");
    bool header = false;
    // A part's type is declared by its name here; the header exists only because page numbers were
    // added, so its entry has to be made along with it.
    for (const Node* o : types.kids("Override"))
        header = header || o->attr("PartName") == "/word/header1.xml";
    EXPECT_TRUE(header);

    // No entry carries the time it was written (all 1980-01-01 00:00), so the
    // saved file is the package built a moment later, whatever the clock says.
    std::tm epoch{};
    // Years count from 1900 and months from 0, so this is 1 January 1980, the earliest date a zip
    // entry can hold. The -1 leaves it to mktime whether summer time applied, as zip times are
    // local and have no zone.
    epoch.tm_year = 80;
    epoch.tm_mday = 1;
    epoch.tm_isdst = -1;
    const auto times = testdocx::entryTimes(doc.packageBytes());
    // Makes sure that no entry was left out of the comparison below.
    EXPECT_EQ(times.size(), pkg.parts.size());
    for (const auto& [name, time] : times) EXPECT_EQ(time, std::mktime(&epoch)) << name;

    const std::filesystem::path path = tempDir / "out.docx";
    std::string error;
    ASSERT_TRUE(doc.save(path, &error)) << error;
    EXPECT_EQ(readFile(path), doc.packageBytes());
    // save() does not create folders: it returns false and says why in error.
    EXPECT_FALSE(doc.save(tempDir / "missing folder" / "out.docx", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
