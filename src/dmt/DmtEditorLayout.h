#pragma once
// The layout of the DMT data editor window, in twips (1/1440 inch): the
// header frame spans the width, the grid fills the space below it on the
// left, and the column of buttons with the Ed-min frame fills the frame on
// the right.
#include <array>

namespace dmtedit {
struct TwipsRect {
    double left = 0, top = 0, width = 0, height = 0;
};

struct EditorLayout {
    // In the window.
    TwipsRect fraTop, fraTopRight, grid, fraBottomRight;
    // In fraTop.
    TwipsRect title;
    // In fraBottomRight: Save, field log, Show C, Show Qd, Clear A B, Options.
    std::array<TwipsRect, 6> buttons;
    TwipsRect edMin;
    TwipsRect modifiedMark;
};

// The window as designed (client area 11715 x 7725); the title's width is
// its text's.
EditorLayout designedLayout(double titleWidth);

// Widths follow a window wider than 794 pixels, heights one higher than 500.
void adjustLayout(EditorLayout& l, double width, double height, double twipsPerPixelX, double twipsPerPixelY);
void adjustWidth(EditorLayout& l, double width);
void adjustHeight(EditorLayout& l, double height);
// The buttons over the Ed-min frame whose top is given: n buttons and n + 1
// gaps of a tenth of a button, at most 500 high, any room left going to the
// gaps up to 150.
void layoutButtonColumn(EditorLayout& l);
}  // namespace dmtedit
