/*
 * Holds the rules that keep a page's options consistent and derives its geometry from them.
 * Setting the type or code refreshes the flags for the data needed; setting the verticals per page
 * refreshes column width, gaps and page count. The legend grid is computed by setGraphLegend and
 * then read by the legend position, offset and height functions, so it has to be laid out before
 * they are asked. Functions without a count argument read the shared panels and drawn verticals,
 * so their answers change with that model.
 */
#include "graph/ResultsGraphOptions.h"

#include <algorithm>
#include <cmath>

#include "base/DMTGlobal.h"
#include "graph/GraphGlobals.h"
#include "graph/ParameterScales.h"

namespace {
constexpr double kPageWidth = 26.5;  // landscape page, cm

// The panels and the drawn verticals of the shared page model, the page being built.
std::size_t sharedPanels() { return Global::gGraphBoxes ? Global::gGraphBoxes->size() : 0; }
std::size_t sharedDrawn() { return Global::gDataGraph ? Global::gDataGraph->colDraw.size() : 0; }

// Characters of a UTF-8 text (continuation bytes not counted).
std::size_t characters(const std::string& s) {
    // UTF-8 continuation bytes have the form 10xxxxxx; leaving them out counts an accented letter
    // of two bytes as one character.
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
}  // namespace

void cls_ResultsGraphOptions::graphType(const std::string& vNewValue) {
    // Compared before the value is overwritten. Assigning the same type again clears the flag, so
    // it describes the last assignment only.
    blnChangedType_ = vNewValue != strGraphType;
    strGraphType = vNewValue;
    setGraphDataFlags();
}

void cls_ResultsGraphOptions::graphCode(int16_t vNewValue) {
    blnChangedCode_ = vNewValue != intGraphCode;
    intGraphCode = vNewValue;
    setGraphDataFlags();
}

void cls_ResultsGraphOptions::setGraphTypeCode(const std::string& strType, int16_t intCode) {
    graphType(strType);
    // Each setter recomputes the data flags; the first does so with the old code, and this second
    // call settles them for the new pair.
    graphCode(intCode);
}

void cls_ResultsGraphOptions::setGraphDataFlags() {
    // Cleared first, so a type or code outside the ranges below, such as the initial code -1,
    // needs no data at all.
    blnGraphDMT = blnGraphVs = blnGraphVp = false;
    const int16_t code = intGraphCode;
    if (strGraphType == "C" && code >= 0 && code <= 12) {
        blnGraphDMT = true;
        blnGraphVs = code == 1 || code == 2 || code == 10 || code == 11;
    } else if ((strGraphType == "S" || strGraphType == "P") && code >= 0 && code <= 16) {
        if (code == 13 || code == 14) {
            blnGraphVs = true;
        } else if (code == 15) {
            blnGraphVp = true;
        } else {
            blnGraphDMT = true;
        }
    }
}

bool cls_ResultsGraphOptions::indScalaZ(int16_t k) {
    // The index is stored even when it lies outside the list; the scale then keeps its former
    // value. Index 2 gives 0.2 m per cm, or -0.2 on a page that is not horizontal.
    intIndZscale = k;
    const auto value = DMTGlobal::zScaleValue(k);
    if (!value) return false;
    sngZscale = *value;
    // The sign follows the orientation of the page being built, which is this
    // object whenever the system writes the scale.
    const cls_ResultsGraphOptions& shared = Global::gGraphOptions ? *Global::gGraphOptions : *this;
    if (!shared.isHorizontal()) sngZscale = -sngZscale;
    return true;
}

void cls_ResultsGraphOptions::intTestsPerPage(int16_t vNewValue) {
    // Stored before NSPace is called, which divides the leftover width by this count.
    intTestsXPage = vNewValue;
    // Each gap is 0.38 of a column: 12 verticals give 26.5 / (13 * 0.38 + 12), about 1.56 cm a
    // column and 0.59 cm a gap.
    NSPace(static_cast<float>(kPageWidth / ((vNewValue + 1) * 0.38 + vNewValue)));
    setMaxPageProfile();
}

void cls_ResultsGraphOptions::NSPace(float vNewValue) {
    sngNSpace = vNewValue;
    // The width left over is shared by one gap more than there are columns: 12 columns of 2 cm
    // leave 2.5 cm for 13 gaps, about 0.19 cm each.
    sngBSpace = static_cast<float>((kPageWidth - intTestsXPage * static_cast<double>(vNewValue)) /
                                   (intTestsXPage + 1));
}

float cls_ResultsGraphOptions::getLXforProfile(int16_t i) const {
    // Columns count from 1 and each has its gap on the left, so column 1 starts one gap in from
    // the edge and the last leaves one gap free at the right.
    return static_cast<float>((i - 1) * (static_cast<double>(sngNSpace) + sngBSpace) + sngBSpace);
}

float cls_ResultsGraphOptions::getRXforProfile(int16_t i) const {
    return static_cast<float>(i * (static_cast<double>(sngNSpace) + sngBSpace));
}

void cls_ResultsGraphOptions::setMaxPageProfile() {
    const int t = intTestsXPage;
    if (t == 0) {
        // No verticals per page: no pages.
        maxPageProfile = 0;
        curPageProfile = 0;
        return;
    }
    const int d = static_cast<int>(sharedDrawn());
    int p = d / t;
    // Rounds up: 25 verticals at 12 a page give 2 full pages and a third for the last one.
    if (t * p < d) ++p;
    // The page shown is kept while the count stays the same; otherwise it returns to the first, as
    // the old number might no longer exist.
    if (p != maxPageProfile) {
        maxPageProfile = static_cast<int16_t>(p);
        curPageProfile = 0;
    }
}

void cls_ResultsGraphOptions::setBestProfileMax(const std::string& param) {
    sngProfileMaxYLab = DMTGlobal::niceScaleUp12345(DMTGlobal::gStatistics.siteStat.getNameBestMax(param));
}

void cls_ResultsGraphOptions::setGraphLegend() {
    const int n = static_cast<int>(colLegend ? colLegend->size() : 0);
    // With no entries the former grid values stay as they are.
    if (n == 0) return;
    const int c = isComposite() ? 5 : 4;
    // One entry more than the usual number still fits on a single row; fewer entries keep the
    // usual column width.
    if (n <= c + 1) {
        legendNumRows = 1;
        legendNumCols = static_cast<int16_t>(std::max(c, n));
    } else {
        // A column is added when the last row would hold a single entry: 11 entries on a composite
        // page take 6 columns and 2 rows, while 12 take 5 columns and 3 rows.
        legendNumCols = static_cast<int16_t>(n - (n / c) * c == 1 ? c + 1 : c);
        legendNumRows = static_cast<int16_t>(static_cast<int>(std::floor((n - 0.1) / legendNumCols)) + 1);
    }
    // For a composite page this depends on the shared panel count, so the panels must be in place
    // before the legend is laid out.
    if ((isComposite() || isProfile()) && isUpLabels()) {
        legendMaxCmY = 0.45f;
        legendRowCmY = 0.55f;
        legendOffsetCmX = 1.2f;
        legendCmX = static_cast<float>((kPageWidth - 2 * 1.2) / legendNumCols);
    } else if (isComposite()) {
        legendMaxCmY = 0.45f;
        legendRowCmY = 0.55f;
        legendOffsetCmX = 1.2f;
        legendCmX = static_cast<float>((23.8 - 1.2) / legendNumCols);
    } else if (isSingle()) {
        legendMaxCmY = 0.45f;
        legendRowCmY = 0.65f;
        legendOffsetCmX = 1.6f;
        legendCmX = static_cast<float>((18 - 1.6) / legendNumCols);
    }
}

std::optional<float> cls_ResultsGraphOptions::getLegendCMOffsetX(int i) const {
    if (legendNumCols == 0) return std::nullopt;
    // Subtracting 0.1 keeps the last entry of a row on that row: with 5 columns, entry 5 falls on
    // row 1 and entry 6 on row 2, column 0.
    const int r = static_cast<int>(std::floor((i - 0.1) / legendNumCols)) + 1;
    const int column = i - 1 - (r - 1) * legendNumCols;
    return static_cast<float>(column * static_cast<double>(legendCmX) + legendOffsetCmX);
}

std::optional<float> cls_ResultsGraphOptions::getLegendCMOffsetY(int i) const {
    if (legendNumCols == 0) return std::nullopt;
    const int r = static_cast<int>(std::floor((i - 0.1) / legendNumCols)) + 1;
    const double bottom = isHorizontal() ? 18.0 : 23.8;
    // Rows are stacked up from the bottom limit: on a composite page with two rows of 0.55 cm, row
    // 1 lies at 16.9 and row 2 at 17.45.
    return static_cast<float>(bottom - (legendNumRows - r + 1) * static_cast<double>(legendRowCmY));
}

bool cls_ResultsGraphOptions::isUpLabels() const { return isUpLabels(sharedPanels()); }

bool cls_ResultsGraphOptions::isUpLabels(std::size_t panels) const {
    if (isProfile()) return true;
    return isComposite() && panels > 4;
}

bool cls_ResultsGraphOptions::isFiveGraphs() const {
    return isComposite() &&
           (intGraphCode == 1 || intGraphCode == 2 || intGraphCode == 10 || intGraphCode == 11);
}

float cls_ResultsGraphOptions::getOffset() const { return getOffset(sharedPanels()); }

float cls_ResultsGraphOptions::getOffset(std::size_t panels) const {
    double offset;
    if (isSingle()) {
        offset = 0.7;
    } else if (isUpLabels(panels)) {
        offset = isProfile() ? 2.3 : 1.1;
    } else {
        offset = blnFullLabels ? 0.15 : 0.5;
    }
    if (isProfile() || isSuperimposed()) {
        // More legend rows make the offset smaller: a cross section with one row gets 2.3 -
        // (0.4675 + 0.225) / 2, about 1.95 cm.
        offset -= (legendNumRows * 0.85 * legendRowCmY + 0.5 * legendMaxCmY) / 2;
    }
    return static_cast<float>(offset);
}

double cls_ResultsGraphOptions::getAvailableYcm() const {
    double height;
    if (isSingle()) {
        height = 20;
    } else if (isUpLabels()) {
        height = 12;
    } else {
        height = blnFullLabels ? 14.2 : 15.5;
    }
    if (colLegend && !colLegend->empty()) {
        // A composite page with full labels, at most 4 panels and one legend row keeps 14.2 -
        // 0.715 + 0.225 = 13.71 cm.
        height = height - legendNumRows * 1.3 * legendRowCmY + 0.5 * legendMaxCmY;
    }
    return height;
}

float cls_ResultsGraphOptions::distanceLabelsYTick() const {
    if (isComposite()) return 0.35f;
    if (isSingle()) return 0.47f;
    if (isProfile()) return static_cast<float>(0.53 - 0.022 * std::min<int>(intTestsXPage, 15));
    return 0.0f;
}

float cls_ResultsGraphOptions::distanceLabelsZTick() const {
    if (isComposite()) return 0.19f;
    if (isSingle()) return 0.33f;
    // Labels move closer as columns get narrower: 12 a page give 0.098 cm. The cap at 15 holds the
    // distance at 0.035; without it, 17 would make it negative.
    if (isProfile()) return static_cast<float>(0.35 - 0.021 * std::min<int>(intTestsXPage, 15));
    return 0.0f;
}

bool cls_ResultsGraphOptions::isOneVertical() const { return isOneVertical(sharedDrawn()); }

bool cls_ResultsGraphOptions::isOneVertical(std::size_t drawn) const {
    // A page that is neither superimposed nor a cross section counts as one vertical whatever the
    // number drawn.
    return (!blnSuperImposed && !isProfile()) || drawn == 1;
}

bool cls_ResultsGraphOptions::isZwSameForVertsToPlot() const {
    return isZwSameForVertsToPlot(Global::gDataGraph.get());
}

bool cls_ResultsGraphOptions::isZwSameForVertsToPlot(const cls_DataGraph* data) {
    if (!data) return true;
    const auto& drawn = data->colDraw;
    // Comparing neighbours is enough, since equality carries along the list; an empty set or a
    // single vertical gives true.
    for (std::size_t i = 1; i < drawn.size(); ++i) {
        if (drawn[i - 1]->Zw() != drawn[i]->Zw()) return false;
    }
    return true;
}

void cls_ResultsGraphOptions::setBestRGO() {
    intStyleCod = 0;
    isZDepth(true);
    isSuperimposed(false);
    blnFullLabels = true;
    indScalaZ(2);
    lngBackColor = 16777215;
    lngForeColor = 0;
    blnLargeLabels = false;
    blnGridZ = false;
    blnGridY = false;
    const int verticals = Global::gDataGraph ? Global::gDataGraph->Count() : 0;
    intTestsPerPage(static_cast<int16_t>(std::min(verticals, 12)));
    // Without a selected vertical the general options above are set, but type and code stay as
    // they were.
    if (!Global::gDataGraph || !Global::gDataGraph->selectedVertical()) return;
    const GraphVertical& sv = *Global::gDataGraph->selectedVertical();
    // A vertical missing from the statistics counts as one without friction angles.
    const bool phiInMost = DMTGlobal::gStatistics.isPhiTotPercent(0.85f, sv.strVertName).value_or(false);
    // The combined case must come before the DMT one, which would otherwise catch it and leave out
    // the Vs panels.
    if (sv.isDMT() && sv.isVs()) {
        setGraphTypeCode("C", phiInMost ? 11 : 1);
    } else if (sv.isDMT()) {
        setGraphTypeCode("C", phiInMost ? 3 : 0);
    } else if (sv.isVs()) {
        setGraphTypeCode("S", 13);
    } else if (sv.isVp()) {
        setGraphTypeCode("S", 15);
    }
}

std::string cls_ResultsGraphOptions::maxStringLegend() const {
    if (!colLegend || colLegend->empty()) {
        DMTGlobal::showError(DMTGlobal::kErrSubscript, "The legend has no entries.");
        return {};
    }
    std::string longest = colLegend->front()->filename;
    for (const auto& item : *colLegend) {
        // The strict comparison keeps the first of several equally long names.
        if (characters(item->filename) > characters(longest)) longest = item->filename;
    }
    return longest;
}

void cls_ResultsGraphOptions::clone(const cls_ResultsGraphOptions& cRGO) {
    // The assignment below copies the private change flags as well, so this object's own are saved
    // and put back; blnChangedGraph keeps describing assignments made here, not those of the
    // source.
    const bool changedType = blnChangedType_;
    const bool changedCode = blnChangedCode_;
    *this = cRGO;
    blnChangedType_ = changedType;
    blnChangedCode_ = changedCode;
}
