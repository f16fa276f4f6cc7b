#pragma once
// The controls both pseudo-interval windows build alike.
#include <QString>

class QLabel;
class QSlider;
class QWidget;

namespace PseudoUi {
// Twips of a window layout in pixels (96 dots per inch).
int px(double twips);
// A label named for its control.
QLabel* newLabel(QWidget* parent, const char* name, const QString& text = {});
// The amplitude scale slider: 1 to 100 (the scale times 100), steps of 5 and
// 10, a tick at every position.
QSlider* newScaleSlider(QWidget* parent);
}  // namespace PseudoUi
