// Repairs of a stored pseudo-interval test: arrivals from a velocity and a
// depth table, and a new source distance for its files and items.
#include "seismic/pseudo/PseudoRepair.h"

#include <gtest/gtest.h>

#include "base/NumberText.h"
#include "seismic/pseudo/PseudoTestSupport.h"

namespace fs = std::filesystem;
using PseudoRepair::DepthRow;

// Checks the repairs that recompute arrivals or change the source distance of a stored test.
// Arrivals are built downwards: a reference row fixes one, and each deeper item adds its extra
// travel path divided by a velocity to the arrival of the item above. The table repair saves the
// record itself, while the single-item one changes memory only. The distance repair goes through
// the listed files, then the items and the record's file, and reports which files it rewrote and
// which failed.
class PseudoRepairTest : public PseudoTest {
protected:
    // Receiver-1 items at the depths, hammer distance 1.6 m.
    void items(std::initializer_list<float> depths) {
        // returnItemFromZ creates the missing item; a new one has a source distance of 1.0, so it
        // is set here to match path().
        for (float z : depths) pseudo.returnItemFromZ(z, 1)->hammerDistance = 1.6f;
    }
    // Counts from 0, whereas setTArrival below counts positions from 1.
    cls_ZPItem& at(size_t i) { return *pseudo.collectionCanale(1)->at(i); }
    // Uses the item's own single-precision path, so that expected arrivals can be compared
    // exactly.
    static float path(float z) {
        cls_ZPItem item;
        item.Z = z;
        item.hammerDistance = 1.6f;
        return item.travelpath();
    }
};

TEST_F(PseudoRepairTest, ArrivalsFollowTheReferenceRowsAndTheBandsBelowThem) {
    items({3.0f, 4.0f, 5.0f});
    const PseudoRepair::DepthTable table{{DepthRow::reference(3.0, 5000), DepthRow::band(4.5f, 1600)}, 1500};
    ASSERT_TRUE(PseudoRepair::setArrivalsFromDepthTable(pseudo, 1, table));
    // 4.0 m falls in the band down to 4.5 m: the path grows from 3.400 to 4.308 m, which at 1600
    // m/s adds about 568 us. 5.0 m lies below every row and takes the table's last velocity, 1500,
    // for about 628 us more.
    const float t2 = 5000 + (path(4.0f) - path(3.0f)) * 1000000.0f / 1600;
    const float t3 = t2 + (path(5.0f) - path(4.0f)) * 1000000.0f / 1500;
    EXPECT_EQ(at(0).tArrival, 5000.0f);
    EXPECT_EQ(at(1).tArrival, t2);
    EXPECT_EQ(at(2).tArrival, t3);
    // Written at once.
    cls_VPseudo back;
    back.strFileSism = pseudo.strFileSism;
    ASSERT_TRUE(back.loadData());
    // The file keeps two decimals, so the expected value goes through the same rounding.
    EXPECT_EQ(back.collectionCanale(1)->at(2)->tArrival,
              Global::parseNumber(Global::formatNumber(t3, "0.00")));
}

// A reference row matches only the exact single-precision depth: an item a
// rounding step deeper takes the next band that covers it.
TEST_F(PseudoRepairTest, AReferenceRowMatchesItsDepthExactly) {
    items({3.0f, std::nextafter(4.0f, 5.0f)});
    const PseudoRepair::DepthTable table{
        {DepthRow::reference(3.0, 5000), DepthRow::reference(4.0, 9999), DepthRow::band(4.5f, 1600)}, 1500};
    ASSERT_TRUE(PseudoRepair::setArrivalsFromDepthTable(pseudo, 1, table));
    EXPECT_EQ(at(1).tArrival, 5000 + (at(1).travelpath() - at(0).travelpath()) * 1000000.0f / 1600);
}

TEST_F(PseudoRepairTest, WithoutAReferenceForTheFirstItemNothingIsSetOrWritten) {
    items({3.0f, 4.0f});
    at(0).tArrival = 1234;
    const PseudoRepair::DepthTable table{{DepthRow::band(4.5f, 1600)}, 1500};
    // The first item has no item above to add a path difference to, so a band alone cannot give
    // its arrival.
    EXPECT_FALSE(PseudoRepair::setArrivalsFromDepthTable(pseudo, 1, table));
    EXPECT_EQ(at(0).tArrival, 1234.0f);
    EXPECT_EQ(at(1).tArrival, 0.0f);
    EXPECT_FALSE(fs::exists(pseudo.strFileSism));
}

TEST_F(PseudoRepairTest, AnArrivalFromAVelocityNeedsAnItemAboveAndAVelocity) {
    items({3.0f, 4.0f});
    at(0).tArrival = 5000;
    auto& list = *pseudo.collectionCanale(1);
    // Position 1 has no item above, position 3 is past the end, and a velocity of 0 would be a
    // division by zero.
    EXPECT_FALSE(PseudoRepair::setTArrival(list, 1, 1500));
    EXPECT_FALSE(PseudoRepair::setTArrival(list, 3, 1500));
    EXPECT_FALSE(PseudoRepair::setTArrival(list, 2, 0));
    EXPECT_EQ(at(1).tArrival, 0.0f);
    EXPECT_TRUE(PseudoRepair::setTArrival(list, 2, 1500));
    EXPECT_EQ(at(1).tArrival, 5000 + (path(4.0f) - path(3.0f)) * 1000000.0f / 1500);
    EXPECT_FALSE(fs::exists(pseudo.strFileSism));  // nothing written
}

// Only the files the test lists are rewritten; a listed file that cannot be
// read is reported and left as it was.
TEST_F(PseudoRepairTest, ANewSourceDistanceReachesOnlyTheTestsOwnReadableFiles) {
    for (int16_t n = 1; n <= 4; ++n) stored(strike(n, 2.0f));
    const fs::path folder = pseudo.strSeismogramFolder;
    // writeFile takes a path relative to the temporary folder.
    writeFile(fs::relative(folder / "2.zlk", tempDir).string(), "Z [m] = 2.00\r\nnot a seismogram\r\n");
    const std::string bytes2 = readFile(folder / "2.zlk");
    const std::string bytes3 = readFile(folder / "3.zlk");
    auto item = pseudo.returnItemFromZ(1.75f, 1);
    // File 3 stays in no list, and file 1 is listed at both receivers but must appear once in the
    // result.
    item->strSelectedTraces("1,2");
    item->strNoiseTraces("4");
    pseudo.returnItemFromZ(2.25f, 2)->strSelectedTraces("1");

    const auto result = PseudoRepair::resetHammerDistance(pseudo, folder, 5, 2.5f);
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_NE(prompter.shown.front().text.find(folder.string()), std::string::npos);
    EXPECT_EQ(result.rewritten, (std::vector<int16_t>{1, 4}));
    EXPECT_EQ(result.failed, (std::vector<int16_t>{2}));
    EXPECT_GT(prompter.shown.size(), 1u);  // the unreadable file was reported
    // One unreadable file does not stop the rest: the record is saved, and all items get the new
    // distance.
    EXPECT_TRUE(result.testSaved);
    for (int16_t n : {1, 4}) {
        cls_SEISMOGRAM s;
        ASSERT_EQ(s.loadFile(folder / (std::to_string(n) + ".zlk")), 0);
        EXPECT_EQ(s.sngDHammer, 2.5f) << n;
    }
    EXPECT_EQ(readFile(folder / "2.zlk"), bytes2);
    EXPECT_EQ(readFile(folder / "3.zlk"), bytes3);
    EXPECT_FALSE(fs::exists(folder / "5.zlk"));
    for (int16_t c : {1, 2})
        for (const auto& it : *pseudo.collectionCanale(c)) EXPECT_EQ(it->hammerDistance, 2.5f);
    EXPECT_NE(readFile(pseudo.strFileSism).find(":2.50:"), std::string::npos);
}
