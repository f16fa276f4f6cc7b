/*
 * Copies a curve field by field; a later change made through colY shows in both curves.
 */
#include "graph/BoxLine.h"

void cls_BoxLine::clone(const cls_BoxLine& boxLine) {
    sngLineZShift = boxLine.sngLineZShift;
    intLineType = boxLine.intLineType;
    intLineStyle = boxLine.intLineStyle;
    sngDimWidth = boxLine.sngDimWidth;
    intCodSymbol = boxLine.intCodSymbol;
    lngColor = boxLine.lngColor;
    vZ_ = boxLine.vZ_;
    colY = boxLine.colY;
}
