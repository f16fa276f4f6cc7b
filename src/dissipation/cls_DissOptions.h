#pragma once
// How the graph of one dissipation test is drawn. Plain values: the test fills
// them from its data (cls_DissTEST::setAutoDissOptions), the options dialog
// changes them, the graphs read them. A new object is all 0 / false.
#include <cstdint>

class cls_DissOptions {
public:
    float TMin = 0;  // time axis range, min (logarithmic axis)
    float TMax = 0;
    float AMin = 0;  // A axis range, kPa
    float AMax = 0;
    bool TGrid = false;  // grid lines on the time axis
    bool AGrid = false;  // grid lines on the A axis
    // 0 no fitted curve, 1 the fitted curve over the span of the readings,
    // 2 the fitted curve over the whole time axis.
    int16_t codePolyPlot = 0;
    bool blnDrawTFlexSegment = false;  // mark the flex point on the graph
    bool blnWriteTFlex = false;        // write the flex results (Tflex, Ch)
    bool blnWriteId = false;
    bool blnWriteU0 = false;
    bool blnWriteP0 = false;
    bool blnWriteKh = false;  // write Mh and Kh
    bool blnWriteOCR = false;
    bool blnLargeLabels = false;
    bool blnIsZDepth = false;
    int16_t lineColor = 0;
    double lngBackColor = 0;
    double lngForeColor = 0;
};
