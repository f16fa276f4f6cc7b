// The DMT acquisition window on a real display against the simulated unit:
// at two sizes of the main window the dial fills its frame, is drawn at its
// size, and its needle points where the digital read-out says at every
// sample of a pressure ramp.
#include <QLabel>

#include "acquisition/LiveGauge.h"
#include "acquisition/ui/GaugePanel.h"
#include "acquisition/ui/GaugeReading.h"
#include "acquisition/ui/frmAcquireDMT.h"
#include "base/NumberText.h"
#include "base/PressureText.h"
#include "display/GaugeOnDisplay.h"

namespace {
TEST_F(GaugeOnDisplay, TheNeedleFollowsEverySampleAtTwoSizesOfTheMainWindow) {
    for (const QSize size : {QSize(1024, 768), QSize(1500, 1100)}) {
        SCOPED_TRACE(size.width());
        resizeMain(size);
        sim.unit.playScript(probesim::PressureScript().holdAt(0.3, 0.1f).rampTo(3, 8.0f).rampTo(3, 0.1f));
        const double begin = sim.elapsed();
        int looked = 0, wrongSize = 0;
        float worst = 0, lowest = 1000, highest = -1000;
        // The acquisition starts by itself once the window is shown; the
        // needle is read at every wait for the unit until the ramp is over.
        onPump = [&] {
            auto* w = startup::gAcquireDmtWindow.loaded();
            auto* dial = w ? w->findChild<GaugePicture*>("picManometer") : nullptr;
            auto* readOut = w ? w->findChild<QLabel*>("lblDigitalPressure") : nullptr;
            if (!dial || !readOut || !dial->isVisible() || readOut->text().isEmpty()) return;
            const QImage shown = dial->image();
            if (shown.size() != display::devicePixels(dial)) ++wrongSize;
            const float angle = needleAngle(shown, Qt::white);
            const float expected = digitalGuage::dialAngle(
                digitalGuage::gScale, Global::parseNumber(readOut->text().toStdString()));
            worst = std::max(worst, std::abs(angle - expected));
            lowest = std::min(lowest, angle);
            highest = std::max(highest, angle);
            ++looked;
            if (sim.elapsed() - begin > 6.5) zelkCOMM::gAbortRequested = true;
        };
        QWidget* w = openFromToolbar(startup::kViewAcquireDmt);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return sim.elapsed() - begin > 6.5; }, kWait));
        onPump = nullptr;
        settle();
        display::checkWindow(w);
        auto* frame = w->findChild<GaugePanel*>("fraManometerBeeper");
        auto* dial = w->findChild<GaugePicture*>("picManometer");
        ASSERT_TRUE(frame && dial);
        EXPECT_GT(dial->width(), frame->width() * 8 / 10);
        EXPECT_GT(dial->height(), frame->height() / 2);
        EXPECT_GT(looked, 100);
        EXPECT_EQ(wrongSize, 0);
        EXPECT_LE(worst, 2.0f);
        EXPECT_GT(highest - lowest, 0.8f * digitalGuage::dialAngle(digitalGuage::gScale, 7.9f));
        // Another view unloads the window; the next size opens it afresh.
        prompter.answers = {Prompt::Ok};
        ASSERT_NE(openFromToolbar(startup::kViewNotes), nullptr);
        prompter.answers.clear();
    }
}
}  // namespace
