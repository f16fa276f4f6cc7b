#include "report/draw/ReportDocumentWriter.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>

#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Strings.h"
#include "canvas/ReportPicture.h"
#include "graph/FileOptions.h"
#include "report/ReportSections.h"
#include "report/ReportTables.h"
#include "report/SectionHelpers.h"
#include "report/draw/PictureWorkers.h"
#include "report/draw/PlotPng.h"
#include "report/draw/ReportGraphPicture.h"
#include "seismic/Seismogram.h"
#include "seismic/draw/DrawSismograms.h"
#include "seismic/draw/PseudoTracePage.h"
#include "seismic/interval/SeismogramNames.h"
#include "seismic/interval/cls_STRIKES.h"
#include "seismic/interval/cls_zSTRIKES.h"
#include "seismic/pseudo/cls_VPseudo.h"

namespace Report {
namespace {
using Global::vbCrLf;

std::string text(int16_t n) { return Strings::getString(n); }

// A message with its XXX replaced by the value.
std::string filled(int16_t n, const std::string& value) {
    std::string s = text(n);
    const auto at = s.find("XXX");
    return at == std::string::npos ? s + " " + value : s.replace(at, 3, value);
}

// A picture is anchored to the document's final paragraph, which a section
// break would carry into the next section: a spacer line after it keeps the
// picture on its own page whatever follows.
void closePicture(Word::Document& doc) { doc.appendSpacer(); }

// The widths (points) of the seismogram table's columns: the numbers, then
// the two pictures.
constexpr float kNumbersWidth = 63;
constexpr float kPictureWidth = 220;
}  // namespace

Word::Picture pictureOf(const QImage& image) {
    Word::Picture p;
    p.png = plotPng(image);
    p.pixelWidth = image.width();
    p.pixelHeight = image.height();
    return p;
}

namespace {
// Pictures placed in the document in the order of the report, drawn and
// packed meanwhile by the workers. A few pictures for every worker at most
// wait at a time.
class OrderedPictures {
public:
    using Place = std::function<void(const Word::Picture&)>;
    explicit OrderedPictures(PictureWorkers& workers) : workers_(workers) {}
    ~OrderedPictures() {
        // A section that failed leaves its pictures unplaced; their jobs end first.
        for (auto& w : waiting_) w.png.wait();
    }
    void add(PictureWorkers::Job job, Place place) {
        if (waiting_.size() >= 4 * static_cast<size_t>(workers_.threads())) placeFirst();
        waiting_.push_back({workers_.submit(std::move(job)), std::move(place)});
    }
    void flush() {
        while (!waiting_.empty()) placeFirst();
    }

private:
    struct Waiting {
        std::future<Word::Picture> png;
        Place place;
    };
    void placeFirst() {
        Waiting w = std::move(waiting_.front());
        waiting_.pop_front();
        w.place(w.png.get());
    }
    PictureWorkers& workers_;
    std::deque<Waiting> waiting_;
};

// The images the jobs draw on. A job takes a spare image of the report
// picture's size and resolution (or makes one), clears it to white, draws on
// it, packs it and gives it back for the next job: the writer's thread never
// touches the pixels. A page image is several megabytes: allocating one for
// every picture would cost the workers more than the drawing.
class PictureImages {
public:
    // Images like the report picture as it is now.
    explicit PictureImages(const QImage& picture)
        : size_(picture.size()), dotsX_(picture.dotsPerMeterX()), dotsY_(picture.dotsPerMeterY()) {}
    // The job that draws a picture with `draw` and packs it.
    PictureWorkers::Job drawing(std::function<void(QImage&)> draw) {
        return [this, draw = std::move(draw)] {
            QImage image = take();
            draw(image);
            Word::Picture png = pictureOf(image);
            std::lock_guard lock(mutex_);
            spare_.push_back(std::move(image));
            return png;
        };
    }

private:
    QImage take() {
        QImage image;
        {
            std::lock_guard lock(mutex_);
            if (!spare_.empty()) {
                image = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        if (image.isNull()) {
            image = QImage(size_, QImage::Format_RGB32);
            image.setDotsPerMeterX(dotsX_);
            image.setDotsPerMeterY(dotsY_);
        }
        image.fill(Qt::white);
        return image;
    }
    const QSize size_;
    const int dotsX_, dotsY_;
    std::mutex mutex_;
    std::vector<QImage> spare_;
};
}  // namespace

// --- Graph pages --------------------------------------------------------------------------------

void writeGraphSection(Word::Document& doc, const std::vector<ReportGraph>& pages, QImage& picture,
                       ReportProgress& progress, PictureWorkers& workers) {
    doc.setSectionPageSetup(Word::kGraph);
    sizeReportPicture(picture, "ZELK");
    PictureImages images(picture);  // outlives the jobs that use them
    OrderedPictures pictures(workers);
    for (size_t i = 0; i < pages.size(); ++i) {
        // The page is made ready here, in report order; the workers draw it.
        GraphDrawing draw = prepareReportGraph(pages[i]);
        if (!draw) throw ReportError(filled(2245, std::to_string(i + 1)));
        const bool last = i + 1 == pages.size();
        pictures.add(images.drawing([draw = std::move(draw), i](QImage& image) {
                         if (!draw(image)) throw ReportError(filled(2245, std::to_string(i + 1)));
                     }),
                     [&doc, last](const Word::Picture& png) {
                         doc.appendSpacer();
                         doc.pastePicture(png);
                         closePicture(doc);
                         if (!last) doc.insertPageBreak();
                     });
        if (!progress.advance()) break;
    }
    pictures.flush();
}

// --- Seismograms ----------------------------------------------------------------------------------

void writeSeismogramTable(Word::Document& doc, const cls_FileOptions& fo, const std::string& wave,
                          const QImage& picture, PictureWorkers& workers) {
    const cls_STRIKES* strikes = fo.VsStrikes();
    if (!strikes) return;
    std::vector<cls_STRIKES::Record> rows;
    for (const auto& record : *strikes)
        if (record && record->existsBest()) rows.push_back(record);
    // The table has exactly the rows written below.
    if (rows.empty()) return;
    gTableColumns = 3;
    gTableRows = static_cast<int16_t>(std::min<size_t>(rows.size(), INT16_MAX));
    addTable(doc);
    // The report shows the processed traces without the window box.
    DMTGlobal::SeismogramView view;
    view.window = false;
    // The table's cells stay where they are while pictures go into them.
    PictureImages images(picture);  // outlives the jobs that use them
    OrderedPictures pictures(workers);
    for (int16_t row = 0; row < gTableRows; ++row) {
        const cls_zSTRIKES& depth = *rows[static_cast<size_t>(row)];
        docx::Cell* cells[] = {tableCell(doc, row, 0), tableCell(doc, row, 1), tableCell(doc, row, 2)};
        if (!cells[0] || !cells[1] || !cells[2]) break;
        const auto path = Seismic::seismogramPath(fo.strVertVsPath, depth.Best);
        cls_SEISMOGRAM s;
        // A file that is gone, or that cannot be read, is said so in its row:
        // no numbers or pictures that would pass for data.
        const bool read =
            path && std::filesystem::is_regular_file(*path) && s.loadFile(*path) == 0 && !s.isIncomplete();
        if (!read) {
            Word::Document::writeCell(*cells[0], filled(2244, depth.Best + ".zlk"), 8, kNumbersWidth,
                                      "Arial");
            continue;
        }
        s.set_elabString(strikes->getElabStringOfSeismogram(s.Z(), depth.Best));
        s.evalV();
        const std::string numbers = "Z = " + Global::formatNumber(s.Z(), "0.00") + " m" + vbCrLf +
                                    "Ds = " + Global::formatNumber(s.DeltaS(), "0.00") + " m" + vbCrLf +
                                    "Dt = " + Global::formatNumber(s.DeltaT(), "0.00") + " ms" + vbCrLf +
                                    wave + " = " + std::to_string(s.V()) + " m/s" + vbCrLf + s.Data() +
                                    vbCrLf + s.strTime;
        Word::Document::writeCell(*cells[0], numbers, 8, kNumbersWidth, "Arial");
        // The record is read and processed here; the workers only draw it.
        const auto record = std::make_shared<const cls_SEISMOGRAM>(std::move(s));
        for (int16_t column : {1, 2}) {
            view.tracesOnly = column == 2;
            docx::Cell* cell = cells[column];
            pictures.add(
                images.drawing(
                    [record, view](QImage& image) { DrawSismograms::drawSeismogram(image, *record, view); }),
                [&doc, cell](const Word::Picture& png) { doc.pasteCellPicture(*cell, png, kPictureWidth); });
        }
    }
    pictures.flush();
}

void writeSeismogramSection(Word::Document& doc, const VerticalList& verticals, const std::string& wave,
                            QImage& picture, ReportProgress& progress, PictureWorkers& workers) {
    doc.setSectionPageSetup(Word::kSeismograms);
    sizeReportPicture(picture, "SISM");
    const auto sets = resultSets(verticals);
    for (size_t i = 0; i < sets.size(); ++i) {
        doc.writePageHeader(sets[i]->strVertName + " - " + wave);
        writeSeismogramTable(doc, *sets[i], wave, picture, workers);
        if (!progress.advance()) return;
        if (i + 1 < sets.size()) doc.addSection();
    }
}

// --- Stacked compression-wave traces ----------------------------------------------------------

void writePseudoSection(Word::Document& doc, const VerticalList& verticals, QImage& picture,
                        ReportProgress& progress, PictureWorkers& workers) {
    doc.setSectionPageSetup(Word::kPseudo);
    sizeReportPicture(picture, "PSEUDO");
    const int16_t perPage = std::max<int16_t>(1, DMTGlobal::gPseudoTracesReport);
    const auto items = [](const cls_FileOptions& fo, int16_t ch) -> int16_t {
        return fo.VpPseudo ? fo.VpPseudo->N(ch) : 0;
    };
    // A receiver without depth items has no pages, so no section and no page
    // header either: a header alone would be a blank page.
    bool written = false;
    for (const cls_FileOptions* set : resultSets(verticals)) {
        const cls_FileOptions& fo = *set;
        bool verticalBegun = false;
        for (int16_t ch = 1; ch <= 2; ++ch) {
            const int16_t n = items(fo, ch);
            if (n == 0) continue;
            // Each vertical begins a section of its own.
            if (written && !verticalBegun) doc.addSection();
            written = verticalBegun = true;
            doc.writeSectionHeader(text(5324) + " - " + text(static_cast<int16_t>(5199 + ch)) + "  (" +
                                   fo.strVertName + ") - " + text(177));
            // The lower receiver's pages get a section, and so a page header, of their own.
            const bool lowerFollows = ch == 1 && items(fo, 2) > 0;
            PictureImages images(picture);  // outlives the jobs that use them
            OrderedPictures pictures(workers);
            for (int32_t k = 1; k <= n; k += perPage) {
                // The page's trace files are read here, in report order, with
                // the reports of those that cannot be read; the workers draw it.
                const auto page = std::make_shared<const DrawSismograms::TracePage>(
                    DrawSismograms::readTracePage(*fo.VpPseudo, ch, static_cast<int16_t>(k), perPage));
                const bool lastPage = k + perPage > n;
                pictures.add(
                    images.drawing([page](QImage& image) { DrawSismograms::drawTracePage(*page, image); }),
                    [&doc, lastPage, lowerFollows](const Word::Picture& png) {
                        doc.appendSpacer();
                        doc.pastePositionedPicture(png);
                        closePicture(doc);
                        if (!lastPage)
                            doc.insertPageBreak();
                        else if (lowerFollows)
                            doc.addSection();
                    });
            }
            pictures.flush();
        }
        if (!progress.advance()) return;
    }
}

// --- The writer ---------------------------------------------------------------------------------

DocumentReportWriter::DocumentReportWriter(QImage& picture, std::vector<ReportGraph> pages,
                                           const DepthDisplay* display)
    : picture_(picture), pages_(std::move(pages)), display_(display) {}

DocumentReportWriter::~DocumentReportWriter() = default;

PictureWorkers& DocumentReportWriter::workers() {
    if (!workers_) workers_ = std::make_unique<PictureWorkers>(drawingThreads);
    return *workers_;
}

bool DocumentReportWriter::newDocument() {
    doc_ = Word::Document();
    doc_.setDocumentFont();
    return true;
}

void DocumentReportWriter::addSection() { doc_.addSection(); }

void DocumentReportWriter::addPageNumbers() { doc_.addPageNumbers(); }

void DocumentReportWriter::writeSection(Section section, const VerticalList& verticals,
                                        ReportProgress& progress) {
    const auto perVertical = [&](const std::function<void()>& write) {
        write();
        progress.advance(static_cast<int>(verticals.size()));
    };
    switch (section) {
        case Section::Graphs:
            writeGraphSection(doc_, pages_, picture_, progress, workers());
            break;
        case Section::DmtResults:
            perVertical([&] { writeTabularSection(doc_, verticals, display_); });
            break;
        case Section::DmtFieldData:
            perVertical([&] { writeFieldDataSection(doc_, verticals); });
            break;
        case Section::Dissipation:
            writeDissipationSection(doc_, verticals);
            break;
        case Section::VsTables:
            perVertical([&] { writeVsTableSection(doc_, verticals); });
            break;
        case Section::VpTables:
            perVertical([&] { writeVpTableSection(doc_, verticals); });
            break;
        case Section::VsSeismograms:
            writeSeismogramSection(doc_, verticals, "Vs", picture_, progress, workers());
            break;
        case Section::VpTraces:
            writePseudoSection(doc_, verticals, picture_, progress, workers());
            break;
    }
}

void DocumentReportWriter::showDocument() {
    if (show) show(doc_);
}

}  // namespace Report
