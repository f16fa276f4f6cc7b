/*
 * Makes images at a widget's size in device pixels and tells whether they still fit it. The order
 * is pictureCanvas, drawing, markDrawn: until marked, a canvas has pixel ratio 1, and fitsWidget
 * refuses it on a screen with another ratio.
 */
#include "base/ui/PictureCanvas.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace ui {
namespace {
// 96 dots per inch in dots per metre.
constexpr double kDotsPerMetre = 3780.0;
}  // namespace

QSize devicePixelSize(const QWidget& widget) {
    const qreal ratio = widget.devicePixelRatioF();
    // At least 1, because a QImage with a zero side is null and cannot be drawn on.
    return {std::max(1, static_cast<int>(std::lround(widget.width() * ratio))),
            std::max(1, static_cast<int>(std::lround(widget.height() * ratio)))};
}

QImage pictureCanvas(const QWidget& widget, const QColor& fill, QImage::Format format) {
    const qreal ratio = widget.devicePixelRatioF();
    QImage image(devicePixelSize(widget), format);
    // A ratio of 1.5 gives 5670 dots per metre, about 144 per inch.
    const int dots = static_cast<int>(std::lround(kDotsPerMetre * ratio));
    image.setDotsPerMeterX(dots);
    image.setDotsPerMeterY(dots);
    image.fill(fill);
    return image;
}

void markDrawn(QImage& canvas, const QWidget& widget) {
    canvas.setDevicePixelRatio(widget.devicePixelRatioF());
}

bool fitsWidget(const QImage& canvas, const QWidget& widget) {
    return canvas.size() == devicePixelSize(widget) &&
           canvas.devicePixelRatio() == widget.devicePixelRatioF();
}
}  // namespace ui
