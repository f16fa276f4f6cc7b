#pragma once
// A results page set up on an image with hand-made page options and boxes, the
// drawing layer's shapes recorded, for the tests of the page's elements.
#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "PageRecorder.h"
#include "dmt/InterpretationOptions.h"
#include "graph/GraphGlobals.h"
#include "canvas/DrawPictureBox.h"
#include "graph/draw/DrawZELK.h"
#include "graph/draw/ResultsPageParts.h"
#include "support/TestSupport.h"

class PageTest : public ZelkTest {
protected:
    // 40 pixels a centimetre at 96 dots per inch.
    QImage image{1075, 745, QImage::Format_RGB32};
    // The page, made current in the shared page model too.
    std::shared_ptr<cls_ResultsGraphOptions> options = std::make_shared<cls_ResultsGraphOptions>();
    std::shared_ptr<BoxCollection> boxes = std::make_shared<BoxCollection>();
    std::shared_ptr<cls_DataGraph> data = std::make_shared<cls_DataGraph>();
    // The page's canvas, after the image: it lets go of it first.
    DrawZELK::ResultsCanvas cv{{options.get(), boxes.get(), data.get()}};
    PageRecorder rec;

    void SetUp() override {
        ZelkTest::SetUp();
        useShippedEnglish();
        DMTGlobal::initGraphGlobals();
        DMTGlobal::initInterpretationSettings();
        cv.font = DrawPictureBox::CanvasFont();
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        Global::gGraphOptions = options;
        options->graphType("C");
        options->sngZscale = 1;
        Global::gGraphBoxes = boxes;
        Global::gDataGraph = data;
    }
    void TearDown() override {
        cv.releasePicture();
        DMTGlobal::initGraphGlobals();
        useShippedEnglish();
        ZelkTest::TearDown();
    }

    // Attaches the image as a results page of the current options; recording
    // starts afresh.
    void attach() {
        ASSERT_TRUE(DrawZELK::setupResultsPage(cv, image, *options));
        rec.clear();
    }

    // A box of the code framed at LX..RX, TY..BY cm over ZTY..ZBY m.
    static std::shared_ptr<cls_BoxOptions> makeBox(const std::string& code, float LX, float RX, float TY,
                                                   float BY, float ZTY = 0, float ZBY = 0) {
        auto box = std::make_shared<cls_BoxOptions>();
        box->boxName(code);
        box->LX = LX;
        box->RX = RX;
        box->TY = TY;
        box->BY = BY;
        box->ZTY = ZTY;
        box->ZBY = ZBY;
        return box;
    }

    // A curve of depths and one or more value vectors added to the box.
    static std::shared_ptr<cls_BoxLine> addLine(cls_BoxOptions& box, const std::vector<float>& z,
                                                const std::vector<std::vector<float>>& values,
                                                int16_t style = 0, float width = 1, int32_t color = 0) {
        auto line = std::make_shared<cls_BoxLine>();
        line->vZ(z);
        line->colY = std::make_shared<std::vector<ResultVector>>(values.begin(), values.end());
        line->intLineStyle = style;
        line->sngDimWidth = width;
        line->lngColor = color;
        box.colBoxLines->push_back(line);
        return line;
    }
};
