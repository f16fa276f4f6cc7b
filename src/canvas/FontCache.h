#pragma once
// Fonts and text extents of the drawing layer, kept between calls: the fitting
// loops measure the same text at a handful of sizes again and again, and a
// results page writes the same few numbers many times. Every drawing thread
// has a cache of its own (forThisThread): no lock is taken while drawing, and
// every thread measures a text the same way, from the same font records.
#include <QFont>
#include <QFontMetricsF>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "canvas/DrawPictureBox.h"

namespace DrawPictureBox {
class FontCache {
public:
    // The cache of the calling thread.
    static FontCache& forThisThread();

    // A font of the record's size, weight and face (escapement aside: the
    // text is turned when it is written).
    const QFont& font(const CanvasFont& record);
    // Unrotated size in pixels of the text in that font.
    TextExtent extent(const CanvasFont& record, const std::string& text);
    // Distance in pixels from the top of the text cell to the baseline.
    double ascent(const CanvasFont& record);

private:
    using Key = std::tuple<int32_t, int32_t, int32_t, std::string>;
    struct Entry {
        QFont font;
        QFontMetricsF metrics{QFont()};
        std::unordered_map<std::string, TextExtent> extents;
    };
    Entry& entry(const CanvasFont& record);

    std::map<Key, Entry> entries_;
    // Em size and average character width of the face at a reference size,
    // from which a cell height and a character width in pixels are reached.
    std::map<std::pair<std::string, int32_t>, std::pair<double, double>> faceRatios_;
};
}  // namespace DrawPictureBox
