// The rows of the trace selection pages and the moves between the lists.
#include "acquisition/seismic/TraceSelection.h"

#include "SeismicAcqSupport.h"

using namespace SeismicAcq;

// Both receivers start with the same three strikes, one in each list, so a move that reached the
// wrong item would be visible in the other.
class TraceSelectionTest : public StoredTestsTest {
protected:
    void SetUp() override {
        StoredTestsTest::SetUp();
        cls_SEISMOGRAM s = AcqTest::swinging(640, 30, 1);
        s.strTime = "9:05:41";
        s.Data("5 MAR 2024");
        s.strNotes = "first";
        s.TrigDelay(3);
        // Files are stored for 4 and 6 only; strike 5 stays without one, so the rows also meet a
        // missing file.
        AcqTest::store(pseudo.strSeismogramFolder, 4, s);
        AcqTest::store(pseudo.strSeismogramFolder, 6, AcqTest::swinging(20, 30, 2));
        // Receiver 1 at 2.198 m; receiver 2 at a depth whose fourth decimal
        // the grid's text rounds away.
        upper = pseudo.returnItemFromZ(2.198f, 1);
        // Asking for a depth that is not there yet creates its item, which is what looking up a
        // row must not do.
        lower = pseudo.returnItemFromZ(2.8025f, 2);
        for (const auto& item : {upper, lower}) {
            item->addSelectedTraces(4);
            item->addDiscardedTraces(5);
            item->addNoiseTraces(6);
        }
    }
    cls_VPseudo::Item upper, lower;
};

TEST_F(TraceSelectionTest, DepthRowsGiveBothDepthsAndEveryStrike) {
    const auto rows = depthRows(pseudo, 1, 0.5f, 0.604f);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].receiverZ, "2.198");
    // Half the spacing leads from the receiver to the centre and 0.5 m more to the blade: 2.198 +
    // 0.302 + 0.5 = 3.000.
    EXPECT_EQ(rows[0].bladeZ, "3.00");
    EXPECT_EQ(rows[0].traces, "4,5,6");
    // For the lower receiver the half spacing is subtracted: 2.8025 - 0.302 + 0.5 = 3.0005, shown
    // as 3.001.
    EXPECT_EQ(depthRows(pseudo, 2, 0.5f, 0.604f)[0].bladeZ, "3.001");
    EXPECT_TRUE(depthRows(pseudo, 3, 0.5f, 0.604f).empty());
}

TEST_F(TraceSelectionTest, TraceRowsInListOrderWithTheirFilesHeaders) {
    const auto rows = traceRows(*upper, pseudo.strSeismogramFolder);
    ASSERT_EQ(rows.size(), 3u);
    // The number in brackets is the trigger delay set for this strike.
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"4", Strings::getString(5203), "640", "200", "100",
                                                       Strings::getString(175) + " (3)", "9:05:41", "5 MAR 2024",
                                                       "first"}));
    // The discarded strike has no file: the values of an empty record.
    EXPECT_EQ(rows[1].status, TraceStatus::Discarded);
    EXPECT_EQ(rows[1].cells[1], Strings::getString(5204));
    EXPECT_EQ(rows[1].cells[2], "0");
    EXPECT_EQ(rows[2].cells[1], "noise");
    EXPECT_EQ(rows[2].cells[5], Strings::getString(176));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(TraceSelectionTest, ARowFindsItsOwnItemAndNothingIsAdded) {
    EXPECT_EQ(itemOfRow(pseudo, 2, 1), lower);
    EXPECT_EQ(itemOfRow(pseudo, 2, 2), nullptr);
    // Rows count from 1, so 0 is as much out of range as 2 and gives null.
    EXPECT_EQ(itemOfRow(pseudo, 2, 0), nullptr);
    EXPECT_EQ(pseudo.N(2), 1);
    // Saved once beforehand, so that the changed text at the end can only come from the move,
    // which writes the file itself.
    ASSERT_TRUE(pseudo.saveData());
    const std::string before = Global::readTextFile(pseudo.strFileSism);
    ASSERT_EQ(moveTrace(pseudo, *itemOfRow(pseudo, 2, 1), "4"), TraceStatus::Discarded);
    EXPECT_EQ(pseudo.N(2), 1);
    EXPECT_EQ(lower->strDiscardedTraces(), "4,5");
    EXPECT_NE(Global::readTextFile(pseudo.strFileSism), before);
}

TEST_F(TraceSelectionTest, MovesChangeOnlyThisReceiversItem) {
    // The target depends on the list the strike is in: selected goes to discarded, discarded goes
    // to selected, and noise stays where it is.
    EXPECT_EQ(moveTrace(pseudo, *upper, "4"), TraceStatus::Discarded);
    EXPECT_EQ(upper->strSelectedTraces(), "");
    EXPECT_EQ(lower->strSelectedTraces(), "4");
    EXPECT_EQ(moveTrace(pseudo, *upper, "5"), TraceStatus::Selected);
    EXPECT_EQ(upper->strSelectedTraces(), "5");
    EXPECT_EQ(moveTrace(pseudo, *upper, "6"), TraceStatus::Noise);
    EXPECT_EQ(upper->strNoiseTraces(), "6");
    // A second object reads the file back, which shows that the moves reached the disk and kept
    // the receivers apart there too.
    cls_VPseudo back;
    back.strWaveType = "P";
    back.strFileSism = pseudo.strFileSism;
    back.strSeismogramFolder = pseudo.strSeismogramFolder;
    ASSERT_TRUE(back.loadData());
    EXPECT_EQ((*back.collectionCanale(1))[0]->strDiscardedTraces(), "4");
    EXPECT_EQ((*back.collectionCanale(2))[0]->strSelectedTraces(), "4");
}
