/*
 * Painting runs from QPainter into the nested engine, which reads the pen and transform of the
 * active painter, maps the coordinates and appends a record to the device's public vectors. The
 * device owns the engine and the engine points back at the device, so both share those vectors. Qt
 * takes size and resolution from metric(). Records pile up over successive painters until clear()
 * empties them.
 */
#pragma once
// A paint device that keeps what was painted on it instead of pixels: every
// line with its pen, every rectangle and every text with the point it starts
// at, in device pixels. Drawing tests check the numbers of a plot on it.
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <memory>
#include <string>
#include <vector>

class RecordingPaintDevice : public QPaintDevice {
public:
    struct Line {
        QLineF line;
        QColor color;
        // The pen's own integer width: the end points go through the transform, this does not.
        int width = 0;
        Qt::PenStyle style = Qt::SolidLine;
    };
    struct Rect {
        // Under a rotation this is the upright bounding box of the turned rectangle, as mapRect()
        // returns it. The brush is not kept.
        QRectF rect;
        QColor pen;
        Qt::PenStyle penStyle = Qt::SolidLine;
    };
    struct Text {
        std::string text;  // UTF-8
        QPointF origin;    // base line start
        QColor color;
    };
    std::vector<Line> lines;
    std::vector<Rect> rects;
    std::vector<Text> texts;

    // A device of the size in pixels at the resolution in dots per inch.
    RecordingPaintDevice(int width, int height, int dpi = 96)
        : width_(width), height_(height), dpi_(dpi), engine_(std::make_unique<Engine>(this)) {}
    ~RecordingPaintDevice() override = default;

    QPaintEngine* paintEngine() const override { return engine_.get(); }
    void clear() {
        lines.clear();
        rects.clear();
        texts.clear();
    }
    // The texts in the order they were drawn.
    std::vector<std::string> textStrings() const {
        std::vector<std::string> out;
        for (const Text& t : texts) out.push_back(t.text);
        return out;
    }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return width_;
            case PdmHeight:
                return height_;
            case PdmWidthMM:
                // Millimetres are pixels * 25.4 / dpi in whole numbers, multiplied first and then
                // truncated: 100 pixels at 96 dpi give 25400 / 960 = 26. A dpi of 0 would divide
                // by zero.
                return width_ * 254 / (dpi_ * 10);
            case PdmHeightMM:
                return height_ * 254 / (dpi_ * 10);
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return dpi_;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return 0x7fffffff;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                // Qt divides this value by the same scale, so the ratio comes out as 1.0; the
                // default of 0 would make it 0.
                return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
            default:
                return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        // With all features claimed, QPainter emulates none and passes logical coordinates, which
        // is why each recording method applies the transform itself.
        explicit Engine(RecordingPaintDevice* device) : QPaintEngine(AllFeatures), device_(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        // Nothing is cached here, because the draw methods ask painter() for its current state.
        void updateState(const QPaintEngineState&) override {}
        Type type() const override { return User; }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawLines(const QLineF* lines, int lineCount) override {
            const QPen pen = painter()->pen();
            for (int i = 0; i < lineCount; ++i)
                device_->lines.push_back({painter()->transform().map(lines[i]), pen.color(), pen.width(), pen.style()});
        }
        void drawLines(const QLine* lines, int lineCount) override {
            for (int i = 0; i < lineCount; ++i) {
                // Converted to floating point so that the call picks the QLineF overload, which
                // does the recording.
                const QLineF l(lines[i]);
                drawLines(&l, 1);
            }
        }
        void drawRects(const QRectF* rects, int rectCount) override {
            const QPen pen = painter()->pen();
            for (int i = 0; i < rectCount; ++i)
                device_->rects.push_back({painter()->transform().mapRect(rects[i]), pen.color(), pen.style()});
        }
        void drawRects(const QRect* rects, int rectCount) override {
            for (int i = 0; i < rectCount; ++i) {
                const QRectF r(rects[i]);
                drawRects(&r, 1);
            }
        }
        // One drawText() call can arrive as several items, each becoming its own record.
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            device_->texts.push_back(
                {item.text().toStdString(), painter()->transform().map(p), painter()->pen().color()});
        }
        // Polylines arrive here, and ellipses as paths, so a curve drawn that way adds nothing to
        // `lines`.
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}

    private:
        RecordingPaintDevice* device_;
    };

    int width_, height_, dpi_;
    std::unique_ptr<Engine> engine_;
};
