// The gauge panel as a window holds it: the dial drawn at its own size, also
// after a resize made while the panel was hidden, with the needle where the
// pressure stands.
#include "acquisition/ui/GaugePanel.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "GaugeReading.h"
#include "acquisition/LiveGauge.h"
#include "app/ui/UiTestSupport.h"

namespace {
class GaugePanelTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        digitalGuage::resetGauge();
        digitalGuage::gScale = digitalGuage::scaleFor(digitalGuage::kModeDmt, 0);
    }
    void TearDown() override {
        digitalGuage::releaseGaugeControls();
        digitalGuage::gSmoothedPressure = 0;
        UiTest::TearDown();
    }
    // The needle at a pressure, as a sample draws it.
    static void sample(GaugePanel& panel, float bar) {
        digitalGuage::gSmoothedPressure = bar;
        panel.drawNeedle();
    }
    static void expectDialAt(const GaugePanel& panel, float bar) {
        const auto* dial = panel.findChild<GaugePicture*>("picManometer");
        ASSERT_NE(dial, nullptr);
        EXPECT_EQ(dial->image().deviceIndependentSize().toSize(), dial->size());
        EXPECT_NEAR(needleAngle(dial->image(), Qt::white), digitalGuage::dialAngle(digitalGuage::gScale, bar),
                    2.0f);
    }
};
}  // namespace

TEST_F(GaugePanelTest, TheDialIsDrawnAgainAtTheSizeThePanelIsShownAt) {
    GaugePanel panel;
    panel.resize(300, 260);
    panel.applyGaugeColors();
    panel.layoutGaugeFrames();
    sample(panel, 2.0f);
    // Resized while hidden: the dial follows when the panel is shown.
    panel.resize(820, 740);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel, kGiveUpMs));
    expectDialAt(panel, 2.0f);
    sample(panel, 7.5f);
    expectDialAt(panel, 7.5f);
    // Resized while shown, then hidden and resized again.
    panel.resize(500, 420);
    QApplication::processEvents();
    expectDialAt(panel, 7.5f);
    sample(panel, 4.0f);
    expectDialAt(panel, 4.0f);
    panel.hide();
    panel.resize(640, 700);
    sample(panel, 6.0f);
    panel.show();
    QApplication::processEvents();
    expectDialAt(panel, 6.0f);
}

// A dial cleared while a loop still reads (the reset given up on a unit that
// keeps streaming, a refused stream) or before a loop that does not draw the
// face: the next sample brings the face back with the needle and read-out, as
// a dial drawn whole shows them, never a needle over an empty dial.
TEST_F(GaugePanelTest, TheFaceComesBackWithTheFirstNeedleAfterTheDialWasCleared) {
    GaugePanel panel;
    panel.resize(400, 360);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel, kGiveUpMs));
    panel.applyGaugeColors();
    panel.layoutGaugeFrames();
    sample(panel, 3.0f);
    const auto* dial = panel.findChild<GaugePicture*>("picManometer");
    const QImage whole = dial->image();

    panel.clearDial();
    EXPECT_FALSE(dial->hasFace());
    sample(panel, 3.0f);
    EXPECT_TRUE(dial->hasFace());
    EXPECT_EQ(dial->image(), whole);
    EXPECT_EQ(panel.findChild<QLabel*>("lblDigitalPressure")->text(), "3.00");
}
