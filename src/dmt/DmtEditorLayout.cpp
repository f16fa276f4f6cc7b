/*
 * Computes window rectangles by plain arithmetic on an EditorLayout that the caller owns and
 * passes back in. The designed positions come first, then a resize overwrites only the axis that
 * is large enough. Frames are placed before what depends on them, and the button column comes last
 * because it reads the top of the Ed-min frame.
 */
#include "dmt/DmtEditorLayout.h"

#include <algorithm>

namespace dmtedit {
namespace {
// The mark "*" beside the Save button, on the button's vertical centre: the
// label centres its text, so the two read as one row.
void placeModifiedMark(EditorLayout& l) {
    const TwipsRect& save = l.buttons[0];
    l.modifiedMark.top = save.top + (save.height - l.modifiedMark.height) * 0.5;
    l.modifiedMark.left = save.left + save.width + 30;
}
}  // namespace

EditorLayout designedLayout(double titleWidth) {
    EditorLayout l;
    l.fraTop = {240, 120, 11415, 3255};
    l.fraTopRight = {8520, 360, 2772, 2895};
    l.grid = {480, 3600, 6495, 4095};
    l.fraBottomRight = {8520, 3480, 2892, 3915};
    l.title = {(l.fraTop.width - titleWidth) * 0.5, 120, titleWidth, 255};
    for (size_t i = 0; i < l.buttons.size(); ++i) l.buttons[i] = {480, 240 + 360.0 * static_cast<double>(i), 2004, 300};
    l.edMin = {200, 2760, 2600, 1050};
    l.modifiedMark = {0, 0, 240, 255};
    placeModifiedMark(l);
    return l;
}

void adjustLayout(EditorLayout& l, double width, double height, double twipsPerPixelX, double twipsPerPixelY) {
    // The limits are in pixels, the rectangles in twips. At 15 twips per pixel the designed 7725
    // height is 515 pixels and is adjusted, while the 11715 width is 781 and stays as designed.
    if (height / twipsPerPixelY > 500) adjustHeight(l, height);
    if (width / twipsPerPixelX > 794) adjustWidth(l, width);
}

void adjustWidth(EditorLayout& l, double width) {
    l.title.left = (width - l.title.width) * 0.5;
    l.fraTop.left = 50;
    l.fraTop.width = width - 50 - 250;
    l.fraBottomRight.left = l.fraTop.left + l.fraTop.width - l.fraBottomRight.width;
    l.grid.width = l.fraBottomRight.left - l.fraTop.left - 100;
    l.grid.left = l.fraTop.left;
    l.fraTopRight.left = l.fraBottomRight.left;
}

void adjustHeight(EditorLayout& l, double height) {
    l.fraTop.top = 50;
    l.grid.top = l.fraTop.top + l.fraTop.height + 55;
    l.grid.height = height - l.grid.top - 600;
    l.fraBottomRight.top = l.fraTop.top + l.fraTop.height - 35;
    l.fraBottomRight.height = l.grid.top + l.grid.height - l.fraBottomRight.top - 5;
    // Relative to the right frame, so that frame's height must be final here, and this top before
    // the buttons are laid out.
    l.edMin.top = l.fraBottomRight.height - l.edMin.height - 30;
    layoutButtonColumn(l);
}

void layoutButtonColumn(EditorLayout& l) {
    const auto n = static_cast<double>(l.buttons.size());
    const double a = l.edMin.top - 110;
    const double units = (n + 1) * 0.1 + n;
    // Six buttons make units 6.7, so an Ed-min top of 2770 leaves 2660 and a height of about 397.
    const double h = std::min(a / units, 500.0);
    const double g = std::min(0.3 * h, std::max(20.0, a - units * h));
    for (size_t i = 0; i < l.buttons.size(); ++i) {
        const auto k = static_cast<double>(i);
        l.buttons[i].height = h;
        l.buttons[i].top = 110 + (k + 1) * g + k * h;
    }
    placeModifiedMark(l);
}
}  // namespace dmtedit
