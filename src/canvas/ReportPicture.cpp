/*
 * Turns an image into a blank white page of the pixel size its kind calls for, and publishes its
 * address through a global pointer.
 */
#include "canvas/ReportPicture.h"

#include <cmath>

#include "base/AppSettings.h"

namespace Global {
QImage* gReportPicture = nullptr;
}  // namespace Global

namespace Report {
namespace {
constexpr double kTwipsPerPixel = 15;
constexpr int kDotsPerMetre = 3780;  // 96 dots per inch

int pixels(double twips) { return std::max(1, static_cast<int>(std::lround(twips / kTwipsPerPixel))); }
}  // namespace

void sizeReportPicture(QImage& pic, const std::string& kind) {
    // Only the address is kept; the caller owns the image and must keep it alive while the pointer
    // is used.
    Global::gReportPicture = &pic;
    const double R = Global::gResultsImageResolution, R2 = Global::gSeismicImageResolution;
    QSize size = pic.size();
    // With R = 600 the width is 26.876 x 600 / 15 = 1075.04, so 1075 pixels.
    if (kind == "ZELK") size = {pixels(26.876 * R), pixels(18.5912 * R)};
    if (kind == "SISM") size = {pixels(7.9 * R2), pixels(2.5 * R2)};
    // The trace page takes the whole parts of its 16.2 x 23.85 units.
    if (kind == "PSEUDO") size = {pixels(std::floor(16.2) * R2), pixels(std::floor(23.85) * R2)};
    if (size.isEmpty()) size = {1, 1};
    pic = QImage(size, QImage::Format_RGB32);
    pic.setDotsPerMeterX(kDotsPerMetre);
    pic.setDotsPerMeterY(kDotsPerMetre);
    pic.fill(Qt::white);
}
}  // namespace Report
