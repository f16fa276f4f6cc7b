#pragma once
// What the graph model reads of one vertical's results: its value and depth
// vectors by parameter code, the DMT result vectors the statistics summarise,
// which kinds of data it holds, its depth range, and the curve style, Z shift,
// drawing mark, report switches and header texts that the graph windows, the
// page layout and the report composer read and write. The vertical result set
// of the open site implements it; the graph model (statistics, page options,
// panels, layout and the selections of plotted verticals) depends only on this.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A vector of results: element i of a value vector belongs to element i of the
// depth vector that goes with it. Missing data is a one-element vector holding 0.
using ResultVector = std::vector<float>;

// The DMT result vectors of a vertical, one element per reading.
enum class DmtResult {
    Po,
    P1,
    P2,
    Gamma,
    SigmaEff,
    Sigmah,
    SigmaV,
    Ed,
    Uo,
    Ud,
    Id,
    Kd,
    Ko,
    OCR,
    M,
    Cu,
    Phi,
};

class GraphVertical {
public:
    virtual ~GraphVertical() = default;

    // A copy with its own drawn mark, Z shift and curve style, sharing the test
    // records: a page model that keeps its own marks works on copies.
    virtual std::shared_ptr<GraphVertical> clone() const = 0;

    // The value vectors of a parameter code (upper-cased before comparing), one
    // for most codes, two for "P0P1", three for "U0P2P0P1"; empty for a code
    // the vertical does not know.
    virtual std::vector<ResultVector> getPlotVector(const std::string& code) const = 0;
    // The depth vector (m) that pairs with every vector of getPlotVector(code).
    virtual ResultVector ZVector(const std::string& code) const = 0;

    // A DMT result vector (empty when the test has no readings).
    virtual ResultVector dmtVector(DmtResult which) const = 0;
    // Seismic vectors: Vs (m/s) and G0 (MPa) at the Vs depths, and the Vp step
    // profiles (m/s) of receivers 1 and 2.
    virtual ResultVector vVs() const = 0;
    virtual ResultVector vG0() const = 0;
    virtual ResultVector vP1() const = 0;
    virtual ResultVector vP2() const = 0;

    // Which kinds of data the vertical holds.
    virtual bool isDMT() const = 0;
    virtual bool isVs() const = 0;
    virtual bool isVp() const = 0;
    // The DMT test carries C readings; False as well when the test cannot be asked.
    virtual bool hasCReadings() const = 0;

    // Dissipation tests with readings; one of them chosen for the report tables.
    virtual bool isDissip() const = 0;
    virtual bool existTabSelected() const = 0;
    // Interprets the DMT test again with the current interpretation options.
    virtual void refreshDMTElab() = 0;

    // Depth range of the data (m): as depth, and in the elevation frame.
    virtual float ZTopDepth() const = 0;
    virtual float ZBottomDepth() const = 0;
    virtual float ZTopAbs() const = 0;
    virtual float ZBottomAbs() const = 0;
    // Water-table depth (m) of the vertical's pore-pressure profile.
    virtual float Zw() const = 0;

    // Drawn mark: the vertical is among those the current graph draws.
    bool blnGraphVertical = true;

    // Report switches: the tables and seismogram pages of this vertical that
    // go into a report, and the kind of each table.
    bool blnTabularDMT = false;
    int16_t intCodTabularDMT = 0;  // 0 interpreted results, 1 field data
    bool blnTabVsVert = false;
    int16_t intCodTabularVs = 0;  // 0 Vs, 1 with G0 and density, 2 with the DMT values at the Vs depths
    bool blnTabVpVert = false;
    bool blnSismVsVert = false;
    bool blnSismVpVert = false;

    // Curve style (automatic or the user's) and the user's Z shift (m, downwards).
    float sngZShift = 0.0f;
    int16_t intLineType = 0;
    int16_t intLineStyle = 0;  // 0 lines, 1 connected points, 2 isolated points
    float sngDimWidth = 0.0f;
    int16_t intCodSymbol = 0;
    int32_t lngColor = 0;

    // Header of the vertical.
    std::string strVertName;
    std::string strFirm;
    std::string strCustomer;
    std::string strDate;
    float sngZw = 0.0f;    // water-table depth of the header (m)
    float sngZabs = 0.0f;  // ground elevation (m)
    std::string strGPS;
    std::string strJob;
    std::string strRemark;
    std::string strSite;
};
