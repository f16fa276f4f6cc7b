/*
 * Draws lines, boxes and points given in world coordinates onto a Qt paint device. attachPicture
 * opens a painter, clears the picture and derives origin and scale from the layout; the draw
 * methods convert through these to pixels and do nothing without a painter. Each shape is then
 * reported, still in world coordinates, to one listener shared by all canvases. Colours and pen
 * settings count for the shapes drawn after they are set.
 */
#include "canvas/DrawPictureBox.h"

#include <QPen>
#include <algorithm>
#include <cmath>

#include "base/Rounding.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "canvas/FontCache.h"

namespace DrawPictureBox {
namespace {
DrawListener& listener() {
    static DrawListener current;
    return current;
}

// 0x00BBGGRR to a colour.
QColor colorOf(int64_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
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
}  // namespace

void setDrawListener(DrawListener l) { listener() = std::move(l); }

bool Canvas::listening() { return static_cast<bool>(listener()); }
void Canvas::deliver(const DrawnShape& shape) { listener()(shape); }

Canvas::Canvas() : fonts_(FontCache::forThisThread()) {}

Canvas::Canvas(const CanvasLayout& l, float factor)
    : layout(l), lineWidthFactor(factor), fonts_(FontCache::forThisThread()) {}

// The canvas does not own the picture: it must outlive the canvas or be let go with releasePicture
// first, as a painter has to end before its device is destroyed.
Canvas::~Canvas() { releasePicture(); }

DrawnShape Canvas::drawnShape(DrawnShape::Kind kind, float x1, float y1, float x2, float y2, float width,
                              int16_t style, int32_t color) const {
    DrawnShape shape;
    shape.kind = kind;
    shape.x1 = x1, shape.y1 = y1, shape.x2 = x2, shape.y2 = y2;
    shape.width = width;
    shape.style = style;
    shape.color = color;
    return shape;
}

// Starts painting on the device unless it is already the surface.
void Canvas::beginOn(QPaintDevice& picture) {
    if (device_ == &picture && painter_ && painter_->isActive()) return;
    releasePicture();
    device_ = &picture;
    painter_ = std::make_unique<QPainter>(&picture);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    // A twip is 1/1440 inch, so 96 dots per inch give 15 twips a pixel. The lower bound of 1
    // avoids a division by zero.
    map_.tppX = static_cast<float>(1440.0 / std::max(1, picture.logicalDpiX()));
    map_.tppY = static_cast<float>(1440.0 / std::max(1, picture.logicalDpiY()));
}

// Pen width in pixels: the factor times the width, halves to even, at least 1.
int Canvas::penWidth(float width) const {
    const float scaled = lineWidthFactor * width;
    return std::max(1, static_cast<int>(Rounding::halfEven(scaled)));
}

QColor Canvas::penQColor() const { return colorOf(Rounding::toLong(penColor)); }

bool Canvas::attachPicture(QPaintDevice& picture) {
    const CanvasLayout& l = layout;
    const float pageWidth = l.marginLeft + l.plotWidth + l.marginRight;
    // A zero page or plot size would be a divisor below. Refusing before beginOn leaves the
    // earlier surface and transform as they were.
    if (picture.width() <= 0 || picture.height() <= 0 || pageWidth == 0 || l.plotWidth == 0 ||
        l.plotHeight == 0)
        return false;
    beginOn(picture);
    painter_->fillRect(QRect(0, 0, picture.width(), picture.height()), back_);

    const float scaleWidth = static_cast<float>(picture.width()) * map_.tppX;
    const float scaleHeight = static_cast<float>(picture.height()) * map_.tppY;
    // The scale taken from the width also sizes the top and bottom margins; the plot gets the
    // height that is left. Margins of 0.8 left and 0.1 elsewhere around 7 x 2.3, on 7900 by 2500
    // twips, give s0 = 1000, a plot from 800 to 7800 and from 100 to 2400, and 1000 twips a unit
    // both ways.
    const float s0 = scaleWidth / pageWidth;
    const float xL = l.marginLeft * s0;
    const float xR = scaleWidth - l.marginRight * s0;
    const float yT = l.marginTop * s0;
    const float yB = scaleHeight - l.marginBottom * s0;
    // A letter other than those tested here keeps the origin from before.
    if (l.alignH == "L") map_.originX = xL;
    if (l.alignH == "C") map_.originX = (xL + xR) * 0.5f;
    if (l.alignH == "R") map_.originX = xR;
    if (l.alignV == "T") map_.originY = yT;
    if (l.alignV == "C") map_.originY = (yT + yB) * 0.5f;
    if (l.alignV == "B") map_.originY = yB;
    map_.scaleX = (xR - xL) / l.plotWidth;
    map_.scaleY = (yB - yT) / l.plotHeight;

    if (Global::upperCase(Strings::gLanguage) == "RUSSIAN") font.charSet = 204;
    // Set on every successful attach, so another face has to be chosen afterwards.
    font.faceName = "Arial";
    return true;
}

// Origin and scale stay those of the last attachPicture and the picture is not cleared; only the
// twips per pixel follow the new device.
void Canvas::setPicture(QPaintDevice& picture) { beginOn(picture); }

void Canvas::releasePicture() {
    if (painter_) painter_->end();
    painter_.reset();
    device_ = nullptr;
}

void Canvas::setColors(int32_t fore, int32_t back) {
    fore_ = colorOf(fore);
    foreCode_ = fore;
    const QColor newBack = colorOf(back);
    // A changed background repaints the whole picture and wipes what is drawn, so it has to be set
    // before the shapes. Without a picture the colour waits for attachPicture.
    if (newBack != back_ && painter_) {
        painter_->fillRect(QRect(0, 0, device_->width(), device_->height()), newBack);
    }
    back_ = newBack;
}

void Canvas::setForeColor(int32_t fore) {
    fore_ = colorOf(fore);
    foreCode_ = fore;
}

void Canvas::drawLine(float x1, float y1, float x2, float y2, float width, int16_t style) {
    if (!painter_) return;
    // A line with a style other than 0 is 1 pixel wide whatever its width. The key holds all that
    // the cached pen varies with; a further varying property must join it, or an outdated pen is
    // used.
    const LinePen key{penQColor().rgb(), style != 0 ? 1 : penWidth(width), style};
    if (!(key == linePenKey_)) {
        linePenKey_ = key;
        linePen_ = QPen(penQColor());
        linePen_.setWidth(key.width);
        linePen_.setStyle(penStyle(style));
        linePen_.setCapStyle(Qt::FlatCap);
    }
    painter_->setPen(linePen_);
    painter_->drawLine(QPointF(pixelX(x1), pixelY(y1)), QPointF(pixelX(x2), pixelY(y2)));
    notifyDrawn([&] {
        return drawnShape(DrawnShape::Kind::Line, x1, y1, x2, y2, width, style, Rounding::toLong(penColor));
    });
}

void Canvas::drawBox(float x1, float y1, float x2, float y2, float width) {
    if (!painter_) return;
    QPen pen(fore_);
    pen.setWidth(penWidth(width));
    pen.setJoinStyle(Qt::MiterJoin);
    painter_->setPen(pen);
    painter_->setBrush(Qt::NoBrush);
    // The corners may come in any order; the listener gets them as given. The outline takes the
    // fore colour, not penColor.
    painter_->drawRect(QRectF(QPointF(pixelX(x1), pixelY(y1)), QPointF(pixelX(x2), pixelY(y2))).normalized());
    notifyDrawn([&] { return drawnShape(DrawnShape::Kind::Box, x1, y1, x2, y2, width, 0, foreCode_); });
}

void Canvas::drawPoint(float x, float y, float size) {
    if (!painter_) return;
    // A dot whose rounded diameter comes to 0 still marks its pixel.
    const int diameter = std::max(1, static_cast<int>(Rounding::halfEven(size * 2.4f * lineWidthFactor)));
    const QPointF centre(pixelX(x), pixelY(y));
    if (diameter == 1) {
        painter_->setPen(QPen(penQColor(), 1));
        painter_->drawPoint(centre);
    } else {
        painter_->setPen(Qt::NoPen);
        painter_->setBrush(penQColor());
        // Size 1 with a factor of 2 gives 4.8, rounded to a diameter of 5 and so a radius of 2.5.
        const double r = diameter / 2.0;
        painter_->drawEllipse(centre, r, r);
        painter_->setBrush(Qt::NoBrush);
    }
    notifyDrawn(
        [&] { return drawnShape(DrawnShape::Kind::Point, x, y, x, y, size, 0, Rounding::toLong(penColor)); });
}
}  // namespace DrawPictureBox
