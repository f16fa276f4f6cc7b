#pragma once
// The current picture surface of the drawing layer and its transform: shared
// by the shape and the text operations, nowhere else.
#include <QColor>
#include <QPaintDevice>
#include <QPainter>
#include <memory>

#include "canvas/DrawPictureBox.h"

namespace DrawPictureBox::detail {
struct Surface {
    QPaintDevice* device = nullptr;
    std::unique_ptr<QPainter> painter;
    QColor fore = Qt::black;
    int32_t foreCode = 0;  // the fore colour as it was given (0x00BBGGRR)
    QColor back = Qt::white;
    float tppX = 15.0f;  // twips per pixel (96 dots per inch until a surface says otherwise)
    float tppY = 15.0f;
    float originX = 0, originY = 0, scaleX = 1, scaleY = 1;
};

Surface& surface();

// A shape drawn in world coordinates (the text fields left empty).
DrawnShape drawnShape(DrawnShape::Kind kind, float x1, float y1, float x2, float y2, float width,
                      int16_t style, int32_t color);
// Hands the shape make() builds to the listener; nothing is built when none listens.
bool listening();
void deliver(const DrawnShape& shape);
template <typename Make>
void notifyDrawn(Make&& make) {
    if (listening()) deliver(make());
}

// 0x00BBGGRR to a colour.
QColor colorOf(int64_t bgr);
// A world x or y to device pixels.
inline double pixelX(float x) { return (surface().originX + surface().scaleX * x) / surface().tppX; }
inline double pixelY(float y) { return (surface().originY + surface().scaleY * y) / surface().tppY; }
}  // namespace DrawPictureBox::detail
