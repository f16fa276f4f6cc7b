#pragma once
// One stored graph of the report: the page options, panels and drawn verticals
// of a results graph, or one dissipation test. Stored graphs live in memory only.
#include <cstdint>
#include <memory>
#include <vector>

#include "graph/BoxOptions.h"
#include "graph/ResultsGraphOptions.h"

class cls_DissTEST;

class cls_Graph {
public:
    // The test of a stored dissipation graph; none for a results graph.
    std::shared_ptr<cls_DissTEST> dissTest;

    cls_Graph();

    const std::shared_ptr<cls_ResultsGraphOptions>& ResGO() const { return resGO_; }
    void ResGO(const std::shared_ptr<cls_ResultsGraphOptions>& options) { resGO_ = options; }
    const std::shared_ptr<BoxCollection>& cBoxes() const { return cBoxes_; }
    void cBoxes(const std::shared_ptr<BoxCollection>& boxes) { cBoxes_ = boxes; }
    // Site positions (1-based, ascending) of the verticals the graph draws.
    const std::vector<int16_t>& vertIndici() const { return vertIndici_; }

    // Keeps the verticals drawn now in the shared result set.
    void saveVertIndex();
    // Draws exactly the stored verticals; false when one lies beyond the site.
    bool loadVertIndex();
    // Makes this graph's own options, panels and verticals the current graph.
    bool setThisGraph();
    // Makes this graph a copy of the stored results graph model: own options
    // (sharing the legend), own panels (sharing the curves' value vectors), own
    // list of verticals. False when model has a panel without curves.
    bool cloneGraph(const cls_Graph& model);
    void setGraphAsDissipation(const std::shared_ptr<cls_DissTEST>& Diss) { dissTest = Diss; }
    bool isZELK() const { return !dissTest; }

private:
    std::shared_ptr<cls_ResultsGraphOptions> resGO_;
    std::shared_ptr<BoxCollection> cBoxes_;
    std::vector<int16_t> vertIndici_;
};

namespace DMTGlobal {
// The n-th panel of the current graph that has a scale selector; none for
// n < 1, for fewer labelled panels, or without panels.
std::shared_ptr<cls_BoxOptions> getLabelledBox(int16_t n);
// Grid values of the logarithmic Id panel, and the values that get a label
// on a page of these options (fewer on a cross-section page).
std::vector<float> idLogMinorTicks();
std::vector<float> idLogLabelTicks(const cls_ResultsGraphOptions& page);
}  // namespace DMTGlobal
