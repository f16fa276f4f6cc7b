#pragma once
// What a seismogram plot shows, as the user chose it in the seismic windows:
//   processed false: the raw traces over the recorded time axis;
//   processed true, correlated false: the filtered traces;
//   both true: the window core (filtered, centred, from the window start to
//     its end) over a time axis from 0 to its length;
//   tracesOnly true: receiver 2 moved back by the measured delay onto
//     receiver 1, without the window box;
//   window: allows the dotted box of the processing window.
// The plots take it as a value; the windows share the choice of the session.
namespace DMTGlobal {
struct SeismogramView {
    bool processed = true;
    bool correlated = false;
    bool window = true;
    bool tracesOnly = false;
};

// The view the seismic windows show now.
extern SeismogramView gChosenSeismogramView;
}  // namespace DMTGlobal
