#pragma once
// The report written into a report document: the graph pages, the text and
// table sections and the seismogram and stacked-trace pictures, each section
// at the end of the document in its own page layout. Pictures are drawn by the
// windows' own drawing code at the size of the hidden report picture for their
// kind, and placed in the document as PNG images. What a picture shows is read
// and made ready on the writer's thread, in report order; the picture workers
// draw and pack it. The document is the same whatever the number of threads.
#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "report/ReportComposer.h"
#include "report/ReportDriver.h"
#include "report/docx/WordDocument.h"
#include "report/draw/PictureWorkers.h"

class DepthDisplay;
class cls_FileOptions;

namespace Report {

// One document page per stored graph page, each drawn at the size of the
// picture for results pages; one step of progress a page.
void writeGraphSection(Word::Document& doc, const std::vector<ReportGraph>& pages, QImage& picture,
                       ReportProgress& progress, PictureWorkers& workers);

// One section per vertical: a row for every depth with a best strike, with
// the seismogram's numbers and its processed traces drawn with and without
// the plot's marks. The picture is sized for seismograms here.
void writeSeismogramSection(Word::Document& doc, const VerticalList& verticals, const std::string& wave,
                            QImage& picture, ReportProgress& progress, PictureWorkers& workers);

// Pages of stacked compression-wave traces, per vertical and receiver, with
// a page header naming the receiver and the vertical.
void writePseudoSection(Word::Document& doc, const VerticalList& verticals, QImage& picture,
                        ReportProgress& progress, PictureWorkers& workers);

class DocumentReportWriter : public ReportWriter {
public:
    // `display`: whether the report shows Z as depth (its own page options).
    DocumentReportWriter(QImage& picture, std::vector<ReportGraph> pages, const DepthDisplay* display);
    ~DocumentReportWriter() override;

    // What is done with the written document (saved and opened by the window).
    std::function<void(const Word::Document&)> show;
    // The threads that draw and pack the pictures (1: all on the writer's own
    // thread); set before the first section.
    unsigned drawingThreads = PictureWorkers::coreCount();

    bool newDocument() override;
    void addSection() override;
    void addPageNumbers() override;
    void writeSection(Section section, const VerticalList& verticals, ReportProgress& progress) override;
    void showDocument() override;

    const Word::Document& document() const { return doc_; }

private:
    QImage& picture_;
    std::vector<ReportGraph> pages_;
    const DepthDisplay* display_;
    Word::Document doc_;
    std::unique_ptr<PictureWorkers> workers_;
    PictureWorkers& workers();
};

}  // namespace Report
