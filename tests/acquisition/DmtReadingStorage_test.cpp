// Saving DMT readings by hand and automatically, the next depth and the grid.
#include "DmtAcquisitionFixture.h"

using dmtacq::Box;
using Row = dmtacq::DmtAcquisition::GridRow;

// Checks how typed and automatically saved readings reach the DMT test, its file and the grid.
// Every test starts from stored depths of 2.80 and 3.00 m with automatic saving off, so the
// interval is 0.20 m and a new deeper reading lands at index 2. Pressures are typed in bar and
// stored in kPa. Saving by hand may put a question to the operator, whose reply has to be queued
// beforehand, whereas automatic saving asks nothing and only warns when it cannot store.
class ReadingStorage : public DmtAcquisitionTest {
protected:
    void SetUp() override {
        DmtAcquisitionTest::SetUp();
        sim.unitPort = 9;  // no unit answers: no stream
        // Readings at 2.80 and 3.00 m in the test and its file.
        dmt->addZABCtoData(2.8f, 280, 450, 0, false);
        dmt->addZABCtoData(3.0f, 300, 480, 0, false);
        // Saved before activation, so the file and the grid both start from the same two readings.
        ASSERT_EQ(dmt->saveFile(), 0);
        acq->attiva();  // no unit: only the test and its grid
        acq->setAutoSave(false);
        operatorPrompter.shown.clear();
    }
    void typeReading(const std::string& z, const std::string& a, const std::string& b, const std::string& c) {
        acq->setText(Box::Z, z);
        acq->setText(Box::A, a);
        acq->setText(Box::B, b);
        acq->setText(Box::C, c);
    }
    // Reads the depths through a new object, so they are those in the file and not those in
    // memory.
    std::vector<float> storedDepths() const {
        cls_DmtTEST stored;
        stored.setDatPath(dmt->getDatPath());
        EXPECT_EQ(stored.loadFile(), 0);
        return stored.vZ();
    }
};

TEST_F(ReadingStorage, ANewDeeperReadingIsStoredWithoutAQuestion) {
    typeReading("3.20", "3.10", "5.00", "");
    acq->cmdSave();
    EXPECT_TRUE(operatorPrompter.shown.empty());
    ASSERT_EQ(dmt->N(), 3);
    EXPECT_EQ(dmt->getAi(2), 310);
    EXPECT_EQ(dmt->getBi(2), 500);
    EXPECT_EQ(storedDepths().size(), 3u);
    EXPECT_EQ(acq->readingsRows().back(), (Row{"3.20", "3.10", "5.00", ""}));
    // 3.20 plus the interval 3.20 - 3.00 gives 3.40.
    EXPECT_EQ(acq->text(Box::Z), "3.40");  // the last depth plus the last interval
    EXPECT_TRUE(acq->text(Box::A).empty());
}

TEST_F(ReadingStorage, NoDepthOrNoReadingIsRefused) {
    typeReading("", "3.10", "", "");
    acq->cmdSave();
    ASSERT_EQ(operatorPrompter.shown.size(), 1u);
    EXPECT_EQ(operatorPrompter.shown[0].text, entry(5102));
    EXPECT_EQ(operatorPrompter.shown[0].title, entry(101));
    // The whole list is compared, so the focus must have moved once only, to the missing depth.
    EXPECT_EQ(view.focused, std::vector<Box>{Box::Z});
    EXPECT_EQ(acq->text(Box::A), "3.10");  // nothing else: the reading stays

    // A depth alone is not a reading: at least one pressure is needed, and the message is a
    // different one.
    typeReading("3.20", "", "", "");
    acq->cmdSave();
    EXPECT_EQ(operatorPrompter.shown.back().text, entry(5103));
    EXPECT_EQ(dmt->N(), 2);
}

TEST_F(ReadingStorage, OnlyCIsStoredWithAAndBZero) {
    typeReading("3.20", "", "", "0.90");
    acq->cmdSave();
    ASSERT_EQ(dmt->N(), 3);
    EXPECT_EQ(dmt->getAi(2), 0);
    EXPECT_EQ(dmt->getCi(2), 90);
    // Zeros stored for A and B are shown as empty cells, not as 0.00.
    EXPECT_EQ(acq->readingsRows().back(), (Row{"3.20", "", "", "0.90"}));
}

TEST_F(ReadingStorage, ADepthAlreadyStoredIsReplacedOnlyOnYes) {
    // No comes first, while the stored A is still 300; after Yes it is 330, and the order could
    // not be turned round.
    for (const int answer : {Prompt::No, Prompt::Yes}) {
        operatorPrompter.answers = {answer};
        // 3.005 m counts as the stored 3.00 m, so N() stays at 2. The question quotes the depth as
        // typed.
        typeReading("3.005", "3.30", "5.30", "");
        acq->cmdSave();
        EXPECT_EQ(operatorPrompter.shown.back().text,
                  "A reading at 3.005 m is already stored." + blankLine() + entry(126) + "?");
        EXPECT_EQ(Prompt::iconOf(operatorPrompter.shown.back().style), Prompt::Information);
        EXPECT_EQ(dmt->N(), 2);
        EXPECT_EQ(dmt->getAi(1), answer == Prompt::Yes ? 330 : 300);
        EXPECT_TRUE(acq->text(Box::A).empty());  // emptied either way
    }
}

TEST_F(ReadingStorage, AConfirmedShallowerReadingIsFiledAtItsDepth) {
    operatorPrompter.answers = {Prompt::Yes};
    // 2.90 lies between the two stored depths, so it goes in at index 1 and the 3.00 m reading
    // moves to index 2, in the test, the file and the grid alike.
    typeReading("2.90", "2.90", "4.60", "");
    acq->cmdSave();
    EXPECT_EQ(
        operatorPrompter.shown.back().text,
        "The depth 2.90 m is not deeper than the last depth of the test." + blankLine() + entry(5106) + "?");
    ASSERT_EQ(dmt->N(), 3);
    EXPECT_FLOAT_EQ(dmt->getZi(1), 2.9f);
    EXPECT_EQ(dmt->getAi(1), 290);
    EXPECT_EQ(dmt->getAi(2), 300);
    const std::vector<float> depths = storedDepths();
    ASSERT_EQ(depths.size(), 3u);
    EXPECT_NEAR(depths[1], 2.9f, 1e-6f);
    EXPECT_EQ(acq->readingsRows()[1][0], "2.90");

    operatorPrompter.answers = {Prompt::No};
    typeReading("1.00", "1.00", "2.00", "");
    acq->cmdSave();
    EXPECT_EQ(dmt->N(), 3);
    // Declining stores nothing, yet the boxes are still emptied, so the typed reading is gone.
    EXPECT_TRUE(acq->text(Box::A).empty());
}

TEST_F(ReadingStorage, AutomaticSavingTellsWhenItCannotStore) {
    acq->setAutoSave(true);
    // 1.50 m is above the last depth, 3.00 m, and is not a stored depth that could be replaced.
    acq->setText(Box::Z, "1.50");
    acq->setText(Box::A, "1.50");
    acq->setText(Box::B, "2.50");
    acq->autoSaveZAB();
    acq->setText(Box::C, "0.50");
    // C belongs to the reading that was just refused, so this call must neither store it nor warn
    // a second time.
    acq->autoSaveC();
    EXPECT_EQ(dmt->N(), 2);
    ASSERT_EQ(operatorPrompter.shown.size(), 1u);  // once for the reading
    EXPECT_NE(operatorPrompter.shown[0].text.find("1.50 m was not stored"), std::string::npos);
    EXPECT_EQ(Prompt::iconOf(operatorPrompter.shown[0].style), Prompt::Exclamation);
}

TEST_F(ReadingStorage, AutomaticSavingAppendsARowThenFillsC) {
    acq->setAutoSave(true);
    acq->setText(Box::Z, "3.20");
    acq->setText(Box::A, "3.20");
    acq->setText(Box::B, "5.20");
    // Z, A and B make the row first, with C left empty; autoSaveC() then fills that same row,
    // which is why the count stays at 3.
    acq->autoSaveZAB();
    ASSERT_EQ(acq->readingsRows().size(), 3u);
    EXPECT_EQ(acq->readingsRows()[2], (Row{"3.20", "3.20", "5.20", ""}));
    acq->setText(Box::C, "0.70");
    acq->autoSaveC();
    ASSERT_EQ(acq->readingsRows().size(), 3u);
    EXPECT_EQ(acq->readingsRows()[2], (Row{"3.20", "3.20", "5.20", "0.70"}));
    EXPECT_EQ(dmt->getCi(2), 70);
    // An existing depth is replaced without a question.
    acq->setText(Box::Z, "3.00");
    acq->setText(Box::B, "5.50");
    acq->autoSaveZAB();
    EXPECT_EQ(dmt->getBi(1), 550);
    EXPECT_TRUE(operatorPrompter.shown.empty());
}

TEST_F(ReadingStorage, TheNextDepthFollowsTheLastInterval) {
    struct Case {
        std::vector<float> depths;
        const char* next;
    };
    // Without two depths there is no interval and 0.20 m is used: nothing stored gives 0.20, and
    // 0.50 gives 0.70. With 1.00 and 1.50 the interval is 0.50, hence 2.00.
    const std::vector<Case> cases = {
        {{}, "0.20"}, {{0.5f}, "0.70"}, {{0.2f, 0.4f}, "0.60"}, {{1.0f, 1.5f}, "2.00"}};
    for (const Case& c : cases) {
        auto test = std::make_shared<cls_DmtTEST>();
        for (float z : c.depths) test->addZABCtoData(z, 100, 200, 0, false);
        dmt = test;
        // The window must be activated again to work on the test just put in place of the old one.
        acq->attiva();
        acq->suggestNextDepth();
        EXPECT_EQ(acq->text(Box::Z), c.next) << c.depths.size();
    }
}

TEST_F(ReadingStorage, APressureUnitChangeShowsGridAndBoxesInTheNewUnit) {
    acq->setText(Box::A, "3.15");
    DMTGlobal::gPressureUnit = 1;
    // The unit is switched before this call, which converts the text already in the boxes as well
    // as the grid: 3.15 bar becomes 315 kPa.
    acq->loadUnitPressure();
    EXPECT_EQ(acq->readingsHeader(1), (Row{"m", "kPa", "kPa", "kPa"}));
    EXPECT_EQ(acq->readingsRows()[1], (Row{"3.00", "300", "480", ""}));
    EXPECT_EQ(acq->text(Box::A), "315");
    EXPECT_EQ(acq->text(Box::CurDeltaA), "15");
    acq->setText(Box::Z, "3.20");
    acq->cmdSave();
    // The box text is now read as kPa. Taken as bar, 315 would have been stored a hundred times
    // too large.
    EXPECT_EQ(dmt->getAi(2), 315);
}
