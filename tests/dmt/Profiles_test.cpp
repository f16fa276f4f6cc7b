// The unit weight and pore pressure profiles: values at a depth and their files.
#include <gmock/gmock.h>

#include "DmtFixture.h"

namespace {
void setPoints(cls_GAMMA& g, const std::vector<std::pair<float, float>>& points) {
    g.N(static_cast<int16_t>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) {
        g.setZi(static_cast<int16_t>(i), points[i].first);
        g.setYi(static_cast<int16_t>(i), points[i].second);
    }
}
void setPoints(cls_U& p, const std::vector<std::pair<float, float>>& points) {
    p.N(static_cast<int16_t>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) {
        p.setZi(static_cast<int16_t>(i), points[i].first);
        p.setUi(static_cast<int16_t>(i), points[i].second);
    }
}
}  // namespace

TEST_F(DmtFixture, UnitWeightAtADepth) {
    cls_GAMMA g;
    g.Method(2);
    EXPECT_EQ(g.getYz(3.0f), 17.0f);  // a user table without points
    setPoints(g, {{1.0f, 18.0f}, {3.0f, 20.0f}});
    EXPECT_FLOAT_EQ(g.getYz(2.0f), 19.0f);
    EXPECT_EQ(g.getYz(0.5f), 18.0f);
    EXPECT_EQ(g.getYz(4.0f), 20.0f);
    EXPECT_EQ(g.getYz(1.0004f), 18.0f);
    setPoints(g, {{1.0f, 18.0f}, {1.0f, 19.0f}, {3.0f, 20.0f}});
    EXPECT_EQ(g.getYz(1.0f), 18.0f);
    EXPECT_FLOAT_EQ(g.getYz(2.0f), 19.5f);

    cls_GAMMA fromTest;
    setPoints(fromTest, {{0.0f, 17.0f}, {1.2f, 19.0f}, {1.4f, 18.0f}});
    EXPECT_EQ(fromTest.getYz(0.6f), 17.0f);
    EXPECT_FLOAT_EQ(fromTest.getYz(1.3f), 18.5f);
    EXPECT_EQ(fromTest.getYz(5.0f), 18.0f);
    fromTest.Method(1);
    fromTest.Constant = 20.0f;
    EXPECT_EQ(fromTest.getYz(5.0f), 20.0f);
    EXPECT_FLOAT_EQ(fromTest.getYz(1.3f), 18.5f);
    fromTest.Constant = 0;
    EXPECT_EQ(fromTest.getYz(5.0f), 18.0f);
    fromTest.Method(7);
    EXPECT_EQ(fromTest.getYz(5.0f), 0.0f);
}

TEST_F(DmtFixture, PorePressureAtADepth) {
    cls_U p;
    p.Zw = 3.0f;
    EXPECT_EQ(p.getUz(2.0f), 0.0f);
    EXPECT_EQ(p.getUz(3.0f), 0.0f);
    EXPECT_FLOAT_EQ(p.getUz(5.0f), 19.62f);
    p.Method(1);
    EXPECT_EQ(p.getUz(5.0f), 0.0f);  // no points
    setPoints(p, {{2.0f, 0.0f}, {6.0f, 50.0f}});
    EXPECT_FLOAT_EQ(p.getUz(4.0f), 25.0f);
    EXPECT_FLOAT_EQ(p.getUz(8.0f), 69.62f);
    EXPECT_EQ(p.getUz(1.0f), 0.0f);
    setPoints(p, {{2.0f, 20.0f}, {6.0f, 60.0f}});
    EXPECT_NEAR(p.getUz(1.0f), 10.19f, 1e-5);
}

TEST_F(DmtFixture, ProfileFiles) {
    cls_GAMMA g;
    g.setPath(tempDir / "GAMMA_1.dat");
    EXPECT_EQ(g.loadInfo(), -1);
    // The constant is written with "." and read with "." or ",".
    for (const char* line : {"1:18.5\r\n", "1:18,5\r\n"}) {
        writeFile("GAMMA_1.dat", line);
        cls_GAMMA c;
        c.setPath(tempDir / "GAMMA_1.dat");
        ASSERT_EQ(c.loadInfo(), 0);
        EXPECT_EQ(c.Method(), 1);
        EXPECT_EQ(c.Constant, 18.5f);
        ASSERT_TRUE(c.saveInfo());
        EXPECT_EQ(readFile(tempDir / "GAMMA_1.dat"), "1:18.5\r\n");
    }
    // Reading stops at the first line without ":" after its first character.
    writeFile("GAMMA_1.dat", "2\r\n1.5:18.0\r\nx\r\n3:19.0\r\n");
    cls_GAMMA table;
    table.setPath(tempDir / "GAMMA_1.dat");
    ASSERT_EQ(table.loadInfo(), 0);
    ASSERT_EQ(table.N(), 1);
    EXPECT_EQ(table.getZi(0), 1.5f);
    EXPECT_EQ(table.getYi(0), 18.0f);
    writeFile("GAMMA_1.dat", "2\r\nabc:18\r\n:5\r\n3:19\r\n");
    cls_GAMMA odd;
    odd.setPath(tempDir / "GAMMA_1.dat");
    ASSERT_EQ(odd.loadInfo(), 0);
    ASSERT_EQ(odd.N(), 1);
    EXPECT_EQ(odd.getZi(0), 0.0f);
    EXPECT_EQ(odd.getYi(0), 18.0f);
    // A file that is no profile is an error to the caller; nothing is taken.
    writeFile("GAMMA_1.dat", "x\r\n");
    EXPECT_EQ(odd.loadInfo(), 1);
    writeFile("GAMMA_1.dat", "1:\r\n");
    EXPECT_EQ(odd.loadInfo(), 1);
    EXPECT_EQ(odd.Method(), 2);
    // Table lines are written only by the table methods.
    table.Method(0);
    ASSERT_TRUE(table.saveInfo());
    EXPECT_EQ(readFile(tempDir / "GAMMA_1.dat"), "0\r\n");
    table.Method(2);
    setPoints(table, {{1.5f, 18.0f}, {3.25f, 19.75f}});
    ASSERT_TRUE(table.saveInfo());
    EXPECT_EQ(readFile(tempDir / "GAMMA_1.dat"), "2\r\n1.5:18.0\r\n3.25:19.75\r\n");
    table.N(0);
    EXPECT_EQ(table.N(), 0);
    ASSERT_TRUE(table.saveInfo());
    EXPECT_EQ(readFile(tempDir / "GAMMA_1.dat"), "2\r\n");

    cls_U p;
    p.setPath(tempDir / "U_1.dat");
    p.Method(1);
    setPoints(p, {{2.0f, 0.0f}, {6.0f, 50.5f}});
    ASSERT_TRUE(p.saveInfo());
    EXPECT_EQ(readFile(tempDir / "U_1.dat"), "1\r\n2.0:0.0\r\n6.0:50.5\r\n");
    cls_U back;
    back.setPath(tempDir / "U_1.dat");
    ASSERT_EQ(back.loadInfo(), 0);
    EXPECT_EQ(back.Method(), 1);
    ASSERT_EQ(back.N(), 2);
    EXPECT_EQ(back.getUi(1), 50.5f);
}

// Editors save with a byte-order mark or put blanks before the method code:
// such files read as they were meant, and save back in the program's own form.
TEST_F(DmtFixture, ProfileFilesWithAByteOrderMarkOrLeadingBlanksRead) {
    const std::string bom = "\xEF\xBB\xBF";
    for (const std::string& start : {bom, std::string(" "), std::string("\t "), bom + "  "}) {
        SCOPED_TRACE("\"" + start + "\"");
        prompter.shown.clear();
        writeFile("GAMMA_1.dat", start + "2\r\n1.5:18.0\r\n3.0:19.5\r\n");
        cls_GAMMA g;
        g.setPath(tempDir / "GAMMA_1.dat");
        ASSERT_EQ(g.loadInfo(), 0);
        EXPECT_EQ(g.Method(), 2);
        ASSERT_EQ(g.N(), 2);
        EXPECT_EQ(g.getYi(1), 19.5f);
        ASSERT_TRUE(g.saveInfo());
        EXPECT_EQ(readFile(tempDir / "GAMMA_1.dat"), "2\r\n1.5:18.0\r\n3.0:19.5\r\n");

        writeFile("GAMMA_2.dat", start + "1:18.5\r\n");
        cls_GAMMA constant;
        constant.setPath(tempDir / "GAMMA_2.dat");
        ASSERT_EQ(constant.loadInfo(), 0);
        EXPECT_EQ(constant.Constant, 18.5f);

        writeFile("U_1.dat", start + "1\r\n2.0:0.0\r\n");
        cls_U u;
        u.setPath(tempDir / "U_1.dat");
        ASSERT_EQ(u.loadInfo(), 0);
        EXPECT_EQ(u.Method(), 1);
        EXPECT_EQ(u.N(), 1);
        EXPECT_TRUE(prompter.shown.empty());
    }
}

// A profile file that exists but cannot be read is reported once through the
// common error report and then left as it is by every save, until the profile
// is set in its editor; a later good read lifts the guard too.
TEST_F(DmtFixture, UnreadableProfileFileIsReportedAndNeverWrittenOver) {
    struct Case {
        const char* file;
        std::string content;
    };
    const auto check = [this](auto& profile, const Case& c) {
        SCOPED_TRACE(std::string(c.file) + " holding \"" + c.content + "\"");
        writeFile(c.file, c.content);
        const auto path = tempDir / c.file;
        profile.setPath(path);
        prompter.shown.clear();
        EXPECT_EQ(profile.loadInfo(), 1);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].style, Prompt::Critical);
        EXPECT_TRUE(prompter.anyContains(path.string()));
        EXPECT_EQ(profile.Method(), 0);  // nothing taken from the file
        EXPECT_TRUE(profile.saveInfo());
        EXPECT_EQ(readFile(path), c.content);
        profile.replaceUnreadableFile();
        ASSERT_TRUE(profile.saveInfo());
        EXPECT_EQ(readFile(path), "0\r\n");
    };
    for (const Case& c : {Case{"GAMMA_1.dat", "x\r\n1.5:18.0\r\n"}, Case{"GAMMA_1.dat", "1:\r\n"},
                          Case{"GAMMA_1.dat", "1:abc\r\n"}, Case{"GAMMA_1.dat", ""},
                          Case{"GAMMA_1.dat", "#2\r\n1.5:18.0\r\n"}}) {
        cls_GAMMA g;
        check(g, c);
    }
    for (const Case& c : {Case{"U_1.dat", "one\r\n"}, Case{"U_1.dat", ""}, Case{"U_1.dat", "\r\n1\r\n"}}) {
        cls_U u;
        check(u, c);
    }

    // Mended on disk and read again: saves write it once more.
    cls_GAMMA g;
    g.setPath(tempDir / "GAMMA_2.dat");
    writeFile("GAMMA_2.dat", "?\r\n");
    EXPECT_EQ(g.loadInfo(), 1);
    writeFile("GAMMA_2.dat", "2\r\n1.5:18.0\r\n");
    ASSERT_EQ(g.loadInfo(), 0);
    g.Method(0);
    ASSERT_TRUE(g.saveInfo());
    EXPECT_EQ(readFile(tempDir / "GAMMA_2.dat"), "0\r\n");
}
