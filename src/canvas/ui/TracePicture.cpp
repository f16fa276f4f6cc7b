#include "canvas/ui/TracePicture.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "canvas/DrawPictureBox.h"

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
    originX_ = DrawPictureBox::getOriginX();
    originY_ = DrawPictureBox::getOriginY();
    scaleX_ = DrawPictureBox::getScaleX();
    scaleY_ = DrawPictureBox::getScaleY();
    blank_ = false;
    update();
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
