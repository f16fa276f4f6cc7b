#pragma once
// Reads a drawn gauge dial as the operator does: where the needle points. The
// circle at 0.75 R crosses the needle and nothing else of the face (the ticks
// begin at 0.9 R, the unit caption ends well inside), so the needle lies at
// the dial angle whose point on that circle is closest to the fore colour.
#include <QImage>
#include <cmath>
#include <cstdlib>

#include "acquisition/draw/GaugeDial.h"

inline float needleAngle(const QImage& dial, const QColor& fore) {
    const digitalGuage::DialGeometry g = GaugeDial::geometryOf(dial);
    float best = -1000, bestDistance = 1e9f;
    for (float a = -30; a <= 300; a += 0.5f) {
        const int x = static_cast<int>(
            std::lround(digitalGuage::dialX(g, a, 0.75f * g.radius) / GaugeDial::kTwipsPerPixel));
        const int y = static_cast<int>(
            std::lround(digitalGuage::dialY(g, a, 0.75f * g.radius) / GaugeDial::kTwipsPerPixel));
        if (!dial.valid(x, y)) continue;
        const QColor c = dial.pixelColor(x, y);
        const float d =
            static_cast<float>(std::abs(c.red() - fore.red()) + std::abs(c.green() - fore.green()) +
                               std::abs(c.blue() - fore.blue()));
        if (d < bestDistance) {
            bestDistance = d;
            best = a;
        }
    }
    return best;
}
