#pragma once
// The drawing layer under every plot: a plot describes its page in world units
// (cm of the printed page, or free units) as the layout of a canvas, attaches
// a picture surface to it and draws lines, rectangles, points and texts in
// world coordinates. World coordinates map onto surface units of 1/1440 inch
// (twips) and from them onto the device's pixels; y grows downwards in both.
//
// A picture surface is any QPaintDevice: the QImage a window shows, a QImage
// for the clipboard or a report, a test image. Each picture is drawn through
// a canvas of its own, which holds everything its drawing depends on: nothing
// is shared between canvases, so pictures may be drawn on several threads at
// once (each canvas on one thread). Painting on the surface stays open until
// releasePicture(), the next surface or the canvas's end (a QImage is read,
// saved or destroyed only after it has been released).
#include <QColor>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace DrawPictureBox {

// Where the plot area lies on the page, in world units.
struct CanvasLayout {
    float marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    float plotWidth = 0, plotHeight = 0;
    std::string alignH = "L";  // world x = 0 at "L" left edge, "C" centre, "R" right edge
    std::string alignV = "T";  // world y = 0 at "T" top edge, "C" centre, "B" bottom edge
};

// The font of the next text, in the terms of a Windows logical font: sizes in
// pixels, escapement in tenths of a degree (900 reading upwards, -900
// reading downwards), weight 1 to 1000.
struct CanvasFont {
    int32_t height = 0;
    int32_t width = 0;  // average character width
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0;
    uint8_t italic = 0, underline = 0, strikeOut = 0;
    uint8_t charSet = 0;  // 204 (Cyrillic) with the Russian user interface
    std::string faceName = "Arial";
};

// Size in pixels of the text measured last, unrotated.
struct TextExtent {
    int32_t cx = 0;
    int32_t cy = 0;
};

// What the layer draws, as it was asked for: world coordinates (surface units
// for drawTextAt), the nominal width and style, the colour, and for a text its
// placement and the font record it was written in. A plot's tests listen to
// these instead of reading pixels.
struct DrawnShape {
    enum class Kind { Line, Box, Point, Text, SurfaceText };
    Kind kind = Kind::Line;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a point: (x1, y1)
    float width = 0;                       // line and box width, dot size
    int16_t style = 0;
    int32_t color = 0;  // pen colour of lines and dots, fore colour of boxes and texts
    std::string text;
    bool horizontal = true;
    std::string align;
    CanvasFont font;
};
using DrawListener = std::function<void(const DrawnShape&)>;
// Every shape drawn from now on goes to the listener as well, on the thread
// that draws it; an empty one stops the listening. A test's seam: set while no
// picture is being drawn.
void setDrawListener(DrawListener listener);

// Where world coordinates land on the surface: X = originX + scaleX * x,
// Y = originY + scaleY * y (twips), and twips per device pixel.
struct CanvasMapping {
    float originX = 0, originY = 0, scaleX = 1, scaleY = 1;
    float tppX = 15.0f, tppY = 15.0f;  // 96 dots per inch until a surface says otherwise
};

class FontCache;

// One picture's drawing: the painter on its device, the layout and its
// mapping, the pen width factor and colours, the current font and the extent
// of the text measured last. Made by the plot that draws and handed to every
// drawing call of that picture.
class Canvas {
public:
    // A canvas with an empty layout (attachPicture refuses it until the
    // layout is filled) and a width factor of 1.
    Canvas();
    Canvas(const CanvasLayout& layout, float lineWidthFactor);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Filled by the plot, and by the text operations (font, extent).
    CanvasLayout layout;
    float lineWidthFactor = 1.0f;  // multiplies every pen width
    double penColor = 0;           // 0x00BBGGRR, rounded at each use
    CanvasFont font;
    TextExtent textExtent;

    // Makes the device the surface, clears it in the back colour and maps the
    // layout onto it. False (nothing attached) for a device without pixels or a
    // layout whose page width or plot size is 0.
    bool attachPicture(QPaintDevice& picture);
    // Makes the device the surface, keeping its content and the mapping.
    void setPicture(QPaintDevice& picture);
    // Ends painting on the surface; nothing is attached afterwards.
    void releasePicture();

    // Colours of the surface (0x00BBGGRR): fore for rectangles and texts, back
    // for clearing. A new back colour repaints the whole surface.
    void setColors(int32_t fore, int32_t back);
    void setForeColor(int32_t fore);
    void setPenColor(double color) { penColor = color; }

    // Style: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 invisible,
    // 6 inside frame. Dashed and dotted lines are one pixel wide.
    void drawLine(float x1, float y1, float x2, float y2, float width, int16_t style);
    void drawDottedLine(float x1, float y1, float x2, float y2) { drawLine(x1, y1, x2, y2, 1.0f, 2); }
    void drawBox(float x1, float y1, float x2, float y2, float width);
    // A round dot of size x 2.4 x the width factor pixels (at least one pixel).
    void drawPoint(float x, float y, float size);

    // Texts centred across their reading direction on the point; along it "l"
    // starts, "c" centres and "r" ends the text there.
    void drawText(const std::string& text, float x, float y, bool horizontal, const std::string& align,
                  int32_t weight);
    void drawTextSized(const std::string& text, float x, float y, bool horizontal, const std::string& align,
                       float width, float height, int32_t weight);
    void drawTextVerticalCentered(const std::string& text, float x, float y, int32_t weight);
    // A text at a surface point (twips) with the font as it stands: horizontal
    // letter "c"/"r", vertical letter "c"/"b"; anything else starts it there.
    void drawTextAt(const std::string& text, float X, float Y, const std::string& horizontal,
                    const std::string& vertical, int32_t weight);

    // Measures the text at the given font size into textExtent.
    void measureTextExtent(const std::string& text, float width, float height);
    // Length of the text in world units (along y when the font is rotated). A
    // size of 0 keeps the current font size.
    float measureTextWidth(const std::string& text, float width, float height);

    // Sizes the font to a box (world units), the ratio being height over width,
    // and draws the text at (x, y) when draw is set.
    void fitTextToBox(const std::string& text, float boxHeight, float boxWidth, bool draw, bool horizontal,
                      float x, float y, const std::string& align, float ratio, int32_t weight);
    // Sizes a horizontal font to a box (world units) in the face's own
    // proportions (width 0): as high as the box where the text is no wider
    // than it, lower where it would be; draws nothing.
    void fitTextKeepingShape(const std::string& text, float boxHeight, float boxWidth, int32_t weight);
    // Sizes the font so that the text fits the width (world units); draws nothing.
    void fitTextWidth(const std::string& text, float maxWidth, float ratio, bool horizontal, int32_t weight);
    // Sizes the font to a box in surface units; draws nothing.
    void fitFontToTwips(const std::string& text, float maxWidth, float maxHeight, float ratio, int32_t weight,
                        const std::string& faceName);

    // The mapping of the surface attached last.
    const CanvasMapping& mapping() const { return map_; }
    float getScaleX() const { return map_.scaleX; }
    float getOriginX() const { return map_.originX; }
    float getScaleY() const { return map_.scaleY; }
    float getOriginY() const { return map_.originY; }
    float tppX() const { return map_.tppX; }
    float tppY() const { return map_.tppY; }

private:
    void beginOn(QPaintDevice& picture);
    int penWidth(float width) const;
    QColor penQColor() const;
    double pixelX(float x) const { return (map_.originX + map_.scaleX * x) / map_.tppX; }
    double pixelY(float y) const { return (map_.originY + map_.scaleY * y) / map_.tppY; }
    DrawnShape drawnShape(DrawnShape::Kind kind, float x1, float y1, float x2, float y2, float width,
                          int16_t style, int32_t color) const;
    // Hands the shape make() builds to the listener; nothing is built when none listens.
    template <typename Make>
    void notifyDrawn(Make&& make) const {
        if (listening()) deliver(make());
    }
    static bool listening();
    static void deliver(const DrawnShape& shape);
    // Texts (DrawText.cpp).
    bool haveSurface() const;
    void measure(const std::string& text);
    void writeAt(const std::string& text, double X, double Y);
    void placeWorldText(const std::string& text, float x, float y, bool horizontal, const std::string& align);
    void notifyText(DrawnShape::Kind kind, const std::string& text, float x, float y, bool horizontal,
                    const std::string& align) const;

    QPaintDevice* device_ = nullptr;
    std::unique_ptr<QPainter> painter_;
    QColor fore_ = Qt::black;
    int32_t foreCode_ = 0;  // the fore colour as it was given (0x00BBGGRR)
    QColor back_ = Qt::white;
    // The pen of the lines last drawn: a trace is thousands of segments in
    // one pen, and a pen made anew for each costs more than the segment.
    struct LinePen {
        QRgb rgb = 0;
        int width = 0;
        int16_t style = -1;
        bool operator==(const LinePen&) const = default;
    };
    LinePen linePenKey_;
    QPen linePen_;
    CanvasMapping map_;
    FontCache& fonts_;  // the drawing thread's
};

}  // namespace DrawPictureBox
