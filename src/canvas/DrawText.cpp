// Texts of the drawing layer: fonts sized in pixels, turned by their
// escapement, measured, and placed on world or surface points.
#include <QString>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "base/DMTGlobal.h"
#include "base/Rounding.h"
#include "canvas/DrawPictureBox.h"
#include "canvas/FontCache.h"

namespace DrawPictureBox {
namespace {
constexpr int kErrObjectNotSet = 91;

int32_t roundPixels(double x) { return static_cast<int32_t>(Rounding::halfEven(x)); }
}  // namespace

// Writes the text with its unrotated cell's top-left corner at the surface
// point (twips), turned about that corner by the escapement, in the fore colour.
void Canvas::writeAt(const std::string& text, double X, double Y) {
    // The painter is used unchecked, so the drawing methods call haveSurface() before they get
    // here.
    QPainter& p = *painter_;
    p.setFont(fonts_.font(font));
    p.setPen(fore_);
    // Every other shape is drawn in device pixels: the turn lasts for this text only.
    QTransform turn = QTransform::fromTranslate(X / map_.tppX, Y / map_.tppY);
    // Escapement counts anticlockwise in tenths of a degree, while a positive rotate() turns
    // clockwise on a surface whose y grows downwards, hence the sign: 900 becomes -90 degrees and
    // reads upwards.
    if (font.escapement != 0) turn.rotate(-font.escapement / 10.0);
    p.setWorldTransform(turn);
    // drawText() takes the baseline, so the ascent moves the text down from the corner. The offset
    // is applied before the turn and therefore follows the text's own direction.
    p.drawText(QPointF(0, fonts_.ascent(font)), QString::fromStdString(text));
    p.resetTransform();
}

void Canvas::notifyText(DrawnShape::Kind kind, const std::string& text, float x, float y, bool horizontal,
                        const std::string& align) const {
    notifyDrawn([&] {
        DrawnShape shape = drawnShape(kind, x, y, x, y, 0, 0, foreCode_);
        shape.text = text;
        shape.horizontal = horizontal;
        shape.align = align;
        shape.font = font;
        return shape;
    });
}

// Measures the text in the record's font, as every text operation does first.
void Canvas::measure(const std::string& text) { textExtent = fonts_.extent(font, text); }

bool Canvas::haveSurface() const {
    // Tested before the font record is changed, so a refused drawing call leaves both font and
    // textExtent as they were. Measuring and fitting need no painter and do not come through here.
    if (painter_) return true;
    DMTGlobal::showError(kErrObjectNotSet, "There is no picture to draw the text on.");
    return false;
}

// Places and writes a text given at a world point.
void Canvas::placeWorldText(const std::string& text, float x, float y, bool horizontal,
                            const std::string& align) {
    // The caller has already set the escapement to match horizontal; the extent is the unrotated
    // one either way. With a text of 100 x 20 pixels at 15 twips, a horizontal "c" puts the corner
    // 750 twips left of the point and 150 above it. A coordinate along the text is set only for
    // "l", "c" or "r".
    const CanvasMapping& s = map_;
    measure(text);
    const double cx = textExtent.cx, cy = textExtent.cy;
    const double wx = s.originX + s.scaleX * x;
    const double wy = s.originY + s.scaleY * y;
    double X = 0, Y = 0;
    if (horizontal) {
        Y = wy - cy * s.tppY / 2;
        if (align == "l") X = wx;
        if (align == "c") X = wx - cx * s.tppX / 2;
        if (align == "r") X = wx - cx * s.tppX;
    } else {
        // Turned to read downwards, the cell extends to the left of its corner, so the corner goes
        // half a text height to the right of the point. The text's length then runs along y.
        X = wx + cy * s.tppX / 2;
        if (align == "l") Y = wy;
        if (align == "c") Y = wy - cx * s.tppY / 2;
        if (align == "r") Y = wy - cx * s.tppY;
    }
    writeAt(text, X, Y);
    notifyText(DrawnShape::Kind::Text, text, x, y, horizontal, align);
}

void Canvas::drawText(const std::string& text, float x, float y, bool horizontal, const std::string& align,
                      int32_t weight) {
    if (!haveSurface()) return;
    // Size and face are taken from the record as the last sizing or fitting call left them; only
    // direction and weight are set here.
    font.escapement = horizontal ? 0 : -900;
    font.weight = weight;
    placeWorldText(text, x, y, horizontal, align);
}

void Canvas::drawTextSized(const std::string& text, float x, float y, bool horizontal,
                           const std::string& align, float width, float height, int32_t weight) {
    if (!haveSurface()) return;
    font.width = roundPixels(width);
    font.height = roundPixels(height);
    drawText(text, x, y, horizontal, align, weight);
}

void Canvas::drawTextVerticalCentered(const std::string& text, float x, float y, int32_t weight) {
    if (!haveSurface()) return;
    const CanvasMapping& s = map_;
    font.escapement = 900;
    font.weight = weight;
    measure(text);
    // Reading upwards, the cell extends right of and above its corner. The corner therefore lies
    // half the height left of the point and half the length below it: 150 and 750 twips for 100 x
    // 20 pixels at 15 twips.
    const double X = s.originX + s.scaleX * x - textExtent.cy * s.tppX / 2;
    const double Y = s.originY + s.scaleY * y + textExtent.cx * s.tppY / 2;
    writeAt(text, X, Y);
    // Reported as not horizontal, like the downward texts of drawText(); the escapement in the
    // copied font record tells the two apart.
    notifyText(DrawnShape::Kind::Text, text, x, y, false, "c");
}

void Canvas::drawTextAt(const std::string& text, float X, float Y, const std::string& horizontal,
                        const std::string& vertical, int32_t /*weight: the font record stays as it is*/) {
    if (!haveSurface()) return;
    const CanvasMapping& s = map_;
    measure(text);
    // The shifts use the unrotated extent, and the escapement stays whatever earlier calls set.
    // The listener gets the point asked for, not the shifted corner, with both letters joined,
    // such as "cb".
    double px = X, py = Y;
    if (horizontal == "c") px = X - textExtent.cx * s.tppX / 2;
    if (horizontal == "r") px = X - textExtent.cx * s.tppX;
    if (vertical == "c") py = Y - textExtent.cy * s.tppY / 2;
    if (vertical == "b") py = Y - textExtent.cy * s.tppY;
    writeAt(text, px, py);
    notifyText(DrawnShape::Kind::SurfaceText, text, X, Y, true, horizontal + vertical);
}

void Canvas::measureTextExtent(const std::string& text, float width, float height) {
    // The size stays in the record, so a following drawText() writes at it. A width of 0 leaves
    // the face unstretched.
    font.width = roundPixels(width);
    font.height = roundPixels(height);
    measure(text);
}

float Canvas::measureTextWidth(const std::string& text, float width, float height) {
    // One zero is enough to keep both current sizes.
    if (width * height != 0.0f) {
        font.width = roundPixels(width);
        font.height = roundPixels(height);
    }
    measure(text);
    const CanvasMapping& s = map_;
    const float along = static_cast<float>(textExtent.cx) * s.tppX;
    // The direction comes from the escapement left by an earlier call. A text of 200 pixels at 15
    // twips is 3000 twips, or 10 units at a scale of 300.
    return font.escapement != 0 ? along / s.scaleY : along / s.scaleX;
}

void Canvas::fitTextToBox(const std::string& text, float boxHeight, float boxWidth, bool draw,
                          bool horizontal, float x, float y, const std::string& align, float ratio,
                          int32_t weight) {
    if (text.empty()) return;
    const CanvasMapping& s = map_;
    // First guess in pixels: a box 0.5 high at scale 600 is 300 twips, or 20 pixels at 15 twips
    // each; a ratio of 2 makes the width 10. The ratio must not be 0.
    float h = s.scaleY * boxHeight / s.tppY;
    float w = h / ratio;
    font.escapement = horizontal ? 0 : -900;
    const float sAlong = horizontal ? s.scaleX : s.scaleY;
    const float sAcross = horizontal ? s.scaleY : s.scaleX;
    font.faceName = "Arial";
    font.weight = weight;

    // The cell height approaches the box: at most 21 corrections of a twentieth
    // of the excess, then a last one of a fortieth. The excess is in surface
    // units and is applied to the pixel height as it stands.
    int corrections = 0;
    while (true) {
        measureTextExtent(text, w, h);
        const float e = static_cast<float>(textExtent.cy) * s.tppY - sAcross * boxHeight;
        // Less than one pixel off is close enough; the excess may have either sign, so the height
        // can also grow.
        if (std::fabs(e) < s.tppY) break;
        if (corrections > 20) {
            h = h - 0.025f * e;
            break;
        }
        ++corrections;
        // At 15 twips a pixel, an excess of 30 twips (2 pixels) takes 1.5 pixels off the height.
        h = h - 0.05f * e;
        if (h <= 1.0f) {
            h = 1.0f;
            break;
        }
    }
    // The height is settled now. Only the width shrinks from here, a pixel at a time, until the
    // text is strictly shorter than the box.
    w = static_cast<float>(roundPixels(h / ratio));
    while (true) {
        measureTextExtent(text, w, h);
        const float e2 = sAlong * boxWidth - static_cast<float>(textExtent.cx) * s.tppX;
        if (e2 > 0) break;
        w = w - 1;
        if (w < 1) {
            w = 1;
            break;
        }
    }
    if (draw) drawText(text, x, y, horizontal, align, weight);
}

void Canvas::fitTextKeepingShape(const std::string& text, float boxHeight, float boxWidth, int32_t weight) {
    if (text.empty()) return;
    const CanvasMapping& s = map_;
    const float across = s.scaleY * boxHeight;  // twips
    const float along = s.scaleX * boxWidth;
    font.escapement = 0;
    font.faceName = "Arial";
    font.weight = weight;
    const float highest = std::max(1.0f, std::floor(across / s.tppY));
    // Each probe also changes the font record and textExtent, which the proportional step below
    // reads straight after a failed probe.
    const auto fitsAt = [&](float h) {
        measureTextExtent(text, 0, h);
        return static_cast<float>(textExtent.cy) * s.tppY <= across &&
               static_cast<float>(textExtent.cx) * s.tppX <= along;
    };
    // If 40 pixels high gives a text of 3000 twips for a box of 1500, the search goes on from 20.
    float h = highest;
    // Too wide: first the height in proportion to the width, then the
    // highest that fits, a pixel at a time.
    if (!fitsAt(h) && textExtent.cx > 0)
        h = std::clamp(std::floor(h * along / (static_cast<float>(textExtent.cx) * s.tppX)), 1.0f, highest);
    while (h < highest && fitsAt(h + 1)) h += 1;
    while (h > 1 && !fitsAt(h)) h -= 1;
    // The last probe may have been of a larger size that failed, so the chosen height is measured
    // again to leave record and extent in agreement. A height of 1 is kept even if it does not
    // fit.
    measureTextExtent(text, 0, h);
}

void Canvas::fitTextWidth(const std::string& text, float maxWidth, float ratio, bool horizontal,
                          int32_t weight) {
    if (text.empty()) return;
    const CanvasMapping& s = map_;
    // The width leads here and the height follows by the ratio: 5 units at scale 600 and 15 twips
    // a pixel start at 200 pixels. The count must fit in 16 bits.
    int16_t w = Rounding::toInteger(s.scaleX * maxWidth / s.tppX);
    float h = w * ratio;
    font.escapement = horizontal ? 0 : -900;
    font.faceName = "Arial";
    font.weight = weight;
    while (true) {
        measureTextExtent(text, w, h);
        const float e = static_cast<float>(textExtent.cx) * s.tppX - s.scaleX * maxWidth;
        // An exact fit is accepted, unlike the width test in fitTextToBox().
        if (e <= 0) break;
        --w;
        h = w * ratio;
        if (w < 1) {
            w = 1;
            h = ratio;
            break;
        }
    }
    // The record keeps the size reached, also the smallest one when even that
    // does not fit.
    font.width = w;
    font.height = roundPixels(h);
}

void Canvas::fitFontToTwips(const std::string& text, float maxWidth, float maxHeight, float ratio,
                            int32_t weight, const std::string& faceName) {
    if (text.empty()) return;
    const CanvasMapping& s = map_;
    // The limits are already in twips, so no world scale enters. A width of 150 twips at 15 a
    // pixel gives 10 pixels, and a ratio of 2 a height of 20.
    float w = Rounding::toInteger(maxWidth / s.tppX);
    float h = Rounding::toInteger(w * ratio);
    font.escapement = 0;
    font.faceName = faceName.empty() ? std::string("Arial") : faceName;
    font.weight = weight;
    while (true) {
        measureTextExtent(text, w, h);
        const bool fitsAcross = static_cast<float>(textExtent.cx) * s.tppX - maxWidth <= 0;
        const bool fitsUp = static_cast<float>(textExtent.cy) * s.tppY - maxHeight <= 0;
        if (fitsAcross && fitsUp) break;
        // The height leads the shrinking and the width is derived from it, so both limits are
        // tested anew at each size: height 18 gives width 9.
        h = h - 1;
        w = Rounding::toInteger(h / ratio);
        if (w < 1 || h < 1) {
            w = 1;
            h = ratio;
            break;
        }
    }
    // The smallest size is set without being measured, so it has to be stored here; textExtent
    // still belongs to the last size tried.
    font.width = roundPixels(w);
    font.height = roundPixels(h);
}
}  // namespace DrawPictureBox
