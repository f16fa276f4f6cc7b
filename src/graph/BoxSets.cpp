// The panel sets of the results graph and their curves.
#include <string>
#include <vector>

#include "graph/CodeText.h"
#include "graph/DrawManager.h"
#include "graph/GraphPage.h"

namespace {
// Left and right frame edges of one panel; createBoxSet passes them on as LX and RX.
struct PanelPlace {
    const char* code;
    float lx, rx;
};

// Composite pages: the panels of each graph code, left to right, in cm.
const std::vector<std::vector<PanelPlace>>& compositeSets() {
    // The position in this list is the graph code, 0 to 12, so an entry inserted in the middle
    // renumbers the pages after it. The range test in createBoxSet must match the number of
    // entries.
    static const std::vector<std::vector<PanelPlace>> sets = {
        {{"Id", 1, 6}, {"M", 7, 12}, {"Cu", 13, 18}, {"Kd", 19, 23}},
        {{"Id", 1, 6}, {"M", 7, 11}, {"Cu", 12, 16}, {"Kd", 17, 21}, {"Vs", 22, 26}},
        {{"Id", 1, 6}, {"M", 7, 11}, {"Cu", 12, 16}, {"Kd", 17, 21}, {"G0", 22, 26}},
        {{"Id", 1, 6}, {"M", 7, 12}, {"Phi", 13, 18}, {"Kd", 19, 23}},
        {{"Id", 1, 6}, {"Ed", 7, 14}, {"Kd", 15, 23}},
        {{"Id", 1, 6}, {"M", 7, 12}, {"Cu", 13, 18}, {"Ocr", 19, 23}},
        {{"Id", 1, 6}, {"M", 7, 12}, {"Ed", 13, 18}, {"Kd", 19, 23}},
        {{"Id", 1, 6}, {"M", 7, 12}, {"Cu", 13, 18}, {"K0", 19, 23}},
        {{"U0P2P0P1", 1, 9}, {"Id", 10, 15}, {"M", 16, 23}},
        {{"P2U0", 1.9f, 7.9f}, {"Ud", 9.6f, 15.6f}, {"Id", 17.3f, 22.3f}},
        {{"Id", 1, 6}, {"Vs", 7, 11}, {"G0", 12, 16}, {"Ed", 17, 21}, {"Kd", 22, 26}},
        {{"Id", 1, 5}, {"M", 6, 10}, {"Phi", 11, 16}, {"Kd", 17, 21}, {"Vs", 22, 26}},
        {{"Id", 1, 5}, {"M", 6, 10}, {"Cu", 11, 15}, {"Phi", 16, 21}, {"Kd", 22, 26}},
    };
    return sets;
}

// The parameter of a single-parameter page or a cross section by graph code.
const char* singleParameter(int16_t code) {
    static const char* const parameters[] = {"M",      "Cu",  "Phi",  "Ed", "Id",    "Kd",
                                             "K0",     "Ocr", "P0P1", "Ud", "P2U0",  "U0P2P0P1",
                                             "SigmaH", "Vs",  "G0",   "Vp", "SigmaV"};
    // Code 4 gives Id and code 16, the last, SigmaV. For null the callers skip boxName, which
    // leaves the panel without a code and without a curve collection.
    return code >= 0 && code <= 16 ? parameters[code] : nullptr;
}

// Depths and values are asked for with the same code so that their elements pair up. One curve can
// hold several value vectors over one depth vector.
void addCurve(const GraphVertical& V, cls_BoxOptions& B, const std::string& code) {
    auto line = std::make_shared<cls_BoxLine>();
    line->vZ(V.ZVector(code));
    line->colY = std::make_shared<std::vector<ResultVector>>(V.getPlotVector(code));
    B.colBoxLines->push_back(line);
}

// The curves of one vertical in one panel: the two receivers in a "VP" panel.
// A panel without a parameter code shows no curve.
void addCurves(const GraphVertical& V, cls_BoxOptions& B) {
    // boxName creates the collection, so a null pointer means that the panel never got a code.
    if (!B.colBoxLines) return;
    if (GraphCode::upper(B.strBoxName) == "VP") {
        addCurve(V, B, "VP1");
        addCurve(V, B, "VP2");
    } else {
        addCurve(V, B, B.strBoxName);
    }
}

// Curves of every marked drawn vertical in B; the one vertical's ground
// elevation on a page that is not superimposed.
void fillPanel(cls_BoxOptions& B) {
    // The mark is tested again because the report selections fill colDraw without touching the
    // marks; colDraw alone does not prove that a vertical is marked.
    const auto& drawn = Global::gDataGraph->colDraw;
    for (const auto& V : drawn) {
        if (V->blnGraphVertical) addCurves(*V, B);
    }
    if (!Global::gGraphOptions->isSuperimposed() && !drawn.empty()) B.ZAbs = drawn.back()->sngZabs;
}
}  // namespace

namespace DrawManager {
bool createBoxSet() {
    if (!Global::gGraphOptions) return false;
    const auto& o = *Global::gGraphOptions;
    const std::string& type = o.graphType();
    const int16_t code = o.graphCode();
    if (type == "C") {
        auto boxes = std::make_shared<BoxCollection>();
        // A code outside the table still replaces the shared collection, with an empty one.
        if (code >= 0 && code <= 12) {
            for (const PanelPlace& place : compositeSets()[static_cast<std::size_t>(code)]) {
                auto box = std::make_shared<cls_BoxOptions>();
                box->boxName(place.code);
                box->LX = place.lx;
                box->RX = place.rx;
                boxes->push_back(box);
            }
        }
        Global::gGraphBoxes = boxes;
    } else if (type == "S") {
        auto boxes = std::make_shared<BoxCollection>();
        auto box = std::make_shared<cls_BoxOptions>();
        box->LX = 4.4f;
        box->RX = 14.4f;
        if (const char* parameter = singleParameter(code)) box->boxName(parameter);
        boxes->push_back(box);
        Global::gGraphBoxes = boxes;
    } else if (type == "P") {
        auto box = std::make_shared<cls_BoxOptions>();
        if (const char* parameter = singleParameter(code)) box->boxName(parameter);
        // Each call for "P" adds one column, so the caller has to start from an empty collection
        // and call once per column, as buildBoxLines does.
        if (!Global::gGraphBoxes) Global::gGraphBoxes = std::make_shared<BoxCollection>();
        Global::gGraphBoxes->push_back(box);
    }
    return true;
}

bool buildBoxLines() {
    if (!Global::gGraphOptions || !Global::gDataGraph) return false;
    auto& o = *Global::gGraphOptions;
    const std::string& type = o.graphType();
    if (type == "C") {
        createBoxSet();
        // The collection can be dereferenced here because createBoxSet always stores one for "C";
        // for "S" it holds exactly one panel, which makes front() valid below.
        for (const auto& B : *Global::gGraphBoxes) fillPanel(*B);
    } else if (type == "S") {
        createBoxSet();
        fillPanel(*Global::gGraphBoxes->front());
    } else if (type == "P") {
        // Emptied before the page range is asked for, so a failing range leaves no panels of the
        // previous page behind.
        Global::gGraphBoxes = std::make_shared<BoxCollection>();
        const auto range = GraphPage::pageRange();
        if (!range) return false;
        const auto& drawn = Global::gDataGraph->colDraw;
        // i walks the 1-based positions in colDraw and k counts the columns filled. With a range
        // of 13 to 24, the first pass reads element 12 of colDraw and fills column 1. An unmarked
        // vertical does not advance k, so the columns close up without a gap.
        int16_t k = 1;
        for (int i = range->first; i <= range->second; ++i) {
            const auto& V = drawn[static_cast<std::size_t>(i - 1)];
            if (!V->blnGraphVertical) continue;
            createBoxSet();
            // The panel just appended sits at k - 1 only because createBoxSet runs exactly once
            // for each step of k.
            cls_BoxOptions& B = *Global::gGraphBoxes->at(static_cast<std::size_t>(k - 1));
            B.strProfileFilename = V->strVertName;
            // Has to follow createBoxSet, where boxName sets this flag from the parameter code.
            B.blnSeaBed = false;
            B.LX = o.getLXforProfile(k);
            B.RX = o.getRXforProfile(k);
            addCurves(*V, B);
            ++k;
        }
    }
    return true;
}
}  // namespace DrawManager
