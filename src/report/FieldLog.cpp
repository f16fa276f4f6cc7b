/*
 * Gathers DMT tests, either from the files of a site or from one vertical in memory, and turns
 * them into a printable log. The tests are evaluated on objects of the log's own before any text
 * is made, since the text functions only read finished results. The header, the readings and the
 * checks are built as plain strings with CR line ends; the writer then inserts them one after
 * another and formats the paragraphs just added. One body size, fixed by whether some test has C
 * readings, holds for the whole document.
 */
#include "report/FieldLog.h"

#include <cmath>

#include "base/NumberText.h"
#include "base/PressureText.h"
#include "base/Rounding.h"
#include "base/Strings.h"
#include "dmt/DmtTest.h"
#include "site/cls_SITE.h"
#include "site/cls_VERTICAL.h"

namespace Report {
namespace {
const char* const kCR = "\r";

std::string fmt(float value, const char* pattern) { return Global::formatNumber(value, pattern); }
std::string text(int16_t n) { return Strings::getString(n); }
// A name of the test on a line of its own, as the user wrote it (the quote
// marks around it belong to the test file, not to the name).
std::string nameLine(const std::string& s) { return s + kCR; }
std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// The heads are laid out by hand to stand over the fields of readingLine, so a width changed in
// one place has to be changed in the other.
std::string columnHeads(bool withC) {
    if (withC)
        return std::string("   Z      A     B     C     Ed    Id     Ud") + kCR +
               "  (m)   (kPa) (kPa) (kPa) (MPa)" + kCR;
    return std::string("    Z     A     B     Ed    Id") + kCR + "   (m)  (kPa) (kPa) (MPa)" + kCR;
}

// The whole metres of a depth taken to three decimals, by which the readings
// fall into groups of one metre.
double metreOf(float z) { return std::floor(Rounding::toDecimals(static_cast<double>(z), 3)); }

// Zero means a reading not taken, and its field is filled with blanks of the same width to keep
// the later columns in place. Z takes 6 characters and a space, A and B 5 and a space each, so Ed
// starts after 19 characters, or after 25 when the C field of 6 is there.
std::string readingLine(const cls_DmtTEST& t, int16_t i) {
    using DMTGlobal::formatCell;
    const bool withC = t.isCeditable;
    const int16_t A = t.getAi(i), B = t.getBi(i), C = t.getCi(i);
    std::string line = formatCell(t.getZi(i), 6, "0.00") + " ";
    line += A != 0 ? formatCell(A, 5, "0") + " " : blanks(6);
    line += B != 0 ? formatCell(B, 5, "0") + " " : blanks(6);
    if (C != 0)
        line += " " + formatCell(C, 5, "0");
    else if (withC)
        line += blanks(6);
    // Ed and Id are shown only when both A and B were taken; Ud further down needs C as well.
    if (A != 0 && B != 0)
        line += formatCell(t.getEdReal(i), 6, "0.0") + " " + formatCell(t.getIdReal(i), 5, "0.0");
    else
        line += blanks(6) + " " + blanks(5);
    if (A != 0 && B != 0 && C != 0)
        line += " " + formatCell(t.getUdReal(i), 6, "0.00");
    else if (withC)
        line += blanks(6);
    return line + kCR;
}

// Evaluates the object it is given and hands the same one back, so callers must pass a test of
// their own. If either profile is missing the evaluation is left out and the test keeps the
// results it came with.
std::shared_ptr<cls_DmtTEST> interpreted(std::shared_ptr<cls_DmtTEST> test, const cls_VERTICAL& v) {
    if (v.gamma && v.u) test->evalDMT(*v.gamma, *v.u);
    return test;
}
}  // namespace

FieldLogTests allFieldLogTests(const cls_SITE& site) {
    FieldLogTests out;
    for (const auto& v : site.VERTICALS) {
        if (!v || !v->isDMTActive) continue;
        auto test = std::make_shared<cls_DmtTEST>();
        test->setDatPath(v->DMTFileFolder);
        // The path has to be set before the readings are read. An empty path goes to the skipped
        // list without a read being tried.
        if (v->DMTFileFolder.empty() || !test->readReadings()) {
            out.skipped.push_back(v->vTestname);
            continue;
        }
        out.hasC = out.hasC || test->isCeditable;
        out.tests.push_back(interpreted(test, *v));
    }
    return out;
}

FieldLogTests currentFieldLogTests(const cls_VERTICAL& vertical) {
    FieldLogTests out;
    // Without a test the result is empty, and writeFieldLog then makes a document with page
    // settings but no text.
    if (!vertical.DmtTEST) return out;
    out.hasC = vertical.DmtTEST->isCeditable;
    out.tests.push_back(interpreted(std::make_shared<cls_DmtTEST>(*vertical.DmtTEST), vertical));
    return out;
}

std::string fieldLogHeader(const cls_DmtTEST& t) {
    std::string h = nameLine(t.strFirm()) + nameLine(t.strCustomer()) + nameLine(t.strJob()) +
                    nameLine(t.strSite()) + nameLine(t.strRemark()) + "TestName = " + t.strTstname() + kCR + "Date = " + t.strDate() +
                    kCR + "DeltaA = " + fmt(t.intDeltaA(), "0") + " kPa" + kCR +
                    "DeltaB = " + fmt(t.intDeltaB(), "0") + " kPa" + kCR +
                    "FactorEd = " + fmt(t.factorEd(), "") + kCR;
    const std::string site = "ZWater = " + fmt(t.sngZw(), "") + " m" + kCR +
                             "ZAbs = " + fmt(t.sngZabs(), "") + " m" + kCR +
                             "GammaTop = " + fmt(t.sngGammaTop(), "") + " kN/m^3" + kCR;
    if (t.isCeditable) {
        h += site + "ZMCal = " + fmt(t.sngZMCal, "0.0##") + " kPa" + kCR +
             "ZMAB = " + fmt(t.sngZMAB, "0.0##") + " kPa" + kCR + "ZMC = " + fmt(t.sngZMc, "0.0##") + " kPa" +
             kCR;
    } else {
        // Without C readings the two values are merged into their difference: a ZMAB of 5 and a
        // ZMCal of 2 print as 3.0 kPa. This line also comes before the site values, not after
        // them.
        h += "Zm = " + fmt(t.sngZMAB - t.sngZMCal, "0.0##") + " kPa" + kCR + site;
    }
    return h;
}

std::string fieldLogReadings(const cls_DmtTEST& t) {
    const std::string heads = columnHeads(t.isCeditable);
    std::string block = heads + kCR;
    for (int16_t i = 0; i < t.N(); ++i) {
        // An empty line parts the metres: for depths 1.80, 2.00 and 2.20 it comes before 2.00
        // only. The test on i keeps the first reading from looking at the one before it.
        if (i > 0 && metreOf(t.getZi(i)) != metreOf(t.getZi(static_cast<int16_t>(i - 1)))) block += kCR;
        block += readingLine(t, i);
    }
    return block + kCR + heads;
}

FieldLogChecks fieldLogChecks(const cls_DmtTEST& t) {
    FieldLogChecks c;
    if (t.N() == 0) return c;
    const float E = t.EdMin_Value;
    const auto e = static_cast<int32_t>(Rounding::halfEven(t.EdMin_I));
    const auto d = static_cast<int16_t>(Rounding::halfEven(t.IdMin_I));
    // Without a computed Ed there is no smallest Ed and no reading to take its depth from.
    const bool hasEdMin = e >= 0 && e < t.N();
    if (hasEdMin) {
        const auto ei = static_cast<int16_t>(e);
        c.edMinLine = "Edmin = " + fmt(E, "0.00") + " MPa" + kCR;
        c.edMinDepthLine = text(612) + " Z = " + fmt(t.getZi(ei), "0.00") + " m" + kCR;
        // A negative Ed sets the sum of the two Deltas against B - A of the same reading: Deltas
        // of 15 and 40 with A 200 and B 240 print 55 kPa and the limit 40 kPa.
        if (E < 0) {
            c.messages = text(3501) + kCR + kCR + text(3502) + " " + kCR + " " + text(3503) + kCR + " " +
                         text(3504) + kCR + kCR + text(3505) + " " + kCR + "(Delta A + Delta B) = " +
                         fmt(static_cast<float>(t.intDeltaA() + t.intDeltaB()), "0") + " kPa" + kCR + kCR +
                         text(3506) + " " + kCR + "(Delta A + Delta B) < " +
                         fmt(static_cast<float>(t.getBi(ei) - t.getAi(ei)), "0") + " kPa";
        } else if (E < 0.5f) {
            c.messages = text(3507) + " " + text(3508) + " " + fmt(0.5f, "") + " " + text(3509);
        } else {
            // An Ed of exactly 0.5 lands here and gets the short message alone.
            c.messages = text(3507);
        }
    }
    // Only a negative Id is reported, and the index is checked first because it is used to fetch
    // the depth.
    if (t.IdMin_Value < 0 && d >= 0 && d < t.N()) {
        c.messages += std::string(kCR) + kCR + "Idmin = " + fmt(t.IdMin_Value, "0.0#") +
                      " at  Z = " + fmt(t.getZi(d), "0.00") + " m";
        if (hasEdMin && E > 0) c.messages += std::string(kCR) + text(3510) + " " + text(3511);
    }
    // The limits are only printed here; the flag set on the test decides whether the message
    // appears.
    if (t.isCeditable && t.UdOutOfRange) {
        c.messages += std::string(kCR) + kCR + text(3512) + " (" + fmt(-0.3f, "0.00#") + text(199) +
                      fmt(1.2f, "0.00#") + ")";
    }
    return c;
}

void writeFieldLogTest(Word::Document& doc, const cls_DmtTEST& dmt, int16_t bodySize) {
    const docx::FontChange body = docx::fontOf("Courier New", bodySize, true);
    doc.insertAfter(dmt.strTstname());
    doc.setFont(doc.lastParagraphRange(), docx::fontOf("Courier New", 18, true));
    doc.insertAfter(kCR);
    doc.setFont(doc.lastParagraphRange(), body);

    size_t j = doc.lastParagraph();
    doc.insertAfter(kCR + fieldLogHeader(dmt) + kCR + fieldLogReadings(dmt) + kCR + kCR);
    // The line height is fixed a little under the font size, 5.76 points for size 6 and 7.68 for
    // size 8, to pack the table tightly.
    doc.setParagraphFormat(doc.upToLastParagraph(j), docx::ParagraphChange{}.setExactly(bodySize * 0.96f));

    const FieldLogChecks checks = fieldLogChecks(dmt);
    // Each line is formatted only when written, so that an empty one leaves
    // the font of what follows alone.
    if (!checks.edMinLine.empty()) {
        j = doc.lastParagraph();
        doc.insertAfter(checks.edMinLine);
        // The exact height set above is too low for 13-point type, which would be cut off, so this
        // line goes back to single spacing.
        doc.setParagraphFormat(doc.paragraphs(j, j),
                               docx::ParagraphChange{}.setLineRule(docx::LineRule::Single));
        doc.setFont(doc.paragraphs(j, j), docx::fontOf("Courier New", 13, true));
    }
    if (!checks.edMinDepthLine.empty()) {
        j = doc.lastParagraph();
        doc.insertAfter(checks.edMinDepthLine);
        doc.setFont(doc.paragraphs(j, j), docx::fontOf("Courier New", 11, true));
    }
    j = doc.lastParagraph();
    doc.insertAfter(checks.messages);
    // Also brings the last paragraph back to the body font after the larger Ed lines.
    doc.setFont(doc.upToLastParagraph(j), body);
}

Word::Document writeFieldLog(const FieldLogTests& tests) {
    Word::Document doc;
    doc.setSectionPageSetup(Word::kFieldLog);
    const int16_t bodySize = tests.hasC ? 6 : 8;
    for (size_t i = 0; i < tests.tests.size(); ++i) {
        writeFieldLogTest(doc, *tests.tests[i], bodySize);
        // The gap goes between tests only, so no empty lines trail the last one.
        if (i + 1 < tests.tests.size()) doc.insertAfter(std::string(6, '\r'));
    }
    doc.setTextColumns(3, 460, 8, false);
    return doc;
}

}  // namespace Report
