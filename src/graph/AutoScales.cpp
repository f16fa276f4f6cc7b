// Automatic Y scales of the panels and the line attributes of their curves.
#include <vector>

#include "graph/CodeText.h"
#include "graph/DrawManager.h"
#include "graph/GraphPage.h"
#include "graph/ParameterScales.h"

namespace {
// Colours keep red in the lowest byte: 16711680 is 0xFF0000, blue alone, and 255 is 0x0000FF, red
// alone.
constexpr int32_t kReceiver1Colour = 16711680;  // blue
constexpr int32_t kReceiver2Colour = 255;       // red

// The drawn verticals that are still marked, in order: the curves of a panel
// were made from these.
std::vector<const GraphVertical*> markedVerticals() {
    // The pointers are borrowed from colDraw and must not outlive its entries. With the first and
    // third of three verticals marked, the list has two entries and the second is the third
    // vertical.
    std::vector<const GraphVertical*> marked;
    for (const auto& V : Global::gDataGraph->colDraw) {
        if (V->blnGraphVertical) marked.push_back(V.get());
    }
    return marked;
}

void copyStyle(const GraphVertical& V, cls_BoxLine& line) {
    line.intLineStyle = V.intLineStyle;
    line.intLineType = V.intLineType;
    line.sngDimWidth = V.sngDimWidth;
    line.intCodSymbol = V.intCodSymbol;
}

// Curves of one panel of a composite or single-parameter page.
bool styleSinglePanel(cls_BoxOptions& B, const std::vector<const GraphVertical*>& marked) {
    const auto& o = *Global::gGraphOptions;
    // A panel without curves has nothing to style, which is no failure.
    if (!B.colBoxLines) return true;
    const bool vp = GraphCode::upper(B.strBoxName) == "VP";
    // Counts the curves from 1. In a superimposed "VP" panel the whole-number division (j + 1) / 2
    // gives curves 1 and 2 the first vertical, 3 and 4 the second; when not superimposed, both
    // take the first.
    int j = 0;
    for (const auto& line : *B.colBoxLines) {
        ++j;
        // A "VP" panel holds the two receivers of each vertical in turn.
        const int n = vp ? (o.isSuperimposed() ? (j + 1) / 2 : 1) : j;
        // More curves than marked verticals can account for: with two marked, a third plain curve
        // stops here, and the two before it are already styled.
        if (n < 1 || n > static_cast<int>(marked.size())) return false;
        const GraphVertical& V = *marked[static_cast<std::size_t>(n - 1)];
        B.Zw = V.Zw();
        line->sngLineZShift = o.isZDepth() ? V.sngZShift : -V.sngZabs;
        copyStyle(V, *line);
        if (o.isSuperimposed() || o.isStylePersonal()) {
            // The vertical's own colour wins over the receiver colours, so both receivers of a
            // vertical then look alike.
            line->lngColor = V.lngColor;
        } else if (vp) {
            line->lngColor = j == 1 ? kReceiver1Colour : kReceiver2Colour;
        } else {
            line->lngColor = 0;
        }
    }
    return true;
}
}  // namespace

namespace DrawManager {
bool autorangeBoxes() {
    if (!GraphPage::ready()) return false;
    auto& o = *Global::gGraphOptions;
    for (const auto& B : *Global::gGraphBoxes) {
        // Each scale below is a value per unit of this width, so the width must not be zero.
        const float width = B->RX - B->LX;
        const std::string code = GraphCode::upper(B->strBoxName);
        if (B->blnlabelValid && !o.isProfile()) {
            const float best = DMTGlobal::gStatistics.siteStat.getNameBestMax(B->strBoxName);
            B->indScalaY(DMTGlobal::scaleIndexFor(B->strBoxName, best / width));
        } else if (B->blnlabelValid) {
            // Every column of a cross section shows one common maximum, with headroom.
            o.setBestProfileMax(B->strBoxName);
            // A maximum of 200 on a width of 50 gives 1.15 * 200 / 50 = 4.6, so the highest value
            // reaches 200 / 4.6, about 43.5 of the 50.
            B->scalaY = static_cast<float>(1.15 * o.sngProfileMaxYLab / width);
        } else if (code == "ID") {
            // Without a valid label the full width stands for a fixed value: 5 for "ID", 2 for
            // "UD", 25 for "PHI". Panels of other names keep their scale.
            B->scalaY = 5.0f / width;
        } else if (code == "UD") {
            B->scalaY = 2.0f / width;
        } else if (code == "PHI") {
            B->scalaY = 25.0f / width;
        }
    }
    return true;
}

bool applyLineStyles() {
    if (!GraphPage::ready()) return false;
    const auto& o = *Global::gGraphOptions;
    const auto marked = markedVerticals();
    auto& boxes = *Global::gGraphBoxes;
    if (o.graphType() == "C") {
        for (const auto& B : boxes) {
            if (!styleSinglePanel(*B, marked)) return false;
        }
    } else if (o.graphType() == "S") {
        // Only the first panel is styled here; a page without panels counts as done.
        if (!boxes.empty() && !styleSinglePanel(*boxes.front(), marked)) return false;
    } else if (o.graphType() == "P") {
        const auto range = GraphPage::pageRange();
        if (!range) return false;
        const auto& drawn = Global::gDataGraph->colDraw;
        // Moves on only for marked verticals. With verticals 4 to 6 on the page and 5 unmarked,
        // panels 0 and 1 belong to 4 and 6.
        std::size_t k = 0;
        for (int i = range->first; i <= range->second; ++i) {
            // The page range counts from 1 with both ends included, hence i - 1.
            const GraphVertical& V = *drawn[static_cast<std::size_t>(i - 1)];
            if (!V.blnGraphVertical) continue;
            if (k >= boxes.size()) return false;
            cls_BoxOptions& B = *boxes[k++];
            // The panel has already been counted, so skipping it keeps the later panels matched to
            // their verticals.
            if (!B.colBoxLines) continue;
            const bool vp = GraphCode::upper(B.strBoxName) == "VP";
            int m = 1;
            for (const auto& line : *B.colBoxLines) {
                // Here the shift is the panel's own, not one worked out from the vertical as on
                // the other pages.
                line->sngLineZShift = B.sngBoxZShift;
                copyStyle(V, *line);
                // The two receivers keep their colours whatever the style.
                if (vp) {
                    line->lngColor = m == 1 ? kReceiver1Colour : kReceiver2Colour;
                    ++m;
                } else {
                    line->lngColor = o.isStylePersonal() ? V.lngColor : 0;
                }
            }
        }
    }
    return true;
}
}  // namespace DrawManager
