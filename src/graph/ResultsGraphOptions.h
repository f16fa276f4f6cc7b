#pragma once
// The options of one page of the results graph (type and code, Z axis frame,
// scale and window, grids, colours, curve style, cross-section paging, legend
// grid, header labels) and the page geometry that follows from them. Lengths
// are cm on the page, depths and elevations m.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "dmt/DepthDisplay.h"
#include "graph/LegendItem.h"

class cls_DataGraph;

// The DMT result tables ask it whether depths or elevations are shown.
//
// A few answers depend on the page besides its options: on how many panels it
// has and how many verticals it draws. Their forms without arguments ask the
// shared page model (Global::gGraphBoxes, gDataGraph), which is the page only
// while the graph model's steps build it; whatever draws a page passes the
// page's own counts, so a page is laid out by itself on any thread, whichever
// page the Graphs window shows.
class cls_ResultsGraphOptions : public DepthDisplay {
public:
    std::string strGraphType;   // "C" composite, "S" single parameter, "P" cross section
    int16_t intGraphCode = -1;  // panel set ("C") or parameter ("S", "P")
    bool blnSuperImposed = false;
    bool blnIsZDepth = true;  // Z as depth below ground (else elevation)
    bool blnFullLabels = true;
    bool blnLargeLabels = false;
    bool blnGridZ = true;
    bool blnGridY = true;
    bool blnGraphDMT = false;  // data the graph needs, derived from type and code
    bool blnGraphVs = false;
    bool blnGraphVp = false;
    std::string strFullProfile = "FULL";  // how the Z window was chosen: "FULL", "HALF", "ASSIGN"
    int16_t intIndZscale = 1;
    float sngZscale = 0.0f;  // m per cm, negative on pages that are not horizontal
    float sngZTop = 0.0f;
    float sngZBottom = 0.0f;
    double lngBackColor = 16777215;
    double lngForeColor = 0;
    int16_t intStyleCod = 0;  // 0 lines, 1 connected points, 2 isolated points, 3 own style
    std::shared_ptr<LegendCollection> colLegend = std::make_shared<LegendCollection>();
    int16_t intTestsXPage = 12;
    float sngBSpace = 0.0f;
    float sngNSpace = 0.0f;
    float sngProfileMaxYLab = 0.0f;
    int16_t curPageProfile = 0;  // 0-based
    int16_t maxPageProfile = 0;
    int16_t legendNumRows = 0;
    int16_t legendNumCols = 0;
    float legendMaxCmY = 0.0f;
    float legendCmX = 0.0f;
    float legendOffsetCmX = 0.0f;
    float legendRowCmY = 0.0f;
    std::string strString1, strString2, strString3, strString4, strString5, strString6, strString7,
        strString8, strString9, strString10, strString11, strString12;

    // Position (cm) of legend entry i (1-based); none before the legend grid is laid out.
    std::optional<float> getLegendCMOffsetX(int i) const;
    std::optional<float> getLegendCMOffsetY(int i) const;
    // Lays out the legend grid from the number of entries.
    void setGraphLegend();
    // Recomputes the number of cross-section pages from the drawn verticals.
    void setMaxPageProfile();

    bool isGridZ() const { return blnGridZ && !isProfile(); }
    bool isGridY() const { return blnGridY && !isProfile(); }
    bool isZDepth() const override { return blnIsZDepth; }
    void isZDepth(bool vNewValue) { blnIsZDepth = vNewValue; }
    // Whether the last assignment of the type or of the code changed it.
    bool blnChangedGraph() const { return blnChangedType_ || blnChangedCode_; }
    void blnChangedGraph(bool vNewValue) { blnChangedType_ = blnChangedCode_ = vNewValue; }
    const std::string& graphType() const { return strGraphType; }
    void graphType(const std::string& vNewValue);
    int16_t graphCode() const { return intGraphCode; }
    void graphCode(int16_t vNewValue);
    void setGraphTypeCode(const std::string& strType, int16_t intCode);
    // Writing sets the Z scale too; false when k is outside the Z scale list.
    int16_t indScalaZ() const { return intIndZscale; }
    bool indScalaZ(int16_t k);

    bool isHorizontal() const { return strGraphType == "P" || strGraphType == "C"; }
    // The header labels stand above the panels (a page of `panels` panels).
    bool isUpLabels() const;
    bool isUpLabels(std::size_t panels) const;
    bool isProfile() const { return strGraphType == "P"; }
    bool isSingle() const { return strGraphType == "S"; }
    bool isComposite() const { return strGraphType == "C"; }
    bool isFiveGraphs() const;
    bool isStylePersonal() const { return intStyleCod == 3; }
    bool isSuperimposed() const { return blnSuperImposed; }
    void isSuperimposed(bool vNewValue) { blnSuperImposed = vNewValue; }
    bool isMultiVertical() const { return blnSuperImposed || isProfile(); }
    float offsetPaper() const { return isUpLabels() ? 1.0f : 0.0f; }
    // Vertical offset of the plot and height available to the Z axis (cm).
    float getOffset() const;
    float getOffset(std::size_t panels) const;
    double getAvailableYcm() const;

    // Common value-axis maximum of the cross-section columns of a parameter.
    void setBestProfileMax(const std::string& param);
    float getLXforProfile(int16_t i) const;
    float getRXforProfile(int16_t i) const;
    int16_t intTestsPerPage() const { return intTestsXPage; }
    void intTestsPerPage(int16_t vNewValue);
    float BSPace() const { return sngBSpace; }
    float NSPace() const { return sngNSpace; }
    void NSPace(float vNewValue);

    // The page shows one vertical (a page that draws `drawn` verticals).
    bool isOneVertical() const;
    bool isOneVertical(std::size_t drawn) const;
    float distanceLabelsYTick() const;
    float distanceLabelsZTick() const;
    // Automatic options for the selected vertical of the site's results.
    void setBestRGO();
    // The longest legend text (the first of equal length); an empty legend is
    // reported and gives an empty text.
    std::string maxStringLegend() const;
    // Copies every public field of cRGO; the legend collection is shared.
    void clone(const cls_ResultsGraphOptions& cRGO);
    // Every drawn vertical has the same water-table depth (true without a set).
    bool isZwSameForVertsToPlot() const;
    static bool isZwSameForVertsToPlot(const cls_DataGraph* data);
    bool isGraphVpOnly() const { return blnGraphVp && !blnGraphVs && !blnGraphDMT; }

private:
    void setGraphDataFlags();

    bool blnChangedType_ = true;
    bool blnChangedCode_ = true;
};
