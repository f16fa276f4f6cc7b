// The trace details window on the first receiver-1 item of the sample
// site's pseudo-interval test (1.25 m, arrival 1200 us), its stack of blow 2,
// the window 0 to 10 ms.
#include <QGroupBox>
#include <QLabel>
#include <QSlider>

#include "seismic/pseudo/ui/PseudoUiTest.h"
#include "seismic/pseudo/ui/frmTraceDetails.h"

class TraceDetailsWindow : public PseudoUiTest {
protected:
    void SetUp() override {
        PseudoUiTest::SetUp();
        item = test->collectionCanale(1)->at(0);
    }
    void TearDown() override {
        delete details;
        PseudoUiTest::TearDown();
    }
    frmTraceDetails* open(int16_t filterCode = 5, float tmin = 0, float tmax = 10000) {
        delete details;
        details = new frmTraceDetails;
        details->setTraceParameters(item, item->returnStackedSeismogram(test->strSeismogramFolder), 1,
                                    filterCode, 180, tmin, tmax);
        details->resize(900, 600);
        details->show();
        QApplication::processEvents();
        return details;
    }
    template <class T>
    T* part(const char* name) const {
        T* c = details->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    std::string text(const char* label) const { return part<QLabel>(label)->text().toStdString(); }
    // A press at a fraction of the plot's width, where the time is known.
    void pressAt(double fraction) {
        auto* picture = part<TracePicture>("picTrace");
        const double W = picture->width() * 15.0;
        const double x = picture->originX() + picture->scaleX() * fraction * W;
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(static_cast<int>(std::lround(x / 15)), 20));
    }
    void close() {
        details->close();
        QApplication::processEvents();
    }

    std::shared_ptr<cls_ZPItem> item;
    frmTraceDetails* details = nullptr;
};

TEST_F(TraceDetailsWindow, ShowsTheItemAndItsFilter) {
    open();
    EXPECT_EQ(details->windowTitle(), ui::caption(5220));
    EXPECT_EQ(text("lblvalZTrace"), "1.25 [m]");
    EXPECT_EQ(part<QLabel>("lblValSensor")->text(), ui::caption(5214));
    EXPECT_EQ(text("lblValTArrival"), "1.20000 [ms]");
    EXPECT_EQ(part<QLabel>("lblValFilterType")->text(), ui::caption(4021) + " (4)");
    EXPECT_EQ(text("lblValCutFrequency"), "180 [Hz]");
    EXPECT_FALSE(part<QLabel>("lblCutFrequency")->isHidden());
    EXPECT_EQ(part<QLineEdit>("txtTmax")->text(), "10");
    EXPECT_EQ(part<QSlider>("sldScaleA")->value(), 100);
    EXPECT_FALSE(part<TracePicture>("picTrace")->isBlank());

    open(6);  // no filter: its name, without a frequency
    EXPECT_EQ(part<QLabel>("lblValFilterType")->text(), ui::caption(4013));
    EXPECT_TRUE(part<QLabel>("lblCutFrequency")->isHidden());
    EXPECT_TRUE(part<QLabel>("lblValCutFrequency")->isHidden());
}

// A press picks the time under it; Save gives it to the item and tells the
// change flags; a press outside the time window changes nothing.
TEST_F(TraceDetailsWindow, APickReachesTheItemOnSave) {
    open();
    pressAt(-0.05);  // in the title margin
    EXPECT_EQ(details->arrival(), 1200.0f);
    pressAt(0.25);
    EXPECT_NEAR(details->arrival(), 2500,
                15 * 10000.0 / (part<TracePicture>("picTrace")->width() * 15.0) + 1);
    EXPECT_EQ(item->tArrival, 1200.0f);  // not before Save
    EXPECT_EQ(text("lblValTArrival"), Global::formatNumber(details->arrival() / 1000, "0.00000") + " [ms]");
    DMTGlobal::gRefresh.isSyncVpElab("probe");
    QTest::mouseClick(part<QPushButton>("cmdSave"), Qt::LeftButton);
    EXPECT_EQ(item->tArrival, details->arrival());
    EXPECT_FALSE(details->isVisible());
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_FALSE(DMTGlobal::gRefresh.isSyncVpElab("probe"));
}

struct ClosingCase {
    const char* name;
    bool tiny;  // the stored arrival moved to within 0.0005 us of the pick
    int answer;
    bool asked, stored;
};

// Closing with a pick not saved asks; Yes stores it, No drops it. A pick
// within 0.001 us of the stored arrival asks nothing.
TEST_F(TraceDetailsWindow, ClosingAsksAboutAPickNotSaved) {
    const std::vector<ClosingCase> cases = {
        {"yes", false, Prompt::Yes, true, true},
        {"no", false, Prompt::No, true, false},
        {"tiny move", true, Prompt::Yes, false, false},
    };
    for (const ClosingCase& c : cases) {
        item->tArrival = 1200;
        open();
        pressAt(0.2);
        const float pick = details->arrival();
        ASSERT_NE(pick, 1200.0f);
        if (c.tiny) item->tArrival = pick + 0.0005f;
        const float before = item->tArrival;
        prompter.shown.clear();
        prompter.answers = {c.answer};
        close();
        EXPECT_FALSE(details->isVisible()) << c.name;
        EXPECT_EQ(!prompter.shown.empty(), c.asked) << c.name;
        if (c.asked) {
            EXPECT_EQ(prompter.shown[0].text, Strings::getStringRange("5222-5223", 2));
            EXPECT_EQ(Prompt::buttonsOf(prompter.shown[0].style), Prompt::YesNo);
        }
        EXPECT_EQ(item->tArrival, c.stored ? pick : before) << c.name;
    }
}

// Equal limits would give the time axis no length: Apply refuses them and
// puts the window's limits back; other limits redraw the plot.
TEST_F(TraceDetailsWindow, ApplyRefusesEqualLimits) {
    open();
    part<QLineEdit>("txtTmin")->setText("3");
    EXPECT_TRUE(part<TracePicture>("picTrace")->isBlank());
    part<QLineEdit>("txtTmax")->setText("3");
    QTest::mouseClick(part<QPushButton>("cmdApply"), Qt::LeftButton);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, Strings::getString(5221));
    EXPECT_EQ(part<QLineEdit>("txtTmin")->text(), "0");
    EXPECT_EQ(part<QLineEdit>("txtTmax")->text(), "10");
    EXPECT_FALSE(part<TracePicture>("picTrace")->isBlank());

    part<QLineEdit>("txtTmin")->setText("1");
    part<QLineEdit>("txtTmax")->setText("3");
    QTest::mouseClick(part<QPushButton>("cmdApply"), Qt::LeftButton);
    EXPECT_EQ(prompter.shown.size(), 1u);
    pressAt(0.5);
    EXPECT_NEAR(details->arrival(), 2000, 15 * 2000.0 / (part<TracePicture>("picTrace")->width() * 15.0) + 1);
}
