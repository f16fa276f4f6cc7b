/*
 * Turns each stored vertical of a site into a worksheet of result tables and saves the sheets as
 * one workbook. exportSiteToExcel reads the verticals one by one, and layoutVerticalSheet decides
 * which of the Vs, Vp and DMT blocks each one gets. blockColumns sets the blocks side by side, and
 * the block functions fill them downwards from the same rows. Everything is laid out in memory
 * first; the sheets get their names once all test names are known, and the target is written last.
 * Block positions are 1-based columns, turned 0-based by col0 as cells are added.
 */
#include "export/WorkbookSheets.h"

#include "base/SeismicSetup.h"
#include "base/Strings.h"
#include "dmt/InterpretationOptions.h"
#include "export/StoredVertical.h"
#include "site/cls_SITE.h"

namespace Excel {
namespace {
// Rows of every sheet, 0-based: name in row 1, block titles in row 3, names
// and units in rows 5 and 6, data from row 8.
constexpr uint32_t kNameRow = 0;
constexpr uint32_t kTitleRow = 2;
constexpr uint32_t kHeaderRow = 4;
constexpr uint32_t kUnitRow = 5;
constexpr uint32_t kFirstDataRow = 7;

// Goes through sheetNumber so that a float 0.2 reaches the sheet as 0.2, without single-precision
// noise.
SheetValue num(float v) { return {SheetCell::Number, sheetNumber(v), {}}; }
SheetValue mark(const char* text) { return {SheetCell::Text, 0, text}; }

struct Column {
    const char* name;
    const char* unit;  // "" for none
    int decimals;      // -1: text column
};

// The order is that of the cells of dmtSheetRow: dmtBlock pairs the two by index, so a column
// moved here must move there too. The last entry has no name because its heading comes from the
// string table.
constexpr std::array<Column, 20> kDmtColumns = {{
    {"Z", "(m)", 2},       {"A", "(kPa)", 0},  {"B", "(kPa)", 0},      {"C", "(kPa)", 0},
    {"Po", "(kPa)", 0},    {"P1", "(kPa)", 0}, {"P2", "(kPa)", 0},     {"Gamma", "(kN/m^3)", 1},
    {"Sigma'", "(kPa)", 0}, {"U", "(kPa)", 1}, {"Id", "", 2},          {"Kd", "", 1},
    {"Ed", "(MPa)", 1},    {"Ud", "", 2},      {"Ko", "", 2},          {"OCR", "", 2},
    {"M", "(MPa)", 1},     {"Cu", "(kPa)", 0}, {"Phi", "(deg)", 1},    {"", "", -1},
}};

// Column 1 becomes 0. The argument must be at least 1, as 0 would wrap round to 65535.
uint16_t col0(int column1) { return static_cast<uint16_t>(column1 - 1); }

void headers(SheetLayout& s, int column1, const char* name, const char* unit) {
    s.text(kHeaderRow, col0(column1), name, CellStyle::Header);
    if (*unit) s.text(kUnitRow, col0(column1), unit, CellStyle::Header);
}

void put(SheetLayout& s, uint32_t row, int column1, const SheetValue& v, CellStyle style) {
    switch (v.kind) {
        case SheetCell::Number:
            s.number(row, col0(column1), v.number, style);
            break;
        case SheetCell::Text:
            s.text(row, col0(column1), v.text, style);
            break;
        case SheetCell::Blank:
            s.blank(row, col0(column1), style);
            break;
    }
}

// Reads VsTEST and gamma without a null check, so it is called only after isVsSignificant.
void vsBlock(SheetLayout& s, cls_VERTICAL& v, int first) {
    s.text(kTitleRow, col0(first), Strings::getString(3740), CellStyle::Title);
    headers(s, first, "Z", "(m)");
    headers(s, first + 1, "Vs", "(m/s)");
    headers(s, first + 2, "Go", "(MPa)");
    headers(s, first + 3, "Rho", "(kg/m^3)");
    // G0 first: it brings the unit weight profile up to date from the DMT
    // test, which the density then reads.
    const std::vector<float> g0 = v.evalGo();
    const cls_STRIKES& strikes = v.VsTEST->STRIKES;
    // Strikes count from 1 while rows and g0 count from 0: strike 1 takes g0[0] and lands in sheet
    // row 8. A strike without a G0 value gets 0, which the sheet shows as an empty cell.
    for (int32_t k = 1; k <= strikes.Count(); ++k) {
        const auto record = strikes.item(k);
        const uint32_t row = kFirstDataRow + static_cast<uint32_t>(k - 1);
        const float z = record->Z();
        const size_t i = static_cast<size_t>(k - 1);
        s.number(row, col0(first), sheetNumber(z), CellStyle::Number2);
        s.number(row, col0(first + 1), sheetNumber(static_cast<float>(record->V)), CellStyle::Number0);
        s.number(row, col0(first + 2), sheetNumber(i < g0.size() ? g0[i] : 0.0f), CellStyle::Number1);
        // Unit weight in kN/m^3 to density in kg/m^3: with a gravity of 9.81, 18 becomes about
        // 1835.
        const float rho = v.gamma->getYz(z) * 1000.0f / Global::gravity();
        s.number(row, col0(first + 3), sheetNumber(rho), CellStyle::Number0);
    }
}

void vpBlock(SheetLayout& s, cls_VERTICAL& v, int first, int16_t receiver) {
    s.text(kTitleRow, col0(first),
           Strings::getString(3750) + " - " + Strings::getString(receiver == 1 ? 5200 : 5201), CellStyle::Title);
    headers(s, first, "Z1", "(m)");
    headers(s, first + 1, "Z2", "(m)");
    headers(s, first + 2, "Vp", "(m/s)");
    cls_VPseudo& p = *v.VpPseudo;
    const int16_t n = p.countSignificative(receiver);
    const std::vector<float> z = receiver == 1 ? p.vGraphZP1() : p.vGraphZP2();
    const std::vector<float> vel = receiver == 1 ? p.vGraphVP1() : p.vGraphVP2();
    for (int16_t j = 0; j < n; ++j) {
        // The graph vectors hold two points per interval, its top and its bottom: interval 3 reads
        // depths 6 and 7 and the velocity at 6. The block ends early if the vectors are shorter
        // than the count promises.
        const size_t top = static_cast<size_t>(2 * j), bottom = top + 1;
        if (bottom >= z.size() || top >= vel.size()) break;
        const uint32_t row = kFirstDataRow + static_cast<uint32_t>(j);
        s.number(row, col0(first), sheetNumber(z[top]), CellStyle::Number3);
        s.number(row, col0(first + 1), sheetNumber(z[bottom]), CellStyle::Number3);
        s.number(row, col0(first + 2), sheetNumber(vel[top]), CellStyle::Number0);
    }
}

void dmtBlock(SheetLayout& s, const cls_DmtTEST& test, int first, float idLimitCuK0Ocr, float idLimitPhi) {
    s.text(kTitleRow, col0(first), Strings::getString(24), CellStyle::Title);
    for (size_t c = 0; c < kDmtColumns.size(); ++c) {
        const int column1 = first + static_cast<int>(c);
        if (kDmtColumns[c].decimals < 0)
            s.text(kHeaderRow, col0(column1), Strings::getString(25), CellStyle::Header);
        else
            headers(s, column1, kDmtColumns[c].name, kDmtColumns[c].unit);
    }
    // The 20th column of the block; writeSheet gives it its width and its right-aligned style.
    // With the block at column 1 this is index 19, column T.
    s.descriptionColumn = col0(first + 19);
    const Tabular::DmtResultRows rows(test);
    for (size_t j = 0; j < rows.size(); ++j) {
        const auto cells = dmtSheetRow(rows.row(j), idLimitCuK0Ocr, idLimitPhi);
        const uint32_t row = kFirstDataRow + static_cast<uint32_t>(j);
        for (size_t c = 0; c < cells.size(); ++c) {
            const int d = kDmtColumns[c].decimals;
            const CellStyle style = d < 0 ? CellStyle::Description : numberStyle(d);
            // An empty description needs no cell: the column carries its style.
            if (d < 0 && cells[c].kind == SheetCell::Blank) continue;
            put(s, row, first + static_cast<int>(c), cells[c], style);
        }
    }
}
}  // namespace

// A cell not assigned here stays blank, which is how a value that does not apply is shown. Values
// beyond a column's range become a text mark, so such cells are not numbers to a formula.
std::array<SheetValue, 20> dmtSheetRow(const Tabular::DmtRowValues& r, float idLimitCuK0Ocr, float idLimitPhi) {
    std::array<SheetValue, 20> c;
    const bool valid = r.code == 100;
    c[0] = num(r.z);
    c[1] = num(static_cast<float>(r.a));
    c[2] = num(static_cast<float>(r.b));
    c[3] = num(static_cast<float>(r.c));
    c[4] = num(r.po);
    c[5] = num(r.p1);
    c[6] = num(r.p2);
    c[7] = num(r.gamma);
    c[8] = num(r.sigmaEff);
    c[9] = num(r.uo);
    if (valid && r.id > 0.01f) c[10] = r.id < 99.9f ? num(r.id) : mark(">99.9");
    // Unlike Id and Ed, Kd does not depend on the row's code.
    if (r.kd > 0.1f) c[11] = r.kd < 99.9f ? num(r.kd) : mark(">99.9");
    if (valid && r.ed > 0) c[12] = r.ed < 999.9f ? num(r.ed) : mark(">999.9");
    if (r.a != 0 && r.c != 0 && r.ud >= -1.0f && r.ud <= 5.0f) c[13] = num(r.ud);
    const bool cuK0Ocr = valid && r.id <= idLimitCuK0Ocr;
    if (cuK0Ocr && r.ko > 0) c[14] = r.ko > 0.3f ? num(r.ko) : mark("< 0.3");
    // Both ends are marks: 0.8 gives "<0.8", 0.9 stays a number and 99.9 gives ">99.9".
    if (cuK0Ocr && r.ocr > 0) c[15] = r.ocr <= 0.8f ? mark("<0.8") : r.ocr >= 99.9f ? mark(">99.9") : num(r.ocr);
    if (valid && r.m > 0.01f) c[16] = r.m < 999.9f ? num(r.m) : mark(">999.9");
    if (valid && r.cu > 0) c[17] = r.cu < 9990.0f ? num(r.cu) : mark(">9990");
    // A row with code 100 needs an Id above 1.2 as well as the limit; other rows need only the
    // limit. With a limit of 1.0, an Id of 1.1 gives Phi only where the code is not 100.
    if (r.id >= idLimitPhi && r.kd > 0.5f && r.kd < 99.0f && !(valid && r.id <= 1.2f)) c[18] = num(r.phi);
    if (!r.description.empty()) c[19] = {SheetCell::Text, 0, r.description};
    return c;
}

// Vs takes 4 columns and each Vp block 3, each followed by an empty one. With all blocks present
// they start at 1, 6, 10 and 14; DMT alone starts at 1.
BlockColumns blockColumns(bool vs, bool vp, bool dmt) {
    BlockColumns b;
    const int p = vs ? 5 : 0;
    const int q = vp ? p + 8 : p;
    if (vs) b.vs = 1;
    if (vp) {
        b.vp1 = p + 1;
        b.vp2 = p + 5;
    }
    if (dmt) b.dmt = q + 1;
    return b;
}

// The sheet's name is left empty for the caller to fill in. The vertical is not const because
// evalGo updates its unit weight profile.
SheetLayout layoutVerticalSheet(cls_VERTICAL& v, float idLimitCuK0Ocr, float idLimitPhi) {
    SheetLayout s;
    s.text(kNameRow, 0, v.vTestname, CellStyle::Title);
    const bool vs = v.isVsSignificant();
    const bool vp = v.isVpSignificant();
    const bool dmt = v.isDMTActive && v.DmtTEST && v.DmtTEST->N() > 0;
    const BlockColumns b = blockColumns(vs, vp, dmt);
    if (vs) vsBlock(s, v, b.vs);
    if (vp) {
        vpBlock(s, v, b.vp1, 1);
        vpBlock(s, v, b.vp2, 2);
    }
    if (dmt) dmtBlock(s, *v.DmtTEST, b.dmt, idLimitCuK0Ocr, idLimitPhi);
    return s;
}

// A site without verticals returns the default result and leaves the target untouched. Otherwise
// there is one step per vertical and one for writing: 3 verticals report steps 0 to 3 of 4.
WorkbookResult exportSiteToExcel(const cls_SITE& site, const std::filesystem::path& target,
                                 const WorkbookProgress& progress) {
    WorkbookResult result;
    const int count = site.VERTICALS.Count();
    if (count == 0) return result;
    std::vector<std::string> testNames;
    std::vector<SheetLayout> sheets;
    for (int i = 1; i <= count; ++i) {
        if (progress) progress(i - 1, count + 1);
        const auto siteVertical = site.VERTICALS.item(i);
        Export::StoredVertical stored = Export::readStoredVertical(site.Folder, *siteVertical,
                                                                    Export::StoredParts::Results);
        // A vertical not read whole is reported but still gets its sheet, with what was read.
        if (!stored.readWhole) result.notWhole.push_back(Export::listOfProblems({stored}));
        testNames.push_back(stored.vertical->vTestname);
        sheets.push_back(layoutVerticalSheet(*stored.vertical, DMTGlobal::gIdLimitCuK0Ocr, DMTGlobal::gIdLimitPhi));
    }
    // Needs the full list, since a repeated name is numbered after the earlier ones: "T1" and "t1"
    // become "T1" and "t1 (2)". One name comes back per test, so the indexes match the sheets.
    const std::vector<std::string> names = sheetNames(testNames);
    for (size_t i = 0; i < sheets.size(); ++i) sheets[i].name = names[i];
    if (progress) progress(count, count + 1);
    result.written = writeWorkbook(sheets, target, result.error, &result.reason);
    return result;
}
}  // namespace Excel
