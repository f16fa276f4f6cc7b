#pragma once
// The image a window's picture is drawn on: the widget's present size in
// device pixels of the screen it is on. Its dots per inch keep 96 to the
// widget's pixel, so a drawing measured in twips comes out at the widget's
// size whatever the screen's pixel ratio; once drawn, the image is marked with
// that ratio and paints onto the widget pixel for pixel.
#include <QColor>
#include <QImage>

class QWidget;

namespace ui {
// The widget's present size in device pixels (at least 1 x 1).
QSize devicePixelSize(const QWidget& widget);
// A blank image for the widget's picture (at least 1 x 1 pixel).
QImage pictureCanvas(const QWidget& widget, const QColor& fill = Qt::white,
                     QImage::Format format = QImage::Format_RGB32);
// Marks a drawn canvas with the widget's pixel ratio (it then paints at the
// widget's size).
void markDrawn(QImage& canvas, const QWidget& widget);
// True when the canvas was made for the widget's present size and screen.
bool fitsWidget(const QImage& canvas, const QWidget& widget);
}  // namespace ui
