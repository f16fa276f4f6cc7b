// The DMT acquisition window in the main window's frame on a real display,
// while its gauge samples the simulated unit: resized behind it, the frame
// holds the one window, maximised, with nothing of a sub-window's title bar
// on screen; shown again, it comes up laid out, the gauge in its place.
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include "acquisition/ui/GaugePanel.h"
#include "display/GaugeOnDisplay.h"

namespace {
class AcquireDmtFrame : public GaugeOnDisplay {
protected:
    // Opens the window from the toolbar and lets its gauge sample the unit
    // for `seconds`, running `during` once after the first second.
    QWidget* openAndSample(double seconds, const std::function<void()>& during = {}) {
        sim.unit.playScript(probesim::PressureScript().holdAt(0.3, 0.1f).hold(seconds + 10));
        const double begin = sim.elapsed();
        bool ran = false;
        onPump = [&] {
            if (!ran && sim.elapsed() - begin > 1.0) {
                ran = true;
                if (during) during();
            }
            if (sim.elapsed() - begin > seconds) zelkCOMM::gAbortRequested = true;
        };
        QWidget* w = openFromToolbar(startup::kViewAcquireDmt);
        EXPECT_TRUE(QTest::qWaitFor([&] { return sim.elapsed() - begin > seconds; }, kWait));
        onPump = nullptr;
        settle();
        return w;
    }

    // Points of the window where its own background shows on screen (no
    // control of its own covers them) that are not of the background's
    // colour: what a frame painted behind the window left there.
    static int strayPixels(QWidget* w) {
        const QPoint at = w->mapToGlobal(QPoint(0, 0));
        const QImage shot = w->screen()->grabWindow(0, at.x(), at.y(), w->width(), w->height()).toImage();
        QRegion background(w->rect());
        for (const QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible() && !child->isWindow()) background -= child->geometry();
        }
        const QColor colour = w->palette().color(QPalette::Window);
        int stray = 0;
        for (const QRect& r : background) {
            for (int y = r.top(); y <= r.bottom() && y < shot.height(); ++y) {
                for (int x = r.left(); x <= r.right() && x < shot.width(); ++x) {
                    if (shot.pixelColor(x, y) != colour) ++stray;
                }
            }
        }
        return stray;
    }

    static std::string text(const QRect& r) {
        return std::to_string(r.width()) + " x " + std::to_string(r.height()) + " at (" +
               std::to_string(r.x()) + ", " + std::to_string(r.y()) + ")";
    }

    void leaveForNotes() {
        prompter.answers = {Prompt::Ok};
        ASSERT_NE(openFromToolbar(startup::kViewNotes), nullptr);
        prompter.answers.clear();
    }
};

TEST_F(AcquireDmtFrame, ResizedBehindItTheWindowStaysMaximisedWithNoTitleBarOnScreen) {
    for (const QSize size : {QSize(1200, 900), QSize(1500, 1100)}) {
        SCOPED_TRACE("1024 x 768 to " + std::to_string(size.width()) + " x " + std::to_string(size.height()));
        resizeMain(QSize(1024, 768));
        QWidget* w =
            openAndSample(3.0, [&] { main->resize(size - (main->frameGeometry().size() - main->size())); });
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(main->frameGeometry().size(), size);
        auto* area = main->findChild<QMdiArea*>();
        int shown = 0;
        for (const QMdiSubWindow* sub : area->subWindowList()) shown += sub->isVisible() ? 1 : 0;
        EXPECT_EQ(shown, 1);
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(sub, nullptr);
        EXPECT_TRUE(sub->isMaximized());
        EXPECT_EQ(sub->geometry(), area->viewport()->rect());
        display::checkWindow(w);
        EXPECT_EQ(strayPixels(w), 0);
        leaveForNotes();
    }
}

// The gauge waits hidden for the loop's first sample, in its place: the
// readings frame is drawn where it stays from the first time it is drawn.
TEST_F(AcquireDmtFrame, ShownAgainTheWindowIsDrawnLaidOutFromTheStart) {
    resizeMain(QSize(1024, 768));
    std::optional<QRect> firstDrawn;
    struct FirstPaint : QObject {
        std::optional<QRect>* at;
        bool eventFilter(QObject* watched, QEvent* e) override {
            if (e->type() == QEvent::Paint && !*at) *at = static_cast<QWidget*>(watched)->geometry();
            return false;
        }
    };
    startup::gAcquireDmtWindow.create = [&] {
        auto* w = new frmAcquireDMT;
        auto* spy = new FirstPaint;
        spy->setParent(w);
        spy->at = &firstDrawn;
        w->findChild<QGroupBox*>("fraDMT")->installEventFilter(spy);
        return w;
    };
    for (int shown = 1; shown <= 2; ++shown) {
        SCOPED_TRACE("shown " + std::to_string(shown) + " time(s)");
        firstDrawn.reset();
        QWidget* w = openAndSample(1.5);
        ASSERT_NE(w, nullptr);
        const auto* readings = w->findChild<QGroupBox*>("fraDMT");
        const auto* gauge = w->findChild<GaugePanel*>("fraManometerBeeper");
        ASSERT_TRUE(readings && gauge && gauge->isVisible());
        ASSERT_TRUE(firstDrawn.has_value());
        EXPECT_EQ(text(*firstDrawn), text(readings->geometry())) << "first drawn, and where it stays";
        EXPECT_LT(firstDrawn->width(), w->width() / 2);
        leaveForNotes();
    }
}
}  // namespace
