#pragma once
// Builds the model of a results graph step by step on the shared page options,
// plotted verticals and panels (Global::gGraphOptions, gDataGraph, gGraphBoxes)
// before a plot draws it. The graph windows run buildBoxLines, autorangeBoxes,
// setFullZRange (or their own Z window), setWindowZScale, layoutGraph,
// applyLineStyles and buildLegend; the report composer runs buildBoxLines,
// buildLegend, autorangeBoxes, setFullZRange, setBestZScale, layoutGraph,
// applyLineStyles, setDefaultLabels and buildLegend. The steps keep no state
// of their own. A step that cannot run (a shared object missing, a Z scale or
// an available height of 0, a page range beyond 16 bits) gives false and
// leaves what it had done so far.
namespace DrawManager {
// Panels of the current graph type and code: a new collection for "C" and
// "S"; for "P" one more panel appended to the current collection.
bool createBoxSet();
// The panels with one curve per drawn vertical (two in a "VP" panel).
bool buildBoxLines();

// Y scale of every panel: from the site statistics, fixed for Id, Ud and Phi,
// one common maximum on a cross section.
bool autorangeBoxes();
// Line attributes, colour and Z shift of every curve, water level of the panels.
bool applyLineStyles();

// Top and bottom Z over the drawn verticals in the frame of the page (0
// without page options or plotted verticals).
float zTopOfVerticals();
float zBottomOfVerticals();
// The Z window over all drawn verticals.
bool setFullZRange();
// Z scale from the window, or from the best range of the site.
bool setWindowZScale();
bool setBestZScale();
// z, or the Z at the bottom of the page when z lies beyond it.
float limitZToPage(float z);
// Largest multiple of step not above x (step > 0).
float floorToStep(float x, float step);
// First Z tick of every panel, then the frame of every panel on the page.
bool setFirstZTicks();
bool setBoxFrames();
bool layoutGraph();

// A new legend (one entry per superimposed vertical, or the two receivers of
// a page of Vp alone) laid out on the page.
bool buildLegend();
// The twelve header labels of the page.
bool setDefaultLabels();
}  // namespace DrawManager
