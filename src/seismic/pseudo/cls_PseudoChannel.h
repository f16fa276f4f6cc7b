#pragma once
// One velocity interval of one receiver of a pseudo-interval test: between
// two consecutive receiver depths that both have selected traces.
struct cls_PseudoChannel {
    float ZCenter = 0;  // (ZTop + ZBot) / 2 (m)
    float ZTop = 0;     // depth of the upper item (m)
    float ZBot = 0;     // depth of the lower item (m)
    float V = 0;        // interval velocity (m/s), a whole number; 0 = no valid velocity
    float DeltaT = 0;   // arrival-time difference (ms); 0 when an arrival is missing
};
