/*
 * Builds the small controls and the twips conversion that the pseudo-interval windows share, each
 * new control owned by the parent passed in.
 */
#include "seismic/pseudo/ui/PseudoControls.h"

#include <QLabel>
#include <QSlider>
#include <cmath>

#include "canvas/ui/TracePicture.h"

namespace PseudoUi {
// Rounds to the nearest pixel: at 15 twips per pixel 330 gives 22 and 500 gives 33.
int px(double twips) { return static_cast<int>(std::lround(twips / TracePicture::kTwipsPerPixel)); }

QLabel* newLabel(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QSlider* newScaleSlider(QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName("sldScaleA");
    slider->setRange(1, 100);
    slider->setSingleStep(5);
    slider->setPageStep(10);
    slider->setTickInterval(1);
    slider->setTickPosition(QSlider::TicksBelow);
    return slider;
}
}  // namespace PseudoUi
