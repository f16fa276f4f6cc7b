#include "report/draw/ReportDocumentWriter.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "base/FileSystem.h"
#include "base/Global.h"
#include "base/NumberText.h"
#include "base/Strings.h"
#include "canvas/ReportPicture.h"
#include "graph/FileOptions.h"
#include "report/ReportSections.h"
#include "report/ReportTables.h"
#include "report/SectionHelpers.h"
#include "report/draw/OrderedPictures.h"
#include "report/draw/PictureWorkers.h"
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

// A document whose files can no longer be written (the disk is full) ends
// the report: nothing of it could be kept.
void checkWritten(const Word::Document& doc) {
    if (std::string why = doc.writeError(); !why.empty()) throw DocumentLost(why);
}

// A picture is anchored to the document's final paragraph, which a section
// break would carry into the next section: a spacer line after it keeps the
// picture on its own page whatever follows. What comes before it is final.
void closePicture(Word::Document& doc) {
    doc.appendSpacer();
    doc.writeOut();
    checkWritten(doc);
}

// The widths (points) of the seismogram table's columns: the numbers, then
// the two pictures.
constexpr float kNumbersWidth = 63;
constexpr float kPictureWidth = 220;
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
                     [&doc, last](Word::Picture png) {
                         doc.appendSpacer();
                         doc.pastePicture(std::move(png));
                         closePicture(doc);
                         if (!last) doc.insertPageBreak();
                     });
        if (!progress.advance()) break;
    }
    pictures.flush();
}

// --- Seismograms ----------------------------------------------------------------------------------

namespace {
// The table of one vertical's seismograms: a row for every depth with a best
// strike, with the seismogram's numbers and its two pictures. The files are
// read and processed here; the table is made, after the pictures before it
// are placed, by a step of the ordered pictures, and the workers' pictures
// are pasted into its cells in order.
void writeSeismogramTable(Word::Document& doc, const cls_FileOptions& fo, const std::string& wave,
                          PictureImages& images, OrderedPictures& pictures) {
    const cls_STRIKES* strikes = fo.VsStrikes();
    if (!strikes) return;
    std::vector<cls_STRIKES::Record> rows;
    for (const auto& record : *strikes)
        if (record && record->existsBest()) rows.push_back(record);
    // The table has exactly the rows written below.
    if (rows.empty()) return;
    rows.resize(std::min<size_t>(rows.size(), INT16_MAX));
    // The cells of each row, once the table is made.
    using RowCells = std::array<docx::Cell*, 3>;
    auto cells = std::make_shared<std::vector<RowCells>>(rows.size(), RowCells{});
    // What each row's first cell says: the numbers, or that the file could not be read.
    std::vector<std::string> texts;
    std::vector<std::shared_ptr<const cls_SEISMOGRAM>> records;
    for (const auto& depth : rows) {
        const auto path = Seismic::seismogramPath(fo.strVertVsPath(), depth->Best);
        cls_SEISMOGRAM s;
        // A file that is gone, or that cannot be read, is said so in its row:
        // no numbers or pictures that would pass for data.
        const bool read = path && std::filesystem::is_regular_file(*path) && s.loadFile(*path) == 0 &&
                          !s.isIncomplete();
        if (!read) {
            texts.push_back(filled(2244, depth->Best + ".zlk"));
            records.push_back(nullptr);
            continue;
        }
        s.set_elabString(strikes->getElabStringOfSeismogram(s.Z(), depth->Best));
        s.evalV();
        texts.push_back("Z = " + Global::formatNumber(s.Z(), "0.00") + " m" + vbCrLf + "Ds = " +
                        Global::formatNumber(s.DeltaS(), "0.00") + " m" + vbCrLf + "Dt = " +
                        Global::formatNumber(s.DeltaT(), "0.00") + " ms" + vbCrLf + wave + " = " +
                        std::to_string(s.V()) + " m/s" + vbCrLf + s.Data() + vbCrLf + s.strTime);
        records.push_back(std::make_shared<const cls_SEISMOGRAM>(std::move(s)));
    }
    pictures.then([&doc, cells, texts = std::move(texts)] {
        gTableColumns = 3;
        gTableRows = static_cast<int16_t>(cells->size());
        addTable(doc);
        // The table's cells stay where they are while pictures go into them.
        for (int16_t row = 0; row < gTableRows; ++row) {
            RowCells& c = (*cells)[static_cast<size_t>(row)];
            c = {tableCell(doc, row, 0), tableCell(doc, row, 1), tableCell(doc, row, 2)};
            if (!c[0] || !c[1] || !c[2]) {
                c = {};
                break;
            }
            Word::Document::writeCell(*c[0], texts[static_cast<size_t>(row)], 8, kNumbersWidth, "Arial");
        }
    });
    // The report shows the processed traces without the window box.
    DMTGlobal::SeismogramView view;
    view.window = false;
    for (size_t row = 0; row < records.size(); ++row) {
        if (!records[row]) continue;
        for (size_t column : {1, 2}) {
            view.tracesOnly = column == 2;
            pictures.add(images.drawing([record = records[row], view](QImage& image) {
                             DrawSismograms::drawSeismogram(image, *record, view);
                         }),
                         [&doc, cells, row, column](Word::Picture png) {
                             if (docx::Cell* cell = (*cells)[row][column])
                                 doc.pasteCellPicture(*cell, std::move(png), kPictureWidth);
                             checkWritten(doc);
                         });
        }
    }
}
}  // namespace

void writeSeismogramSection(Word::Document& doc, const VerticalList& verticals, const std::string& wave,
                            QImage& picture, ReportProgress& progress, PictureWorkers& workers) {
    doc.setSectionPageSetup(Word::kSeismograms);
    sizeReportPicture(picture, "SISM");
    PictureImages images(picture);  // outlives the jobs that use them
    OrderedPictures pictures(workers);
    const auto sets = resultSets(verticals);
    for (size_t i = 0; i < sets.size(); ++i) {
        // A vertical's table is in a section of its own, whose page header
        // names it: the pictures of the vertical before are placed first.
        pictures.then([&doc, title = sets[i]->strVertName + " - " + wave] {
            doc.writeOut(true);  // the table before is complete
            doc.writePageHeader(title);
        });
        writeSeismogramTable(doc, *sets[i], wave, images, pictures);
        if (!progress.advance()) return;
        if (i + 1 < sets.size()) pictures.then([&doc] { doc.addSection(); });
    }
    pictures.flush();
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
    PictureImages images(picture);  // outlives the jobs that use them
    OrderedPictures pictures(workers);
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
            const bool newSection = written && !verticalBegun;
            written = verticalBegun = true;
            const std::string header = text(5324) + " - " + text(static_cast<int16_t>(5199 + ch)) + "  (" +
                                       fo.strVertName + ") - " + text(177);
            pictures.then([&doc, newSection, header] {
                if (newSection) doc.addSection();
                doc.writeSectionHeader(header);
            });
            // The lower receiver's pages get a section, and so a page header, of their own.
            const bool lowerFollows = ch == 1 && items(fo, 2) > 0;
            for (int32_t k = 1; k <= n; k += perPage) {
                // The page's trace files are read here, in report order, with
                // the reports of those that cannot be read; the workers draw it.
                const auto page = std::make_shared<const DrawSismograms::TracePage>(
                    DrawSismograms::readTracePage(*fo.VpPseudo, ch, static_cast<int16_t>(k), perPage));
                const bool lastPage = k + perPage > n;
                pictures.add(
                    images.drawing([page](QImage& image) { DrawSismograms::drawTracePage(*page, image); }),
                    [&doc, lastPage, lowerFollows](Word::Picture png) {
                        doc.appendSpacer();
                        doc.pastePositionedPicture(std::move(png));
                        closePicture(doc);
                        if (!lastPage)
                            doc.insertPageBreak();
                        else if (lowerFollows)
                            doc.addSection();
                    });
            }
        }
        if (!progress.advance()) return;
    }
    pictures.flush();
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
    // A report of many verticals holds hundreds of megabytes of pictures and
    // tables: its package is written as it goes, in the temporary folder. Where
    // that cannot be, the document is held whole in memory.
    if (FS::ensureFolder(Global::gTempFolder)) doc_.writeAsItGoes(Global::gTempFolder);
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
    doc_.writeOut(true);
    checkWritten(doc_);
}

void DocumentReportWriter::showDocument() {
    doc_.finish();
    checkWritten(doc_);
    if (show) show(doc_);
}

}  // namespace Report
