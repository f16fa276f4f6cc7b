#pragma once
// PNG packing of report pictures. Plots are mostly flat white with thin lines
// in a few colours: every row stored as its difference from the row above
// (filter "Up") and deflated at the fastest level gives files about as small
// as the adaptive row filters of a general PNG writer, at a fraction of the
// time, and a report packs thousands.
#include <QImage>
#include <cstddef>
#include <string>
#include <string_view>

namespace Report {
// The image as an 8-bit RGB PNG file (alpha dropped: report pictures are opaque).
std::string plotPng(const QImage& image);

// The zlib stream plotPng packs a picture's filtered rows into, with the
// deflater's state kept at `state` (packStateSize() bytes, aligned for any
// object) instead of on the packing thread's stack: the same bytes wherever
// that state lies.
std::string packRows(std::string_view rows, void* state);
size_t packStateSize();
}  // namespace Report
