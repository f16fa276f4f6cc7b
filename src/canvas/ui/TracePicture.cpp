/*
 * Keeps a plot's image and shows it on a widget. A drawing takes canvas(), paints on it and ends
 * with drawn(), which lifts the blank state and schedules a repaint; paintEvent() only copies the
 * stored image.
 */
#include "canvas/ui/TracePicture.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "base/ui/PictureCanvas.h"

TracePicture::TracePicture(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(40, 40);
}

QImage& TracePicture::canvas() {
    image_ = ui::pictureCanvas(*this);
    return image_;
}

void TracePicture::drawn() {
    ui::markDrawn(image_, *this);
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
    ui::markDrawn(image_, *this);
    blank_ = true;
    update();
}

void TracePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!image_.isNull()) p.drawImage(0, 0, image_);
}

void TracePicture::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A blank picture is not redrawn, and one that still fits is kept.
    if (redraw_ && !blank_ && !ui::fitsWidget(image_, *this)) redraw_();
}

void TracePicture::mousePressEvent(QMouseEvent* event) {
    // A press at pixel (10, 20) is reported as (150, 300) twips.
    const QPointF at = event->position() * kTwipsPerPixel;
    emit pressed(event->button(), at, event->globalPosition().toPoint());
}
