/*
 * Draws a gauge by turning each scale value into an angle, and angle and radius into a pixel, with
 * all lengths in twips until that last step. drawFace fills the whole picture, so the needle has
 * to be drawn after it. Both work out the geometry afresh from the picture's size, which keeps
 * them aligned on one picture. Each opens its own painter, so no other may be active on the
 * picture.
 */
#include "acquisition/draw/GaugeDial.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <string>

#include "base/NumberText.h"

namespace GaugeDial {
namespace {
using digitalGuage::DialGeometry;
using digitalGuage::GaugeScale;

QPointF pixel(const DialGeometry& g, float angle, float radius) {
    return {digitalGuage::dialX(g, angle, radius) / kTwipsPerPixel,
            digitalGuage::dialY(g, angle, radius) / kTwipsPerPixel};
}

void tick(QPainter& p, const DialGeometry& g, float angle, float r1, float r2) {
    p.drawLine(pixel(g, angle, r1), pixel(g, angle, r2));
}

QPen penOf(const QColor& color, double width) {
    QPen pen(color);
    // At least one pixel, so fine ticks keep their weight on a small dial; the flat cap ends them
    // exactly at their radius.
    pen.setWidthF(std::max(1.0, width));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// The largest bold font whose text fits a box of the given size (twips),
// its height at most `ratio` times its width per character.
QFont fittedFont(const QString& text, float boxWidth, float boxHeight) {
    QFont font("Arial");
    font.setWeight(QFont::DemiBold);
    const double maxWidth = boxWidth / kTwipsPerPixel, maxHeight = boxHeight / kTwipsPerPixel;
    // Sizes are tried downwards from the box height, so the first that fits is the largest. A box
    // of 600 by 300 twips is 40 by 20 pixels: the search starts at 20 and allows a line height of
    // 25.
    int size = std::max(1, static_cast<int>(maxHeight));
    for (; size > 1; --size) {
        font.setPixelSize(size);
        const QFontMetricsF m(font);
        if (m.horizontalAdvance(text) <= maxWidth && m.height() <= maxHeight * 1.25) break;
    }
    // When nothing fitted, the font still holds the last size tried, 2, and takes the 1 the loop
    // ended at.
    font.setPixelSize(size);
    return font;
}

void centredText(QPainter& p, const QString& text, QPointF at) {
    // Measures with the painter's current font, which must be set before the call.
    const QFontMetricsF m(p.font());
    const QRectF box(at.x() - m.horizontalAdvance(text) / 2.0, at.y() - m.height() / 2.0,
                     m.horizontalAdvance(text), m.height());
    p.drawText(box, Qt::AlignCenter, text);
}

template <class F>
void eachStep(const GaugeScale& s, float step, F f) {
    if (step <= 0) return;
    // Rounding keeps the mark at the maximum when the division falls just short, as 79.9999 does
    // of 80. Each value is computed from k, so errors do not add up.
    const int n = static_cast<int>(std::lround((s.maximum - s.minimum) / step));
    for (int k = 0; k <= n; ++k) f(s.minimum + static_cast<float>(k) * step);
}
}  // namespace

DialGeometry geometryOf(const QPaintDevice& picture) {
    return digitalGuage::computeDialGeometry(static_cast<float>(picture.width()) * kTwipsPerPixel,
                                             static_cast<float>(picture.height()) * kTwipsPerPixel);
}

void drawFace(QPaintDevice& picture, const GaugeScale& scale, int16_t mode, const QColor& back,
              const QColor& fore, bool kPaNote) {
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, picture.width(), picture.height()), back);
    const DialGeometry g = geometryOf(picture);
    const float R = g.radius;
    // The arc in half-degree segments.
    p.setPen(penOf(fore, g.arcWidth));
    // The arc's step must be above 0 or the loop would not end.
    for (float a = 0; a < 270.0f; a += g.arcStep) p.drawLine(pixel(g, a, R), pixel(g, a + g.arcStep, R));

    const float box = mode == digitalGuage::kModeCalibration ? 0.28f * R : 0.22f * R;
    // Fitted once to the widest number, so all numbers on the dial share one size.
    p.setFont(fittedFont(QString::fromStdString(Global::formatNumber(digitalGuage::widestScaleNumber(scale))),
                         box, box));
    p.setPen(penOf(fore, g.majorTickWidth));
    eachStep(scale, scale.majorStep, [&](float v) {
        const float a = digitalGuage::dialAngle(scale, v);
        tick(p, g, a, 0.9f * R, R);
        centredText(p, QString::fromStdString(Global::formatNumber(v)), pixel(g, a, 1.17f * R));
    });
    p.setPen(penOf(fore, g.midTickWidth));
    eachStep(scale, scale.midStep,
             [&](float v) { tick(p, g, digitalGuage::dialAngle(scale, v), 0.93f * R, R); });
    // Where a minor tick falls on a major one, it covers only the outer half of it, in the same
    // colour.
    p.setPen(penOf(fore, g.minorTickWidth));
    eachStep(scale, scale.minorStep,
             [&](float v) { tick(p, g, digitalGuage::dialAngle(scale, v), 0.95f * R, R); });

    const QPointF centre(g.centreX / kTwipsPerPixel, g.centreY / kTwipsPerPixel);
    p.setPen(fore);
    p.setFont(fittedFont("bar", 0.41f * R, 0.16f * R));
    // The centre is already in pixels while R is in twips, so the offset is converted here; y
    // grows downwards, which puts the caption below the hub.
    centredText(p, "bar", centre + QPointF(0, 0.35 * R / kTwipsPerPixel));
    if (kPaNote) {
        p.setFont(fittedFont("(1 bar = 100 kPa)", 0.7f * R, 0.17f * R));
        centredText(p, "(1 bar = 100 kPa)", centre + QPointF(0, 0.53 * R / kTwipsPerPixel));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fore);
    // Rounded to whole pixels, then halved because drawEllipse takes radii: a width of 5.4 gives
    // 2.5.
    const double hub = std::max(1.0, std::nearbyint(static_cast<double>(g.hubWidth))) / 2.0;
    p.drawEllipse(centre, hub, hub);
}

void drawNeedle(QPaintDevice& picture, const GaugeScale& scale, float pressure, const QColor& color) {
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const DialGeometry g = geometryOf(picture);
    const float a = digitalGuage::dialAngle(scale, pressure);
    p.setPen(penOf(color, std::nearbyint(static_cast<double>(g.needleWidth))));
    // The negative radii put the tail opposite the pointer.
    tick(p, g, a, -0.2f * g.radius, -0.1f * g.radius);
    tick(p, g, a, 0.1f * g.radius, 0.85f * g.radius);
}
}  // namespace GaugeDial
