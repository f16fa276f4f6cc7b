#pragma once
// The picture surface of a graph window: it keeps the image of the page last
// drawn and shows it at every repaint (the page is drawn again only when it
// changes or the surface is resized), and tells the window where it was
// clicked.
#include <QImage>
#include <QWidget>

class GraphPicture : public QWidget {
    Q_OBJECT
public:
    explicit GraphPicture(QWidget* parent = nullptr);

    // A white image of the surface's size to draw the page on; a null image
    // while the surface has no pixels.
    QImage blankImage() const;
    // The image shown from now on; a null image shows an empty surface.
    void setImage(const QImage& image);
    const QImage& image() const { return image_; }

signals:
    void clicked(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage image_;
};
