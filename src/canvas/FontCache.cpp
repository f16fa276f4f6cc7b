#include "canvas/FontCache.h"

#include <QRawFont>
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

// How often each lowercase letter and the space occur in a thousand
// characters of text.
constexpr std::pair<char, int> kLetterWeights[] = {
    {'a', 64}, {'b', 14}, {'c', 27}, {'d', 35}, {'e', 100}, {'f', 20}, {'g', 14}, {'h', 42}, {'i', 63},
    {'j', 3},  {'k', 6},  {'l', 35}, {'m', 20}, {'n', 56},  {'o', 56}, {'p', 17}, {'q', 4},  {'r', 49},
    {'s', 56}, {'t', 71}, {'u', 31}, {'v', 10}, {'w', 18},  {'x', 3},  {'y', 18}, {'z', 2},  {' ', 166}};

// The average character width of the face, in pixels at the font's size: the
// advances of the lowercase letters and the space, each weighted by how often
// it occurs in text. A text record's character width means this, and the
// pages' proportions were chosen for it. The average a face's own tables hold
// is reckoned over every glyph by newer faces, a third wider for the very same
// letters: taken from there, two faces of the same letters would draw the same
// report narrower on one machine than on another. Reckoned here, it is the
// same for every face of the same letters, whatever the language of the
// program; from the design advances, whatever the hinting. A face without
// those letters keeps the average its tables hold.
double averageCharWidth(const QFont& font, const QFontMetricsF& metrics) {
    const QRawFont raw = QRawFont::fromFont(font);
    QString letters;
    for (const auto& [letter, weight] : kLetterWeights) letters += QLatin1Char(letter);
    const QList<quint32> glyphs = raw.glyphIndexesForString(letters);
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    if (advances.size() != std::ssize(kLetterWeights)) return metrics.averageCharWidth();
    double sum = 0;
    for (qsizetype i = 0; i < advances.size(); ++i) sum += advances[i].x() * kLetterWeights[i].second;
    return sum > 0 ? sum / 1000 : metrics.averageCharWidth();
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
                    .emplace(ratioKey, std::make_pair(kReferencePixels / m.height(),
                                                      averageCharWidth(reference, m) / m.height()))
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
