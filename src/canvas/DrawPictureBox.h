#pragma once
// The drawing layer under every plot: a plot describes its page in world units
// (cm of the printed page, or free units), fills the canvas layout, attaches a
// picture surface and draws lines, rectangles, points and texts in world
// coordinates. World coordinates map onto surface units of 1/1440 inch (twips)
// and from them onto the device's pixels; y grows downwards in both.
//
// A picture surface is any QPaintDevice: the QImage a window shows, a QImage
// for the clipboard or a report, a test image. One surface is current at a
// time; painting on it stays open until releasePicture() or the next surface
// (a QImage is read, saved or destroyed only after it has been released).
#include <QPaintDevice>
#include <cstdint>
#include <functional>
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

// Module state: filled by the plot (layout, width factor) and by the layer.
extern CanvasLayout gCanvasLayout;
extern float gCanvasLineWidthFactor;  // multiplies every pen width
extern double gCanvasPenColor;        // 0x00BBGGRR, rounded at each use
extern CanvasFont gCanvasFont;
extern TextExtent gCanvasTextExtent;

// Makes the device the current surface, clears it in its back colour and maps
// the layout onto it. False (nothing attached) for a device without pixels or a
// layout whose page width or plot size is 0.
bool attachPicture(QPaintDevice& picture);
// Makes the device the current surface, keeping its content and the transform.
void setPicture(QPaintDevice& picture);
// Ends painting on the current surface; nothing is current afterwards.
void releasePicture();

// Colours of the surface (0x00BBGGRR): fore for rectangles and texts, back for
// clearing. A new back colour repaints the whole surface.
void setColors(int32_t fore, int32_t back);
void setForeColor(int32_t fore);
void setPenColor(double color);

// Style: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 invisible,
// 6 inside frame. Dashed and dotted lines are one pixel wide.
void drawLine(float x1, float y1, float x2, float y2, float width, int16_t style);
void drawDottedLine(float x1, float y1, float x2, float y2);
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

// Measures the text at the given font size into gCanvasTextExtent.
void measureTextExtent(const std::string& text, float width, float height);
// Length of the text in world units (along y when the font is rotated). A
// size of 0 keeps the current font size.
float measureTextWidth(const std::string& text, float width, float height);

// Sizes the font to a box (world units), the ratio being height over width,
// and draws the text at (x, y) when draw is set.
void fitTextToBox(const std::string& text, float boxHeight, float boxWidth, bool draw, bool horizontal,
                  float x, float y, const std::string& align, float ratio, int32_t weight);
// Sizes the font so that the text fits the width (world units); draws nothing.
void fitTextWidth(const std::string& text, float maxWidth, float ratio, bool horizontal, int32_t weight);
// Sizes the font to a box in surface units; draws nothing.
void fitFontToTwips(const std::string& text, float maxWidth, float maxHeight, float ratio, int32_t weight,
                    const std::string& faceName);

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
// Every shape drawn on a surface from now on goes to the listener as well; an
// empty one stops the listening.
void setDrawListener(DrawListener listener);

// The canvas transform: X = originX + scaleX * x, Y = originY + scaleY * y.
float getScaleX();
float getOriginX();
float getScaleY();
float getOriginY();
// Twips per device pixel of the current surface.
float tppX();
float tppY();
}  // namespace DrawPictureBox
