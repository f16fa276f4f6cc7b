#include "canvas/FontCache.h"

#include <algorithm>
#include <cmath>

namespace DrawPictureBox {
namespace {
constexpr int kReferencePixels = 100;
constexpr std::size_t kMaxFonts = 256;
constexpr std::size_t kMaxExtentsPerFont = 4096;

QFont baseFont(const std::string& face, int32_t weight) {
    QFont f(QString::fromStdString(face.empty() ? std::string("Arial") : face));
    f.setStyleHint(QFont::SansSerif);
    f.setWeight(static_cast<QFont::Weight>(weight <= 0 ? 400 : std::clamp(weight, 1, 1000)));
    f.setKerning(false);
    // Glyphs stand on whole pixels, as the platform's own text drawing puts
    // them. Placed at fractions of a pixel, a glyph is kept by the toolkit in
    // a per-thread cache of rendered shapes shared by nearby fractions, and
    // its pixels would then depend on what the thread drew before: a report
    // drawn on several threads would differ from one drawn on one.
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}
}  // namespace

FontCache& FontCache::forThisThread() {
    thread_local FontCache cache;
    return cache;
}

FontCache::Entry& FontCache::entry(const CanvasFont& record) {
    const Key key{record.height, record.width, record.weight, record.faceName};
    auto it = entries_.find(key);
    if (it != entries_.end()) return it->second;
    if (entries_.size() >= kMaxFonts) entries_.clear();

    // The logical font's height is the whole cell and its width the average
    // character width: the face's own proportions at a reference size tell
    // which em size and stretch give them.
    const auto ratioKey = std::make_pair(record.faceName, record.weight);
    auto ratio = faceRatios_.find(ratioKey);
    if (ratio == faceRatios_.end()) {
        QFont reference = baseFont(record.faceName, record.weight);
        reference.setPixelSize(kReferencePixels);
        const QFontMetricsF m(reference);
        ratio = faceRatios_
                    .emplace(ratioKey,
                             std::make_pair(kReferencePixels / m.height(), m.averageCharWidth() / m.height()))
                    .first;
    }
    QFont f = baseFont(record.faceName, record.weight);
    const int height = std::max(1, record.height);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(height * ratio->second.first))));
    if (record.width > 0) {
        const double natural = height * ratio->second.second;
        f.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * record.width / natural)), 1, 4000));
    }
    Entry& e = entries_[key];
    e.font = f;
    e.metrics = QFontMetricsF(f);
    return e;
}

const QFont& FontCache::font(const CanvasFont& record) { return entry(record).font; }

TextExtent FontCache::extent(const CanvasFont& record, const std::string& text) {
    Entry& e = entry(record);
    auto it = e.extents.find(text);
    if (it != e.extents.end()) return it->second;
    if (e.extents.size() >= kMaxExtentsPerFont) e.extents.clear();
    const TextExtent size{
        static_cast<int32_t>(std::ceil(e.metrics.horizontalAdvance(QString::fromStdString(text)))),
        static_cast<int32_t>(std::ceil(e.metrics.height()))};
    e.extents.emplace(text, size);
    return size;
}

double FontCache::ascent(const CanvasFont& record) { return entry(record).metrics.ascent(); }
}  // namespace DrawPictureBox
