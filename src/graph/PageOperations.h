#pragma once
// What the graph window, the graph editor of the report and the graph dialogs
// do to a results page, each step run on the page made current (CurrentPage).
//
// PageSteps are the model steps of each operation of the two graph windows;
// the windows mirror the model in their controls and draw afterwards. Each
// returns false when it changed nothing (a value equal to the one in force) or
// a step could not run. PageEdits are the rules by which a dialog's OK changes
// the page.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace PageSteps {
// Panels and curves, automatic scales, the full Z profile and its scale, the
// layout, the curve styles and the legend.
bool fullBuild();
// Automatic scales again over the full Z profile, then layout and legend.
bool automaticScales();
// Fresh automatic page options for the selected vertical (the options must be
// new), automatic curve styles, default header labels and a full build.
bool automaticPage();
// Depth scale k (1-based) of the depth row; the graph window returns the Z
// window to the full profile, the editor keeps the window.
bool depthScale(int16_t k, bool keepZWindow);
// Value scale k of the row-th panel with a scale list (rows from 1).
bool valueScale(int16_t row, int16_t k);
// Column width (cm) of a cross section: everything rebuilt but the legend.
bool columnWidth(float width);
// Common value maximum of a cross section: panels rebuilt with their scale
// from it (1.15 times over the column width), the automatic scales kept away.
bool commonMaximum(float maximum);
// Verticals per cross-section page (from 1), or the page shown (from 0): full build.
bool testsPerPage(int16_t n);
bool showPage(int16_t page);
// After the Z window dialog: the layout of the new window.
bool afterZWindow();
// After the options dialog in the editor: a change between depth and
// elevation returns to the full profile; the curves take their styles again
// and the legend is rebuilt, panels and scales kept.
bool afterEditorOptions(bool zFrameChanged);

// The widest column of a cross section with n verticals a page that still
// leaves each gap a tenth of a column.
float maxColumnWidth(int16_t n);
}  // namespace PageSteps

namespace PageEdits {
struct TypeChoice {
    std::string type;  // "C", "S" or "P"
    int16_t code = 0;
};
// The graph type dialog's OK: superimposing, type and code, the verticals
// selected again when the graph changed or the number of verticals it draws
// did, the legend when superimposing starts. True when some vertical is drawn.
bool applyGraphType(const std::optional<TypeChoice>& choice, bool superimposed);

// A fixed curve style (0 lines, 1 connected points, 2 isolated points) for
// every vertical of the results, with its width; the personal style (3)
// changes nothing.
void setVerticalStyles(int16_t styleCode);

enum class ZWindowMode { Full, ToEnd, Both };
// The Z window dialog's OK with the top and bottom as the page shows Z (depth,
// or elevation): the full profile; a top with the bottom of the data; or both.
// Then the Z scale that fits it. False, nothing changed, when the top would
// not lie above the bottom to be stored; refusedBottom then holds that bottom
// as the page shows it.
bool applyZWindow(ZWindowMode mode, float top, float bottom, float& refusedBottom);

// The vertical selection's OK: exactly the ticked verticals (row i is vertical
// i + 1) drawn, and as many verticals a cross-section page as are drawn, 12 at
// most. False, nothing changed, when none is ticked.
bool applyVerticalSelection(const std::vector<bool>& ticked);

// The verticals per page a typed text asks for: none for a text whose number
// is not above 0 (such a text is ignored); otherwise the number rounded, halves
// to even, which may lie outside 1 to 32767.
std::optional<double> testsPerPageOf(const std::string& text);
}  // namespace PageEdits
