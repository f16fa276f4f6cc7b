#pragma once
// The live gauge's analogue dial: an arc of 270 degrees with major, mid and
// minor ticks and numbers, the unit caption, the hub, and the needle, drawn on
// any paint device from the gauge's scale and geometry (twips, converted at
// 15 twips to the pixel).
#include <QColor>
#include <QPaintDevice>

#include "acquisition/LiveGauge.h"

namespace GaugeDial {
inline constexpr float kTwipsPerPixel = 15.0f;

// The geometry of a picture of this many pixels.
digitalGuage::DialGeometry geometryOf(const QPaintDevice& picture);

// Clears the picture in `back` and draws arc, ticks, numbers, the "bar"
// caption (with its kPa note when pressures are shown in kPa) and the hub in
// `fore`.
void drawFace(QPaintDevice& picture, const digitalGuage::GaugeScale& scale, int16_t mode, const QColor& back,
              const QColor& fore, bool kPaNote);
// The needle at a pressure (bar): two radial segments that keep off the hub
// and end short of the ticks.
void drawNeedle(QPaintDevice& picture, const digitalGuage::GaugeScale& scale, float pressure,
                const QColor& color);
}  // namespace GaugeDial
