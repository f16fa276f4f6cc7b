#pragma once
// A picture surface of the windows that show plots (graph, seismic and
// dissipation windows): an image of the widget's size, in device pixels of the
// screen it is on, that a plot draws on, shown as it is, with the drawing's
// transform kept to turn a mouse position back into page coordinates. Mouse
// presses are reported in twips of the picture. Once drawn, the picture is
// drawn again by its window's drawing whenever its size changes (a resize made
// while hidden arrives when it is shown), so it never shows a picture of
// another size.
#include <QImage>
#include <QWidget>
#include <functional>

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
    // The size of the picture shown, in the widget's pixels.
    QSize drawnSize() const { return image_.deviceIndependentSize().toSize(); }

    // What draws the picture again (canvas, then drawn) when its size
    // changes; nothing is drawn again while the picture is blank.
    void setRedraw(std::function<void()> redraw) { redraw_ = std::move(redraw); }

    // The transform of the last drawing: twips = origin + scale x world.
    float originX() const { return originX_; }
    float originY() const { return originY_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Twips per pixel of the widget (96 dots per inch).
    static constexpr float kTwipsPerPixel = 15.0f;

signals:
    // A mouse press at a point in twips of the picture.
    void pressed(Qt::MouseButton button, QPointF twips, QPoint globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage image_;
    bool blank_ = true;
    std::function<void()> redraw_;
    float originX_ = 0, originY_ = 0, scaleX_ = 1, scaleY_ = 1;
};
