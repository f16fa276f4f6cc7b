// Texts at the main window's first size (1024 x 768) on a real display: the
// row labels of the pseudo-interval page are drawn in the face's own
// proportions.
// ZELK_DISPLAY_SHOTS=<folder> also saves what the screen shows there.
#include <QFontMetricsF>
#include <QScreen>
#include <cstdlib>

#include "canvas/CanvasLayouts.h"
#include "canvas/FontCache.h"
#include "canvas/ui/TracePicture.h"
#include "display/DisplayTest.h"
#include "seismic/draw/PseudoTracePage.h"

namespace {
class FirstSizeTexts : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        resizeMain({1024, 768});
    }
    // The main window as the screen shows it, kept when asked for.
    void keepShot(const std::string& name) const {
        const char* folder = std::getenv("ZELK_DISPLAY_SHOTS");
        if (!folder) return;
        const QRect r = main->frameGeometry();
        main->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height())
            .save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
    }
};

// The label of the first row, as the page's picture shows it: its ink as wide
// as the text in the face's own proportions at the size it was drawn.
TEST_F(FirstSizeTexts, ThePseudoIntervalRowLabelsKeepTheFacesProportions) {
    DrawPictureBox::CanvasFont labelFont;
    const std::string label = "Z = 1.250   T* = 1.200";  // the first item of receiver 1
    DrawPictureBox::setDrawListener([&](const DrawPictureBox::DrawnShape& s) {
        if (s.kind == DrawPictureBox::DrawnShape::Kind::Text && s.text == label) labelFont = s.font;
    });
    QWidget* window = openFromToolbar(startup::kViewPseudoElab);
    DrawPictureBox::setDrawListener({});
    ASSERT_NE(window, nullptr);
    keepShot("pseudo-interval");
    auto* picture = window->findChild<TracePicture*>("picP_1");
    ASSERT_TRUE(picture && !picture->isBlank());
    ASSERT_GT(labelFont.height, 0) << "no label " << label;

    const QImage& image = picture->image();
    const auto l = DrawPictureBox::stackedTracesCanvas(image.width() * 15.0f, image.height() * 15.0f).layout;
    const double R = l.plotHeight / DMTGlobal::gPseudoTracesScreen;
    ASSERT_LT(R, 550) << "the rows hold two lines";
    // Inside the label column's box, inside the first row.
    const int left = static_cast<int>(0.08 * l.marginLeft / 15) + 2;
    const int right = static_cast<int>(0.92 * l.marginLeft / 15) - 2;
    const int top = static_cast<int>(l.marginTop / 15) + 2;
    const int bottom = static_cast<int>((l.marginTop + R) / 15) - 2;
    int inkLeft = right, inkRight = left;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (qGray(image.pixel(x, y)) < 200) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    ASSERT_GT(inkRight, inkLeft) << "the first row's label shows nothing";
    const double ink = inkRight - inkLeft + 1;

    const QFont& drawn = DrawPictureBox::FontCache::forThisThread().font(labelFont);
    QFont natural = drawn;
    natural.setStretch(QFont::Unstretched);
    const double naturalInk = QFontMetricsF(natural).tightBoundingRect(QString::fromStdString(label)).width();
    EXPECT_NEAR(ink, naturalInk, 3) << "the label's ink is " << ink << " px wide, the face's own "
                                    << naturalInk << " px at " << drawn.pixelSize() << " px";
}
}  // namespace
