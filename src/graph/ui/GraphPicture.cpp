/*
 * Paints a widget from one stored image; setting a new image schedules the repaint, and a mouse
 * release goes out as a signal.
 */
#include "graph/ui/GraphPicture.h"

#include <QMouseEvent>
#include <QPainter>

GraphPicture::GraphPicture(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the background, so paintEvent has to cover the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage GraphPicture::blankImage() const {
    if (width() <= 0 || height() <= 0) return {};
    QImage image(size(), QImage::Format_RGB32);
    // The page is laid out for the screen's dots per inch.
    image.setDotsPerMeterX(static_cast<int>(logicalDpiX() / 0.0254 + 0.5));
    // At 96 dots per inch, 3779.53 + 0.5 is cut to 3780.
    image.setDotsPerMeterY(static_cast<int>(logicalDpiY() / 0.0254 + 0.5));
    image.fill(Qt::white);
    return image;
}

void GraphPicture::setImage(const QImage& image) {
    image_ = image;
    update();
}

void GraphPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!image_.isNull()) painter.drawImage(0, 0, image_);
}

void GraphPicture::mouseReleaseEvent(QMouseEvent* event) {
    emit clicked(event->globalPosition().toPoint());
    QWidget::mouseReleaseEvent(event);
}
