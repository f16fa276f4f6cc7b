// The field log: its texts, its document, and the tests it gathers.
#include "report/FieldLog.h"

#include "ReportFixture.h"
#include "base/NumberText.h"
#include "base/TextHelpers.h"
#include "dmt/DmtTest.h"
#include "site/cls_VERTICAL.h"

namespace {
using testdocx::Node;

// Tests the field log at two levels: the text builders for header, readings and checks are
// compared line by line, and the finished Word document is unzipped and its XML read. testOf makes
// tests from literal readings where exact columns and messages matter; the other tests use the
// fixture's site through startup::gCurrentSite, whose verticals are live objects that gathering a
// log must leave unchanged. Texts are split at CR, so a trailing CR shows up as one last empty
// string. Expected prose is fetched by number through text(), which keeps its wording out of the
// tests.
class FieldLogTest : public ReportSiteTest {
protected:
    static std::string text(int16_t n) { return Strings::getString(n); }
    static std::vector<std::string> lines(const std::string& s) { return Global::splitText(s, '\r'); }

    // A test with readings (depth m, A, B, C kPa), interpreted with default profiles.
    static std::shared_ptr<cls_DmtTEST> testOf(const std::vector<std::array<float, 4>>& rows, bool withC) {
        auto t = std::make_shared<cls_DmtTEST>();
        std::vector<float> z;
        std::vector<int16_t> a, b, c;
        for (const auto& r : rows) {
            z.push_back(r[0]);
            // Pressures are stored as whole int16_t values: a fraction in a row is cut off here,
            // and anything above 32767 does not fit.
            a.push_back(static_cast<int16_t>(r[1]));
            b.push_back(static_cast<int16_t>(r[2]));
            c.push_back(static_cast<int16_t>(r[3]));
        }
        t->vZ(z);
        t->vA(a);
        t->vB(b);
        t->vC(c);
        // C is stored whatever withC says, so it is this flag and not the data that marks a test
        // as having C readings.
        t->isCeditable = withC;
        t->evalDMT(cls_GAMMA{}, cls_U{});
        return t;
    }
    static cls_VERTICAL& vertical(int i) { return *startup::gCurrentSite->VERTICALS.item(i); }
};

TEST_F(FieldLogTest, HeaderListsTheTestsValuesByItsKind) {
    const Report::FieldLogTests site = Report::allFieldLogTests(*startup::gCurrentSite);
    ASSERT_EQ(site.tests.size(), 2u);
    const std::vector<std::string> common{
        "Geo Lab & Sons",     "City <Council>",     "J-12",            "North quay",      "",
        "TestName = ",        "Date = 5 MAR 2024",  "DeltaA = 15 kPa", "DeltaB = 40 kPa", "FactorEd = 34.7"};
    std::vector<std::string> withC = common;
    // Entry 5 of the common lines stops after the equals sign; each expected list completes it
    // with its own test's name.
    withC[5] += "SDMT 1";
    // A test with C readings has three zero offsets, listed after GammaTop; the test without C has
    // the single Zm, listed before ZWater.
    for (const char* l : {"ZWater = 3 m", "ZAbs = 2.5 m", "GammaTop = 18 kN/m^3", "ZMCal = 2.0 kPa",
                          "ZMAB = 5.0 kPa", "ZMC = 3.0 kPa", ""})
        withC.push_back(l);
    EXPECT_EQ(lines(Report::fieldLogHeader(*site.tests[0])), withC);
    std::vector<std::string> withoutC = common;
    withoutC[5] += "DMT 2";
    for (const char* l : {"Zm = 3.0 kPa", "ZWater = 3 m", "ZAbs = 2.5 m", "GammaTop = 18 kN/m^3", ""})
        withoutC.push_back(l);
    EXPECT_EQ(lines(Report::fieldLogHeader(*site.tests[1])), withoutC);
}

TEST_F(FieldLogTest, ReadingLinesFillTheirFieldsAndGroupByMetre) {
    // Depths 0.80, 1.00, 1.20 and 1.9996 (which is 2.000 at three decimals).
    const auto t = testOf(
        {{{0.8f, 150, 300, 120}}, {{1.0f, 170, 0, 0}}, {{1.2f, 0, 0, 130}}, {{1.9996f, 12345, 12600, 0}}},
        true);
    const std::vector<std::string> got = lines(Report::fieldLogReadings(*t));
    const std::string heads[] = {"   Z      A     B     C     Ed    Id     Ud",
                                 "  (m)   (kPa) (kPa) (kPa) (MPa)"};
    // Twelve lines and the empty string after the last CR: two heading lines and a blank, four
    // readings with a blank before 1.00 and before 2.00, then a blank and the two headings again.
    // The depth 1.9996 must be rounded before its metre is taken, or it would stay in metre 1 and
    // got[7] would not be blank.
    ASSERT_EQ(got.size(), 13u);  // every line ends with CR
    EXPECT_EQ(got[0], heads[0]);
    EXPECT_EQ(got[1], heads[1]);
    EXPECT_EQ(got[2], "");
    EXPECT_EQ(got[3].substr(0, 25), "  0.80   150   300    120");
    EXPECT_EQ(got[4], "");  // a new metre
    // B not read: no B, Ed or Id; C and Ud blank in a test with C readings.
    EXPECT_EQ(got[5], "  1.00   170 " + std::string(6 + 6 + 6 + 1 + 5 + 6, ' '));
    // C read without A and B: C is written, Ud stays blank.
    EXPECT_EQ(got[6], "  1.20 " + std::string(12, ' ') + "   130" + std::string(6 + 1 + 5 + 6, ' '));
    EXPECT_EQ(got[7], "");
    // A five-digit A fills its field and pushes the line one place on.
    EXPECT_EQ(got[8].substr(0, 21), "  2.00  12345  12600 ");
    EXPECT_EQ(got[9], "");
    EXPECT_EQ(got[10], heads[0]);
    EXPECT_EQ(got[11], heads[1]);

    const auto noC = testOf({{{0.6f, 200, 240, 0}}}, false);
    const std::vector<std::string> plain = lines(Report::fieldLogReadings(*noC));
    EXPECT_EQ(plain[0], "    Z     A     B     Ed    Id");
    EXPECT_EQ(plain[1], "   (m)  (kPa) (kPa) (MPa)");
    // B - A is 40 kPa, less than the 55 kPa of the two calibration corrections, so Ed is negative:
    // 34.7 x 1.05 x (40 - 55) = -546 kPa. One decimal of MPa shows it as -0.5; the checks show the
    // same value with two decimals as -0.55.
    EXPECT_EQ(plain[3], "  0.60   200   240   -0.5  -0.1");
}

TEST_F(FieldLogTest, ChecksFollowTheSmallestEdAndId) {
    const std::string shortEd = text(3507) + " " + text(3508) + " 0.5 " + text(3509);
    // The Id text brings its own leading CRs, so it can follow an Ed message or, as in the last
    // case, open the text.
    const std::string idLine = "\r\rIdmin = -0.05 at  Z = 1.00 m";
    const std::string idAdvice = "\r" + text(3510) + " " + text(3511);
    const std::string ud = "\r\r" + text(3512) + " (-0.30" + text(199) + "1.20)";
    // One row sets the stored minima and flags and gives the full message text. The limit of 0.5
    // is exclusive: 0.3 adds the longer Ed wording, 0.5 does not. The advice after a negative Id
    // appears with an Ed of 2.0, but not with an Ed of zero or without any Ed.
    struct Case {
        const char* what;
        float edMin;
        float edIndex;
        float idMin;
        bool udOut;
        bool withC;
        std::string messages;
    };
    const Case cases[] = {
        {"small Ed", 0.3f, 1, 0.5f, false, false, shortEd},
        {"Ed of 0.5", 0.5f, 1, 0.5f, false, false, text(3507)},
        {"negative Id", 2.0f, 0, -0.05f, false, false, text(3507) + idLine + idAdvice},
        {"negative Id, zero Ed", 0.0f, 0, -0.05f, false, false, shortEd + idLine},
        {"Ud with C", 2.0f, 0, 0.5f, true, true, text(3507) + ud},
        {"Ud without C", 2.0f, 0, 0.5f, true, false, text(3507)},
        // No Ed was computed: no smallest Ed, no Ed lines, no Ed message.
        {"no Ed", 0.0f, -1, -0.05f, true, true, idLine + ud},
    };
    // A single test serves all the cases: the minima are overwritten after evalDMT, so the checks
    // must work from these stored values and not search the readings again.
    const auto t = testOf({{{1.0f, 150, 300, 100}}, {{1.2f, 160, 320, 110}}}, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t->isCeditable = c.withC;
        t->EdMin_Value = c.edMin;
        // A zero-based index into the depths, so 0 means 1.00 m and 1 means 1.20 m; -1 means that
        // no Ed was computed.
        t->EdMin_I = c.edIndex;
        t->IdMin_Value = c.idMin;
        t->IdMin_I = 0;
        t->UdOutOfRange = c.udOut;
        const Report::FieldLogChecks got = Report::fieldLogChecks(*t);
        EXPECT_EQ(got.messages, c.messages);
        if (c.edIndex < 0) {
            EXPECT_EQ(got.edMinLine, "");
            EXPECT_EQ(got.edMinDepthLine, "");
        } else {
            EXPECT_EQ(got.edMinLine, "Edmin = " + Global::formatNumber(c.edMin, "0.00") + " MPa\r");
            EXPECT_EQ(got.edMinDepthLine, text(612) + " Z = " + (c.edIndex == 0 ? "1.00" : "1.20") + " m\r");
        }
    }
}

TEST_F(FieldLogTest, NegativeEdExplainsItWithTheCalibration) {
    const auto t = testOf({{{0.6f, 200, 240, 0}}, {{0.8f, 210, 400, 0}}}, false);
    // Confirms that the readings really give a negative Ed, without which the long explanation
    // below would not be due.
    ASSERT_LT(t->EdMin_Value, 0);
    const Report::FieldLogChecks c = Report::fieldLogChecks(*t);
    EXPECT_EQ(c.edMinLine, "Edmin = -0.55 MPa\r");
    // The explanation sets the calibration sum of 55 kPa against the 40 kPa between A and B at
    // 0.60 m, the reading with the smallest Ed. Id is negative there too and gets its line after
    // the explanation.
    EXPECT_EQ(lines(c.messages), (std::vector<std::string>{
                                     text(3501), "", text(3502) + " ", " " + text(3503), " " + text(3504), "",
                                     text(3505) + " ", "(Delta A + Delta B) = 55 kPa", "", text(3506) + " ",
                                     "(Delta A + Delta B) < 40 kPa", "", "Idmin = -0.07 at  Z = 0.60 m"}));
    // No reading, no check.
    const auto empty = testOf({}, false);
    const Report::FieldLogChecks none = Report::fieldLogChecks(*empty);
    // Joining the three texts checks at once that each of them is empty.
    EXPECT_EQ(none.edMinLine + none.edMinDepthLine + none.messages, "");
}

TEST_F(FieldLogTest, DocumentSetsEveryTestInOneBodySizeAndThreeColumns) {
    const Report::FieldLogTests tests = Report::allFieldLogTests(*startup::gCurrentSite);
    ASSERT_TRUE(tests.hasC);  // only the first test has C readings
    const Word::Document doc = Report::writeFieldLog(tests);
    const Node document = testdocx::parse(testdocx::unzip(doc.packageBytes()).at("word/document.xml"));
    const Node& sect = *document.at("w:body/w:sectPr");
    EXPECT_EQ(sect.attrAt("w:cols", "w:num"), "3");
    EXPECT_EQ(sect.attrAt("w:cols", "w:space"), "160");
    EXPECT_EQ(sect.attrAt("w:pgMar", "w:left"), "697");  // BROGL on A4
    const auto paragraphs = document.at("w:body")->kids("w:p");
    std::vector<std::string> texts;
    for (const Node* p : paragraphs) texts.push_back(testdocx::text(*p));
    // A text that is not found gives texts.size(), one past the last paragraph, hence the
    // ASSERT_LT before second and heads are used as indexes.
    const auto find = [&](const std::string& t, size_t from = 0) {
        return static_cast<size_t>(
            std::find(texts.begin() + static_cast<std::ptrdiff_t>(from), texts.end(), t) - texts.begin());
    };
    const size_t first = find("SDMT 1"), second = find("DMT 2");
    ASSERT_LT(second, texts.size());
    // Font sizes in w:sz are half-points, so 36 is an 18-point test name, and 12 below is the
    // 6-point body.
    EXPECT_EQ(paragraphs[first]->attrAt("w:r/w:rPr/w:sz", "w:val"), "36");
    // The test without C readings is set at the 6-point size too, and keeps
    // its own columns.
    const size_t heads = find("    Z     A     B     Ed    Id", second);
    ASSERT_LT(heads, texts.size());
    EXPECT_EQ(paragraphs[heads]->attrAt("w:r/w:rPr/w:sz", "w:val"), "12");
    // Line spacing is in twentieths of a point: 5.76 x 20 = 115.2, stored as 115.
    EXPECT_EQ(paragraphs[heads]->attrAt("w:pPr/w:spacing", "w:line"), "115");  // 5.76 points
    EXPECT_EQ(paragraphs[heads]->attrAt("w:pPr/w:spacing", "w:lineRule"), "exact");
    // The smallest Ed stands out at 13 points and its depth at 11, with automatic line height
    // since the body's exact 5.76 points would clip them; the messages after them return to 6
    // points.
    const size_t edMin = find("Edmin = -0.55 MPa");
    EXPECT_EQ(paragraphs[edMin]->attrAt("w:r/w:rPr/w:sz", "w:val"), "26");
    EXPECT_EQ(paragraphs[edMin]->attrAt("w:pPr/w:spacing", "w:lineRule"), "auto");
    EXPECT_EQ(paragraphs[edMin + 1]->attrAt("w:r/w:rPr/w:sz", "w:val"), "22");
    EXPECT_EQ(paragraphs[edMin + 2]->attrAt("w:r/w:rPr/w:sz", "w:val"), "12");
    // Six line ends between the first test's messages and the second's name.
    const size_t lastMessage = find(text(3507));
    // The first line end closes the message itself, and the other five give the empty paragraphs
    // checked in the loop.
    EXPECT_EQ(second - lastMessage, 6u);
    for (size_t k = lastMessage + 1; k < second; ++k) EXPECT_EQ(texts[k], "");

    // Without C readings anywhere the body is 8-point on 7.68-point lines.
    Report::FieldLogTests plain;
    // The same test without C as above, now alone and with hasC left at its default. It is set
    // larger here, which shows that the body size belongs to the whole log and not to the single
    // test.
    plain.tests.push_back(tests.tests[1]);
    const Node other =
        testdocx::parse(testdocx::unzip(Report::writeFieldLog(plain).packageBytes()).at("word/document.xml"));
    // Without this flag the test would pass unnoticed if no paragraph matched and the loop
    // compared nothing.
    bool found = false;
    for (const Node* p : other.at("w:body")->kids("w:p")) {
        if (testdocx::text(*p) != "    Z     A     B     Ed    Id") continue;
        found = true;
        EXPECT_EQ(p->attrAt("w:r/w:rPr/w:sz", "w:val"), "16");
        EXPECT_EQ(p->attrAt("w:pPr/w:spacing", "w:line"), "154");
    }
    EXPECT_TRUE(found);
}

TEST_F(FieldLogTest, TheSitesTestsAreReadIntoTestsOfTheLogsOwn) {
    // The current vertical's test has an unsaved edit and an extra reading.
    cls_DmtTEST& live = *vertical(1).DmtTEST;
    ASSERT_EQ(live.N(), 5);
    live.setAi(0, 999);
    std::vector<float> z = live.vZ();
    // Only the depths grow here, which is enough for N() to become 6; the computed results still
    // cover the old readings, and their count is kept to show that gathering the log does not
    // recompute them.
    z.push_back(1.8f);
    live.vZ(z);
    const size_t results = live.vecEdReal().size();

    const Report::FieldLogTests all = Report::allFieldLogTests(*startup::gCurrentSite);
    // The file's readings, the editor's left where they are.
    ASSERT_EQ(all.tests.size(), 2u);
    EXPECT_EQ(all.tests[0]->N(), 5);
    EXPECT_EQ(all.tests[0]->getAi(0), 150);
    EXPECT_EQ(all.tests[0]->vecEdReal().size(), 5u);
    EXPECT_EQ(&live, vertical(1).DmtTEST.get());
    EXPECT_EQ(live.getAi(0), 999);
    EXPECT_EQ(live.N(), 6);
    EXPECT_EQ(live.vecEdReal().size(), results);
    // The unreadable file is left out and named; the vertical without a DMT
    // test is not among the tests at all.
    EXPECT_EQ(all.skipped, std::vector<std::string>{"Broken"});
    // A skipped file is reported through the skipped list alone; gathering the tests opens no
    // message.
    EXPECT_TRUE(prompter.shown.empty());

    // The current vertical's log takes the edits, interpreted for every reading.
    const Report::FieldLogTests current = Report::currentFieldLogTests(vertical(1));
    ASSERT_EQ(current.tests.size(), 1u);
    EXPECT_EQ(current.tests[0]->getAi(0), 999);
    EXPECT_EQ(current.tests[0]->N(), 6);
    // Six results for six depths: the log's own copy was interpreted again, since the live test
    // had none for the added depth.
    EXPECT_EQ(current.tests[0]->vecEdReal().size(), 6u);
    EXPECT_NO_THROW(Report::writeFieldLog(current));
}

TEST_F(FieldLogTest, ASiteWithoutDmtTestsGivesAnEmptyLogInThreeColumns) {
    Report::FieldLogTests none;
    const Node document =
        testdocx::parse(testdocx::unzip(Report::writeFieldLog(none).packageBytes()).at("word/document.xml"));
    const auto paragraphs = document.at("w:body")->kids("w:p");
    // An empty log is still a valid document: one empty paragraph, with the columns and margins
    // set as usual.
    ASSERT_EQ(paragraphs.size(), 1u);
    EXPECT_EQ(testdocx::text(*paragraphs[0]), "");
    EXPECT_EQ(document.attrAt("w:body/w:sectPr/w:cols", "w:num"), "3");
    EXPECT_EQ(document.attrAt("w:body/w:sectPr/w:pgMar", "w:top"), "998");
}

}  // namespace
