// The inclination profile and the dials of the live reading, recorded as the
// drawing layer draws them.
#include "acquisition/draw/InclinationDrawing.h"

#include <gtest/gtest.h>

#include <QImage>

#include "inclination/cls_Inclination.h"
#include "canvas/DrawPictureBox.h"

using DrawPictureBox::DrawnShape;
using namespace Inclinometers;

namespace {
// Fixture that judges the drawings by their recorded shapes instead of by pixels. A listener
// copies what the drawing layer reports into shapes, a test fills log through add, draws on a
// QImage and then searches the record by kind, colour or alignment.
class InclinationDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        // The callback holds this fixture's address, so TearDown has to replace it with an empty
        // one before the fixture is destroyed. A drawing made after that would otherwise write
        // into a dead vector.
        DrawPictureBox::setDrawListener([this](const DrawnShape& s) { shapes.push_back(s); });
    }
    void TearDown() override { DrawPictureBox::setDrawListener({}); }

    // Adds one reading at depth z. The combined angle is the larger of the two magnitudes, so -3
    // and 2 give 3.
    void add(float z, float angle1, float angle2) {
        auto item = std::make_shared<cls_InclItem>();
        item->setZ(z);
        item->angle1 = angle1;
        item->angle2 = angle2;
        item->angle = std::max(std::fabs(angle1), std::fabs(angle2));
        log.addInclItem(item);
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& s : shapes) {
            if (s.kind == DrawnShape::Kind::Text) out.push_back(s.text);
        }
        return out;
    }
    // The pointers lead into shapes itself, so they hold until shapes is cleared or grows. Fetch
    // them after the drawing is finished, not before.
    std::vector<const DrawnShape*> ofColor(DrawnShape::Kind kind, int32_t color) const {
        std::vector<const DrawnShape*> out;
        for (const auto& s : shapes) {
            if (s.kind == kind && s.color == color) out.push_back(&s);
        }
        return out;
    }
    cls_Inclination log;
    std::vector<DrawnShape> shapes;
};
// ofColor compares the whole integer, so this has to equal the colour the profile gives its line
// and dots. The dial test passes it in itself.
constexpr int32_t kBlue = 0xFF0000;
}  // namespace

TEST_F(InclinationDrawing, AxisAndStepTables) {
    // The switch comes before the axis is full: 26 still fits the 30 axis, 26.5 already moves on
    // to 40, and 57 skips 60 and takes 90.
    const std::vector<std::pair<float, float>> halfRanges = {
        {26, 30}, {26.5f, 40}, {39, 40}, {56, 60}, {57, 90}};
    for (const auto& [m, r] : halfRanges) EXPECT_EQ(angleAxisFor(m).halfRange, r) << m;
    // The number of subdivisions is not constant: a major step of 1 has five parts of 0.2, 2 has
    // four of 0.5, and 10 has two of 5.
    const std::vector<std::pair<float, float>> minors = {{1, 0.2f}, {2, 0.5f}, {5, 1},   {10, 5},
                                                         {20, 5},   {50, 10},  {100, 20}};
    for (const auto& [major, minor] : minors) EXPECT_FLOAT_EQ(minorDepthStep(major), minor) << major;
}

TEST_F(InclinationDrawing, DepthLabelsFollowTheDeepestReading) {
    struct Case {
        float deepest;
        std::vector<std::string> depthLabels;
    };
    const std::vector<Case> cases = {{20, {"0", "2", "4", "6", "8", "10", "12", "14", "16", "18", "20"}},
                                     {5, {"0", "1", "2", "3", "4", "5"}}};
    for (const Case& c : cases) {
        // Both cases share the fixture, so the log and the record start afresh. Otherwise the
        // reading at 20 m would still be the deepest in the 5 m case, and its labels would still
        // be in the list.
        log = cls_Inclination();
        shapes.clear();
        add(0.5f, 1, 1);
        add(c.deepest, 2, 2);
        QImage pic(400, 600, QImage::Format_ARGB32);
        drawInclinationProfile(pic, &log);
        std::vector<std::string> right;
        // Right alignment is what tells depth labels from the other texts. The comparison includes
        // their order, so they must be drawn from the surface downwards.
        for (const auto& s : shapes) {
            if (s.kind == DrawnShape::Kind::Text && s.align == "r") right.push_back(s.text);
        }
        EXPECT_EQ(right, c.depthLabels) << c.deepest;
    }
}

TEST_F(InclinationDrawing, NearReadingsAreJoinedAndLonelyOnesAreDots) {
    add(1, 1, 0);
    add(2, 2, 0);
    add(3.5f, 3, 0);
    add(3.6f, 4, 0);
    QImage pic(400, 600, QImage::Format_ARGB32);
    drawInclinationProfile(pic, &log);
    // The gaps are 1 m, 1.5 m and 0.1 m. The first and last are bridged and the middle one is not,
    // which gives two lines, and since all four readings have a near neighbour no dot remains.
    EXPECT_EQ(ofColor(DrawnShape::Kind::Line, kBlue).size(), 2u);
    EXPECT_TRUE(ofColor(DrawnShape::Kind::Point, kBlue).empty());

    log = cls_Inclination();
    shapes.clear();
    add(2, 1, 0);
    drawInclinationProfile(pic, &log);
    EXPECT_TRUE(ofColor(DrawnShape::Kind::Line, kBlue).empty());
    EXPECT_EQ(ofColor(DrawnShape::Kind::Point, kBlue).size(), 1u);
}

TEST_F(InclinationDrawing, ANarrowPictureLabelsEverySecondAngle) {
    add(1, 1, 0);
    add(2, 2, 0);
    // Seven pixels decide the case: at 207 there is room for a label at each 15 degrees, at 200
    // the labels of -15 and 15 are dropped and the ends and the zero stay.
    for (const auto& [width, labels] : std::vector<std::pair<int, std::vector<std::string>>>{
             {200, {"-30", "0", "30"}}, {207, {"-30", "-15", "0", "15", "30"}}}) {
        shapes.clear();
        QImage pic(width, 400, QImage::Format_ARGB32);
        drawInclinationProfile(pic, &log);
        std::vector<std::string> top;
        for (const auto& s : shapes) {
            // Angle labels are the centred texts with a negative y. The first text recorded meets
            // the same test and is excluded by its content, so this relies on the drawing order.
            if (s.kind == DrawnShape::Kind::Text && s.align == "c" && s.y1 < 0 && s.text != texts().front())
                top.push_back(s.text);
        }
        EXPECT_EQ(top, labels) << width;
    }
}

TEST_F(InclinationDrawing, NothingToDrawLeavesThePictureAndTheSurfaceLogHasNoDepthAxis) {
    QImage pic(300, 400, QImage::Format_ARGB32);
    pic.fill(Qt::green);
    // An empty log and a null log both return before the background is painted, so the green fill
    // survives and nothing reaches the listener.
    drawInclinationProfile(pic, &log);
    drawInclinationProfile(pic, nullptr);
    EXPECT_TRUE(shapes.empty());
    EXPECT_EQ(pic.pixelColor(10, 10), QColor(Qt::green));
    // Every reading at 0 m: the frame and the angle axis, no depth division.
    add(0, 1, 1);
    drawInclinationProfile(pic, &log);
    EXPECT_FALSE(shapes.empty());
    // A deepest reading of 0 leaves a depth range of zero, and scaling by it would give infinite
    // or undefined coordinates. The absence of right-aligned text shows that the depth labels were
    // skipped as well.
    for (const auto& s : shapes) {
        EXPECT_TRUE(std::isfinite(s.y1) && std::isfinite(s.y2));
        EXPECT_NE(s.align, "r");
    }
}

TEST_F(InclinationDrawing, TheDialNeedleLeansWithTheAngle) {
    QImage pic(100, 133, QImage::Format_ARGB32);
    DrawPictureBox::Canvas cv;
    prepareDial(cv, pic);
    // The angle is passed in radians. The ends lie at x = 50 sin 30° = 25 on either side, while y1
    // is the full -50 and not -50 cos 30° = -43.3, so the needle is not simply a line of fixed
    // length turned about the centre.
    drawDialNeedle(cv, static_cast<float>(30.0 * 3.14159265358979 / 180.0), kBlue);
    const auto needle = ofColor(DrawnShape::Kind::Line, kBlue);
    ASSERT_EQ(needle.size(), 1u);
    EXPECT_NEAR(needle[0]->x1, -25, 1e-4);
    EXPECT_NEAR(needle[0]->x2, 25, 1e-4);
    EXPECT_FLOAT_EQ(needle[0]->y1, -50);
    cv.releasePicture();
}
