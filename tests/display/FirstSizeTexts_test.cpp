// Texts at the main window's first size (1024 x 768) on a real display: the
// row labels of the pseudo-interval page are drawn in the face's own
// proportions, and a long site name in the status bar leaves the test in view.
// ZELK_DISPLAY_SHOTS=<folder> also saves what the screen shows there.
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <cstdlib>

#include "canvas/CanvasLayouts.h"
#include "canvas/FontCache.h"
#include "canvas/ui/TracePicture.h"
#include "display/DisplayTest.h"
#include "seismic/draw/PseudoTracePage.h"
#include "site/ui/frmSite.h"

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

// The site renamed in the site window to a name of 143 characters: the status
// bar shortens the name and keeps the test of the vertical in view whole,
// beside the date; the main window keeps its size.
TEST_F(FirstSizeTexts, ALongSiteNameLeavesTheTestInViewInTheStatusBar) {
    const QString name =
        "Ground investigation for the extension of the northern container terminal quay, the access viaducts "
        "and the flood barriers of Porto Nuovo basin";
    ASSERT_EQ(name.size(), 143);
    const QSize outer = main->frameGeometry().size();
    {
        frmSite site;
        site.show();
        click(&site, "cmd_Rename");
        type(&site, "txt_siteName", name);
        click(&site, "cmd_Rename");
    }
    settle();
    keepShot("status-bar");
    EXPECT_EQ(main->frameGeometry().size(), outer);

    auto* panel = main->findChild<QLabel*>("sbPanel1");
    auto* date = main->findChild<QLabel*>("sbPanel2");
    ASSERT_TRUE(panel && date);
    const QString shown = panel->text();
    EXPECT_TRUE(shown.startsWith("Site: Ground investigation")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("    Test: SDMT 1")) << shown.toStdString();
    EXPECT_LE(panel->fontMetrics().horizontalAdvance(shown), panel->contentsRect().width());
    // On screen: inside the main window, left of the date.
    const QRect onScreen(panel->mapToGlobal(QPoint(0, 0)), panel->size());
    EXPECT_TRUE(main->frameGeometry().contains(onScreen)) << onScreen.x() << " " << onScreen.width();
    EXPECT_LE(onScreen.right(), date->mapToGlobal(QPoint(0, 0)).x());
}
}  // namespace
