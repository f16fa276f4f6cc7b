#pragma once
// The header cells of a printed page (cm), shared by the results pages and
// the dissipation page so that their title blocks match: cell width W, cell
// height H and the narrow strip S of the right-hand column (0 with the labels
// in a strip on top).
namespace DrawPictureBox {
struct HeaderCells {
    float width = 0;
    float height = 0;
    float strip = 0;
};
inline constexpr HeaderCells kLabelsOnTop{3.0f, 2.0f, 0.0f};
inline constexpr HeaderCells kLabelsInColumn{2.7f, 3.0f, 0.82f};
}  // namespace DrawPictureBox
