// The interpreted results as text: the fixed-width table of the reports (one
// line per reading, headings repeated page by page) and the catalogue line.
#include <cmath>

#include "base/NumberText.h"
#include "base/PressureText.h"
#include "base/Rounding.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "dmt/DepthDisplay.h"
#include "dmt/DmtTest.h"
#include "dmt/InterpretationOptions.h"

namespace {
// The headings are set to the cell widths and gaps in tabularline, so widening a cell there means
// moving the matching name here and the unit below it.
const char* const kH1 = "    Z      A      B      C     Po     P1     P2     Gamma   Sigma'   Uo    ";
const char* const kH1abs = "     Z      A      B      C     Po     P1     P2     Gamma   Sigma'   Uo    ";
const char* const kH2 = "Id    Kd      Ed    Ud     Ko    ";
const char* const kH3 = "Ocr   Phi      M      Cu     ";
const char* const kU1 = "   (m)   (kPa)  (kPa)  (kPa)  (kPa)  (kPa)  (kPa) (kN/m^3)  (kPa)  (kPa) ";
const char* const kU1abs =
    "    (m)    (m)   (kPa)  (kPa)  (kPa)  (kPa)  (kPa)  (kPa) (kN/m^3)  (kPa)  (kPa) ";
const char* const kU2 = "              (MPa)               ";
const char* const kU3 = "      (Deg)   (MPa)  (kPa)    ";
const char* const kCR = "\r";

// Lines of the pages after the first.
constexpr int kPageLines = 59;

// n must not be negative: the cast to size_t would turn -1 into a huge length. rightAligned clamps
// its difference to 0 for this reason, so a text wider than its cell comes out whole and shifts
// the rest of the line.
std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// A limit text right-aligned in its cell, without the leading blank of a number cell.
std::string rightAligned(const std::string& text, int width) {
    return blanks(std::max(0, width - static_cast<int>(text.size()))) + text;
}

// Without a display object the table is laid out by depth, with no leading column.
bool showsDepth(const DepthDisplay* display) { return display == nullptr || display->isZDepth(); }
}  // namespace

// Builds a line of names, a line of units and an empty line, each ended by a carriage return. The
// branch must follow the same showsDepth test as tabularline, which puts one more cell in front of
// each row in the other layout.
std::string cls_DmtTEST::tabHeader(const DepthDisplay* display) const {
    const std::string description = Global::upperCase(Strings::getString(197));
    if (showsDepth(display)) {
        return std::string(kH1) + kH2 + kH3 + testName_ + kCR + kU1 + kU2 + kU3 + description + kCR + kCR;
    }
    return "   " + Strings::getString(119) + kH1abs + kH2 + kH3 + testName_ + kCR + kU1abs + kU2 + kU3 +
           description + kCR + kCR;
}

// An empty result means the row has no line; tabForWord turns it into a gap.
std::string cls_DmtTEST::tabularline(int16_t i, const DepthDisplay* display) const {
    using DMTGlobal::formatCell;
    const size_t k = ix(i);
    // A row outside the readings or the last interpretation has no line.
    if (i < 0 || k >= vZ_.size() || k >= vecCODREAD_.size()) return {};
    const int16_t code = vecCODREAD_[k];
    if (code == 0) return {};
    // The guard above covers only vZ_ and the codes. The other vectors must reach the same index,
    // or at() throws.
    const float z = vZ_.at(k);
    const int16_t A = vA_.at(k), B = vB_.at(k), C = vC_.at(k);
    const float p0 = vecPo_.at(k), p1 = vecP1_.at(k), p2 = vecP2_.at(k), Id = vecId_.at(k), Kd = vecKd_.at(k),
                Ed = vecEd_.at(k), Ud = vecUd_.at(k), Ko = vecKo_.at(k), OCR = vecOCR_.at(k),
                Phi = vecPhi_.at(k), M = vecM_.at(k), Cu = vecCu_.at(k);
    const float idLimit = DMTGlobal::gIdLimitCuK0Ocr;

    std::string line;
    const auto cell = [&line](const std::string& text, int after) { line += text + blanks(after); };
    // The extra leading cell is the level of the reading: with ZAbs 100 and z 2.4 it shows 97.6.
    if (!showsDepth(display)) cell(formatCell(ZAbs - z, 7, "0.0#"), 1);
    cell(formatCell(z, 6, "0.0#"), 2);
    // A zero A counts as not taken, whereas a zero B is printed and only a negative one is left
    // blank.
    cell(A == 0 ? blanks(5) : formatCell(A, 5, "0"), 2);
    cell(B < 0 ? blanks(5) : formatCell(B, 5, "0"), 2);
    if (!isCeditable || C == 0)
        cell(blanks(5), 1);
    else
        cell(C < 0 ? rightAligned("<0", 5) : formatCell(C, 5, "0"), 1);
    if (A == 0)
        cell(blanks(6), 1);
    else
        cell(p0 < 0 ? "    <0" : formatCell(p0, 6, "0"), 1);
    // A p1 of exactly 0 leaves the cell blank; a negative one prints as a limit.
    if (B <= 0 || p1 == 0)
        cell(blanks(6), 2);
    else
        cell(p1 < 0 ? "   <=0" : formatCell(p1, 6, "0"), 2);
    if (!isCeditable || C <= 0)
        cell(blanks(6), 2);
    else
        cell(p2 < 0 ? "    <0" : formatCell(p2, 6, "0"), 2);
    cell(formatCell(vecGamma_.at(k), 6, "0.0"), 1);
    cell(formatCell(vecSigmaEff_.at(k), 6, "0"), 2);
    cell(formatCell(vecUo_.at(k), 5, "0"), 1);
    // Id, Ed, Ko, OCR, M, Cu and the soil text appear only for code 100, while Kd and Ud do not
    // ask for the code.
    if (code != 100 || Id <= 0.01f)
        cell(blanks(6), 0);
    else
        cell(Id >= 99.9f ? " >99.9" : formatCell(Id, 6, "0.00"), 0);
    if (Kd <= 0.1f)
        cell(blanks(6), 1);
    else
        cell(Kd >= 99.9f ? " >99.9" : formatCell(Kd, 6, "0.0"), 1);
    if (code != 100 || Ed <= 0)
        cell(blanks(6), 1);
    else
        cell(Ed >= 999.9f ? ">999.9" : formatCell(Ed, 6, "0.0"), 1);
    // Ud outside -1 to 5 is left blank instead of being shown as a limit.
    if (!isCeditable || A == 0 || C == 0 || Ud < -1 || Ud > 5)
        cell(blanks(6), 1);
    else
        cell(formatCell(Ud, 6, "0.00"), 1);
    // Two decimals are kept only below 0.995, so 0.99 stays "0.99" while 0.996 becomes "1.0" and
    // not "1.00".
    if (code != 100 || Id > idLimit || Ko <= 0)
        cell(blanks(5), 1);
    else
        cell(Ko <= 0.3f ? rightAligned("< 0.3", 5) : formatCell(Ko, 5, Ko < 0.995f ? "0.00" : "0.0"), 1);
    if (code != 100 || Id > idLimit || OCR <= 0) {
        cell(blanks(6), 2);
    } else if (OCR <= 0.8f) {
        cell(rightAligned("<0.8", 6), 2);
    } else {
        cell(OCR >= 99.9f ? rightAligned(">99.9", 6) : formatCell(OCR, 6, OCR < 0.995f ? "0.00" : "0.0"), 2);
    }
    // Phi has its own rule: a code 100 row needs Id above 1.2, another code only has to reach
    // gIdLimitPhi, and both need Kd between 0.5 and 99.
    const bool noPhi =
        (code == 100 && Id <= 1.2f) || Id < DMTGlobal::gIdLimitPhi || Kd <= 0.5f || Kd >= 99.0f;
    cell(noPhi ? blanks(4) : formatCell(Phi, 4, "0"), 2);
    if (code != 100 || M <= 0.01f)
        cell(blanks(7), 1);
    else
        cell(M >= 999.9f ? rightAligned(">999.9", 7) : formatCell(M, 7, "0.0"), 1);
    if (code != 100 || Cu <= 0)
        cell(blanks(6), 4);
    else
        cell(Cu >= 9990 ? rightAligned(">9990", 6) : formatCell(Cu, 6, "0"), 4);
    // The class is stored as a float and its fraction is dropped: 12.7 looks up class 12.
    if (code == 100) line += getDescrGamma(static_cast<int16_t>(std::trunc(vecSoil_.at(k))));
    return line;
}

// A run of zero codes counts as one line, so codes 100, 0, 0, 100 give 3. This has to match what
// tabForWord writes, because its page breaks are worked out from this total.
int16_t cls_DmtTEST::countTableLines() const {
    int16_t lines = 0;
    bool inEmptyRun = false;
    for (int16_t code : vecCODREAD_) {
        if (code != 0) {
            ++lines;
            inEmptyRun = false;
        } else if (!inEmptyRun) {
            ++lines;
            inEmptyRun = true;
        }
    }
    return lines;
}

// Budgets count reading and gap lines, not headings. Breaks are found by equality, which relies on
// onPage growing by at most one per row and on reportLinesLeft not being negative.
std::string cls_DmtTEST::tabForWord(int16_t reportLinesLeft, const DepthDisplay* display) const {
    const std::string header = tabHeader(display);
    std::string text = header;
    int remaining = countTableLines();
    int onPage = 0;
    bool firstPage = true;
    bool emptyWritten = false;
    const int rows = static_cast<int>(std::min(vZ_.size(), vecCODREAD_.size()));
    for (int i = 0; i < rows; ++i) {
        const int budget = firstPage ? reportLinesLeft : kPageLines;
        // remaining still includes the lines of the current page, so the difference is what is
        // left to write. With a budget of 59 and 60 lines in all, the break comes after 57, and
        // two carriage returns fill the unused lines before the heading.
        const bool lastThree = remaining - onPage == 3;
        std::string pageBreak;
        if (onPage == budget)
            pageBreak = header;
        else if (onPage == budget - 1 && lastThree)
            pageBreak = std::string(kCR) + header;
        else if (onPage == budget - 2 && lastThree)
            pageBreak = std::string(kCR) + kCR + header;
        if (!pageBreak.empty()) {
            // The last three lines go together under a new heading.
            text += pageBreak;
            // Must come before onPage is reset, since it takes the finished page out of the total.
            remaining -= onPage;
            onPage = 0;
            firstPage = false;
        }
        const std::string line = tabularline(static_cast<int16_t>(i), display);
        if (!line.empty()) {
            text += line + kCR;
            ++onPage;
            emptyWritten = false;
        } else if (!emptyWritten) {
            // Only the first row of a run writes the gap. A page break leaves emptyWritten set, so
            // a run that crosses it gets no second gap.
            text += kCR;
            ++onPage;
            emptyWritten = true;
        }
    }
    return text;
}

std::string cls_DmtTEST::writeCatalog() const {
    const char tab = '\t';
    // Rounding the single-precision difference first leaves the format only two decimals to print.
    const float length = static_cast<float>(Rounding::toDecimals(static_cast<double>(Zf() - Zi()), 2));
    return testName_ + tab + "Zi=" + Global::formatNumber(Zi(), "0.00") + " m" + tab +
           "Zf=" + Global::formatNumber(Zf(), "0.00") + " m" + tab +
           "L=" + Global::formatNumber(length, "0.00") + " m" + tab + "Nz=" + std::to_string(N()) + tab +
           date_ + kCR;
}
