/*
 * Keeps the verticals of a site and works out which of them are drawn. The selection methods set
 * or clear the mark on each vertical and then run selectCollection, which rebuilds colDraw and,
 * depending on how many are drawn, the selected vertical or the common texts. The report
 * selections bypass the marks and fill colDraw directly. The marks live on the vertical objects,
 * so graphs that hold the same pointers see each other's selections; copy therefore clones the
 * verticals.
 */
#include "graph/DataGraph.h"

#include <algorithm>
#include <map>

#include "graph/GraphGlobals.h"
#include "graph/ParameterScales.h"
#include "site/CurrentVertical.h"

void cls_DataGraph::loadResults(VerticalList verticals, int16_t currentVerticalIndex) {
    // A load starts from nothing, as a new set does.
    *this = cls_DataGraph();
    // An empty site leaves the ranges at 0, colDraw empty and no vertical selected.
    if (verticals.empty()) return;
    // The start values lie beyond the expected depths so that the first vertical replaces them.
    // Tops of 0 and -1 m, for example, bring the minimum from 10000 to 0 and then to -1.
    bestZTopDepth = 10000.0f;
    bestZTopAbs = 10000.0f;
    bestZBottomDepth = -10000.0f;
    bestZBottomAbs = -10000.0f;
    for (const auto& FO : verticals) {
        colAllVerts_.push_back(FO);
        bestZTopDepth = std::min(bestZTopDepth, FO->ZTopDepth());
        bestZTopAbs = std::min(bestZTopAbs, FO->ZTopAbs());
        bestZBottomDepth = std::max(bestZBottomDepth, FO->ZBottomDepth());
        bestZBottomAbs = std::max(bestZBottomAbs, FO->ZBottomAbs());
    }
    // Runs after the list is filled because the index is looked up in it. A successful selection
    // clears the marks that the verticals were loaded with.
    setVelmorsSelectedVertical(currentVerticalIndex);
}

bool cls_DataGraph::setVelmorsSelectedVertical() {
    return setVelmorsSelectedVertical(Global::gCurrentVerticalIndex);
}

bool cls_DataGraph::setVelmorsSelectedVertical(int16_t currentVerticalIndex) {
    // Index 0 falls through to the first vertical. An index beyond the list gives false and does
    // not fall back to the first.
    if (currentVerticalIndex >= 1) return selectVerticalIndex(currentVerticalIndex);
    if (Count() >= 1) return selectVerticalIndex(1);
    return true;
}

bool cls_DataGraph::selectVerticalIndex(int16_t i) {
    auto FO = item(i);
    // Checked before any mark is cleared, so a false answer leaves marks, colDraw and selection as
    // they were.
    if (!FO) return false;
    setAllVertsNotDraw();
    // This order matters: selectedVertical marks FO again after the clearing, and selectCollection
    // then finds that one mark.
    selectedVertical(FO);
    selectCollection();
    return true;
}

// Moves the marks only; colDraw stays as it was until selectCollection runs.
void cls_DataGraph::setAllVertsDraw() {
    for (const auto& FO : colAllVerts_) FO->blnGraphVertical = true;
}

void cls_DataGraph::setAllVertsNotDraw() {
    for (const auto& FO : colAllVerts_) FO->blnGraphVertical = false;
}

void cls_DataGraph::selectDmtVerts() {
    for (const auto& FO : colAllVerts_) FO->blnGraphVertical = FO->isDMT();
    selectCollection();
}

void cls_DataGraph::selectSeimogramVerts() {
    for (const auto& FO : colAllVerts_) FO->blnGraphVertical = FO->isVs();
    selectCollection();
}

// With one vertical drawn, the selection moves to it and the common texts stay. With two or more,
// the texts are recomputed and the selection stays. With none, both keep their earlier values.
void cls_DataGraph::selectCollection() {
    colDraw.clear();
    for (const auto& FO : colAllVerts_) {
        if (FO->blnGraphVertical) colDraw.push_back(FO);
    }
    if (colDraw.size() == 1) {
        selectedVertical(colDraw.front());
    } else if (colDraw.size() >= 2) {
        // The first vertical's texts are the candidates that the loop below tests. Sites "A", "B",
        // "A" lose the text at "B"; it cannot come back, since nothing is assigned after this
        // point.
        strCommonFirm = colDraw.front()->strFirm;
        strCommonCustomer = colDraw.front()->strCustomer;
        strCommonJob = colDraw.front()->strJob;
        strCommonSite = colDraw.front()->strSite;
        // A text shared by every drawn vertical stays; one that differs anywhere
        // (letter case included) is cleared.
        auto clearIfDifferent = [](std::string& common, const std::string& own) {
            if (own != common) common.clear();
        };
        for (const auto& FO : colDraw) {
            clearIfDifferent(strCommonFirm, FO->strFirm);
            clearIfDifferent(strCommonCustomer, FO->strCustomer);
            clearIfDifferent(strCommonJob, FO->strJob);
            clearIfDifferent(strCommonSite, FO->strSite);
        }
    }
}

// Fills colDraw from the predicate in site order. Marks and colDraw can disagree afterwards, until
// selectCollection rebuilds colDraw from the marks.
template <typename Pred>
int16_t cls_DataGraph::selectForReport(Pred&& takes) {
    colDraw.clear();
    for (const auto& FO : colAllVerts_) {
        if (takes(*FO)) colDraw.push_back(FO);
    }
    return static_cast<int16_t>(colDraw.size());
}

// Shares its switch with selectDmtTabularFieldVerts; the table code, 0 here and 1 there, puts a
// vertical in at most one of the two sections.
int16_t cls_DataGraph::selectDmtTabularInterpVerts() {
    return selectForReport(
        [](const GraphVertical& FO) { return FO.blnTabularDMT && FO.intCodTabularDMT == 0; });
}

int16_t cls_DataGraph::selectDmtTabularFieldVerts() {
    return selectForReport(
        [](const GraphVertical& FO) { return FO.blnTabularDMT && FO.intCodTabularDMT == 1; });
}

int16_t cls_DataGraph::selectVsTabularVerts() {
    return selectForReport([](const GraphVertical& FO) { return FO.blnTabVsVert; });
}

int16_t cls_DataGraph::selectVpTabularVerts() {
    return selectForReport([](const GraphVertical& FO) { return FO.blnTabVpVert; });
}

int16_t cls_DataGraph::selectVsSeismogramVerts() {
    return selectForReport([](const GraphVertical& FO) { return FO.blnSismVsVert; });
}

int16_t cls_DataGraph::selectVpSeismogramVerts() {
    return selectForReport([](const GraphVertical& FO) { return FO.blnSismVpVert; });
}

std::shared_ptr<cls_DataGraph> cls_DataGraph::copy() const {
    // This first copy still points to the original verticals; the steps below replace each pointer
    // with a clone.
    auto c = std::make_shared<cls_DataGraph>(*this);
    // Maps each original to its clone so that the list, colDraw and the selection of the copy
    // refer to the same object. Separate clones would let a mark set through one go unseen through
    // the others.
    std::map<const GraphVertical*, std::shared_ptr<GraphVertical>> twin;
    for (auto& FO : c->colAllVerts_) {
        auto own = FO->clone();
        // The original's address has to be recorded before FO is overwritten on the next line.
        twin[FO.get()] = own;
        FO = own;
    }
    auto twinOf = [&twin](const std::shared_ptr<GraphVertical>& FO) -> std::shared_ptr<GraphVertical> {
        if (!FO) return nullptr;
        auto it = twin.find(FO.get());
        // A drawn or selected vertical that is not in the list has no twin and gets a clone of its
        // own.
        return it != twin.end() ? it->second : FO->clone();
    };
    for (auto& FO : c->colDraw) FO = twinOf(FO);
    c->selected_ = twinOf(selected_);
    return c;
}

std::shared_ptr<GraphVertical> cls_DataGraph::item(int16_t i) const {
    if (i < 1 || i > Count()) return nullptr;
    return colAllVerts_[static_cast<std::size_t>(i - 1)];
}

// Null is accepted and clears the selection without changing a mark.
void cls_DataGraph::selectedVertical(const std::shared_ptr<GraphVertical>& sV) {
    selected_ = sV;
    if (sV) sV->blnGraphVertical = true;
}

std::vector<int16_t> cls_DataGraph::getVertIndexes() const {
    std::vector<int16_t> indexes;
    for (int16_t i = 1; i <= Count(); ++i) {
        if (colAllVerts_[static_cast<std::size_t>(i - 1)]->blnGraphVertical) indexes.push_back(i);
    }
    return indexes;
}

bool cls_DataGraph::setVertIndexes(const std::vector<int16_t>& colI) {
    setAllVertsNotDraw();
    bool allFound = true;
    for (int16_t i : colI) {
        auto FO = item(i);
        // Stops at the first index outside the list. With five verticals, the indexes 1, 9, 2 mark
        // only vertical 1, and the answer is false.
        if (!FO) {
            allFound = false;
            break;
        }
        FO->blnGraphVertical = true;
    }
    selectCollection();
    return allFound;
}

bool cls_DataGraph::checkGraphHasSense() const {
    return std::any_of(colDraw.begin(), colDraw.end(),
                       [](const auto& FO) { return FO->isDMT() || FO->isVs() || FO->isVp(); });
}

bool cls_DataGraph::checkReportHasSense() const {
    return std::any_of(colAllVerts_.begin(), colAllVerts_.end(), [](const auto& FO) {
        return FO->isDMT() || FO->isVs() || FO->isVp() || FO->isDissip();
    });
}

bool cls_DataGraph::existsDissipTabs() const {
    return std::any_of(colAllVerts_.begin(), colAllVerts_.end(),
                       [](const auto& FO) { return FO->existTabSelected(); });
}

void cls_DataGraph::refreshDMTElabVerticals() {
    for (const auto& FO : colAllVerts_) FO->refreshDMTElab();
}

bool cls_DataGraph::colDrawHasCReading() const {
    // A vertical whose test cannot be asked answers that it has none.
    return std::any_of(colDraw.begin(), colDraw.end(), [](const auto& FO) { return FO->hasCReadings(); });
}

// Styles follow the position in the site, not in colDraw, so a vertical keeps its symbol and
// colour whichever others are drawn with it.
void cls_DataGraph::setAutoStyle() {
    const int16_t style = Global::gGraphOptions ? Global::gGraphOptions->intStyleCod : 0;
    for (int16_t i = 1; i <= Count(); ++i) {
        GraphVertical& FO = *colAllVerts_[static_cast<std::size_t>(i - 1)];
        FO.intCodSymbol = i;
        FO.sngDimWidth = 1.1f;
        FO.intLineStyle = style;
        FO.intLineType = i;
        FO.lngColor = DMTGlobal::curveColor(i);
    }
}

bool cls_DataGraph::selectVerticalsToPlot() {
    if (!Global::gGraphOptions) return false;
    auto& o = *Global::gGraphOptions;
    auto fits = [&o](const GraphVertical& FO) {
        return (o.blnGraphDMT && FO.isDMT()) || (o.blnGraphVs && FO.isVs()) || (o.blnGraphVp && FO.isVp());
    };
    setAllVertsNotDraw();
    if (o.isProfile() || o.isSuperimposed()) {
        for (const auto& FO : colAllVerts_) {
            if (fits(*FO)) FO->blnGraphVertical = true;
        }
    } else if (selected_ && fits(*selected_)) {
        selected_->blnGraphVertical = true;
    }
    selectCollection();
    // Read after selectCollection because it counts the new colDraw: 5 drawn verticals give 5 per
    // page, 15 give 12.
    if (o.isProfile()) o.intTestsPerPage(static_cast<int16_t>(std::min<std::size_t>(colDraw.size(), 12)));
    return true;
}

float cls_DataGraph::bestZTop() const {
    // Without page options the depth frame applies, here and in bestZBottom, so both ends of the
    // range use the same frame.
    const bool depth = !Global::gGraphOptions || Global::gGraphOptions->isZDepth();
    return depth ? bestZTopDepth : bestZTopAbs;
}

float cls_DataGraph::bestZBottom() const {
    const bool depth = !Global::gGraphOptions || Global::gGraphOptions->isZDepth();
    return depth ? bestZBottomDepth : bestZBottomAbs;
}
