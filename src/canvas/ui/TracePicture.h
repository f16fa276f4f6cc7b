#pragma once
// A picture surface of the windows that show plots (graph, seismic and
// dissipation windows): an image of the widget's size that a plot draws on,
// shown as it is, with the drawing's transform kept to turn a mouse position
// back into page coordinates. Mouse presses are reported in twips of the
// picture.
#include <QImage>
#include <QWidget>

#include "canvas/DrawPictureBox.h"

class TracePicture : public QWidget {
    Q_OBJECT
public:
    explicit TracePicture(QWidget* parent = nullptr);

    // A white image of the widget's present size (at least 1 x 1 pixel) to
    // draw on; shown once drawn().
    QImage& canvas();
    // Shows the canvas; the transform of the last drawing stays.
    void drawn();
    // Shows the canvas and keeps the transform it was drawn with.
    void drawn(const DrawPictureBox::CanvasMapping& mapping);
    // A white picture; the transform of the last drawing stays.
    void clearPicture();
    bool isBlank() const { return blank_; }
    const QImage& image() const { return image_; }

    // The transform of the last drawing: twips = origin + scale x world.
    float originX() const { return originX_; }
    float originY() const { return originY_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Twips per pixel of the images (96 dots per inch).
    static constexpr float kTwipsPerPixel = 15.0f;

signals:
    // A mouse press at a point in twips of the picture.
    void pressed(Qt::MouseButton button, QPointF twips, QPoint globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage image_;
    bool blank_ = true;
    float originX_ = 0, originY_ = 0, scaleX_ = 1, scaleY_ = 1;
};
