#include "canvas/ui/TracePicture.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {
// 96 dots per inch in dots per metre.
constexpr int kDotsPerMetre = 3780;
}  // namespace

TracePicture::TracePicture(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(40, 40);
}

QImage& TracePicture::canvas() {
    image_ = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    image_.setDotsPerMeterX(kDotsPerMetre);
    image_.setDotsPerMeterY(kDotsPerMetre);
    image_.fill(Qt::white);
    return image_;
}

void TracePicture::drawn() {
    blank_ = false;
    update();
}

void TracePicture::drawn(const DrawPictureBox::CanvasMapping& mapping) {
    originX_ = mapping.originX;
    originY_ = mapping.originY;
    scaleX_ = mapping.scaleX;
    scaleY_ = mapping.scaleY;
    drawn();
}

void TracePicture::clearPicture() {
    canvas();
    blank_ = true;
    update();
}

void TracePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!image_.isNull()) p.drawImage(0, 0, image_);
}

void TracePicture::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position() * kTwipsPerPixel;
    emit pressed(event->button(), at, event->globalPosition().toPoint());
}
