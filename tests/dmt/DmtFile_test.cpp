// The DMT test file in its four row layouts, the exchange file, and the
// protection of a good file against a record that failed to load it.
#include <gmock/gmock.h>

#include <filesystem>

#include "DmtFixture.h"

namespace {
void setHeader(cls_DmtTEST& t) {
    t.strFirm("Geo Firm");
    t.strCustomer("City Council");
    t.strJob("J-12");
    t.strSite("North Bank");
    t.strRemark("clay site");
    t.strDate("5 MAR 2024");
    t.strTstname("DMT 1");
}

struct LayoutCase {
    const char* fixture;
    std::vector<std::array<float, 4>> rows;  // z, A, B, C
    float zmCal, zmAB, zmC, zw, zabs, gammaTop;
};

const LayoutCase kLayouts[] = {
    {"layout_AB.dat",
     {{1.0f, 150, 300, 0}, {1.2f, 160, 320, 0}, {1.4f, 170, 340, 0}},
     0,
     0,
     0,
     3.0f,
     0,
     17.0f},
    {"layout_ABC.dat",
     {{1.0f, 150, 300, 0}, {1.2f, 160, 320, 250}, {1.4f, 170, 340, 0}},
     2,
     5,
     3,
     2.5f,
     101.25f,
     18.0f},
    {"layout_ABZ.dat",
     {{1.0f, 150, 300, 0}, {1.2f, 160, 320, 0}, {1.5f, 170, 340, 0}},
     0,
     0,
     0,
     3.0f,
     0,
     17.0f},
    // The last row holds only a C reading: it is written and read back.
    {"layout_ABCZ.dat",
     {{1.0f, 150, 300, 0}, {1.2f, 160, 320, 260}, {1.5f, 170, 340, 0}, {1.7f, 0, 0, 250}},
     0,
     0,
     0,
     3.0f,
     0,
     17.0f},
};

class DmtFileLayout : public DmtFixture, public ::testing::WithParamInterface<LayoutCase> {};

cls_DmtTEST recordOf(const LayoutCase& c) {
    cls_DmtTEST t;
    setHeader(t);
    t.N(static_cast<int16_t>(c.rows.size()));
    for (size_t i = 0; i < c.rows.size(); ++i) {
        const auto k = static_cast<int16_t>(i);
        t.setZi(k, c.rows[i][0]);
        t.setAi(k, c.rows[i][1]);
        t.setBi(k, c.rows[i][2]);
        t.setCi(k, c.rows[i][3]);
    }
    t.sngZMCal = c.zmCal;
    t.sngZMAB = c.zmAB;
    t.sngZMc = c.zmC;
    t.sngZw(c.zw);
    t.sngZabs(c.zabs);
    t.sngGammaTop(c.gammaTop);
    return t;
}
}  // namespace

TEST_P(DmtFileLayout, WritesTheLayoutByteForByte) {
    cls_DmtTEST t = recordOf(GetParam());
    t.setDatPath(tempDir / "DMT_1.dat");
    ASSERT_EQ(t.saveFile(), 0);
    EXPECT_EQ(readFile(tempDir / "DMT_1.dat"), readFile(testData(std::string("dmt/") + GetParam().fixture)));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_P(DmtFileLayout, ReadsTheLayoutBackAndWritesItAgainUnchanged) {
    const LayoutCase& c = GetParam();
    const auto path = writeFile("DMT_1.dat", readFile(testData(std::string("dmt/") + c.fixture)));
    cls_DmtTEST t;
    t.setDatPath(path);
    ASSERT_EQ(t.loadFile(), 0);
    EXPECT_EQ(t.strFirm(), "Geo Firm");
    EXPECT_EQ(t.strCustomer(), "City Council");
    EXPECT_EQ(t.strJob(), "J-12");
    EXPECT_EQ(t.strSite(), "North Bank");
    EXPECT_EQ(t.strRemark(), "clay site");
    EXPECT_EQ(t.strDate(), "5 MAR 2024");
    EXPECT_EQ(t.strTstname(), "DMT 1");
    EXPECT_EQ(t.intDeltaA(), 15);
    EXPECT_EQ(t.intDeltaB(), 40);
    EXPECT_EQ(t.factorEd(), 34.7f);
    EXPECT_EQ(t.sngZw(), c.zw);
    EXPECT_EQ(t.sngZabs(), c.zabs);
    EXPECT_EQ(t.sngGammaTop(), c.gammaTop);
    EXPECT_FLOAT_EQ(t.sngZMCal, c.zmCal);
    EXPECT_FLOAT_EQ(t.sngZMAB, c.zmAB);
    EXPECT_FLOAT_EQ(t.sngZMc, c.zmC);
    ASSERT_EQ(t.N(), static_cast<int16_t>(c.rows.size()));
    for (int16_t i = 0; i < t.N(); ++i) {
        const auto& r = c.rows[static_cast<size_t>(i)];
        EXPECT_EQ(t.getZi(i), r[0]) << "row " << i;
        EXPECT_EQ(t.getAi(i), r[1]);
        EXPECT_EQ(t.getBi(i), r[2]);
        EXPECT_EQ(t.getCi(i), r[3]);
    }
    t.setDatPath(tempDir / "again.dat");
    ASSERT_EQ(t.saveFile(), 0);
    EXPECT_EQ(readFile(tempDir / "again.dat"), readFile(path));
}

INSTANTIATE_TEST_SUITE_P(Layouts, DmtFileLayout, ::testing::ValuesIn(kLayouts), [](const auto& info) {
    std::string name = info.param.fixture;
    return name.substr(7, name.find('.') - 7);
});

namespace {
class DmtFileResave : public DmtFixture {
protected:
    // Reads the test file as a vertical does (read, then interpreted) and
    // saves the test as `to`.
    cls_DmtTEST readAndSave(const std::filesystem::path& from, const std::filesystem::path& to) {
        cls_DmtTEST t;
        t.setDatPath(from);
        EXPECT_EQ(t.loadFile(), 0) << from;
        EXPECT_EQ(t.evalDMT(gamma, u), 0) << from;
        std::filesystem::create_directories(to.parent_path());
        t.setDatPath(to);
        EXPECT_EQ(t.saveFile(), 0) << to;
        return t;
    }
};
}  // namespace

// Files the first save changes (depths are kept to the file's precision): the
// saved file, read back, gives the same readings, and from the second save on
// every save gives the same file.
TEST_F(DmtFileResave, ATestReadFromItsOwnSaveIsSavedAgainUnchanged) {
    const char* const fixtures[] = {
        "step_of_twelve_digits.dat",         // a depth step of twelve digits, NUL bytes in the firm
        "step_below_half_a_millimetre.dat",  // a step that is 0 at the file's 3 decimals
    };
    for (const char* fixture : fixtures) {
        SCOPED_TRACE(fixture);
        prompter.shown.clear();
        const auto saved = [&](int n) { return tempDir / fixture / std::to_string(n) / "DMT_1.dat"; };
        const cls_DmtTEST first = readAndSave(testData(std::string("dmt/") + fixture), saved(1));
        const cls_DmtTEST second = readAndSave(saved(1), saved(2));
        readAndSave(saved(2), saved(3));
        EXPECT_EQ(second.vA(), first.vA());
        EXPECT_EQ(second.vB(), first.vB());
        EXPECT_EQ(second.vC(), first.vC());
        EXPECT_EQ(readFile(saved(3)), readFile(saved(2)));
        for (const auto& p : prompter.shown) ADD_FAILURE() << p.text;
    }
}

TEST_F(DmtFixture, ReaderSkipsEmptyStepLinesAndSortsDepthRows) {
    const std::string head = "\"F\",\"C\"\r\n\"J\",\"S\",\"R\"\r\n\"D\",\"T\"\r\n";
    // Evenly stepped: a line of zeros is no row but still one depth step.
    cls_DmtTEST ab;
    ab.setDatPath(writeFile("ab/DMT_1.dat", "1,1.6,3,0.15,0.4,34.7,0,3,0,1.73293,0.2\r\n" + head +
                                                "150,300\r\n160,320\r\n0,0\r\n170,340\r\n"));
    ASSERT_EQ(ab.loadFile(), 0);
    ASSERT_EQ(ab.N(), 3);
    EXPECT_EQ(ab.getZi(2), 1.0f + 3 * 0.2f);
    EXPECT_TRUE(ab.isZeditable);
    // Own depths: rows come back in depth order, rows without depth or readings are dropped.
    cls_DmtTEST abz;
    abz.setDatPath(writeFile("abz/DMT_1.dat", "1,1.5,4,0.15,0.4,34.7,0,3,0,1.73293,0\r\n" + head +
                                                  "170,340,150\r\n150,300,100\r\n160,320,0\r\n0,0,120\r\n"
                                                  "165,330,120\r\n155,310,-5\r\n"));
    ASSERT_EQ(abz.loadFile(), 0);
    EXPECT_THAT(abz.vZ(), ::testing::ElementsAre(1.0f, 1.2f, 1.5f));
    EXPECT_THAT(abz.vA(), ::testing::ElementsAre(150, 165, 170));
    // No row lines at all: an empty test.
    cls_DmtTEST none;
    none.setDatPath(writeFile("none/DMT_1.dat", "0,0,0,0.15,0.4,34.7,0,3,0,1.73293,0.2\r\n" + head));
    ASSERT_EQ(none.loadFile(), 0);
    EXPECT_EQ(none.N(), 0);
    EXPECT_FALSE(none.isZeditable);
    // Fractions without their leading 0 read the same.
    cls_DmtTEST bare;
    bare.setDatPath(
        writeFile("bare/DMT_1.dat", "1,1,0,.15,.4,34.7,0,3,0,1.73293,.2\r\n" + head + "150,300\r\n"));
    ASSERT_EQ(bare.loadFile(), 0);
    EXPECT_EQ(bare.intDeltaA(), 15);
    EXPECT_EQ(bare.intDeltaB(), 40);
}

TEST_F(DmtFixture, FailedLoadKeepsTheRecordAndProtectsTheFile) {
    const std::string good = readFile(testData("dmt/layout_AB.dat"));
    // The same test saved as UTF-16 by an editor: a zero byte beside every character.
    std::string utf16 = "\xFF\xFE";
    for (char c : good) utf16 += std::string(1, c) + '\0';
    const std::string head = "\"F\",\"C\"\r\n\"J\",\"S\",\"R\"\r\n\"D\",\"T\"\r\n";
    const std::string broken[] = {
        "1,1.4,2,0.15,0.4\r\n",                                        // line 1 cut short
        good.substr(0, good.size() - 6),                               // last row cut in half
        "1,1.4,2,0.15,0.4,34.7,0,3,0,1.73293,0.2\r\n\"F\",\"C\"\r\n",  // header texts missing
        good + "40000,300\r\n",                                        // a reading beyond 16 bits
        // Fields that are no number would read as 0: an empty test over the readings.
        utf16,
        "NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN\r\n" + head + "NaN,NaN\r\nNaN,NaN\r\n",
        "1e39,1e39,1e39,1e39,1e39,1e39,1e39,1e39,1e39,1e39,1e39\r\n" + head + "1e39,1e39\r\n",
        "1,1.4,2,0.15,0.4,34.7,0,3,0,1.73293,\r\n" + head + "150,300\r\n",  // an empty field
        good + "160,x20\r\n",                                               // one row
        // Values beyond single precision once scaled: a row's depth, the unit
        // weight in kN/m3, the gauge zeros in kPa.
        "3E+38,0,1,0.15,0.4,34.7,0,3,0,1.73293,3E+38\r\n" + head + "150,300\r\n160,320\r\n",
        "1,1.4,2,0.15,0.4,34.7,0,3,0,1E+38,0.2\r\n" + head + "150,300\r\n",
        "1,1.4,2,0.15,0.4,34.7,1E+37,3,0,1.73293,0.2\r\n" + head + "150,300\r\n",
        "1,1.4,-1,0.15,0.4,34.7,0,3,0,1.73293,0.2\r\n0,1E+37,0\r\n" + head + "150,300,0\r\n",
    };
    for (const std::string& bytes : broken) {
        SCOPED_TRACE(bytes.substr(0, bytes.find('\r')));
        prompter.shown.clear();
        cls_DmtTEST t;
        fill(t, {{2.0f, 100, 200, 0}});
        t.strTstname("kept");
        const auto path = writeFile("DMT_1.dat", bytes);
        t.setDatPath(path);
        EXPECT_EQ(t.loadFile(), 1);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].style & Prompt::Critical, Prompt::Critical);
        // Nothing of the broken file was taken over.
        EXPECT_EQ(t.N(), 1);
        EXPECT_EQ(t.getZi(0), 2.0f);
        EXPECT_EQ(t.strTstname(), "kept");
        // Saving over the file that could not be read is refused.
        EXPECT_EQ(t.saveFile(), 1);
        EXPECT_EQ(prompter.shown.back().text, Strings::getStringReplaced(3850, path.string()));
        EXPECT_EQ(readFile(path), bytes);
        // Another path may be written, and a good load lifts the refusal.
        t.setDatPath(tempDir / "elsewhere.dat");
        EXPECT_EQ(t.saveFile(), 0);
        writeFile("DMT_1.dat", good);
        t.setDatPath(path);
        ASSERT_EQ(t.loadFile(), 0);
        EXPECT_EQ(t.saveFile(), 0);
    }
}

TEST_F(DmtFixture, MissingFileFailsButANewTestCanBeSaved) {
    cls_DmtTEST t;
    t.setDatPath(tempDir / "DMT_7.dat");
    EXPECT_EQ(t.loadFile(), 1);
    EXPECT_TRUE(prompter.anyContains("53"));
    fill(t, {{0.2f, 100, 200, 0}});
    EXPECT_EQ(t.saveFile(), 0);
    EXPECT_TRUE(std::filesystem::exists(tempDir / "DMT_7.dat"));
}

TEST_F(DmtFixture, ValuesBeyondTheFileAreRefusedBeforeWriting) {
    cls_DmtTEST t;
    t.setDatPath(writeFile("DMT_1.dat", "old"));
    fill(t, {{100.0f, 100, 200, 0}, {200.0f, 100, 200, 0}, {327.68f, 100, 200, 0}});
    EXPECT_EQ(t.saveFile(), 1);
    EXPECT_TRUE(prompter.anyContains(Strings::getStringReplaced(3852, "327.68")));
    EXPECT_EQ(readFile(tempDir / "DMT_1.dat"), "old");
    // Up to 327.67 m is fine.
    t.setZi(2, 327.67f);
    EXPECT_EQ(t.saveFile(), 0);
    // Readings that do not fit 16 bits are not taken at all.
    EXPECT_FALSE(t.setAi(0, 40000.0f));
    EXPECT_EQ(t.getAi(0), 100);
}

TEST_F(DmtFixture, HeaderTextsCannotBreakTheQuotedFields) {
    cls_DmtTEST t;
    fill(t, {{1.0f, 150, 300, 0}});
    t.strFirm("Geo \"Best\" Firm");
    t.strRemark("line one\r\nline two\nthree");
    t.strTstname("a,b");
    t.setDatPath(tempDir / "DMT_1.dat");
    ASSERT_EQ(t.saveFile(), 0);
    EXPECT_THAT(
        readFile(tempDir / "DMT_1.dat"),
        ::testing::HasSubstr("\"Geo 'Best' Firm\",\"\"\r\n\"\",\"\",\"line one line two three\"\r\n"));
    cls_DmtTEST back;
    back.setDatPath(tempDir / "DMT_1.dat");
    ASSERT_EQ(back.loadFile(), 0);
    EXPECT_EQ(back.strFirm(), "Geo 'Best' Firm");
    EXPECT_EQ(back.strTstname(), "a,b");
    EXPECT_EQ(back.N(), 1);
}

TEST_F(DmtFixture, ExchangeFileCarriesTheRoundedResults) {
    cls_DmtTEST t;
    setHeader(t);
    fill(t, {{5.0f, 300, 550, 0}, {5.2f, 0, 0, 0}});
    t.setDatPath(tempDir / "DMT_1.dat");
    // Not interpreted yet: refused with the error report.
    EXPECT_EQ(t.generateUNI(tempDir / "T1.uni"), 1);
    EXPECT_TRUE(prompter.anyContains("Error: 9"));
    ASSERT_EQ(t.evalDMT(gamma, u), 0);
    ASSERT_EQ(t.generateUNI(tempDir / "T1.uni"), 0);
    // The two rows are worked out by tests/data/dmt/uni_reference.py.
    EXPECT_EQ(
        readFile(tempDir / "T1.uni"),
        "DMTUNI92\r\n\"DBSM\"\r\n\"T1\"\r\n5,5.2,3,0\r\n\"Geo Firm\"\r\n\"City Council\"\r\n\"J-12\"\r\n"
        "\"North Bank\"\r\n\"clay site\"\r\n\"5 MAR 2024\"\r\n\"DMT 1\"\r\n2\r\n"
        "5,305,510,16.7,65,20,0.72,4.37,7.1,1.05,3.39,11.8,38,12\r\n"
        "5.2,0,0,16.7,67,22,0,0,0,0,0,0,0,0\r\n");
}
