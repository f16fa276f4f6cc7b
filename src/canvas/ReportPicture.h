#pragma once
// The picture of report and clipboard images: an image sized for its kind at
// the program's image resolutions, 96 dots per inch (15 twips a pixel), white.
//   "ZELK"   results page: 26.876 x 18.5912 cm times the results resolution;
//   "SISM"   seismogram: 7.9 x 2.5 size units times the seismic resolution;
//   "PSEUDO" pseudo-interval page: the whole parts of 16.2 x 23.85 units times
//            the seismic resolution.
// The resolutions are in twips per unit (Global::gResultsImageResolution and
// Global::gSeismicImageResolution).
#include <QImage>
#include <string>

namespace Global {
// The picture prepared last by sizeReportPicture; null before.
extern QImage* gReportPicture;
}  // namespace Global

namespace Report {
// Makes the image the report picture, sized and cleared for the kind; an
// unknown kind leaves its size as it is.
void sizeReportPicture(QImage& pic, const std::string& kind);
}  // namespace Report
