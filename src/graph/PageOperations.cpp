/*
 * Changes the results page held in the shared Global objects and rebuilds what depends on the
 * change. The PageSteps functions chain DrawManager steps with &&, so the first step that fails
 * ends the operation, and nothing here undoes the steps already run. The PageEdits functions write
 * options and vertical flags; apart from the Z scale and a new superimposed legend, they leave the
 * rebuilding to the caller. A setter such as intTestsPerPage also derives column widths and the
 * page count, so it has to run before the layout is made.
 */
#include "graph/PageOperations.h"

#include <algorithm>
#include <cmath>

#include "base/NumberText.h"
#include "graph/DrawManager.h"
#include "graph/Graph.h"
#include "graph/GraphGlobals.h"

namespace {
// Tested before the two shared pointers are dereferenced, since either may still be null.
bool pageReady() { return Global::gGraphOptions && Global::gDataGraph; }
}  // namespace

namespace PageSteps {
bool fullBuild() {
    using namespace DrawManager;
    return pageReady() && buildBoxLines() && autorangeBoxes() && setFullZRange() && setWindowZScale() &&
           layoutGraph() && applyLineStyles() && buildLegend();
}

bool automaticScales() {
    using namespace DrawManager;
    return pageReady() && autorangeBoxes() && setFullZRange() && setWindowZScale() && layoutGraph() &&
           buildLegend();
}

bool automaticPage() {
    if (!pageReady()) return false;
    Global::gGraphOptions->setBestRGO();
    Global::gDataGraph->setAutoStyle();
    DrawManager::setDefaultLabels();
    return fullBuild();
}

bool depthScale(int16_t k, bool keepZWindow) {
    if (!pageReady() || k == Global::gGraphOptions->indScalaZ()) return false;
    Global::gGraphOptions->indScalaZ(k);
    // The Z range has to be settled before layoutGraph, which lays out the window in force.
    if (!keepZWindow) DrawManager::setFullZRange();
    return DrawManager::layoutGraph() && DrawManager::buildLegend();
}

bool valueScale(int16_t row, int16_t k) {
    const auto box = DMTGlobal::getLabelledBox(row);
    if (!pageReady() || !box || k == box->indScalaY()) return false;
    box->indScalaY(k);
    return DrawManager::buildLegend();
}

bool columnWidth(float width) {
    using namespace DrawManager;
    if (!pageReady() || width == Global::gGraphOptions->NSPace()) return false;
    // The setter also recomputes the gaps between the columns, so the panels must be built after
    // it.
    Global::gGraphOptions->NSPace(width);
    return buildBoxLines() && autorangeBoxes() && setFullZRange() && setWindowZScale() && layoutGraph() &&
           applyLineStyles();
}

bool commonMaximum(float maximum) {
    using namespace DrawManager;
    if (!pageReady() || maximum == Global::gGraphOptions->sngProfileMaxYLab) return false;
    auto& o = *Global::gGraphOptions;
    o.sngProfileMaxYLab = maximum;
    // The panels are built first because the loop below writes into them; running autorangeBoxes
    // afterwards would put automatic scales in place of these.
    if (!buildBoxLines()) return false;
    for (const auto& box : *Global::gGraphBoxes)
        box->scalaY = static_cast<float>(o.sngProfileMaxYLab * 1.15 / o.NSPace());
    return setFullZRange() && setWindowZScale() && layoutGraph() && applyLineStyles();
}

bool testsPerPage(int16_t n) {
    if (!pageReady() || n < 1 || n == Global::gGraphOptions->intTestsPerPage()) return false;
    Global::gGraphOptions->intTestsPerPage(n);
    return fullBuild();
}

bool showPage(int16_t page) {
    if (!pageReady() || page < 0) return false;
    Global::gGraphOptions->curPageProfile = page;
    return fullBuild();
}

bool afterZWindow() { return pageReady() && DrawManager::layoutGraph(); }

bool afterEditorOptions(bool zFrameChanged) {
    using namespace DrawManager;
    if (!pageReady()) return false;
    if (zFrameChanged && !(setFullZRange() && setWindowZScale() && layoutGraph())) return false;
    return applyLineStyles() && buildLegend();
}

float maxColumnWidth(int16_t n) {
    // There are n columns and n + 1 gaps across 26.5 cm: for n = 12 the result is 26.5 / (1.3 +
    // 12), about 1.99 cm, with gaps of about 0.2 cm.
    return 26.5f / ((static_cast<float>(n) + 1) * 0.1f + static_cast<float>(n));
}
}  // namespace PageSteps

namespace PageEdits {
bool applyGraphType(const std::optional<TypeChoice>& choice, bool superimposed) {
    if (!pageReady()) return false;
    auto& o = *Global::gGraphOptions;
    auto& data = *Global::gDataGraph;
    const bool crossSection = choice && choice->type == "P";
    // The old state is read before isSuperimposed is written below; read later, a switch between
    // one and several verticals would go unnoticed.
    const bool wasSuperimposed = o.isSuperimposed();
    const bool wasMulti = o.isMultiVertical();
    const bool newLegend = superimposed && !wasSuperimposed;
    const bool selectAgain = (crossSection || superimposed) && !wasMulti;
    const bool selectOne = !crossSection && !superimposed && wasMulti;

    o.isSuperimposed(superimposed);
    if (choice && !(o.graphType() == choice->type && o.graphCode() == choice->code)) {
        o.setGraphTypeCode(choice->type, choice->code);
        if (crossSection) {
            o.blnGridY = false;
            o.blnGridZ = false;
            // At least one vertical a page: the page count is divided by it.
            const auto drawn = static_cast<int16_t>(std::min<std::size_t>(data.colDraw.size(), 12));
            o.intTestsPerPage(std::max<int16_t>(drawn, 1));
        }
    }
    if (o.blnChangedGraph() || selectAgain) data.selectVerticalsToPlot();
    if (selectOne) data.setVelmorsSelectedVertical();
    if (newLegend) DrawManager::buildLegend();
    // Also covers a cross section whose type and code did not change, where the block above is
    // skipped.
    if (o.isProfile() && o.intTestsPerPage() < 1) o.intTestsPerPage(1);
    return !data.colDraw.empty();
}

void setVerticalStyles(int16_t styleCode) {
    if (!Global::gDataGraph || styleCode < 0 || styleCode > 2) return;
    const float width = styleCode == 2 ? 1.3f : 1.0f;
    for (const auto& FO : Global::gDataGraph->allVerticals()) {
        FO->intLineStyle = styleCode;
        FO->sngDimWidth = width;
    }
}

bool applyZWindow(ZWindowMode mode, float top, float bottom, float& refusedBottom) {
    if (!pageReady()) return false;
    auto& o = *Global::gGraphOptions;
    if (mode == ZWindowMode::Full) {
        DrawManager::setFullZRange();
        DrawManager::setWindowZScale();
        return true;
    }
    // Stored Z grows downwards: an elevation is stored with its sign changed.
    const float sign = o.isZDepth() ? 1.0f : -1.0f;
    // With elevations, a window from 10 down to 5 is stored as -10 to -5, so the stored top is the
    // smaller number in both frames.
    const float storedTop = sign * top;
    const float storedBottom = mode == ZWindowMode::ToEnd ? DrawManager::zBottomOfVerticals() : sign * bottom;
    // Written as a negated comparison so that a NaN limit is refused too. Elevations 5 to 10
    // become -5 and -10 and are refused, and multiplying by the sign again hands back 10.
    if (!(storedTop < storedBottom)) {
        refusedBottom = sign * storedBottom;
        return false;
    }
    o.sngZTop = storedTop;
    o.sngZBottom = storedBottom;
    o.strFullProfile = mode == ZWindowMode::ToEnd ? "HALF" : "ASSIGN";
    DrawManager::setWindowZScale();
    return true;
}

bool applyVerticalSelection(const std::vector<bool>& ticked) {
    // Checked before any flag is cleared, so a refused selection leaves the page as it was; an
    // empty list counts as none ticked.
    if (!pageReady() || std::none_of(ticked.begin(), ticked.end(), [](bool t) { return t; })) return false;
    auto& data = *Global::gDataGraph;
    data.setAllVertsNotDraw();
    for (std::size_t i = 0; i < ticked.size(); ++i) {
        // Verticals are numbered from 1, and a row without a vertical is skipped.
        if (auto FO = data.item(static_cast<int16_t>(i + 1))) FO->blnGraphVertical = ticked[i];
    }
    data.selectCollection();
    // Must follow selectCollection, because both this count and the page count worked out by the
    // setter read colDraw. With 15 verticals drawn, 12 go on a page.
    Global::gGraphOptions->intTestsPerPage(
        static_cast<int16_t>(std::min<std::size_t>(data.colDraw.size(), 12)));
    return true;
}

std::optional<double> testsPerPageOf(const std::string& text) {
    const float n = Global::parseNumber(text);
    // The negated test also turns away NaN. A number such as 0.5 passes it and rounds to 0, which
    // PageSteps::testsPerPage then refuses.
    if (!(n > 0)) return std::nullopt;
    return std::nearbyint(static_cast<double>(n));
}
}  // namespace PageEdits
