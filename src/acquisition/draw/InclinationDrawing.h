#pragma once
// The inclination log drawn as a profile, depth downwards against angle across
// with one curve per inclinometer, and the two small dials of the live
// reading, whose needle leans with the angle.
#include <QPaintDevice>
#include <vector>

#include "canvas/DrawPictureBox.h"

class cls_Inclination;

namespace Inclinometers {
// The angle axis for the largest total angle of a log: half range, major and
// minor step, degrees.
struct AngleAxis {
    float halfRange, majorStep, minorStep;
};
AngleAxis angleAxisFor(float maxAngle);
// The minor step of the depth axis for its major step.
float minorDepthStep(float majorStep);

// The profile of a log; nothing is drawn for a missing or empty log (the
// picture is left as it was). A log whose readings all lie at 0 m gets its
// frame and angle axis without depth divisions.
void drawInclinationProfile(QPaintDevice& picture, const cls_Inclination* log);
// One curve: readings closer than 1.05 m in depth are joined, a reading
// joined to neither neighbour is a dot.
void drawInclinationCurve(DrawPictureBox::Canvas& cv, float xOrigin, const std::vector<float>& depths,
                          float depthScale, const std::vector<float>& angles, float angleScale,
                          int32_t color);

// A dial picture set up on the canvas and cleared: world origin at its
// centre, 75 wide and 100 high within its margins.
void prepareDial(DrawPictureBox::Canvas& cv, QPaintDevice& picture);
// The needle at an angle (radians) in the colour given, and the cross in black.
void drawDialNeedle(DrawPictureBox::Canvas& cv, float angleRadians, int32_t color);
}  // namespace Inclinometers
