#pragma once
// The curve of one vertical in one panel of a results graph: its depths, the
// value vectors that share them, and its drawing attributes.
#include <cstdint>
#include <memory>
#include <vector>

#include "graph/GraphVertical.h"

class cls_BoxLine {
public:
    // Value vectors of the curve; element i of each belongs to depth vZ(i). A
    // copied curve shares this collection with its source.
    std::shared_ptr<std::vector<ResultVector>> colY;
    float sngLineZShift = 0.0f;  // m added to every depth when drawn
    int16_t intLineType = 0;
    int16_t intLineStyle = 0;  // 0 lines, 1 connected points, 2 isolated points
    float sngDimWidth = 0.0f;
    int16_t intCodSymbol = 0;
    int32_t lngColor = 0;  // red in the low byte

    // The depths (m) are handed out and taken in as copies: two curves never
    // share them.
    ResultVector vZ() const { return vZ_; }
    void vZ(const ResultVector& depths) { vZ_ = depths; }

    // Makes this curve a copy of boxLine: own depths, shared value vectors.
    void clone(const cls_BoxLine& boxLine);

private:
    ResultVector vZ_;
};
