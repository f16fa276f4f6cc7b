#include "canvas/DrawPictureBox.h"

#include <QPen>
#include <algorithm>
#include <cmath>

#include "base/Rounding.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "canvas/CanvasSurface.h"

namespace DrawPictureBox {
CanvasLayout gCanvasLayout;
float gCanvasLineWidthFactor = 1.0f;
double gCanvasPenColor = 0;
CanvasFont gCanvasFont;
TextExtent gCanvasTextExtent;

namespace detail {
Surface& surface() {
    static Surface current;
    return current;
}

namespace {
DrawListener& listener() {
    static DrawListener current;
    return current;
}
}  // namespace

bool listening() { return static_cast<bool>(listener()); }
void deliver(const DrawnShape& shape) { listener()(shape); }

DrawnShape drawnShape(DrawnShape::Kind kind, float x1, float y1, float x2, float y2, float width,
                      int16_t style, int32_t color) {
    DrawnShape shape;
    shape.kind = kind;
    shape.x1 = x1, shape.y1 = y1, shape.x2 = x2, shape.y2 = y2;
    shape.width = width;
    shape.style = style;
    shape.color = color;
    return shape;
}

QColor colorOf(int64_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}
}  // namespace detail

using detail::surface;

void setDrawListener(DrawListener l) { detail::listener() = std::move(l); }

namespace {
// Starts painting on the device unless it is already the current surface.
void beginOn(QPaintDevice& picture) {
    auto& s = surface();
    if (s.device == &picture && s.painter && s.painter->isActive()) return;
    releasePicture();
    s.device = &picture;
    s.painter = std::make_unique<QPainter>(&picture);
    s.painter->setRenderHint(QPainter::Antialiasing, false);
    s.tppX = static_cast<float>(1440.0 / std::max(1, picture.logicalDpiX()));
    s.tppY = static_cast<float>(1440.0 / std::max(1, picture.logicalDpiY()));
}

// Pen width in pixels: the factor times the width, halves to even, at least 1.
int penWidth(float width) {
    const float scaled = gCanvasLineWidthFactor * width;
    return std::max(1, static_cast<int>(Rounding::halfEven(scaled)));
}

Qt::PenStyle penStyle(int16_t style) {
    switch (style) {
        case 1:
            return Qt::DashLine;
        case 2:
            return Qt::DotLine;
        case 3:
            return Qt::DashDotLine;
        case 4:
            return Qt::DashDotDotLine;
        case 5:
            return Qt::NoPen;
        default:
            return Qt::SolidLine;
    }
}

QColor penColor() { return detail::colorOf(Rounding::toLong(gCanvasPenColor)); }
}  // namespace

bool attachPicture(QPaintDevice& picture) {
    const CanvasLayout& l = gCanvasLayout;
    const float pageWidth = l.marginLeft + l.plotWidth + l.marginRight;
    if (picture.width() <= 0 || picture.height() <= 0 || pageWidth == 0 || l.plotWidth == 0 ||
        l.plotHeight == 0)
        return false;
    beginOn(picture);
    auto& s = surface();
    s.painter->fillRect(QRect(0, 0, picture.width(), picture.height()), s.back);

    const float scaleWidth = static_cast<float>(picture.width()) * s.tppX;
    const float scaleHeight = static_cast<float>(picture.height()) * s.tppY;
    const float s0 = scaleWidth / pageWidth;
    const float xL = l.marginLeft * s0;
    const float xR = scaleWidth - l.marginRight * s0;
    const float yT = l.marginTop * s0;
    const float yB = scaleHeight - l.marginBottom * s0;
    if (l.alignH == "L") s.originX = xL;
    if (l.alignH == "C") s.originX = (xL + xR) * 0.5f;
    if (l.alignH == "R") s.originX = xR;
    if (l.alignV == "T") s.originY = yT;
    if (l.alignV == "C") s.originY = (yT + yB) * 0.5f;
    if (l.alignV == "B") s.originY = yB;
    s.scaleX = (xR - xL) / l.plotWidth;
    s.scaleY = (yB - yT) / l.plotHeight;

    if (Global::upperCase(Strings::gLanguage) == "RUSSIAN") gCanvasFont.charSet = 204;
    gCanvasFont.faceName = "Arial";
    return true;
}

void setPicture(QPaintDevice& picture) { beginOn(picture); }

void releasePicture() {
    auto& s = surface();
    if (s.painter) s.painter->end();
    s.painter.reset();
    s.device = nullptr;
}

void setColors(int32_t fore, int32_t back) {
    auto& s = surface();
    s.fore = detail::colorOf(fore);
    s.foreCode = fore;
    const QColor newBack = detail::colorOf(back);
    if (newBack != s.back && s.painter) {
        s.painter->fillRect(QRect(0, 0, s.device->width(), s.device->height()), newBack);
    }
    s.back = newBack;
}

void setForeColor(int32_t fore) {
    surface().fore = detail::colorOf(fore);
    surface().foreCode = fore;
}

void setPenColor(double color) { gCanvasPenColor = color; }

void drawLine(float x1, float y1, float x2, float y2, float width, int16_t style) {
    auto& s = surface();
    if (!s.painter) return;
    QPen pen(penColor());
    pen.setWidth(style != 0 ? 1 : penWidth(width));
    pen.setStyle(penStyle(style));
    pen.setCapStyle(Qt::FlatCap);
    s.painter->setPen(pen);
    s.painter->drawLine(QPointF(detail::pixelX(x1), detail::pixelY(y1)),
                        QPointF(detail::pixelX(x2), detail::pixelY(y2)));
    detail::notifyDrawn([&] {
        return detail::drawnShape(DrawnShape::Kind::Line, x1, y1, x2, y2, width, style,
                                  Rounding::toLong(gCanvasPenColor));
    });
}

void drawDottedLine(float x1, float y1, float x2, float y2) { drawLine(x1, y1, x2, y2, 1.0f, 2); }

void drawBox(float x1, float y1, float x2, float y2, float width) {
    auto& s = surface();
    if (!s.painter) return;
    QPen pen(s.fore);
    pen.setWidth(penWidth(width));
    pen.setJoinStyle(Qt::MiterJoin);
    s.painter->setPen(pen);
    s.painter->setBrush(Qt::NoBrush);
    s.painter->drawRect(QRectF(QPointF(detail::pixelX(x1), detail::pixelY(y1)),
                               QPointF(detail::pixelX(x2), detail::pixelY(y2)))
                            .normalized());
    detail::notifyDrawn(
        [&] { return detail::drawnShape(DrawnShape::Kind::Box, x1, y1, x2, y2, width, 0, s.foreCode); });
}

void drawPoint(float x, float y, float size) {
    auto& s = surface();
    if (!s.painter) return;
    // A dot whose rounded diameter comes to 0 still marks its pixel.
    const int diameter =
        std::max(1, static_cast<int>(Rounding::halfEven(size * 2.4f * gCanvasLineWidthFactor)));
    const QPointF centre(detail::pixelX(x), detail::pixelY(y));
    if (diameter == 1) {
        s.painter->setPen(QPen(penColor(), 1));
        s.painter->drawPoint(centre);
    } else {
        s.painter->setPen(Qt::NoPen);
        s.painter->setBrush(penColor());
        const double r = diameter / 2.0;
        s.painter->drawEllipse(centre, r, r);
        s.painter->setBrush(Qt::NoBrush);
    }
    detail::notifyDrawn([&] {
        return detail::drawnShape(DrawnShape::Kind::Point, x, y, x, y, size, 0,
                                  Rounding::toLong(gCanvasPenColor));
    });
}

float getScaleX() { return surface().scaleX; }
float getOriginX() { return surface().originX; }
float getScaleY() { return surface().scaleY; }
float getOriginY() { return surface().originY; }
float tppX() { return surface().tppX; }
float tppY() { return surface().tppY; }
}  // namespace DrawPictureBox
