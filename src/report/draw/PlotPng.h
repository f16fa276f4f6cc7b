#pragma once
// PNG packing of report pictures. Plots are mostly flat white with thin lines
// in a few colours: rows stored unfiltered (type 0) and deflated at zlib's
// fastest level give files about as small as the adaptive row filters of a
// general PNG writer, at a fraction of the time, and a report packs thousands.
#include <QImage>
#include <string>

namespace Report {
// The image as an 8-bit RGB PNG file (alpha dropped: report pictures are opaque).
std::string plotPng(const QImage& image);
}  // namespace Report
