// The result workbook: sheet names, column letters, the cells of the DMT
// block, the place of each block, and the workbook of the sample site read
// back with an independent reader (openpyxl).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "ExportFixture.h"
#include "base/SeismicSetup.h"
#include "base/TextFile.h"
#include "base/TextHelpers.h"
#include "export/PackageReadBack.h"
#include "export/WorkbookSheets.h"
#include "site/cls_VERTICAL.h"
#include "support/ChildProgram.h"
#include "support/Guard.h"

namespace fs = std::filesystem;
using Excel::SheetCell;

// Checks how the export turns a site into a workbook. The first tests call the pure helpers
// directly: names, numbers, XML completeness, the cells of a DMT row and the column of each block.
// The later ones share a fixture that opens the sample site, export it into the temporary folder,
// and compare what an outside Python reader prints about the file with the values expected. Those
// also check what surrounds the file: the open site, leftovers, progress steps and the errors
// returned.
TEST(WorkbookNames, ColumnLetters) {
    // Letters count in base 26 without a zero digit: 52 is 1*26+26, so AZ, and 53 is 2*26+1, so
    // BA. 256 is 9*26+22, so IV, the last column given; 0 and 257 lie outside the range and give
    // an empty text.
    const std::pair<int, const char*> cases[] = {{0, ""},    {1, "A"},    {26, "Z"},   {27, "AA"},
                                                 {52, "AZ"}, {53, "BA"},  {256, "IV"}, {257, ""}};
    for (const auto& [n, letters] : cases) EXPECT_EQ(Excel::columnLetter(n), letters) << n;
}

// Characters a sheet name may not hold are taken out and the ends trimmed; a name with nothing
// left becomes "1". Four spaces come out as two, so a run of spaces is shortened but not reduced
// to one. The bytes EF BF BE are U+FFFE, which XML does not allow, and they go without leaving a
// space.
TEST(WorkbookNames, TestNamesAreCleanedIntoSheetNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"SDMT 1", "SDMT 1"},  {"Pier: north/2", "Pier north 2"}, {" [a]*b? ", "a b"},
        {"a    b", "a  b"},    {"  : / ", "1"},                    {"", "1"},
        // Control characters cannot stand in workbook.xml.
        {"SDMT\x01 1", "SDMT 1"}, {"a\tb\r\nc\x1F", "a b c"},  {"\x07", "1"},
        {"x\xEF\xBF\xBEy", "xy"},
    };
    for (const auto& [name, sheet] : cases) EXPECT_EQ(Excel::cleanSheetName(name), sheet) << name;
}

TEST(WorkbookNames, SheetNamesAreCutToThirtyOneCharactersAndMadeUnique) {
    const std::string longName = "Borehole of the northern quay wall, 2024";
    const auto names =
        Excel::sheetNames({"P1", "p1", "P1", longName, longName, "'quoted'", "", "?", "Città più lunga di trentuno caratteri"});
    // An assertion and not an expectation, because the lines below index up to names[8].
    ASSERT_EQ(names.size(), 9u);
    EXPECT_EQ(names[0], "P1");
    // Names that differ only in case count as the same, as they do in a spreadsheet, yet each
    // keeps its own spelling. The number goes on counting over the whole list, so the third one
    // gets (3).
    EXPECT_EQ(names[1], "p1 (2)");
    EXPECT_EQ(names[2], "P1 (3)");
    EXPECT_EQ(names[3], longName.substr(0, 31));
    // The suffix has to fit within the limit too: " (2)" takes 4 characters, so only 27 of the
    // name remain, and 27+4 is 31.
    EXPECT_EQ(names[4], longName.substr(0, 27) + " (2)");
    EXPECT_EQ(names[5], "quoted");
    EXPECT_EQ(names[6], "1");
    // Uniqueness is settled after cleaning: the empty name and "?" both become "1", so the second
    // of them needs a suffix.
    EXPECT_EQ(names[7], "1 (2)");
    // Counted with textLength and not with size(), since the accented letters take two bytes each
    // in UTF-8 and a name of 31 characters may be longer in bytes.
    EXPECT_EQ(Global::textLength(names[8]), 31);
    for (const auto& n : names) EXPECT_LE(Global::textLength(n), 31) << n;
}

// A float widened to double shows its rounding: 0.2f becomes 0.2000000030. The comparison is
// exact, so the result must be the double nearest to the short decimal text, not the widened
// float.
TEST(WorkbookNames, NumbersAreStoredAsTheirShortestText) {
    EXPECT_EQ(Excel::sheetNumber(0.2f), 0.2);
    EXPECT_EQ(Excel::sheetNumber(1834.862f), 1834.862);
    EXPECT_EQ(Excel::sheetNumber(-3.0f), -3.0);
}

// A part of the package that its temporary file did not hold whole is cut
// short wherever the writes stopped: no cut of a document reads as whole.
TEST(WorkbookPackage, ADocumentCutAnywhereIsNotWhole) {
    // Holds what could mislead a simple tag counter: a '>' inside a single-quoted attribute, a
    // tag-like word inside a comment, an element that closes itself, and the XML declaration.
    const std::string document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet xmlns=\"urn:sheet\" note='a>b'><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v>"
        "</c></row></sheetData><!-- <kept> --><pageMargins left=\"0.7\"/></worksheet>\n";
    EXPECT_TRUE(Excel::wholeXml(document));
    // Stops one short of the cut that loses only the final newline, because that text still has
    // its whole root element. Length 0 is included: an empty part is not whole either.
    for (size_t length = 0; length + 1 < document.size(); ++length)
        EXPECT_FALSE(Excel::wholeXml(document.substr(0, length))) << document.substr(0, length);
    // Whole means exactly one root element with nothing but markup around it: a second root or
    // stray text on either side fails. A '<' in CDATA and a '>' in quotes are plain content, while
    // a quote left open swallows the rest.
    const std::pair<const char*, bool> cases[] = {
        {"<a/>", true},          {"<a><b/></a>", true},   {"<a></b>", false},
        {"<a/><b/>", false},     {"x<a/>", false},        {"<a/>x", false},
        {"<a><![CDATA[<]]></a>", true}, {"<a b=\"x>y\"/>", true}, {"<a b=\"x/>", false},
    };
    for (const auto& [text, whole] : cases) EXPECT_EQ(Excel::wholeXml(text), whole) << text;
}

namespace {
// Brings a cell down to one comparable string. The "text " prefix keeps a text cell apart from a
// number that looks the same, and a blank cell gives an empty string. Numbers go through a stream
// with its default six significant digits.
std::string shown(const Excel::SheetValue& v) {
    if (v.kind == SheetCell::Blank) return "";
    if (v.kind == SheetCell::Text) return "text " + v.text;
    std::ostringstream s;
    s << v.number;
    return s.str();
}
}  // namespace

TEST(WorkbookDmtBlock, CellsFollowTheRulesOfTheirColumns) {
    // Offsets inside the DMT block, counted from 0. The names after kId run on from 10, which
    // makes kDescription 19, the last of 20 columns; inserting a name shifts those behind it.
    enum { kZ = 0, kA = 1, kC = 3, kId = 10, kKd, kEd, kUd, kKo, kOcr, kM, kCu, kPhi, kDescription };
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(Tabular::DmtRowValues&);
        int col;
        const char* text;
    };
    using R = Tabular::DmtRowValues;
    // Each case changes one valid row and looks at one column. The limits are tried at their
    // edges: Ud 5 is still written and 5.01 is not. Values at the top of a range become a text
    // marker such as >99.9, and unusable ones leave the cell blank.
    const Case cases[] = {
        {"depth", [](R&) {}, kZ, "2.4"},
        {"C of 0 is written", [](R& r) { r.c = 0; }, kC, "0"},
        {"Id 99.9", [](R& r) { r.id = 99.9f; }, kId, "text >99.9"},
        {"Id 0.01", [](R& r) { r.id = 0.01f; }, kId, ""},
        {"Id of code 50", [](R& r) { r.code = 50; }, kId, ""},
        {"Kd 0.1", [](R& r) { r.kd = 0.1f; }, kKd, ""},
        {"Kd 99.9", [](R& r) { r.kd = 99.9f; }, kKd, "text >99.9"},
        {"Kd of code 50", [](R& r) { r.code = 50; }, kKd, "1.5"},
        {"Ed 999.9", [](R& r) { r.ed = 999.9f; }, kEd, "text >999.9"},
        {"Ud -1", [](R& r) { r.ud = -1; }, kUd, "-1"},
        {"Ud 5", [](R& r) { r.ud = 5; }, kUd, "5"},
        {"Ud 5.01", [](R& r) { r.ud = 5.01f; }, kUd, ""},
        {"Ud without C", [](R& r) { r.c = 0; }, kUd, ""},
        {"Ud of code 50", [](R& r) { r.code = 50; }, kUd, "0.5"},
        {"Ko 0.3", [](R& r) { r.ko = 0.3f; }, kKo, "text < 0.3"},
        {"Ko above the Cu, Ko, OCR Id limit", [](R& r) { r.id = 1.3f; }, kKo, ""},
        {"OCR 0.8", [](R& r) { r.ocr = 0.8f; }, kOcr, "text <0.8"},
        {"OCR 99.9", [](R& r) { r.ocr = 99.9f; }, kOcr, "text >99.9"},
        {"OCR 0.9", [](R&) {}, kOcr, "0.9"},
        {"M 999.9", [](R& r) { r.m = 999.9f; }, kM, "text >999.9"},
        {"M 0.01", [](R& r) { r.m = 0.01f; }, kM, ""},
        {"Cu 9990", [](R& r) { r.cu = 9990; }, kCu, "text >9990"},
        {"Cu 0", [](R& r) { r.cu = 0; }, kCu, ""},
        {"Cu of code 50", [](R& r) { r.code = 50; }, kCu, ""},
        {"Phi below the Id limit", [](R&) {}, kPhi, ""},
        {"Phi with Id 1.2 and code 100", [](R& r) { r.id = 1.2f; }, kPhi, ""},
        {"Phi with Id 1.21",
         [](R& r) {
             // Just above the Phi limit of 1.2. The case before it has an Id of exactly 1.2 and
             // gets no angle, so the limit itself is excluded.
             r.id = 1.21f;
             r.kd = 2.0f;
         },
         kPhi, "34.2"},
        {"Phi with Kd 0.5",
         [](R& r) {
             r.id = 2.0f;
             // The Id of 2.0 is well above the limit here, so it is the low Kd alone that leaves
             // the angle out.
             r.kd = 0.5f;
         },
         kPhi, ""},
        {"description", [](R&) {}, kDescription, "text SAND"},
        {"no description", [](R& r) { r.description.clear(); }, kDescription, ""},
    };
    for (const Case& c : cases) {
        R r = validDmtRow();
        // An Id of 1.0 lies below both limits passed below, so by default Ko, OCR and Cu are given
        // and Phi is not. A case that needs it otherwise sets its own Id.
        r.id = 1.0f;
        c.change(r);
        // The first limit is the Id up to which Cu, Ko and OCR are given, the second the Id above
        // which Phi is given.
        const auto cells = Excel::dmtSheetRow(r, 1.2f, 1.2f);
        EXPECT_EQ(shown(cells[static_cast<size_t>(c.col)]), c.text) << c.what;
    }
    // With the Phi limit of 1.8 an Id of 1.5 gives no angle.
    R r = validDmtRow();
    // The same row is tried against two Phi limits: 1.5 is below 1.8 but above 1.2, which shows
    // that the limit comes from the argument and is not fixed.
    r.id = 1.5f;
    EXPECT_EQ(shown(Excel::dmtSheetRow(r, 1.2f, 1.8f)[kPhi]), "");
    EXPECT_EQ(shown(Excel::dmtSheetRow(r, 1.2f, 1.2f)[kPhi]), "34.2");
}

TEST(WorkbookLayout, BlocksStandSideBySideInTheirArrangements) {
    struct Case {
        bool vs, vp, dmt;
        Excel::BlockColumns first;
        const char* dmtLast;
    };
    // Columns count from 1, and 0 marks an absent block. Vs takes 4 columns and each receiver 3,
    // with one empty column behind each block: 1+4+1 is 6, 6+3+1 is 10, 10+3+1 is 14. The DMT
    // block then ends at 14+19 = 33, which is AG.
    const Case cases[] = {
        {true, true, true, {1, 6, 10, 14}, "AG"},
        {true, false, true, {1, 0, 0, 6}, "Y"},
        {false, true, true, {0, 1, 5, 9}, "AB"},
        {false, false, true, {0, 0, 0, 1}, "T"},
        {true, true, false, {1, 6, 10, 0}, ""},
    };
    for (const Case& c : cases) {
        const auto b = Excel::blockColumns(c.vs, c.vp, c.dmt);
        EXPECT_EQ(b.vs, c.first.vs);
        EXPECT_EQ(b.vp1, c.first.vp1);
        EXPECT_EQ(b.vp2, c.first.vp2);
        EXPECT_EQ(b.dmt, c.first.dmt);
        EXPECT_EQ(c.dmt ? Excel::columnLetter(b.dmt + 19) : "", c.dmtLast);
    }
}

namespace {
// Everything is kept as the text the reader printed. The order of the fields matters, because
// readBack fills them by position.
struct ReadCell {
    std::string type, value, format, bold, colour, font, align;
};
struct ReadBook {
    std::vector<std::string> sheets;
    std::map<std::string, std::string> showZeros;
    std::map<std::string, ReadCell> cells;  // "sheet!A1"
    std::map<std::string, std::string> widths;
    // Returns nullptr for a cell the reader did not list, which differs from a listed cell of type
    // "blank". The pointer leads into the map, so it is good only as long as the book lives.
    const ReadCell* cell(const std::string& sheet, const std::string& ref) const {
        auto it = cells.find(sheet + "!" + ref);
        return it == cells.end() ? nullptr : &it->second;
    }
};

// The workbook as openpyxl reads it.
ReadBook readBack(const fs::path& workbook) {
    ChildProgram reader;
    EXPECT_TRUE(reader.start("/usr/bin/python3", {std::string(ZELK_SOURCE_DIR) + "/tests/export/read_workbook.py",
                                                  workbook.string()}));
    // A reader that fails is reported with its own error output, but the test goes on with
    // whatever lines it printed.
    EXPECT_EQ(reader.wait(kGiveUpMs), 0) << reader.takeError();
    ReadBook book;
    for (std::string line : Global::splitText(reader.takeOutput(), '\n')) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto f = Global::splitText(line, '|');
        if (f[0] == "SHEET") {
            book.sheets.push_back(f[1]);
            book.showZeros[f[1]] = f[2];
        } else if (f[0] == "CELL" && f.size() == 10) {
            // Fields 3 to 9 become type, value, format, bold, colour, font and align. A CELL line
            // that does not split into exactly 10 fields, for example because its value holds a
            // '|', is passed over and its cell then looks absent.
            book.cells[f[1] + "!" + f[2]] = {f[3], f[4], f[5], f[6], f[7], f[8], f[9]};
        } else if (f[0] == "WIDTH") {
            book.widths[f[1] + "!" + f[2]] = f[3];
        }
    }
    return book;
}
}  // namespace

class WorkbookExport : public ExportTest {
protected:
    void SetUp() override {
        ExportTest::SetUp();
        openSampleSite();
    }
    cls_SITE& site() { return *startup::gCurrentSite; }
    // Expects a number cell with its value and format.
    static void expectNumber(const ReadBook& b, const std::string& sheet, const std::string& ref, double value,
                             const std::string& format) {
        const ReadCell* c = b.cell(sheet, ref);
        // A failed assertion leaves only this helper, not the test that called it; it is here so
        // that the null pointer is not read below.
        ASSERT_NE(c, nullptr) << sheet << "!" << ref;
        EXPECT_EQ(c->type, "n") << ref;
        EXPECT_DOUBLE_EQ(std::stod(c->value), value) << ref;
        EXPECT_EQ(c->format, format) << ref;
        EXPECT_EQ(c->font, "Arial") << ref;
        EXPECT_EQ(c->align, "right") << ref;
    }
    static void expectText(const ReadBook& b, const std::string& sheet, const std::string& ref,
                           const std::string& text) {
        const ReadCell* c = b.cell(sheet, ref);
        ASSERT_NE(c, nullptr) << sheet << "!" << ref;
        EXPECT_EQ(c->type, "s") << ref;
        EXPECT_EQ(c->value, text) << ref;
    }
};

TEST_F(WorkbookExport, TheSampleSiteReadsBackSheetBySheet) {
    const fs::path target = tempDir / "Graph quay.xlsx";
    const auto result = Excel::exportSiteToExcel(site(), target);
    ASSERT_TRUE(result.written) << result.error;
    EXPECT_TRUE(result.notWhole.empty());
    const ReadBook b = readBack(target);
    EXPECT_EQ(b.sheets, (std::vector<std::string>{"SDMT 1", "DMT 2", "Survey point", "Vs bad"}));
    // Zeros are stored but not shown, so a 0 that stands for a missing reading looks like an empty
    // cell to the user.
    for (const auto& s : b.sheets) EXPECT_EQ(b.showZeros.at(s), "False") << s;

    // Every block: Vs in A-D, receiver 1 in F-H, receiver 2 in J-L, DMT in N-AG.
    const std::string s1 = "SDMT 1";
    const ReadCell* name = b.cell(s1, "A1");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->value, "SDMT 1");
    EXPECT_EQ(name->bold, "True");
    EXPECT_EQ(name->colour, "FF0000FF");
    EXPECT_EQ(name->format, "@");
    expectText(b, s1, "A3", Strings::getString(3740));
    expectText(b, s1, "A5", "Z");
    expectText(b, s1, "D6", "(kg/m^3)");
    EXPECT_EQ(b.cell(s1, "A5")->bold, "True");
    EXPECT_EQ(b.cell(s1, "A5")->align, "center");
    expectNumber(b, s1, "A8", 1.0, "0.00");
    expectNumber(b, s1, "B8", 180, "0");
    expectNumber(b, s1, "A11", 6.0, "0.00");
    expectNumber(b, s1, "B11", 300, "0");
    // The first reading stands in row 8 and the Vs test has four depths, so row 11 is the last and
    // nothing may follow it.
    EXPECT_EQ(b.cell(s1, "A12"), nullptr);
    cls_VERTICAL& live = *site().VERTICALS.item(1);
    const auto g0 = live.evalGo();
    // Index 1 is the second depth, and the first is in row 8, hence row 9.
    expectNumber(b, s1, "C9", Excel::sheetNumber(g0[1]), "0.0");
    // Turns unit weight into density: 18 kN/m^3 times 1000 over a gravity of 9.81 gives 1834.862
    // kg/m^3. The expected value passes through sheetNumber as well, or the float's rounding would
    // make the two differ.
    expectNumber(b, s1, "D9", Excel::sheetNumber(live.gamma->getYz(1.5f) * 1000.0f / Global::gravity()), "0");
    expectText(b, s1, "F3", Strings::getString(3750) + " - " + Strings::getString(5200));
    expectText(b, s1, "J3", Strings::getString(3750) + " - " + Strings::getString(5201));
    expectText(b, s1, "H5", "Vp");
    expectNumber(b, s1, "F8", 1.25, "0.000");
    expectNumber(b, s1, "G8", 2.25, "0.000");
    expectNumber(b, s1, "J8", 1.75, "0.000");
    expectText(b, s1, "N3", Strings::getString(24));
    expectText(b, s1, "N5", "Z");
    expectText(b, s1, "AF5", "Phi");
    expectText(b, s1, "AF6", "(deg)");
    expectText(b, s1, "AG5", Strings::getString(25));
    EXPECT_EQ(b.cell(s1, "AH5"), nullptr);
    // A width of 20.71 characters as the spreadsheet shows it is stored with
    // the cell padding of the default font.
    EXPECT_NEAR(std::stod(b.widths.at(s1 + "!AG")), 21.43, 0.01);
    expectNumber(b, s1, "N8", 1.0, "0.00");
    expectNumber(b, s1, "O8", 150, "0");
    expectNumber(b, s1, "Q8", 120, "0");  // a C reading
    expectNumber(b, s1, "Q9", 0, "0");    // none: 0, shown as an empty cell
    // Depths go from 1.0 to 5.0 m in steps of 0.2, which is 21 rows: 8 to 28.
    expectNumber(b, s1, "N28", 5.0, "0.00");
    EXPECT_EQ(b.cell(s1, "N29"), nullptr);
    // The interpreted columns as the stored test gives them.
    const Tabular::DmtResultRows rows(*live.DmtTEST);
    // The expected cells come from dmtSheetRow itself with the program's current limits, so this
    // part checks that values land in the right place, not how they are worked out. Offsets count
    // from column N: 4 is R, 11 is Y and 19 is AG.
    const auto first = Excel::dmtSheetRow(rows.row(0), DMTGlobal::gIdLimitCuK0Ocr, DMTGlobal::gIdLimitPhi);
    expectNumber(b, s1, "R8", first[4].number, "0");
    ASSERT_EQ(first[11].kind, SheetCell::Number);
    expectNumber(b, s1, "Y8", first[11].number, "0.0");
    if (first[19].kind == SheetCell::Text) expectText(b, s1, "AG8", first[19].text);

    // DMT alone: A-T; no test: the name alone; a Vs record without a good strike.
    expectText(b, "DMT 2", "A3", Strings::getString(24));
    expectNumber(b, "DMT 2", "A8", 0.6, "0.00");
    expectText(b, "DMT 2", "T5", Strings::getString(25));
    EXPECT_EQ(b.cell("DMT 2", "A38")->value, "6.6");
    expectText(b, "Survey point", "A1", "Survey point");
    EXPECT_EQ(b.cell("Survey point", "A3"), nullptr);
    expectText(b, "Vs bad", "A3", Strings::getString(3740));
    expectNumber(b, "Vs bad", "A8", 2.0, "0.00");
    // A depth without a good strike keeps its row, with a velocity of 0 that the sheet does not
    // show.
    expectNumber(b, "Vs bad", "B8", 0, "0");
}

TEST_F(WorkbookExport, MarkersAndEmptyCellsKeepTheirColumnFormat) {
    Excel::SheetLayout sheet;
    sheet.name = "Rules";
    // Rows and columns of the layout count from 0, so row 7 is A8 in the file. The cells are
    // deliberately not given in row order: the header of row 4 comes last.
    sheet.text(7, 0, ">99.9", Excel::CellStyle::Number2);
    sheet.blank(8, 0, Excel::CellStyle::Number1);
    sheet.number(9, 0, 0.25, Excel::CellStyle::Number3);
    sheet.text(4, 0, "Id", Excel::CellStyle::Header);
    std::string error;
    ASSERT_TRUE(Excel::writeWorkbook({sheet}, tempDir / "rules.xlsx", error)) << error;
    const ReadBook b = readBack(tempDir / "rules.xlsx");
    const ReadCell* marker = b.cell("Rules", "A8");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->type, "s");
    EXPECT_EQ(marker->value, ">99.9");
    // A marker is text but carries the number format and right alignment of its column, so it
    // lines up with the figures around it.
    EXPECT_EQ(marker->format, "0.00");
    EXPECT_EQ(marker->align, "right");
    // A blank given a style is written as a cell of its own and so is found, unlike a place that
    // was never filled.
    ASSERT_NE(b.cell("Rules", "A9"), nullptr);
    EXPECT_EQ(b.cell("Rules", "A9")->type, "blank");
    EXPECT_EQ(b.cell("Rules", "A9")->format, "0.0");
    EXPECT_EQ(b.cell("Rules", "A10")->value, "0.25");
}

TEST_F(WorkbookExport, TheOpenSiteIsLeftAsItIs) {
    const auto current = site().VERTICALS.item(1);
    const auto liveTest = current->DmtTEST;
    // A change made only in memory. If the export reloaded the current vertical from its files,
    // the 999 would be lost.
    ASSERT_TRUE(liveTest->setAi(0, 999));
    const auto other = site().VERTICALS.item(2);
    const auto otherTest = other->DmtTEST;
    std::vector<std::pair<int, int>> steps;
    ASSERT_TRUE(Excel::exportSiteToExcel(site(), tempDir / "site.xlsx", [&steps](int step, int of) {
                    steps.emplace_back(step, of);
                }).written);
    // One step per vertical read, and the last one while the file is written.
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}}));
    // Compares the pointers: the vertical must still hold the very same test object, not an equal
    // one read anew.
    EXPECT_EQ(current->DmtTEST, liveTest);
    EXPECT_EQ(liveTest->getAi(0), 999);
    EXPECT_EQ(other->DmtTEST, otherTest);
    // The second vertical is not the current one and its readings are not loaded. The export needs
    // them for its sheet, yet must not leave them behind in the open site.
    EXPECT_EQ(otherTest->N(), 0);
    EXPECT_FALSE(other->VsTEST);
}

TEST_F(WorkbookExport, ATestNameWithAControlCharacterGivesAWorkbookThatReads) {
    // The test name is the first line of the vertical file.
    const fs::path file = vertFolder(2) / "VERT_2.dat";
    std::string bytes = readFile(file);
    // Replaces all bytes before the first line end and leaves the rest of the file alone. The
    // space after \x01 also ends the hex escape, which would otherwise take in a following digit.
    bytes.replace(0, bytes.find("\r\n"), "DMT\x01 2\x1B");
    // writeFile is given the path relative to tempDir, hence the conversion.
    writeFile(fs::relative(file, tempDir).string(), bytes);
    const fs::path target = tempDir / "site.xlsx";
    const auto result = Excel::exportSiteToExcel(site(), target);
    ASSERT_TRUE(result.written) << result.error;
    const ReadBook b = readBack(target);
    EXPECT_EQ(b.sheets, (std::vector<std::string>{"SDMT 1", "DMT 2", "Survey point", "Vs bad"}));
}

TEST_F(WorkbookExport, AVerticalNotReadWholeIsListedAndItsSheetKept) {
    // Puts a single line in place of the stored DMT test, so that the second vertical can no
    // longer be read whole.
    Global::writeLines({"0.6,1.4,2"}, vertFolder(2) / "DMT_2.dat");
    const auto result = Excel::exportSiteToExcel(site(), tempDir / "site.xlsx");
    ASSERT_TRUE(result.written);
    ASSERT_EQ(result.notWhole.size(), 1u);
    EXPECT_EQ(result.notWhole[0].rfind("DMT 2: ", 0), 0u);
    // The export itself asks and tells nothing; the caller learns of the trouble from notWhole.
    EXPECT_TRUE(prompter.shown.empty());
    const ReadBook b = readBack(tempDir / "site.xlsx");
    EXPECT_EQ(b.sheets.size(), 4u);
    // The sheet is still there, but without the title of a DMT block, so no partly read test
    // passes for a full one.
    EXPECT_EQ(b.cell("DMT 2", "A3"), nullptr);
}

TEST_F(WorkbookExport, TheWorkbookIsBuiltBesideItsTargetWhereALeftoverIsClearedAway) {
    // The system's temporary folder is not used: without one the workbook is
    // still written.
    const char* saved = std::getenv("TMPDIR");
    // Copied before setenv, which may make the pointer from getenv invalid.
    const std::string savedTmp = saved ? saved : "";
    ::setenv("TMPDIR", (tempDir / "no such folder").c_str(), 1);
    // What a write killed half-way leaves beside the target.
    const fs::path target = tempDir / "site.xlsx";
    writeFile("site.xlsx.tmp123456", "cut short");
    const auto result = Excel::exportSiteToExcel(site(), target);
    // Put back before the first assertion: a failing ASSERT returns at once and would leave the
    // changed folder to the tests that follow.
    saved ? ::setenv("TMPDIR", savedTmp.c_str(), 1) : ::unsetenv("TMPDIR");
    ASSERT_TRUE(result.written) << result.error;
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(tempDir)) left.push_back(e.path().filename().string());
    EXPECT_EQ(std::count(left.begin(), left.end(), "site.xlsx"), 1);
    // Covers both the planted leftover and the temporary file of this export, whatever its name
    // ends in.
    for (const auto& name : left) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    EXPECT_EQ(readBack(target).sheets.size(), 4u);
}

TEST_F(WorkbookExport, NothingIsWrittenForAnEmptySiteOrAFolderThatIsNotThere) {
    cls_SITE empty;
    const auto none = Excel::exportSiteToExcel(empty, tempDir / "empty.xlsx");
    EXPECT_FALSE(none.written);
    // An empty error along with written being false means there was nothing to export; a real
    // failure, as below, carries a text.
    EXPECT_TRUE(none.error.empty());
    EXPECT_FALSE(fs::exists(tempDir / "empty.xlsx"));

    const auto failed = Excel::exportSiteToExcel(site(), tempDir / "missing" / "site.xlsx");
    EXPECT_FALSE(failed.written);
    EXPECT_FALSE(failed.error.empty());
    // The missing folder is reported and not created on the user's behalf.
    EXPECT_FALSE(fs::exists(tempDir / "missing"));
}
