// Texts of the drawing layer: fonts sized in pixels, turned by their
// escapement, measured, and placed on world or surface points.
#include <QString>
#include <QTransform>
#include <cmath>

#include "base/DMTGlobal.h"
#include "base/Rounding.h"
#include "canvas/CanvasSurface.h"
#include "canvas/DrawPictureBox.h"
#include "canvas/FontCache.h"

namespace DrawPictureBox {
using detail::surface;

namespace {
constexpr int kErrObjectNotSet = 91;

int32_t roundPixels(double x) { return static_cast<int32_t>(Rounding::halfEven(x)); }

// Writes the text with its unrotated cell's top-left corner at the surface
// point (twips), turned about that corner by the escapement, in the fore colour.
void writeAt(const std::string& text, double X, double Y) {
    auto& s = surface();
    auto& cache = detail::fontCache();
    QPainter& p = *s.painter;
    p.setFont(cache.font(gCanvasFont));
    p.setPen(s.fore);
    // Every other shape is drawn in device pixels: the turn lasts for this text only.
    QTransform turn = QTransform::fromTranslate(X / s.tppX, Y / s.tppY);
    if (gCanvasFont.escapement != 0) turn.rotate(-gCanvasFont.escapement / 10.0);
    p.setWorldTransform(turn);
    p.drawText(QPointF(0, cache.ascent(gCanvasFont)), QString::fromStdString(text));
    p.resetTransform();
}

void notifyText(DrawnShape::Kind kind, const std::string& text, float x, float y, bool horizontal,
                const std::string& align) {
    detail::notifyDrawn([&] {
        DrawnShape shape = detail::drawnShape(kind, x, y, x, y, 0, 0, surface().foreCode);
        shape.text = text;
        shape.horizontal = horizontal;
        shape.align = align;
        shape.font = gCanvasFont;
        return shape;
    });
}

// Measures the text in the record's font, as every text operation does first.
void measure(const std::string& text) { gCanvasTextExtent = detail::fontCache().extent(gCanvasFont, text); }

bool haveSurface() {
    if (surface().painter) return true;
    DMTGlobal::showError(kErrObjectNotSet, "There is no picture to draw the text on.");
    return false;
}

// Places and writes a text given at a world point.
void placeWorldText(const std::string& text, float x, float y, bool horizontal, const std::string& align) {
    auto& s = surface();
    measure(text);
    const double cx = gCanvasTextExtent.cx, cy = gCanvasTextExtent.cy;
    const double wx = s.originX + s.scaleX * x;
    const double wy = s.originY + s.scaleY * y;
    double X = 0, Y = 0;
    if (horizontal) {
        Y = wy - cy * s.tppY / 2;
        if (align == "l") X = wx;
        if (align == "c") X = wx - cx * s.tppX / 2;
        if (align == "r") X = wx - cx * s.tppX;
    } else {
        X = wx + cy * s.tppX / 2;
        if (align == "l") Y = wy;
        if (align == "c") Y = wy - cx * s.tppY / 2;
        if (align == "r") Y = wy - cx * s.tppY;
    }
    writeAt(text, X, Y);
    notifyText(DrawnShape::Kind::Text, text, x, y, horizontal, align);
}
}  // namespace

void drawText(const std::string& text, float x, float y, bool horizontal, const std::string& align,
              int32_t weight) {
    if (!haveSurface()) return;
    gCanvasFont.escapement = horizontal ? 0 : -900;
    gCanvasFont.weight = weight;
    placeWorldText(text, x, y, horizontal, align);
}

void drawTextSized(const std::string& text, float x, float y, bool horizontal, const std::string& align,
                   float width, float height, int32_t weight) {
    if (!haveSurface()) return;
    gCanvasFont.width = roundPixels(width);
    gCanvasFont.height = roundPixels(height);
    drawText(text, x, y, horizontal, align, weight);
}

void drawTextVerticalCentered(const std::string& text, float x, float y, int32_t weight) {
    if (!haveSurface()) return;
    auto& s = surface();
    gCanvasFont.escapement = 900;
    gCanvasFont.weight = weight;
    measure(text);
    const double X = s.originX + s.scaleX * x - gCanvasTextExtent.cy * s.tppX / 2;
    const double Y = s.originY + s.scaleY * y + gCanvasTextExtent.cx * s.tppY / 2;
    writeAt(text, X, Y);
    notifyText(DrawnShape::Kind::Text, text, x, y, false, "c");
}

void drawTextAt(const std::string& text, float X, float Y, const std::string& horizontal,
                const std::string& vertical, int32_t /*weight: the font record stays as it is*/) {
    if (!haveSurface()) return;
    auto& s = surface();
    measure(text);
    double px = X, py = Y;
    if (horizontal == "c") px = X - gCanvasTextExtent.cx * s.tppX / 2;
    if (horizontal == "r") px = X - gCanvasTextExtent.cx * s.tppX;
    if (vertical == "c") py = Y - gCanvasTextExtent.cy * s.tppY / 2;
    if (vertical == "b") py = Y - gCanvasTextExtent.cy * s.tppY;
    writeAt(text, px, py);
    notifyText(DrawnShape::Kind::SurfaceText, text, X, Y, true, horizontal + vertical);
}

void measureTextExtent(const std::string& text, float width, float height) {
    gCanvasFont.width = roundPixels(width);
    gCanvasFont.height = roundPixels(height);
    measure(text);
}

float measureTextWidth(const std::string& text, float width, float height) {
    if (width * height != 0.0f) {
        gCanvasFont.width = roundPixels(width);
        gCanvasFont.height = roundPixels(height);
    }
    measure(text);
    auto& s = surface();
    const float along = static_cast<float>(gCanvasTextExtent.cx) * s.tppX;
    return gCanvasFont.escapement != 0 ? along / s.scaleY : along / s.scaleX;
}

void fitTextToBox(const std::string& text, float boxHeight, float boxWidth, bool draw, bool horizontal,
                  float x, float y, const std::string& align, float ratio, int32_t weight) {
    if (text.empty()) return;
    auto& s = surface();
    float h = s.scaleY * boxHeight / s.tppY;
    float w = h / ratio;
    gCanvasFont.escapement = horizontal ? 0 : -900;
    const float sAlong = horizontal ? s.scaleX : s.scaleY;
    const float sAcross = horizontal ? s.scaleY : s.scaleX;
    gCanvasFont.faceName = "Arial";
    gCanvasFont.weight = weight;

    // The cell height approaches the box: at most 21 corrections of a twentieth
    // of the excess, then a last one of a fortieth. The excess is in surface
    // units and is applied to the pixel height as it stands.
    int corrections = 0;
    while (true) {
        measureTextExtent(text, w, h);
        const float e = static_cast<float>(gCanvasTextExtent.cy) * s.tppY - sAcross * boxHeight;
        if (std::fabs(e) < s.tppY) break;
        if (corrections > 20) {
            h = h - 0.025f * e;
            break;
        }
        ++corrections;
        h = h - 0.05f * e;
        if (h <= 1.0f) {
            h = 1.0f;
            break;
        }
    }
    w = static_cast<float>(roundPixels(h / ratio));
    while (true) {
        measureTextExtent(text, w, h);
        const float e2 = sAlong * boxWidth - static_cast<float>(gCanvasTextExtent.cx) * s.tppX;
        if (e2 > 0) break;
        w = w - 1;
        if (w < 1) {
            w = 1;
            break;
        }
    }
    if (draw) drawText(text, x, y, horizontal, align, weight);
}

void fitTextWidth(const std::string& text, float maxWidth, float ratio, bool horizontal, int32_t weight) {
    if (text.empty()) return;
    auto& s = surface();
    int16_t w = Rounding::toInteger(s.scaleX * maxWidth / s.tppX);
    float h = w * ratio;
    gCanvasFont.escapement = horizontal ? 0 : -900;
    gCanvasFont.faceName = "Arial";
    gCanvasFont.weight = weight;
    while (true) {
        measureTextExtent(text, w, h);
        const float e = static_cast<float>(gCanvasTextExtent.cx) * s.tppX - s.scaleX * maxWidth;
        if (e <= 0) break;
        --w;
        h = w * ratio;
        if (w < 1) {
            w = 1;
            h = ratio;
            break;
        }
    }
    // The record keeps the size reached, also the smallest one when even that
    // does not fit.
    gCanvasFont.width = w;
    gCanvasFont.height = roundPixels(h);
}

void fitFontToTwips(const std::string& text, float maxWidth, float maxHeight, float ratio, int32_t weight,
                    const std::string& faceName) {
    if (text.empty()) return;
    auto& s = surface();
    float w = Rounding::toInteger(maxWidth / s.tppX);
    float h = Rounding::toInteger(w * ratio);
    gCanvasFont.escapement = 0;
    gCanvasFont.faceName = faceName.empty() ? std::string("Arial") : faceName;
    gCanvasFont.weight = weight;
    while (true) {
        measureTextExtent(text, w, h);
        const bool fitsAcross = static_cast<float>(gCanvasTextExtent.cx) * s.tppX - maxWidth <= 0;
        const bool fitsUp = static_cast<float>(gCanvasTextExtent.cy) * s.tppY - maxHeight <= 0;
        if (fitsAcross && fitsUp) break;
        h = h - 1;
        w = Rounding::toInteger(h / ratio);
        if (w < 1 || h < 1) {
            w = 1;
            h = ratio;
            break;
        }
    }
    gCanvasFont.width = roundPixels(w);
    gCanvasFont.height = roundPixels(h);
}
}  // namespace DrawPictureBox
