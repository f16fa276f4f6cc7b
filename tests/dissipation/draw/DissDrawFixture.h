#pragma once
// A dissipation graph drawn onto an image with the drawing layer's shapes
// recorded: a test on a known cubic (flex at 10 min and 400 kPa), interpreted,
// with its default options, and the English language table.
#include <QImage>

#include "dissipation/DissTestData.h"
#include "canvas/DrawPictureBox.h"
#include "graph/draw/PageRecorder.h"
#include "support/TestSupport.h"

class DissDrawTest : public ZelkTest {
protected:
    QImage image{900, 600, QImage::Format_RGB32};
    PageRecorder rec;
    cls_DissTEST test;

    void SetUp() override {
        ZelkTest::SetUp();
        useShippedEnglish();
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        image.fill(Qt::red);
        test = DissTestData::onCubic(DissTestData::cubicWithFlexAt(1), DissTestData::kFiveToThreeBar);
        test.calculate();
        test.setAutoDissOptions();
    }
    void TearDown() override { ZelkTest::TearDown(); }

    // The options' axes set by hand.
    void axes(float tMin, float tMax, float aMin, float aMax) {
        test.dissOptions.TMin = tMin;
        test.dissOptions.TMax = tMax;
        test.dissOptions.AMin = aMin;
        test.dissOptions.AMax = aMax;
    }
    // Lines of a width (nominal, world) and style.
    std::vector<PageRecorder::Shape> linesOf(float width, int16_t style = 0) const {
        std::vector<PageRecorder::Shape> found;
        for (const auto& s : rec.lines())
            if (std::fabs(s.width - width) < 1e-4f && s.style == style) found.push_back(s);
        return found;
    }
    static std::vector<std::string> strings(const std::vector<PageRecorder::Shape>& shapes) {
        std::vector<std::string> out;
        for (const auto& s : shapes) out.push_back(s.text);
        return out;
    }
};
