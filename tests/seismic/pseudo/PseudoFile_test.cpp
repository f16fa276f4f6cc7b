// The pseudo-interval test record: filing strikes at the receiver depths,
// finding items, and the file VP_PISISM_n.dat.
#include <gtest/gtest.h>

#include <fstream>

#include "base/Prompter.h"
#include "seismic/pseudo/PseudoTestSupport.h"

// Follows a pseudo-interval record between memory and its file, and the filing of strikes into it.
// Loading fills the items of both receivers, filing a strike finds or creates one item per
// receiver by depth, and saving writes everything back as text. A load that stopped early leaves a
// mark on the record, and saving then asks the user before it replaces the file. The tests share
// the record and the prompter of the base fixture, whose answers must be set before the call that
// asks.
class PseudoRecord : public PseudoTest {
protected:
    // Puts the fixture's bytes at the record's own file path, where loadData looks for them.
    // Binary mode keeps the CR LF line ends that the byte comparisons need, and the temporary
    // stream closes at the end of its statement, so the file is complete on return.
    std::filesystem::path copyOf(const std::string& fixture) {
        const std::string bytes = readFile(testData("pseudo/" + fixture));
        std::ofstream(pseudo.strFileSism, std::ios::binary) << bytes;
        return pseudo.strFileSism;
    }
};

TEST_F(PseudoRecord, ANewTestIsWrittenWithBothReceiverBlocksAndTheDefaults) {
    ASSERT_TRUE(pseudo.saveData());
    // Without strikes the time range is inverted, Tmin above Tmax.
    const std::string block =
        "Tmin = 999999\r\nTmax = 0\r\nScale Sensor = 1\r\nFilter Code = 5\r\nCut Frequency = 180\r\n";
    EXPECT_EQ(readFile(pseudo.strFileSism), "SENSOR 1\r\n" + block + "\r\nSENSOR 2\r\n" + block + "\r\n");
}

TEST_F(PseudoRecord, StoredFileReadsAndWritesBackByteForByte) {
    copyOf("VP_PISISM_1.dat");
    ASSERT_TRUE(pseudo.loadData());
    EXPECT_EQ(pseudo.N(1), 2);
    EXPECT_EQ(pseudo.N(2), 2);
    EXPECT_EQ(pseudo.getTmin(1), -1000.0f);
    EXPECT_EQ(pseudo.getTmax(2), 49000.0f);
    EXPECT_EQ(pseudo.getScaleA(2), 0.5f);
    EXPECT_EQ(pseudo.getFilterCode(2), 6);
    const auto item = pseudo.collectionCanale(1)->at(1);
    EXPECT_EQ(item->Z, 1.75f);
    EXPECT_EQ(item->tArrival, 987.25f);
    EXPECT_EQ(item->strSelectedTraces(), "4,6");
    EXPECT_EQ(item->strNoiseTraces(), "5");
    // Taken from the trace lists, here the 6 in 4,6.
    EXPECT_EQ(pseudo.maxFilenumberSeism, 6);
    EXPECT_TRUE(pseudo.existsChannelTrace(2, 1));
    EXPECT_FALSE(pseudo.existsChannelTrace(3, 1));

    ASSERT_TRUE(pseudo.saveData());
    EXPECT_EQ(readFile(pseudo.strFileSism), readFile(testData("pseudo/VP_PISISM_1.dat")));

    // Saves by itself: the file is read next without another saveData. An item line holds depth,
    // arrival, source distance and then the selected, discarded and noise lists, so 4,6::5 has an
    // empty discarded list.
    ASSERT_TRUE(pseudo.changeHammerDistance(2.5f));
    EXPECT_NE(readFile(pseudo.strFileSism).find("1.2500:912.50:2.50:1,3:2:\r\n"), std::string::npos);
    EXPECT_NE(readFile(pseudo.strFileSism).find("2.2500:0.00:2.50:4,6::5\r\n"), std::string::npos);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(PseudoRecord, TheReaderKeepsFileOrderAndAMissingFileChangesNothing) {
    copyOf("unsorted.dat");
    ASSERT_TRUE(pseudo.loadData());
    EXPECT_EQ(pseudo.collectionCanale(1)->at(0)->Z, 2.0f);
    EXPECT_EQ(pseudo.collectionCanale(1)->at(1)->Z, 1.0f);
    EXPECT_EQ(pseudo.N(2), 0);  // the second receiver still exists, empty
    ASSERT_NE(pseudo.collectionCanale(2), nullptr);
    EXPECT_EQ(pseudo.collectionCanale(3), nullptr);

    std::filesystem::remove(pseudo.strFileSism);
    // A missing file counts as success and does not clear the items, so a caller that wants an
    // empty record has to start from a new one.
    EXPECT_TRUE(pseudo.loadData());
    EXPECT_EQ(pseudo.N(1), 2);
}

class IncompletePseudoFile : public PseudoRecord, public ::testing::WithParamInterface<const char*> {};

TEST_P(IncompletePseudoFile, IsReportedKeepsTheEarlierReceiverAndIsNotOverwrittenUnlessTheUserAgrees) {
    copyOf(GetParam());
    const std::string stored = readFile(pseudo.strFileSism);
    EXPECT_FALSE(pseudo.loadData());
    EXPECT_TRUE(pseudo.isLoadIncomplete());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(pseudo.N(1), 1);
    EXPECT_EQ(pseudo.N(2), 0);
    EXPECT_FALSE(pseudo.existsChannelTrace(1, 2));

    // Refusing makes saveData return false and leaves the file's bytes as they were.
    prompter.answers = {Prompt::No};
    EXPECT_FALSE(pseudo.saveData());
    EXPECT_EQ(readFile(pseudo.strFileSism), stored);
    EXPECT_NE(prompter.shown.back().text.find(pseudo.strFileSism.string()), std::string::npos);

    prompter.answers = {Prompt::Yes};
    EXPECT_TRUE(pseudo.saveData());
    EXPECT_FALSE(pseudo.isLoadIncomplete());
    // Agreeing writes only what is in memory, so a third receiver block in the file is dropped,
    // and the mark of the incomplete load is cleared.
    EXPECT_EQ(readFile(pseudo.strFileSism).find("SENSOR 3"), std::string::npos);
}

// A fixture added here must leave one item at receiver 1 and none at receiver 2, because the
// shared expectations count them.
INSTANTIATE_TEST_SUITE_P(Faults, IncompletePseudoFile,
                         ::testing::Values("sensor3.dat", "short_item.dat", "bad_entry.dat"));

TEST_F(PseudoRecord, AStrikeIsFiledAtTheDepthsOfBothReceivers) {
    cls_SEISMOGRAM rec = strike(3, 2.0f, 0);
    rec.sngDZG = 0.5f;
    rec.sngDHammer = 1.2f;
    pseudo.addSeismogram(rec, "D");
    ASSERT_EQ(pseudo.N(1), 1);
    ASSERT_EQ(pseudo.N(2), 1);
    const auto upper = pseudo.collectionCanale(1)->at(0);
    const auto lower = pseudo.collectionCanale(2)->at(0);
    // The receivers lie half their spacing above and below the probe depth: 2.0 - 0.25 = 1.75 and
    // 2.0 + 0.25 = 2.25.
    EXPECT_EQ(upper->Z, 1.75f);
    EXPECT_EQ(lower->Z, 2.25f);
    EXPECT_EQ(upper->hammerDistance, 1.2f);
    EXPECT_EQ(lower->hammerDistance, 1.2f);
    EXPECT_EQ(upper->strDiscardedTraces(), "3");
    EXPECT_EQ(upper->NST(), 0);
    EXPECT_EQ(upper->tArrival, 0.0f);  // no pick for a discarded strike
    EXPECT_EQ(pseudo.getTmin(1), rec.TMin());
    EXPECT_EQ(pseudo.getTmax(2), rec.TMax());
    EXPECT_EQ(pseudo.maxFilenumberSeism, 3);

    // The same depth, 0.3 mm away: the same items; 0.6 mm away: new ones.
    rec.intFilenumber = 4;
    pseudo.addSeismogram(rec, "N");
    rec.intFilenumber = 5;
    rec.Z(2.0003f);
    pseudo.addSeismogram(rec, "X");
    EXPECT_EQ(pseudo.N(1), 1);
    EXPECT_EQ(upper->strNoiseTraces(), "4");
    rec.Z(2.0006f);
    pseudo.addSeismogram(rec, "N");
    EXPECT_EQ(pseudo.N(1), 2);
    // The tolerance for the same depth thus lies between 0.3 and 0.6 mm.
    EXPECT_EQ(pseudo.collectionCanale(1)->at(1)->Z, 2.0006f - 0.25f);
    EXPECT_EQ(pseudo.maxFilenumberSeism, 5);

    // A new depth less than 1 cm above an item lands after it.
    pseudo.returnItemFromZ(1.745f, 1);
    // 1.745 is only 5 mm above 1.75, so the list now runs 1.75, 1.7506, 1.745 and is not strictly
    // sorted.
    EXPECT_EQ(pseudo.collectionCanale(1)->at(2)->Z, 1.745f);
    // One at least 1 cm above goes before it.
    pseudo.returnItemFromZ(1.5f, 1);
    EXPECT_EQ(pseudo.collectionCanale(1)->at(0)->Z, 1.5f);
    // This is the depth of the last item, although 1.7506 before it is greater.
    EXPECT_EQ(pseudo.returnDeepestZ(1), 1.745f);
    EXPECT_EQ(pseudo.returnItemIndexFromZ(1.755f, *pseudo.collectionCanale(1)), 2);
}

TEST_F(PseudoRecord, ClosestItem) {
    // Without items the result is null, so callers must test it before use.
    EXPECT_EQ(pseudo.returnClosestZItem(1.0f, 1), nullptr);
    pseudo.returnItemFromZ(1.0f, 1);
    pseudo.returnItemFromZ(2.0f, 1);
    struct Case {
        float z, expected;
    };
    // A tie goes to the deeper item, 1.5 to 2.0, and a depth outside the range takes the nearest
    // end.
    for (const Case& c :
         {Case{1.5f, 2.0f}, Case{1.4f, 1.0f}, Case{0.5f, 1.0f}, Case{3.0f, 2.0f}, Case{1.6f, 2.0f}})
        EXPECT_EQ(pseudo.returnClosestZItem(c.z, 1)->Z, c.expected) << c.z;
}

TEST_F(PseudoRecord, ChannelSettingsAcceptReceiversOneAndTwoOnly) {
    pseudo.setTmin(2, -500);
    pseudo.setCutFrequency(1, 90);
    EXPECT_EQ(pseudo.getTmin(2), -500.0f);
    EXPECT_EQ(pseudo.getCutFrequency(1), 90);
    pseudo.setScaleA(3, 2);
    EXPECT_EQ(pseudo.getScaleA(3), 0.0f);
    EXPECT_EQ(prompter.shown.size(), 2u);  // both reported as out of range
}

TEST_F(PseudoRecord, AReceiverTheFileDidNotHoldKeepsItsStrikesOverASave) {
    copyOf("unsorted.dat");  // receiver 1 only
    ASSERT_TRUE(pseudo.loadData());
    pseudo.addSeismogram(strike(9, 3.0f, 0), "D");
    ASSERT_TRUE(pseudo.saveData());
    cls_VPseudo reread = pseudo;
    ASSERT_TRUE(reread.loadData());
    // The copy already held the strike, so a count of 1 also shows that loading replaces the items
    // and does not add to them.
    ASSERT_EQ(reread.N(2), 1);
    EXPECT_EQ(reread.collectionCanale(2)->at(0)->strDiscardedTraces(), "9");
}
