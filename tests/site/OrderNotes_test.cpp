/*
 * Checks the reordering of a site's verticals and the storing of a vertical's notes. The order
 * tests fill a list of entries from an opened site, sort or move those entries, and in two cases
 * apply the list, which reorders the site and writes its file. The notes test saves and loads text
 * through the vertical's own notes file.
 */
#include <gtest/gtest.h>

#include "base/DMTGlobal.h"
#include "site/NotesFile.h"
#include "site/SiteTestSupport.h"
#include "site/VerticalOrder.h"
#include "site/cls_SITE.h"

namespace fs = std::filesystem;

namespace {
class OrderAndNotes : public SiteTest {
protected:
    // The folders are numbered by position, so names[0] is the test name in VERT_1. They are made
    // before the site is opened, since sOpen reads the verticals the site file lists.
    cls_SITE siteOf(const std::vector<std::string>& names) {
        std::string listed;
        for (size_t i = 0; i < names.size(); ++i) {
            const std::string folder = "VERT_" + std::to_string(i + 1);
            makeVertical("SITE_1", folder, names[i]);
            listed += folder + "\r\n";
        }
        makeSite("SITE_1", "S", listed);
        cls_SITE site;
        EXPECT_TRUE(site.sOpen("SITE_1"));
        return site;
    }

    static std::string texts(const std::vector<VerticalOrder::Entry>& e) {
        std::string out;
        for (const auto& x : e) out += x.text + " ";
        return out;
    }
};

TEST_F(OrderAndNotes, TestNameOrderPutsCapitalsFirstAndIsUndoneByTheNumbers) {
    cls_SITE site = siteOf({"B1", "a2", "A3"});
    auto e = VerticalOrder::fill(site);
    VerticalOrder::byTestName(e);
    // Capitals have lower character codes than small letters, so B1 comes before a2.
    EXPECT_EQ(texts(e), "A3 B1 a2 ");
    VerticalOrder::byNumber(e);
    EXPECT_EQ(texts(e), "B1 a2 A3 ");
}

TEST_F(OrderAndNotes, EqualNamesKeepTheirOrder) {
    cls_SITE site = siteOf({"Z", "same", "A", "same", "B"});
    auto e = VerticalOrder::fill(site);
    VerticalOrder::byTestName(e);
    EXPECT_EQ(texts(e), "A B Z same same ");
    // The text alone cannot tell the two equal names apart; their numbers 2 and 4 show that the
    // sort is stable.
    EXPECT_EQ(e[3].number, 2);
    EXPECT_EQ(e[4].number, 4);
}

TEST_F(OrderAndNotes, MovesStopAtTheEnds) {
    cls_SITE site = siteOf({"A", "B", "C"});
    auto e = VerticalOrder::fill(site);
    int selected = 0;
    VerticalOrder::moveUp(e, selected);
    EXPECT_EQ(texts(e), "A B C ");
    EXPECT_EQ(selected, 0);
    selected = 2;
    VerticalOrder::moveDown(e, selected);
    EXPECT_EQ(texts(e), "A B C ");
    // The refused moveDown left selected at 2, and each move carries it along with its entry: A B
    // C becomes A C B, then C A B with selected at 0.
    VerticalOrder::moveUp(e, selected);
    VerticalOrder::moveUp(e, selected);
    EXPECT_EQ(texts(e), "C A B ");
    EXPECT_EQ(selected, 0);
    // With -1 no entry is selected, and the list must stay as it is.
    selected = -1;
    VerticalOrder::moveDown(e, selected);
    EXPECT_EQ(texts(e), "C A B ");
}

TEST_F(OrderAndNotes, ApplyReordersTheSiteAndWritesItsFile) {
    cls_SITE site = siteOf({"A", "B", "C"});
    auto e = VerticalOrder::fill(site);
    int selected = 2;
    VerticalOrder::moveUp(e, selected);
    VerticalOrder::moveUp(e, selected);
    ASSERT_TRUE(VerticalOrder::apply(site, e));
    EXPECT_EQ(site.VERTICALS.item(1)->vTestname, "C");
    // The folders keep their names and only their lines change places: C still lives in VERT_3,
    // now listed first below the site's own line.
    EXPECT_EQ(readFile(root / "SITE_1" / "SITE_1.dat"), "S\r\nVERT_3\r\nVERT_1\r\nVERT_2\r\n");
}

TEST_F(OrderAndNotes, ASiteOfOneVerticalIsWrittenUnchanged) {
    cls_SITE site = siteOf({"A"});
    auto e = VerticalOrder::fill(site);
    VerticalOrder::byTestName(e);
    ASSERT_TRUE(VerticalOrder::apply(site, e));
    EXPECT_EQ(readFile(root / "SITE_1" / "SITE_1.dat"), "S\r\nVERT_1\r\n");
    EXPECT_EQ(VerticalOrder::maxValue(-2, 0), 0);
}

TEST_F(OrderAndNotes, NotesAreKeptWholeWithOneLineEnd) {
    cls_SITE site = siteOf({"A"});
    const auto& v = *site.VERTICALS.item(1);
    // Loading notes that do not exist gives empty text and must not create the file.
    EXPECT_EQ(NotesFile::load(v), "");
    EXPECT_FALSE(fs::exists(v.NotesFileFolder));
    ASSERT_TRUE(NotesFile::save(v, "first line\r\nsecond line"));
    EXPECT_EQ(readFile(root / "SITE_1" / "VERT_1" / "Notes_1.dat"), "first line\r\nsecond line\r\n");
    EXPECT_EQ(NotesFile::load(v), "first line\r\nsecond line");
    // Saving adds one line end and loading takes one off, so empty notes are a file holding just a
    // line end.
    ASSERT_TRUE(NotesFile::save(v, ""));
    EXPECT_EQ(readFile(v.NotesFileFolder), "\r\n");
    EXPECT_EQ(NotesFile::load(v), "");
    cls_VERTICAL nowhere;
    EXPECT_FALSE(NotesFile::save(nowhere, "x"));
}

}  // namespace
