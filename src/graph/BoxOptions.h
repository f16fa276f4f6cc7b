#pragma once
// One parameter panel of a results graph: its parameter code with the flags and
// unit that follow from it, its frame on the page (cm), its depth window, its Y
// scale and its curves.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graph/BoxLine.h"

using BoxLineCollection = std::vector<std::shared_ptr<cls_BoxLine>>;

class cls_BoxOptions {
public:
    std::string strBoxName;  // upper-case parameter code
    // The curves; none until the code is set, a new empty collection each time it is.
    std::shared_ptr<BoxLineCollection> colBoxLines;
    float scalaY = 0.0f;  // parameter units per cm of panel width
    std::string strUnits;
    float sngBoxZShift = 0.0f;                         // m
    bool blnlabelValid = false;                        // the panel has a scale selector
    bool blnWaterIcon = false;                         // shows the water-table mark
    bool blnSeaBed = false;                            // shows the water-head note when Zw < 0
    bool blnTicksYAlternate = false;                   // labels every second Y tick only
    float LX = 0.0f, RX = 0.0f, TY = 0.0f, BY = 0.0f;  // frame on the page, cm
    float ZTY = 0.0f, ZBY = 0.0f;                      // Z at the upper and lower edge, m
    float Zw = 0.0f;                                   // water-table depth of the panel's vertical
    float ZAbs = 0.0f;                                 // ground elevation of the panel's vertical
    float sngZFirstTick = 0.0f;
    float sngZFirstTickLabel = 0.0f;
    std::string strProfileFilename;  // vertical named over a cross-section column

    // Sets the code (upper-cased, untrimmed), drops the curves, and derives the
    // flags (a code outside the panel vocabulary leaves them) and the unit.
    void boxName(const std::string& value);
    const std::string& boxName() const { return strBoxName; }

    // Position of the Y scale in the scale list of the parameter. Writing stores
    // the position first, then sets scalaY; false (scalaY unchanged) when the
    // code has no scale list or the position lies beyond it.
    bool indScalaY(int16_t k);
    int16_t indScalaY() const { return indScalaY_; }

    // Title of the panel's parameter in form N (1 to 5) for the panel headers.
    std::string boxTitles(int16_t N) const;

    bool isBoxId() const { return strBoxName == "ID"; }
    bool isBoxUd() const { return strBoxName == "UD"; }
    bool isBoxPhi() const { return strBoxName == "PHI"; }
    // Panels with fixed axes.
    bool isException() const { return isBoxId() || isBoxUd() || isBoxPhi(); }
    // Value at the left edge of the Y axis.
    float yOrigin() const;
    bool isSeismicGraph() const { return strBoxName == "G0" || strBoxName == "VS" || strBoxName == "VP"; }

    // Makes this panel a copy of orig: equal fields, new curves sharing the
    // value vectors of orig's curves. False when orig has no curve collection.
    bool clone(const cls_BoxOptions& orig);

private:
    int16_t indScalaY_ = 0;
};

using BoxCollection = std::vector<std::shared_ptr<cls_BoxOptions>>;
