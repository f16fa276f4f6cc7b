// The text of every section of the report, as a reader of the document sees
// it, written from the sample site and compared with its golden file.
#include "ReportFixture.h"
#include "dissipation/cls_Dissipations.h"
#include "graph/ResultsGraphOptions.h"
#include "report/FieldLog.h"
#include "report/ReportSections.h"
#include "report/TestCatalogue.h"

namespace {

// Writes each report section from the stored sample site and compares its text with a golden file.
// Most tests load the result sets, adjust them if needed, write into a new document and pass it to
// expectGolden; the field log and catalogue start from the open site instead. Only text and its
// layout in paragraphs, tables and headers are compared, so a changed font goes unnoticed here.
class SectionTextsTest : public ReportSiteTest {};

TEST_F(SectionTextsTest, DmtResultsOfTwoVerticals) {
    const VerticalList list = results();
    Word::Document doc;
    doc.setDocumentFont();
    Report::writeTabularSection(doc, {list[0], list[1]}, nullptr);
    expectGolden("results", doc);
}

TEST_F(SectionTextsTest, DmtResultsAgainstElevation) {
    const VerticalList list = results();
    cls_ResultsGraphOptions elevation;
    // Elevation is Zabs less depth: with Zabs 2.5 m, a depth of 0.9 m becomes 1.60 m.
    elevation.isZDepth(false);
    Word::Document doc;
    doc.setDocumentFont();
    Report::writeTabularSection(doc, {list[1]}, &elevation);
    expectGolden("results_elevation", doc);
}

TEST_F(SectionTextsTest, FieldDataOfTwoVerticals) {
    const VerticalList list = results();
    Word::Document doc;
    doc.setDocumentFont();
    Report::writeFieldDataSection(doc, {list[0], list[1]});
    expectGolden("field_data", doc);
}

TEST_F(SectionTextsTest, VsTablesInTheirThreeLayouts) {
    const VerticalList list = results();
    Word::Document doc;
    doc.setDocumentFont();
    for (int16_t variant : {0, 1, 2}) {
        // The list holds pointers, so the layout set here is seen by the writer through list[0].
        resultOf(list, 0).intCodTabularVs = variant;
        // The first layout uses the section the document starts with; the others each open their
        // own.
        if (variant > 0) doc.addSection();
        Report::writeVsTableSection(doc, {list[0]});
    }
    expectGolden("vs_tables", doc);
}

TEST_F(SectionTextsTest, VpTables) {
    const VerticalList list = results();
    Word::Document doc;
    doc.setDocumentFont();
    Report::writeVpTableSection(doc, {list[0]});
    expectGolden("vp_tables", doc);
}

TEST_F(SectionTextsTest, DissipationTest) {
    const VerticalList list = results();
    // This must come before the section is written, as the writer works from the same result set.
    resultOf(list, 0).Dissipations->setDefaultTabDissipations();
    Word::Document doc;
    doc.setDocumentFont();
    Report::writeDissipationSection(doc, list);
    expectGolden("dissipation", doc);
}

TEST_F(SectionTextsTest, FieldLogOfTheSite) {
    const Report::FieldLogTests tests = Report::allFieldLogTests(*startup::gCurrentSite);
    expectGolden("field_log", Report::writeFieldLog(tests));
}

TEST_F(SectionTextsTest, CatalogueOfTheSite) {
    const WordCatalogue::Catalogue catalogue = WordCatalogue::catalogueText(*startup::gCurrentSite);
    expectGolden("catalogue", WordCatalogue::catalogueDocument(catalogue));
}

}  // namespace
