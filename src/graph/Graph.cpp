/*
 * Switches the process-wide current graph to a stored one and copies stored graphs. Installing a
 * graph shares its options and panels by pointer, so edits made through the globals reach the
 * stored graph. The drawn verticals are kept as site positions instead, and a changed selection is
 * kept only after saveVertIndex.
 */
#include "graph/Graph.h"

#include "graph/GraphGlobals.h"

cls_Graph::cls_Graph()
    : resGO_(std::make_shared<cls_ResultsGraphOptions>()), cBoxes_(std::make_shared<BoxCollection>()) {}

void cls_Graph::saveVertIndex() {
    vertIndici_ = Global::gDataGraph ? Global::gDataGraph->getVertIndexes() : std::vector<int16_t>{};
}

bool cls_Graph::loadVertIndex() {
    return Global::gDataGraph && Global::gDataGraph->setVertIndexes(vertIndici_);
}

bool cls_Graph::setThisGraph() {
    Global::gGraphOptions = resGO_;
    Global::gGraphBoxes = cBoxes_;
    return loadVertIndex();
}

bool cls_Graph::cloneGraph(const cls_Graph& model) {
    resGO_->clone(*model.resGO_);
    cBoxes_ = std::make_shared<BoxCollection>();
    for (const auto& box : *model.cBoxes_) {
        auto copy = std::make_shared<cls_BoxOptions>();
        // The copies made before a panel that cannot be copied stay in place.
        if (!copy->clone(*box)) return false;
        cBoxes_->push_back(copy);
    }
    // Reached only once every panel has been copied, so a failed copy keeps its old list of
    // verticals.
    vertIndici_ = model.vertIndici_;
    return true;
}

namespace DMTGlobal {
std::shared_ptr<cls_BoxOptions> getLabelledBox(int16_t n) {
    if (!Global::gGraphBoxes) return nullptr;
    int16_t counter = 0;
    for (const auto& box : *Global::gGraphBoxes) {
        // The counter advances only on panels with a valid label: with labelled, plain, labelled,
        // n = 2 returns the third panel.
        if (box->blnlabelValid && ++counter == n) return box;
    }
    return nullptr;
}

std::vector<float> idLogMinorTicks() { return {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 1, 2, 3, 4, 5, 10}; }

std::vector<float> idLogLabelTicks(const cls_ResultsGraphOptions& page) {
    if (page.isProfile()) return {0.1f, 1, 10};
    return {0.1f, 0.5f, 1, 5, 10};
}
}  // namespace DMTGlobal
