/*
 * Draws the parts of a printed page for one test in page centimetres, with the origin at the top
 * left. The page is read turned a quarter turn, so text runs down it along y and the next line of
 * text lies at a smaller x. Title block, results and graph are separate entry points that share
 * only the canvas and its current font. Inside the graph, the readings, curve, flex marker and U0
 * line go through one mapping from A and time to the page, and what falls outside the frame is
 * left out.
 */
#include "dissipation/draw/DissipationPage.h"

#include <cmath>

#include "base/NumberText.h"
#include "base/Rounding.h"
#include "base/SignificantDigits.h"
#include "base/Strings.h"
#include "base/TextHelpers.h"
#include "canvas/DrawPictureBox.h"
#include "canvas/HeaderCells.h"
#include "dissipation/DissGraphAxes.h"
#include "dissipation/cls_DissTEST.h"

namespace DrawZELK {
namespace {
constexpr int32_t kWeight = 600;
// The graph frame on the page, cm: A across, time down.
constexpr float kLeft = 7, kRight = 17, kTop = 3, kBottom = 16;
// Length of the ticks at whole decades and at A labels.
constexpr float kMajorTick = 1.0f / 6;
// Serves as a length for the small ticks and for half the width of a reading's cross, and also as
// the pen width of the solid grid lines.
constexpr float kThin = 13.0f / 120;

// Draws a vertical text fitted to its box (height across, length along).
void fittedVertical(DrawPictureBox::Canvas& cv, const std::string& text, float boxHeight, float boxLength,
                    float x, float y, const std::string& align, float ratio) {
    cv.fitTextToBox(text, boxHeight, boxLength, true, false, x, y, align, ratio, kWeight);
}

// Length (cm along the text) of a vertical text in the font size given, or
// in the current font with a size of 0.
float lengthOf(DrawPictureBox::Canvas& cv, const std::string& text, float width = 0, float height = 0) {
    // Escapement counts tenths of a degree, so -900 is a quarter turn. It is not put back
    // afterwards: the canvas font stays turned after a measurement.
    cv.font.escapement = -900;
    return cv.measureTextWidth(text, width, height);
}

void drawHeader(DrawPictureBox::Canvas& cv, const cls_DissTEST& test) {
    // No other function here sets a pen colour, so each of them draws with the one the canvas
    // holds at that point.
    cv.setPenColor(test.dissOptions.lngForeColor);
    // The title block is the column of the results pages whose labels stand
    // in a column; its geometry is shared with them.
    const auto& cells = DrawPictureBox::kLabelsInColumn;
    const float W = cells.width, H = cells.height, S = cells.strip;
    const float page = 26.5f, height = 18.0f;
    cv.drawBox(0, 0, page, height, 1);
    // The block is a strip W wide along the right edge. Its last H cm down the page form the cell
    // for date, test name and depth; the rest is split into a heading strip S wide and the column
    // for the four names.
    cv.drawLine(page - W, 0, page - W, height, 1, 0);
    cv.drawLine(page - W, height - H, page, height - H, 1, 0);
    cv.drawLine(page - W + S, 0, page - W + S, height - H, 1, 0);

    const float column = W - S;  // 1.88
    // Start of the second pair of names: half the column's length plus the same 0.2 cm margin the
    // first pair has.
    const float half = (height - H) / 2 + 0.2f;
    // The larger x is the upper line when the page is read, so Firm and Customer share the first
    // line, Job and Site the second.
    fittedVertical(cv, test.Firm, 0.68f, 7.06f, page - column * 0.27f, 0.2f, "l", 2.4f);
    fittedVertical(cv, test.Customer, 0.68f, 7.06f, page - column * 0.27f, half, "l", 2.4f);
    fittedVertical(cv, test.Job, 0.68f, 7.06f, page - column * 0.73f, 0.2f, "l", 2.4f);
    fittedVertical(cv, test.Site, 0.68f, 7.06f, page - column * 0.73f, half, "l", 2.4f);
    fittedVertical(cv, Global::upperCase(Strings::getString(2238)) + " 'DMT A'", 0.68f, 12, page - W + S / 2,
                   0.2f, "l", 2.4f);
    const float middle = height - H / 2, length = W * 0.92f;
    fittedVertical(cv, test.Data, 0.48f, length, page - W * 0.2f, middle, "c", 2.9f);
    fittedVertical(cv, test.TstName, 0.85f, length, page - W * 0.5f, middle, "c", 2.9f);
    fittedVertical(cv, "Zd = " + Global::formatNumber(test.Zd(), "0.00") + " m", 0.43f, length,
                   page - W * 0.83f, middle, "c", 2.9f);
}

// The Ch formula: C h,OC = 7 cm2 / Tflex = value cm2 / sec, one vertical line.
void drawChFormula(DrawPictureBox::Canvas& cv, const cls_DissTEST& test, float u) {
    // Three font sizes, for normal text, subscript and superscript, all multiples of u, so the
    // formula scales as a whole with the unit. The gaps between its parts are fixed in cm.
    const float nW = 5 * u, nH = 12 * u, subW = 4 * u, subH = 10 * u, supW = 3 * u, supH = 7 * u;
    const std::string ch = test.strCh();
    // The length of the formula is added up before anything is drawn, because its start depends on
    // it. The 2.5 is the fraction bar, which stands for the widths of both texts beside it.
    const float L = lengthOf(cv, "C", nW, nH) + 0.1f + lengthOf(cv, "h,OC", subW, subH) + 0.05f +
                    lengthOf(cv, "=", nW, nH) + 0.1f + 2.5f + 0.15f + lengthOf(cv, "=", nW, nH) + 0.1f +
                    lengthOf(cv, ch, nW, nH) + 0.15f + lengthOf(cv, "cm", nW, nH) + 0.05f +
                    lengthOf(cv, "2", supW, supH) + 0.05f + lengthOf(cv, "/ sec", nW, nH);
    // Centres the formula on the 18 cm page side: a length of 10 starts at 4 and ends at 14, and
    // the frame runs from 3.7 to 14.3. From here y is a running position, moved on by the length
    // of each piece after it is drawn.
    float y = (18 - L) / 2;
    cv.drawBox(2.55f, y - 0.3f, 4.2f, y + L + 0.3f, 0.7f);
    const float x0 = 3.3f;
    const auto normal = [&](const std::string& text, float x, float at, const std::string& align = "l") {
        cv.drawTextSized(text, x, at, false, align, nW, nH, kWeight);
    };
    normal("C", x0, y);
    y += lengthOf(cv, "C", nW, nH) + 0.1f;
    // A smaller x is lower when read, so this drops the text 0.2 below the line; the superscript 2
    // goes the other way.
    cv.drawTextSized("h,OC", x0 - 0.2f, y, false, "l", subW, subH, kWeight);
    y += lengthOf(cv, "h,OC ", subW, subH) + 0.05f;
    normal("=", x0, y);
    y += lengthOf(cv, "=", nW, nH) + 0.1f;
    cv.drawLine(x0, y, x0, y + 2.5f, 1, 0);
    // The numerator lies on the larger x side of the bar and the denominator on the smaller, each
    // centred at half the bar's 2.5 cm.
    normal("7 cm", x0 + 0.4f, y + 1.25f, "c");
    // The numerator is centred, so its end lies half its length past the middle of the bar; the
    // exponent starts there, 0.2 above the numerator's line.
    cv.drawTextSized("2", x0 + 0.6f, y + 1.25f + lengthOf(cv, "7 cm", nW, nH) / 2, false, "l", supW, supH,
                     kWeight);
    normal("Tflex", x0 - 0.4f, y + 1.25f, "c");
    y += 2.5f + 0.15f;
    normal("=", x0, y);
    y += lengthOf(cv, "=", nW, nH) + 0.1f;
    normal(ch, x0, y);
    y += lengthOf(cv, ch, nW, nH) + 0.15f;
    normal("cm", x0, y);
    y += lengthOf(cv, "cm", nW, nH);
    cv.drawTextSized("2", x0 + 0.2f, y, false, "l", supW, supH, kWeight);
    y += lengthOf(cv, "2", 4 * u, 9 * u) + 0.05f;
    normal("/ sec", x0, y);
}

void drawResults(DrawPictureBox::Canvas& cv, const cls_DissTEST& test, float u) {
    const cls_DissOptions& o = test.dissOptions;
    const std::string title =
        Global::upperCase(Strings::getString(5431)) + " = " + Global::formatNumber(test.Zd(), "0.00") + " m";
    cv.fitTextToBox(title, 0.55f, 12, true, false, 22.8f, 9, "c", 2.3f, kWeight);
    // Must follow the title's fit directly: without a size it measures in the current font, which
    // the fit has just chosen. The rows below are drawn in that font too.
    const float L = lengthOf(cv, title);
    const float yS = (18 - L) / 2;
    cv.drawLine(22.45f, yS, 22.45f, yS + L, 1, 0);
    // The equals signs and values stand in two columns whose distance from yS is measured from
    // fixed words, not from the title's own text.
    const float yEq = yS + lengthOf(cv, "DISSIPATION DEPTH ");
    const float yVal = yS + lengthOf(cv, "DISSIPATION DEPTH = ");

    float x = 21.7f;
    const auto line = [&](bool shown, const std::string& label, const std::string& value) {
        if (!shown) return;
        cv.drawText(label, x, yS, false, "l", kWeight);
        cv.drawText("=", x, yEq, false, "l", kWeight);
        cv.drawText(value, x, yVal, false, "l", kWeight);
        // Only a shown row moves x, so hidden rows leave no gap: without Uo, Id stands at 21.7 and
        // OCR at 20.95. All five rows end at 18.7, still clear of the graph's right edge at 17.
        x -= 0.75f;
    };
    line(o.blnWriteU0, "Uo,equil", Global::formatNumber(test.U0, "0.#") + " kPa");
    line(o.blnWriteId, "Id", Global::formatNumber(test.Id, "0.00"));
    line(o.blnWriteOCR, "OCR", Global::formatNumber(test.OCR, "0.00"));
    line(o.blnWriteP0, "Po,final", Global::formatNumber(test.Po(), "0") + " kPa");
    line(o.blnWriteTFlex, "Tflex", Global::formatNumber(Global::roundSignificant(test.FlexT(), 2)) + " min");

    // The formula and the Kh line need a good flex point; without one a single message takes the
    // formula's place, whatever blnWriteKh says.
    if (test.isGoodFlex()) {
        drawChFormula(cv, test, u);
        if (o.blnWriteKh) {
            const std::string kh = Strings::getString(5430) + " Mh = " +
                                   Global::formatNumber(Global::roundSignificant(test.Mh, 2)) +
                                   " MPa, Kh = " + test.strKh() + " cm/sec";
            // Halfway between the page edge and the formula's frame, which begins at 2.55.
            cv.drawTextSized(kh, 1.275f, 9, false, "c", 5 * u, 12 * u, kWeight);
        }
    } else {
        fittedVertical(cv, Strings::getString(5429), 0.65f, 13.5f, 2.5f, 9, "c", 2.6f);
    }
}

void drawAxisTitles(DrawPictureBox::Canvas& cv) {
    fittedVertical(cv, Strings::getString(5427) + " (min)", 0.9f, 5, 5.5f, 9.5f, "c", 2.3f);
    // Has no fit of its own and takes the font chosen for the time title.
    cv.drawText("A (kPa)", 12, 1.2f, true, "c", kWeight);
}

void drawTimeAxis(DrawPictureBox::Canvas& cv, const cls_DissTEST& test) {
    const cls_DissOptions& o = test.dissOptions;
    const auto decades = DissGraph::timeDecades(o.TMin, o.TMax);
    if (!decades) return;
    // Four decades over the 13 cm of the frame give 3.25 cm each, so the tick for 2 in the first
    // one lies at 3 + 0.301 * 3.25 = 3.98.
    const float D = (kBottom - kTop) / static_cast<float>(decades->count);
    // Draws nothing; it chooses one font for all time labels, so they come out equally large
    // whatever their length.
    cv.fitTextToBox(".1", 0.65f, 0.5f, false, false, 0, 0, "c", 2.9f, kWeight);
    for (int32_t i = 0; i <= decades->count; ++i) {
        const float y = kTop + static_cast<float>(i) * D;
        const std::string label = DissGraph::decadeLabel(i + decades->first);
        cv.drawText(label, 6.45f, y, false, "c", kWeight);
        cv.drawText(label, 17.55f, y, false, "c", kWeight);
        // The last pass only labels the lower end of the frame, where no further decade follows.
        if (i == decades->count) break;
        cv.drawLine(kLeft, y, kLeft + kMajorTick, y, 1, 0);
        cv.drawLine(kRight, y, kRight - kMajorTick, y, 1, 0);
        if (i > 0) cv.drawLine(kLeft, y, kRight, y, kThin, 0);
        for (int k = 2; k <= 9; ++k) {
            const float yo = y + static_cast<float>(std::log10(k)) * D;
            // The tick for 5 is drawn 1.3 times as long as the others.
            const float tick = kThin * (k == 5 ? 1.3f : 1.0f);
            cv.drawLine(kLeft, yo, kLeft + tick, yo, 1, 0);
            cv.drawLine(kRight, yo, kRight - tick, yo, 1, 0);
            if (o.TGrid) cv.drawDottedLine(kLeft, yo, kRight, yo);
        }
    }
}

void drawAAxis(DrawPictureBox::Canvas& cv, const cls_DissTEST& test) {
    const cls_DissOptions& o = test.dissOptions;
    const auto step = DissGraph::aLabelStep(o.AMin, o.AMax);
    if (!step) return;
    // For A from 0 to 400 in steps of 100 the labels stand 100 * 10 / 400 = 2.5 cm apart: 0 at x =
    // 7, 100 at 9.5. A missing step has already turned away limits that cannot be divided by.
    const float dx = static_cast<float>(*step) * (kRight - kLeft) / (o.AMax - o.AMin);
    const int32_t n = DissGraph::aLabelIntervals(o.AMin, o.AMax, *step);
    for (int32_t i = 0; i <= n; ++i) {
        const float x = kLeft + static_cast<float>(i) * dx;
        cv.drawLine(x, kTop, x, kTop + kMajorTick, 1, 0);
        cv.drawLine(x, kBottom, x, kBottom - kMajorTick, 1, 0);
        // The labels keep the font of the time axis.
        cv.drawText(Global::formatNumber(static_cast<float>(i * *step) + o.AMin), x, 2.8f, false, "r",
                    kWeight);
        // Runs between the inner ends of the two ticks, so the ticks stay visible as they are.
        if (o.AGrid) cv.drawLine(x, kTop + kMajorTick, x, kBottom - kMajorTick, kThin, 0);
    }
}

void drawReadings(DrawPictureBox::Canvas& cv, const cls_DissTEST& test) {
    const auto& t = test.vect();
    const auto& a = test.vecA();
    for (size_t i = 0; i < t.size(); ++i) {
        // The page mapping takes A before time, the reverse of the order in which the two vectors
        // are fetched; swapped arguments would still compile.
        const PagePoint p = dissipationPoint(test, a[i], t[i]);
        if (!isInsideDissipationFrame(p)) continue;
        cv.drawLine(p.x - kThin, p.y - kThin, p.x + kThin, p.y + kThin, 1, 0);
        cv.drawLine(p.x - kThin, p.y + kThin, p.x + kThin, p.y - kThin, 1, 0);
    }
}

void drawCurve(DrawPictureBox::Canvas& cv, const cls_DissTEST& test) {
    auto walk = DissGraph::curveOf(test);
    if (!walk) return;
    // The absolute value keeps the step from going negative when A falls along the curve. A span
    // of 500 gives 0.005, finer than the window's graph, which stops at 0.01.
    walk->step = std::fabs(walk->aLast - walk->aFirst) / 100.0f / 1000.0f;
    DissGraph::walkFittedCurve(
        *walk, [&](DissGraph::CurvePoint c) { return isInsideDissipationFrame(dissipationPoint(test, c.a, c.t)); },
        [&](DissGraph::CurvePoint a, DissGraph::CurvePoint b) {
            const PagePoint p = dissipationPoint(test, a.a, a.t), q = dissipationPoint(test, b.a, b.t);
            cv.drawLine(p.x, p.y, q.x, q.y, 1.2f, 0);
        });
}

void drawFlexMarker(DrawPictureBox::Canvas& cv, const cls_DissTEST& test) {
    const cls_DissOptions& o = test.dissOptions;
    const float t = test.FlexT(), a = test.FlexA();
    // The negated range also turns away NaN, and the check for finite coordinates below catches
    // limits inside which no place on the axes exists.
    if (!o.blnDrawTFlexSegment || !(o.TMin <= t && t <= o.TMax && o.AMin <= a && a <= o.AMax)) return;
    const PagePoint p = dissipationPoint(test, a, t);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    // Time runs down the page, so a mark at one time is a line across it, 1 cm long and centred on
    // the flex point.
    cv.drawLine(p.x - 0.5f, p.y, p.x + 0.5f, p.y, 1.5f, 0);
    fittedVertical(cv, "TFlex", 0.7f, 5, p.x + 1, p.y, "c", 2.9f);
}

void drawU0Line(DrawPictureBox::Canvas& cv, const cls_DissTEST& test) {
    if (!(test.U0 > 0)) return;
    // A constant A gives both ends the same x, so the line runs straight down the frame from TMin
    // to TMax. If either end is outside, nothing is drawn.
    const PagePoint p1 = dissipationPoint(test, test.U0, test.dissOptions.TMin);
    const PagePoint p2 = dissipationPoint(test, test.U0, test.dissOptions.TMax);
    if (!isInsideDissipationFrame(p1) || !isInsideDissipationFrame(p2)) return;
    cv.drawLine(p1.x, p1.y, p2.x, p2.y, 1, 2);
    fittedVertical(cv, "Uo", 0.6f, 4, p1.x + 0.4f, p1.y + 0.4f, "l", 2.9f);
}

void drawBody(DrawPictureBox::Canvas& cv, const cls_DissTEST& test) {
    // Titles, time axis and A axis must stay in this order because of the font: the A labels use
    // the one chosen for the time labels, or the title's if the time axis was left out.
    drawAxisTitles(cv);
    cv.drawBox(kLeft, kTop, kRight, kBottom, 1);
    drawTimeAxis(cv, test);
    drawAAxis(cv, test);
    drawReadings(cv, test);
    drawCurve(cv, test);
    drawFlexMarker(cv, test);
    drawU0Line(cv, test);
}
}  // namespace

PagePoint dissipationPoint(const cls_DissTEST& test, float a, float t) {
    // With A from 0 to 400, a reading of 100 has the fraction 0.25 and lies at x = 0.25 * 10 + 7 =
    // 9.5. With time from 0.1 to 1000, 1 minute is one decade of four and lies at y = 0.25 * 13 +
    // 3 = 6.25.
    const cls_DissOptions& o = test.dissOptions;
    return {DissGraph::aFraction(o, a) * (kRight - kLeft) + kLeft,
            DissGraph::timeFraction(o, t) * (kBottom - kTop) + kTop};
}

// Points on the border are inside. NaN fails the comparisons, so a point without a place is
// rejected here and needs no check by the caller.
bool isInsideDissipationFrame(PagePoint p) {
    return p.x >= kLeft && p.x <= kRight && p.y >= kTop && p.y <= kBottom;
}

void drawDissipationHeader(DrawPictureBox::Canvas& cv, const cls_DissTEST& test) { drawHeader(cv, test); }

void drawDissipationResults(DrawPictureBox::Canvas& cv, const cls_DissTEST& test, float u) {
    drawResults(cv, test, u);
}

void drawDissipationBody(DrawPictureBox::Canvas& cv, const cls_DissTEST& test) { drawBody(cv, test); }
}  // namespace DrawZELK
