#include "seismic/draw/PseudoTracePage.h"

#include <algorithm>
#include <cmath>

#include "base/NumberText.h"
#include "base/Strings.h"
#include "base/NiceScales.h"
#include "canvas/CanvasLayouts.h"
#include "canvas/DrawPictureBox.h"
#include "seismic/Seismogram.h"
#include "seismic/draw/DrawSismograms.h"
#include "seismic/draw/TracePageParts.h"
#include "seismic/pseudo/cls_VPseudo.h"

namespace DMTGlobal {
int16_t gPseudoTracesScreen = 15;
int16_t gPseudoTracesReport = 30;

void initPseudoPageSettings() {
    gPseudoTracesScreen = 15;
    gPseudoTracesReport = 30;
}
}  // namespace DMTGlobal

namespace DrawSismograms {
namespace {
using namespace DrawPictureBox;

using namespace pages;
constexpr float kRatio = 2.9f;
constexpr int16_t kNoFilter = 6;
// Rows lower than this (twips) hold their depth and arrival on one line.
constexpr float kTwoLineRow = 550;
// "Depth", "Arrival time"
constexpr int16_t kDepthName = 5206;
constexpr int16_t kArrivalName = 5207;

// The page being drawn.
struct Page {
    float W = 0;                  // picture width (twips)
    float L = 0, M = 0;           // label column width, top and bottom margin
    float width = 0, height = 0;  // plot area
    float tmin = 0, tmax = 0;
    float S = 0;  // twips per us; 0 when the time window has no length
};

// The row's trace: filtered or raw samples of the receiver with their mean
// and extremes.
struct RowTrace {
    const std::vector<float>* samples = nullptr;
    float mean = 0, max = 0, min = 0;
};

RowTrace traceOf(const cls_SEISMOGRAM& s, int16_t canale, bool filtered) {
    if (filtered) {
        if (canale == 1) return {&s.vG1f(), s.mediaG1f(), s.maxG1F(), s.minG1F()};
        return {&s.vG2f(), s.mediaG2f(), s.maxG2F(), s.minG2F()};
    }
    if (canale == 1) return {&s.vG1r(), s.mediaG1r(), s.maxG1R(), s.minG1R()};
    return {&s.vG2r(), s.mediaG2r(), s.maxG2R(), s.minG2R()};
}

int16_t clampIndex(int16_t i, int16_t n) { return std::max<int16_t>(0, std::min(i, n)); }

// The stacked trace of one row, between its top and its bottom: segments that
// leave the row are left out whole. The stack is filtered on a copy: the
// page stays as read, for any other thread drawing it.
void drawRowTrace(Canvas& cv, const Page& page, const TracePage& shown, const cls_SEISMOGRAM& read, float top,
                  float bottom, float yMid) {
    cls_SEISMOGRAM stack = read;
    stack.setDefaultElabParameters();
    stack.prepareForEvalv();
    stack.elab_filterCode = shown.filterCode;
    stack.elab_filterParams = {Global::parseNumber(std::to_string(shown.cutFrequency))};
    stack.filterSeismogramManager();

    const int16_t canale = shown.canale;
    const RowTrace trace = traceOf(stack, canale, shown.filterCode != kNoFilter);
    float peak = std::max(std::fabs(trace.max - trace.mean), std::fabs(trace.min - trace.mean));
    peak = std::max(peak, 1.0f);
    cv.setPenColor(receiverColor(canale));
    const int16_t n = stack.intN();
    const int16_t iFrom = clampIndex(stack.returnIndexTvec(page.tmin), n);
    const int16_t iTo = clampIndex(stack.returnIndexTvec(page.tmax), n);
    const float D = canale == 2 ? stack.sngDelayCh2 : 0.0f;
    const float scaleA = shown.scaleA;
    // A scale that is not positive (a file that lost it) draws no trace.
    if (iFrom >= iTo || page.S == 0 || !(scaleA > 0)) return;
    const std::vector<float>& a = *trace.samples;
    if (a.size() < static_cast<size_t>(iTo)) return;
    const float k = 0.9f * (bottom - top) / (2 * peak * scaleA);
    for (int16_t i = iFrom; i <= iTo - 2; ++i) {
        const float y1 = yMid - (a[static_cast<size_t>(i)] - trace.mean) * k;
        const float y2 = yMid - (a[static_cast<size_t>(i + 1)] - trace.mean) * k;
        if (!(y1 > top && y1 < bottom && y2 > top && y2 < bottom)) continue;
        const float x1 = (stack.vTi(i) - page.tmin + D) * page.S;
        const float x2 = (stack.vTi(static_cast<int16_t>(i + 1)) - page.tmin + D) * page.S;
        cv.drawLine(x1, y1, x2, y2, 1, 0);
    }
}
}  // namespace

TimeTicks timeAxisTicks(float tmin, float tmax, float pictureWidth) {
    TimeTicks ticks;
    ticks.divisions = static_cast<int16_t>(std::floor((pictureWidth - 7500.0f) / 3000.0f) + 6);
    const float step = DMTGlobal::niceScaleUp1245((tmax - tmin) / static_cast<float>(ticks.divisions));
    if (!(step >= 1)) return ticks;
    ticks.step = step;
    ticks.pattern = step >= 1000 ? "0" : "0.0##";
    const float t0 = tmin == 0 ? 0.0f : static_cast<float>(std::ceil(tmin / step) * step);
    for (int i = 0;; ++i) {
        const auto t = static_cast<float>(static_cast<double>(t0) + static_cast<double>(i) * step);
        if (!(t <= tmax)) break;
        ticks.times.push_back(t);
    }
    return ticks;
}

namespace {
// The time axis of the page being drawn (tmin, tmax in us).
void drawPseudoTimeAxis(Canvas& cv, const Page& p, float tmin, float tmax) {
    const TimeTicks ticks = timeAxisTicks(tmin, tmax, p.W);
    if (ticks.step == 0 || p.S == 0) return;
    cv.setForeColor(kBlack);
    const float t0 = ticks.times.empty() ? tmin : ticks.times.front();
    // Fitted to the first label as it is drawn (in ms): fitted to its value
    // in us, a first label such as "-1" came out squeezed to a sliver.
    cv.fitTextToBox(Global::formatNumber(t0 * 0.001f, ticks.pattern), 0.6f * p.M,
                    0.5f * p.width / static_cast<float>(ticks.divisions), false, true, 0, 0, "c", 3, kBold);
    const float T = p.width / 50;
    for (const float t : ticks.times) {
        const float x = (t - tmin) * p.S;
        const std::string label = Global::formatNumber(t * 0.001f, ticks.pattern);
        cv.drawText(label, x, -0.4f * p.M, true, "c", kBold);
        cv.drawText(label, x, p.height + 0.4f * p.M, true, "c", kBold);
        if (tmin < t && t < tmax) {
            cv.setPenColor(kBlack);
            cv.drawLine(x, 0, x, T, 1, 0);
            cv.drawLine(x, p.height - T, x, p.height, 1, 0);
            cv.setPenColor(kGrey);
            cv.drawDottedLine(x, T, x, p.height - T);
        }
    }
    cv.drawText("[ms]", -0.5f * p.L, p.height + 0.37f * p.M, true, "c", kBold);
}
}  // namespace

TracePage readTracePage(const cls_VPseudo& test, int16_t canale, int16_t first, int16_t rowsPerPage) {
    TracePage page;
    page.canale = canale;
    page.tmin = test.getTmin(canale);
    page.tmax = test.getTmax(canale);
    page.scaleA = test.getScaleA(canale);
    page.filterCode = test.getFilterCode(canale);
    page.cutFrequency = test.getCutFrequency(canale);
    page.rowsPerPage = rowsPerPage;
    page.smallLettering = rowsPerPage > DMTGlobal::gPseudoTracesScreen;
    page.depthTitle = "Z " + Strings::getString(kDepthName) + " [m]";
    page.arrivalTitle = "T* " + Strings::getString(kArrivalName) + " [ms]";

    const cls_VPseudo::ItemList* items = test.collectionCanale(canale);
    const int16_t last = std::min<int16_t>(test.N(canale), static_cast<int16_t>(first + rowsPerPage - 1));
    if (items == nullptr || last < first) return page;
    page.positions = static_cast<size_t>(last - first + 1);
    for (int16_t j = std::max<int16_t>(first, 1); j <= last; ++j) {
        const cls_ZPItem& item = *(*items)[static_cast<size_t>(j - 1)];
        if (item.NST() <= 0) continue;
        TracePage::Row row;
        row.position = j;
        row.Z = item.Z;
        row.tArrival = item.tArrival;
        cls_SEISMOGRAM stack = item.returnStackedSeismogram(test.strSeismogramFolder);
        // No selected file could be read (each one was reported): a row without trace.
        if (stack.intN() >= 1) row.stack = std::move(stack);
        page.rows.push_back(std::move(row));
    }
    return page;
}

TracePageDrawn drawTracePage(const TracePage& shown, QPaintDevice& picture) {
    const float tmin = shown.tmin;
    const float tmax = shown.tmax;
    const int16_t canale = shown.canale;
    const int16_t rowsPerPage = shown.rowsPerPage;

    const float W = twipsWide(picture);
    const float H = twipsHigh(picture);
    Canvas cv;
    applyCanvas(cv, stackedTracesCanvas(W, H));
    TracePageDrawn drawn;
    drawn.layout = cv.layout;
    Page page;
    page.W = W;
    page.L = cv.layout.marginLeft;
    page.M = cv.layout.marginTop;
    page.width = cv.layout.plotWidth;
    page.height = cv.layout.plotHeight;
    page.tmin = tmin;
    page.tmax = tmax;
    if (rowsPerPage < 1 || !cv.attachPicture(picture)) return drawn;
    drawn.mapping = cv.mapping();
    const Page& p = page;
    cv.setColors(kBlack, kWhite);
    cv.setPenColor(kBlack);
    cv.drawBox(0, 0, p.width, p.height, 1);

    // A time window without length has no time scale: the page shows no
    // axis, traces or marks.
    page.S = tmax != tmin ? p.width / (tmax - tmin) : 0;
    drawPseudoTimeAxis(cv, page, tmin, tmax);
    const float R = p.height / static_cast<float>(rowsPerPage);

    const std::string& arrivalTitle = shown.arrivalTitle;
    cv.fitTextToBox(arrivalTitle, 0.4f * p.M, 0.8f * p.L, false, true, 0, 0, "c", kRatio, kBold);
    cv.setForeColor(kBlack);
    cv.drawText(shown.depthTitle, -0.5f * p.L, -0.66f * p.M, true, "c", kBold);
    cv.drawText(arrivalTitle, -0.5f * p.L, -0.33f * p.M, true, "c", kBold);

    cv.setForeColor(kGrey);
    cv.drawBox(-0.92f * p.L, 0, -0.08f * p.L, p.height, 0);
    float f = 0.18f;
    if (shown.smallLettering) {
        cv.fitTextToBox(arrivalTitle, 0.3f * p.M, 0.8f * p.L, false, true, 0, 0, "c", kRatio, kBold);
        f = 0.14f;
    }

    drawn.plotMap.assign(shown.positions, 0);
    int16_t r = 0;
    for (const TracePage::Row& row : shown.rows) {
        ++r;
        drawn.plotMap[static_cast<size_t>(r - 1)] = row.position;
        const float top = static_cast<float>(r - 1) * R;
        const float bottom = static_cast<float>(r) * R;
        const float yMid = (static_cast<float>(r) - 0.5f) * R;
        cv.setPenColor(kGrey);
        cv.drawLine(0, bottom, p.width, bottom, 0.5f, 0);
        cv.setPenColor(kLightGrey);
        cv.drawLine(0, yMid, p.width, yMid, 0.3f, 0);

        if (row.stack) drawRowTrace(cv, page, shown, *row.stack, top, bottom, yMid);

        const float t = row.tArrival;
        if (t > 0 && tmin <= t && t <= tmax && p.S != 0) {
            cv.setPenColor(receiverColor(canale));
            const float x = (t - tmin) * p.S;
            cv.drawLine(x, yMid - R / 8, x, yMid + R / 8, 1, 0);
        }

        const std::string Zt = Global::formatNumber(row.Z, "0.000");
        // In ms to the microsecond, the finest step the time axis marks.
        const std::string Tt = Global::formatNumber(row.tArrival / 1000, "0.000");
        if (R < kTwoLineRow) {
            // The widest label, spaced as the labels are, as high as the row
            // and no wider than the label column: where the column is narrow
            // the letters are made smaller, never narrower.
            cv.fitTextKeepingShape("Z = 55.555   T* = 55.555", R, 0.8f * p.L, kBold);
            cv.drawText("Z = " + Zt + "   T* = " + Tt, -0.5f * p.L, yMid, true, "c", kBold);
        } else {
            cv.drawText("Z = " + Zt, -0.5f * p.L, yMid - f * p.M, true, "c", kBold);
            cv.drawText("T* = " + Tt, -0.5f * p.L, yMid + f * p.M, true, "c", kBold);
        }
        cv.setPenColor(kGrey);
        cv.drawLine(-0.92f * p.L, bottom, -0.08f * p.L, bottom, 0, 0);
    }
    cv.releasePicture();
    return drawn;
}

TracePageDrawn drawPseudoInterval(const cls_VPseudo& test, int16_t canale, QPaintDevice& picture,
                                  int16_t first, int16_t rowsPerPage) {
    return drawTracePage(readTracePage(test, canale, first, rowsPerPage), picture);
}
}  // namespace DrawSismograms
