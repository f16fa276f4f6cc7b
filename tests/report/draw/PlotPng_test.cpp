// Report pictures packed by our own PNG writer read back, through Qt's PNG
// reader, as the very pixels that were drawn.
#include "report/draw/PlotPng.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {
QImage plot(int width, int height, QImage::Format format) {
    QImage image(width, height, format);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QColor(200, 30, 60));
    p.drawLine(0, 0, width - 1, height - 1);
    p.fillRect(width / 3, 0, 1, height, QColor(0, 90, 255));
    image.setPixelColor(width - 1, 0, QColor(1, 2, 3));
    return image;
}
}  // namespace

TEST(PlotPng, ReadsBackAsTheDrawnPixels) {
    struct Case {
        int width, height;
        QImage::Format format;
    };
    // One pixel, odd widths whose rows do not fill whole words, and the
    // formats the report draws on.
    for (const Case& c : {Case{1, 1, QImage::Format_RGB32}, Case{7, 3, QImage::Format_ARGB32_Premultiplied},
                          Case{333, 101, QImage::Format_RGB32}, Case{64, 64, QImage::Format_RGB888}}) {
        const QImage drawn = plot(c.width, c.height, c.format);
        const std::string png = Report::plotPng(drawn);
        QImage read;
        ASSERT_TRUE(read.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG"))
            << c.width << "x" << c.height;
        ASSERT_EQ(read.size(), drawn.size());
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB888), drawn.convertToFormat(QImage::Format_RGB888))
            << c.width << "x" << c.height;
    }
}
