/*
 * Answers the GraphVertical interface from public fields, so a test decides what a vertical
 * contains without computing results. Lookups that find nothing return an empty vector instead of
 * failing, and flags and depths come back just as they were set.
 */
#pragma once
// A vertical's results held in memory, for the graph model tests: every vector
// is set directly, as the result set of a loaded vertical would answer.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graph/CodeText.h"
#include "graph/GraphVertical.h"

class FakeVertical : public GraphVertical {
public:
    // The lookup converts the code it is asked for but not the keys, so an entry stored in lower
    // case would never be found.
    std::map<std::string, std::vector<ResultVector>> plot;  // by upper-case code
    std::map<std::string, ResultVector> depths;             // by upper-case code; "" for the DMT depths
    std::map<DmtResult, ResultVector> dmt;
    ResultVector vs, g0, p1, p2;
    bool dmtData = false, vsData = false, vpData = false, cReadings = false, dissData = false,
         dissTab = false;
    int refreshed = 0;
    float topDepth = 0, bottomDepth = 0, zw = 0;

    // The maps and vectors are copied by value, so changing the clone leaves this vertical as it
    // was.
    std::shared_ptr<GraphVertical> clone() const override { return std::make_shared<FakeVertical>(*this); }
    std::vector<ResultVector> getPlotVector(const std::string& code) const override {
        auto it = plot.find(GraphCode::upper(code));
        return it == plot.end() ? std::vector<ResultVector>{} : it->second;
    }
    ResultVector ZVector(const std::string& code) const override {
        auto it = depths.find(GraphCode::upper(code));
        // A code without depths of its own shares the default entry; if that is not set either,
        // the result is empty.
        if (it == depths.end()) it = depths.find("");
        return it == depths.end() ? ResultVector{} : it->second;
    }
    ResultVector dmtVector(DmtResult which) const override {
        auto it = dmt.find(which);
        return it == dmt.end() ? ResultVector{} : it->second;
    }
    ResultVector vVs() const override { return vs; }
    ResultVector vG0() const override { return g0; }
    ResultVector vP1() const override { return p1; }
    ResultVector vP2() const override { return p2; }
    bool isDMT() const override { return dmtData; }
    bool isVs() const override { return vsData; }
    bool isVp() const override { return vpData; }
    bool hasCReadings() const override { return cReadings; }
    bool isDissip() const override { return dissData; }
    bool existTabSelected() const override { return dissTab; }
    void refreshDMTElab() override { ++refreshed; }
    float ZTopDepth() const override { return topDepth; }
    float ZBottomDepth() const override { return bottomDepth; }
    // Ground at 12.5 m gives -12.5, and a bottom depth of 20 then gives 7.5; topDepth plays no
    // part in either level.
    float ZTopAbs() const override { return -sngZabs; }
    float ZBottomAbs() const override { return bottomDepth - sngZabs; }
    float Zw() const override { return zw; }
};

inline std::shared_ptr<FakeVertical> fakeVertical(const std::string& name) {
    auto v = std::make_shared<FakeVertical>();
    v->strVertName = name;
    return v;
}
