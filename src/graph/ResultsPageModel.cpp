/*
 * Copies a results page and swaps a page in and out of the process-wide globals. The constructor
 * saves the three globals before replacing them and the destructor puts them back, so nested
 * CurrentPage objects must end in reverse order.
 */
#include "graph/ResultsPageModel.h"

#include "graph/GraphGlobals.h"

ResultsPageModel ResultsPageModel::copy() const {
    ResultsPageModel c;
    if (options) c.options = std::make_shared<cls_ResultsGraphOptions>(*options);
    if (boxes) {
        c.boxes = std::make_shared<BoxCollection>();
        for (const auto& box : *boxes) {
            auto own = std::make_shared<cls_BoxOptions>(*box);
            // A panel without curves (no code yet) is copied field by field alone.
            if (box->colBoxLines) own->clone(*box);
            c.boxes->push_back(own);
        }
    }
    if (data) c.data = data->copy();
    return c;
}

CurrentPage::CurrentPage(ResultsPageModel& model)
    : model_(model),
      savedOptions_(Global::gGraphOptions),
      savedBoxes_(Global::gGraphBoxes),
      savedData_(Global::gDataGraph) {
    Global::gGraphOptions = model.options;
    Global::gGraphBoxes = model.boxes;
    Global::gDataGraph = model.data;
}

CurrentPage::~CurrentPage() {
    // Read back before the globals are restored, since the steps may have replaced either pointer;
    // the other order would hand the model the previous page.
    model_.options = Global::gGraphOptions;
    model_.boxes = Global::gGraphBoxes;
    Global::gGraphOptions = savedOptions_;
    Global::gGraphBoxes = savedBoxes_;
    if (Global::gDataGraph == model_.data) Global::gDataGraph = savedData_;
}
